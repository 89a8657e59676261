// QORVidCmdContainerView: the view of a command container that a widget collection shows: one button per starter, which starts the starter's command when clicked.
#pragma once

#include "QORCmdContainerView.h"
#include "QORWeakRef.h"

#include <vector>

class QORVidWidget;

// The presenter serves QORISYPCollection (a menu, a bar); it and the buttons are followed
// weakly, since the widget tree may let go of them at any time. Building takes the view's
// previous buttons out of the collection, appends one QORVidCtlButton (of the item class) per
// QORCmdStarter child of the container, in order, named after the starter followed by
// "StarterView" and linked to it (QORVidCtlButton::SetStarter), then updates the presenter when
// it is a QORVidContainer. Other children of the container (separators, sub-containers) are not
// shown. Throwing away takes the buttons out and updates the presenter likewise.
class QORVidCmdContainerView : public QORCmdContainerView {
  QOR_DECLARE_CLASS(QORVidCmdContainerView)

 public:
  QORVidCmdContainerView();

  HRESULT Present(QORBaseUnknown* presenter, const QORString& itemClass, const QORString& itemSheet,
                  const QORString& itemTemplate) override;
  // Null once gone.
  QORBaseUnknown* GetPresenter() const { return _presenter.Peek(); }
  // The buttons of the last building that still live.
  int GetShownCount() const;

 protected:
  ~QORVidCmdContainerView() override;

  void FillContent(QORCmdContainer* container) override;
  void ClearContent() override;

 private:
  void UpdatePresenter();

  QORBaseUnknown_WR _presenter;
  QORString _itemClass{""}, _itemSheet{""}, _itemTemplate{""};
  std::vector<QORSysWeakRef<QORVidWidget>> _shown;
};
