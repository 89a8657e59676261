// The 2D bag: its held children and its destruction with them.
#include "QOR2DBagRep.h"

#include "QORHeldReps.h"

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
  return QORHeldReps::Add(_children, child);
}

HRESULT QOR2DBagRep::RemoveChild(QORRep* child) { return QORHeldReps::Remove(_children, child); }

QORRep* QOR2DBagRep::GetChild(int index) const { return QORHeldReps::At(_children, index); }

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
