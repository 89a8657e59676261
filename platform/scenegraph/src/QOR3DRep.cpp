// The 3D representation base: identity.
#include "QOR3DRep.h"

// Lends out stored shapes by index, with a default shape for an index out of range.
QOR_IMPLEMENT_CLASS(QOR3DRep, QORRep, "QORSceneGraph")

QOR3DRep::QOR3DRep() = default;

QOR3DRep::~QOR3DRep() = default;

const QORShape& QOR3DRep::GetShape(int index) const {
  // Static, because a reference to it is returned.
  static const QORShape none;
  return index >= 0 && index < GetShapeCount() ? _shapes[static_cast<size_t>(index)] : none;
}
