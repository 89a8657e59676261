// The 3D bag: identity, creation, the matrix it places its content with, and its children.
#include "QOR3DBagRep.h"

#include "QORHeldReps.h"

#include <algorithm>
#include <new>

QOR_IMPLEMENT_CLASS(QOR3DBagRep, QOR3DRep, "QORSceneGraph")

QOR3DBagRep* QOR3DBagRep::CreateRep() { return new (std::nothrow) QOR3DBagRep(); }

QOR3DBagRep::QOR3DBagRep() = default;

QOR3DBagRep::~QOR3DBagRep() {
  for (QORRep* child : _children) {
    auto& parents = child->_parents;
    parents.erase(std::remove(parents.begin(), parents.end(), this), parents.end());
    child->Release();
  }
}

void QOR3DBagRep::SetMatrix(const QOR4x4Matrix& matrix) {
  _matrix = matrix;
  ++_matrixChangeCount;
}

HRESULT QOR3DBagRep::AddChild(QORRep* child) {
  if (!child || child == this || child->IsDestroyed()) return E_FAIL;
  const HRESULT hr = QORHeldReps::Add(_children, child);
  if (hr == S_OK) child->_parents.push_back(this);
  return hr;
}

HRESULT QOR3DBagRep::RemoveChild(QORRep* child) {
  return QORHeldReps::Remove(_children, child, [&] {
    auto& parents = child->_parents;
    parents.erase(std::remove(parents.begin(), parents.end(), this), parents.end());
  });
}

QORRep* QOR3DBagRep::GetChild(int index) const { return QORHeldReps::At(_children, index); }

void QOR3DBagRep::Destroy() {
  if (IsDestroyed()) return;
  AddRef();
  // The children go first, the last added first, each leaving this bag as it is destroyed; one
  // that was destroyed already is only let go.
  while (!_children.empty()) {
    QORRep* child = _children.back();
    child->AddRef();
    if (child->IsDestroyed())
      RemoveChild(child);
    else
      child->Destroy();
    if (!_children.empty() && _children.back() == child) RemoveChild(child);
    child->Release();
  }
  QOR3DRep::Destroy();
  Release();
}
