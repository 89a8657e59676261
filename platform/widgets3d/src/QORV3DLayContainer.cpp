// The 3D container: its child widgets.
#include "QORV3DLayContainer.h"

#include <algorithm>

// Holds child widgets by smart pointer and keeps each one's father in step with the list.
QOR_IMPLEMENT_CLASS(QORV3DLayContainer, QORV3DWidget, "QORWidgets3D")

QORV3DLayContainer::QORV3DLayContainer(QORCommand* father, const QORString& name) : QORV3DWidget(father, name) {}

QORV3DLayContainer::~QORV3DLayContainer() {
  // Children held elsewhere survive the container, so their link to it is cut, unless they have
  // another father by now.
  for (QORSmartPtr<QORV3DWidget>& child : _children)
    if (child->GetFather() == this) child->SetFather(nullptr);
}

HRESULT QORV3DLayContainer::AddChild(QORV3DWidget* child) {
  if (!child || child == this) return E_INVALIDARG;
  for (const QORSmartPtr<QORV3DWidget>& c : _children)
    if (c.Get() == child) return S_FALSE;
  // Fathering comes first, so a refusal leaves the list unchanged.
  if (!child->SetFather(this)) return E_FAIL;
  _children.emplace_back(child);
  return S_OK;
}

HRESULT QORV3DLayContainer::RemoveChild(QORV3DWidget* child) {
  auto it = std::find_if(_children.begin(), _children.end(),
                         [child](const QORSmartPtr<QORV3DWidget>& c) { return c.Get() == child; });
  if (it == _children.end()) return S_FALSE;
  // Keeps the child alive once the list drops what may be its last reference; the steps below
  // still use it.
  QORSmartPtr<QORV3DWidget> keep = *it;
  _children.erase(it);
  if (keep->GetFather() == this) keep->SetFather(nullptr);
  ChildRemoved(keep.Get());
  return S_OK;
}

void QORV3DLayContainer::ChildRemoved(QORV3DWidget*) {}
