// QORV3DLayContainer: a 3D widget that holds child 3D widgets, such as the handles of a control's template.
#pragma once

#include "QORV3DWidget.h"

// The container holds one reference on each child and becomes its father; children are
// released when they are removed or the container is destroyed.
class QORV3DLayContainer : public QORV3DWidget {
  QOR_DECLARE_CLASS(QORV3DLayContainer)

 public:
  explicit QORV3DLayContainer(QORCommand* father = nullptr, const QORString& name = QORString(""));

  // S_OK: child added last, its father now this container; S_FALSE when it is a child already;
  // E_INVALIDARG for null or the container itself; E_FAIL when it would make a loop.
  HRESULT AddChild(QORV3DWidget* child);
  // S_OK and the child released (its father cleared when it was this container); S_FALSE when
  // it is not a child.
  HRESULT RemoveChild(QORV3DWidget* child);
  int GetChildWidgetCount() const { return static_cast<int>(_children.size()); }
  // 0-based, borrowed; null outside the range. Inline: a pick reads every child at each mouse move.
  QORV3DWidget* GetChildWidget(int index) const {
    return index >= 0 && index < GetChildWidgetCount() ? _children[index].Get() : nullptr;
  }

 protected:
  ~QORV3DLayContainer() override;
  // Called once a child has left through RemoveChild, so that a container that keeps data per
  // child can drop it; the base does nothing.
  virtual void ChildRemoved(QORV3DWidget* child);

 private:
  std::vector<QORSmartPtr<QORV3DWidget>> _children;
};
