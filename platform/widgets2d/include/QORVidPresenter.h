// QORVidPresenter: a 2D element of a template that shows the widget a property gives it.
#pragma once

#include "QORVidContainer.h"

// A template places a presenter where a component's part goes and binds its "Child" property
// (type "QORVidWidget", read and write; introspection class "QORVidPresenter", base
// "QORVidContainer") to the component's property that names the part (a flag's content, bar or
// expander widget). The presenter shows the widget as its one child: setting another one lets
// the previous child go (its father cleared when it still was the presenter), and null shows
// nothing. A widget the component later puts elsewhere keeps its new father; the presenter only
// forgets it when it is given another child. A changed child is announced ("Child").
class QORVidPresenter : public QORVidContainer {
  QOR_DECLARE_CLASS(QORVidPresenter)

 public:
  explicit QORVidPresenter(QORCommand* father = nullptr, const QORString& name = QORString(""));

  // The widget last given and shown (borrowed), null when none.
  QORVidWidget* GetChild() const { return _child.Get(); }
  // S_OK; E_FAIL, nothing shown, when the widget cannot be the presenter's child (it holds the
  // presenter: a loop).
  HRESULT SetChild(QORVidWidget* child);

 protected:
  ~QORVidPresenter() override;
  void ChildRemoved(QORVidWidget* child) override;

 private:
  QORSmartPtr<QORVidWidget> _child;
};
