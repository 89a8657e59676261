// QORCmdContainerView: what the frame shows of one command container (a menu, a toolbar, a mouse menu), built from the container's content.
#pragma once

#include "QORObjectMacros.h"
#include "QORString.h"

class QORCmdContainer;

// A view names the container it shows and enters itself in the global workshop
// (QORCmdWorkshop::AddContainerView), which follows it weakly: whoever presents the view holds
// it. The container's views are thrown away (QORCmdContainer::DeleteViews) and built again for
// its current content (CreateViews); a view of a container that already has views is built at
// once when it is entered. A class derived from this one says what building and throwing away
// mean for it; the base shows nothing. The frame makes views by class name (the toolkit's
// QORVidCmdContainerView) and hands them what presents them (Present).
class QORCmdContainerView : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORCmdContainerView)

 public:
  explicit QORCmdContainerView(const QORString& containerName = QORString(""));

  const QORString& GetContainerName() const { return _containerName; }
  void SetContainerName(const QORString& name) { _containerName = name; }

  // What shows the view: presenter, an object that takes one item per starter of the container,
  // each made by the class name itemClass and styled with the template itemTemplate of the sheet
  // itemSheet (none when either is empty). S_OK when taken; the base takes nothing (E_NOTIMPL).
  virtual HRESULT Present(QORBaseUnknown* presenter, const QORString& itemClass, const QORString& itemSheet,
                          const QORString& itemTemplate);
  // Built since it was last thrown away.
  bool IsBuilt() const { return _built; }

  void Build(QORCmdContainer* container);
  void Empty();

 protected:
  ~QORCmdContainerView() override;

  virtual void FillContent(QORCmdContainer* container);
  virtual void ClearContent();

 private:
  QORString _containerName;
  bool _built = false;
};
