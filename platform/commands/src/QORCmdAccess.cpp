// The command tree's node: its children and siblings.
#include "QORCmdAccess.h"

#include <algorithm>

// Keeps the command tree's nodes linked: a node owns its children through smart pointers, and each
// child points back to its father without a reference. AddChild and RemoveChild change both sides
// together, and GetNext relies on both to find a sibling.
QOR_IMPLEMENT_CLASS(QORCmdAccess, QORBaseUnknown, "QORCommands")

QORCmdAccess::QORCmdAccess(const QORString& name) : _name(name) {}

QORCmdAccess::~QORCmdAccess() {
  // Children held elsewhere outlive this node and must not keep a dangling father.
  for (QORSmartPtr<QORCmdAccess>& child : _children) child->_father = nullptr;
}

QORCmdAccess* QORCmdAccess::GetNext() const {
  if (!_father) return nullptr;
  const auto& siblings = _father->_children;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const QORSmartPtr<QORCmdAccess>& s) { return s.Get() == this; });
  return it != siblings.end() && it + 1 != siblings.end() ? (it + 1)->Get() : nullptr;
}

HRESULT QORCmdAccess::AddChild(QORCmdAccess* child, QORCmdAccess* position) {
  if (!child || child == this || child->_father) return E_INVALIDARG;
  // Putting an ancestor under its own descendant would close a loop of references.
  for (const QORCmdAccess* above = this; above; above = above->_father)
    if (above == child) return E_INVALIDARG;
  auto at = _children.end();
  // The child goes before position, or last when position is null.
  if (position) {
    at = std::find_if(_children.begin(), _children.end(),
                      [position](const QORSmartPtr<QORCmdAccess>& c) { return c.Get() == position; });
    if (at == _children.end()) return E_INVALIDARG;
  }
  _children.insert(at, QORSmartPtr<QORCmdAccess>(child));
  child->_father = this;
  return S_OK;
}

HRESULT QORCmdAccess::RemoveChild(QORCmdAccess* child) {
  auto it = std::find_if(_children.begin(), _children.end(),
                         [child](const QORSmartPtr<QORCmdAccess>& c) { return c.Get() == child; });
  if (!child || it == _children.end()) return S_FALSE;
  // Keeps the child alive past the erase, which may drop the last other reference.
  QORSmartPtr<QORCmdAccess> removed = *it;
  _children.erase(it);
  removed->_father = nullptr;
  return S_OK;
}
