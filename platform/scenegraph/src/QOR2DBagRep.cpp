// The 2D bag: its held children and its destruction with them.
#include "QOR2DBagRep.h"

#include <algorithm>
#include <new>

QOR_IMPLEMENT_CLASS(QOR2DBagRep, QORRep, "QORSceneGraph")

QOR2DBagRep* QOR2DBagRep::CreateRep() { return new (std::nothrow) QOR2DBagRep(); }

QOR2DBagRep::QOR2DBagRep() = default;

QOR2DBagRep::~QOR2DBagRep() {
  for (QORRep* child : _children) child->Release();
}

HRESULT QOR2DBagRep::AddChild(QORRep* child) {
  if (!child || child == this || child->IsDestroyed()) return E_FAIL;
  if (std::find(_children.begin(), _children.end(), child) != _children.end()) return S_FALSE;
  child->AddRef();
  _children.push_back(child);
  return S_OK;
}

HRESULT QOR2DBagRep::RemoveChild(QORRep* child) {
  auto it = std::find(_children.begin(), _children.end(), child);
  if (it == _children.end()) return E_FAIL;
  _children.erase(it);
  child->Release();
  return S_OK;
}

QORRep* QOR2DBagRep::GetChild(int index) const {
  return index >= 0 && index < GetChildCount() ? _children[static_cast<size_t>(index)] : nullptr;
}

void QOR2DBagRep::Destroy() {
  if (IsDestroyed()) return;
  AddRef();
  // The last added first; each is let go after its destruction.
  while (!_children.empty()) {
    QORRep* child = _children.back();
    _children.pop_back();
    child->Destroy();
    child->Release();
  }
  QORRep::Destroy();
  Release();
}
