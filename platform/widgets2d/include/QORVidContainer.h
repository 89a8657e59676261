// QORVidContainer: a widget that holds child widgets, such as the widgets of a control's template.
#pragma once

#include "QORVar.h"
#include "QORVidWidget.h"

#include <vector>

// The container holds one reference on each child widget and becomes its father; children are
// released when they are removed or the container is destroyed. The children life-cycle policy
// says what a delayed destruction of the container does to them: 0 (the default) leaves them to
// their references, 1 requests their delayed destruction too.
class QORVidContainer : public QORVidWidget {
  QOR_DECLARE_CLASS(QORVidContainer)

 public:
  explicit QORVidContainer(QORCommand* father = nullptr, const QORString& name = QORString(""));

  // S_OK: child added last, its father now this container. S_FALSE when it is a child already;
  // E_INVALIDARG for null or the container itself; E_FAIL when the container is below the child
  // (a loop; reported by SetFather).
  HRESULT AddChild(QORVidWidget* child);
  // As AddChild, but the child takes position index (0..GetChildWidgetCount()) and those from
  // there on move one place back. E_INVALIDARG also for an index outside that range; S_FALSE,
  // the child staying where it is, when it is a child already.
  HRESULT InsertChild(QORVidWidget* child, int index);
  // S_OK and the child released (its father cleared when it was this container); S_FALSE when
  // it is not a child.
  HRESULT RemoveChild(QORVidWidget* child);
  int GetChildWidgetCount() const { return static_cast<int>(_childWidgets.size()); }
  // 0-based, borrowed; null outside the range.
  QORVidWidget* GetChildWidget(int index) const;

  int GetChildrenLifeCyclePolicy() const { return _childrenPolicy; }
  void SetChildrenLifeCyclePolicy(int policy) { _childrenPolicy = policy; }

  // Lays the tree out again after a change of content (a layout pass, see QORVidWidget); the
  // requests are counted.
  virtual void Update();
  int GetUpdateCount() const { return _updates; }

  void RequestDelayedDestruction() override;

 protected:
  ~QORVidContainer() override;
  // Called once a child has left through RemoveChild (not while the container is destroyed),
  // so that a container which keeps data per child can drop it; the base does nothing.
  virtual void ChildRemoved(QORVidWidget* child);
  // A plain container leaves its children where they were placed: its content is the box from
  // its origin that holds them with their margins, and each child that no client sized takes
  // its computed minimum.
  QORMathVector2Df ComputeContentSize() override;
  void ArrangeChildren() override;

 private:
  std::vector<QORSmartPtr<QORVidWidget>> _childWidgets;
  int _childrenPolicy = 0;
  int _updates = 0;
};
