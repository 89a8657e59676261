// QORVidPresenter: a 2D element of a template that shows the widget a property gives it.
#pragma once

#include "QORVidCtl.h"

// A template places a presenter where a component's part goes and binds its "Content" property
// (type "QORVidWidget", read and write; introspection class "QORVidPresenter", base "QORVidCtl")
// to the component's property that names the part (a flag's content, bar or expander widget).
// The presenter shows the widget as its presented content (QORVidCtl::SetPresenterContent):
// another one takes its place, null shows nothing, and a widget the component puts elsewhere
// since is no longer the presenter's. A changed content is announced ("Content"). It serves
// QORISYPPresenter too (QORVidCtl::SetChild and GetChild, which do not announce).
class QORVidPresenter : public QORVidCtl {
  QOR_DECLARE_CLASS(QORVidPresenter)

 public:
  explicit QORVidPresenter(QORCommand* father = nullptr, const QORString& name = QORString(""));

  // Borrowed; null when none or once it left the presenter.
  QORVidWidget* GetContent() const { return GetPresenterContent(); }
  // S_OK (also when it is the content already); E_FAIL, nothing shown, when the widget cannot
  // be the presenter's child (it holds the presenter: a loop).
  HRESULT SetContent(QORVidWidget* content);

 protected:
  ~QORVidPresenter() override;
};
