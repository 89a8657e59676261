// The 3D bag: identity, creation and the matrix it places its content with.
#include "QOR3DBagRep.h"

#include <new>

QOR_IMPLEMENT_CLASS(QOR3DBagRep, QORRep, "QORSceneGraph")

QOR3DBagRep* QOR3DBagRep::CreateRep() { return new (std::nothrow) QOR3DBagRep(); }

QOR3DBagRep::QOR3DBagRep() = default;

QOR3DBagRep::~QOR3DBagRep() = default;

void QOR3DBagRep::SetMatrix(const QOR4x4Matrix& matrix) {
  _matrix = matrix;
  ++_matrixChangeCount;
}
