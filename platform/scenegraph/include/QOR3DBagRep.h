// QOR3DBagRep: a 3D representation that groups others and places them with its matrix.
#pragma once

#include "QOR4x4Matrix.h"
#include "QORRep.h"

// What a bag holds is drawn through its matrix, from the bag's local coordinates into the space
// of the bag above it (or the model, for a bag at the top). The matrix starts as the identity.
// A headless scene graph draws nothing, so the matrix is kept for inspection, with how many
// times it was set: a real scene graph would redraw each time.
class QOR3DBagRep : public QORRep {
  QOR_DECLARE_CLASS(QOR3DBagRep)

 public:
  // A new bag with one reference, the caller's; null when the allocation yields nothing.
  static QOR3DBagRep* CreateRep();

  QOR3DBagRep();

  void SetMatrix(const QOR4x4Matrix& matrix);
  const QOR4x4Matrix& GetMatrix() const { return _matrix; }
  int GetMatrixChangeCount() const { return _matrixChangeCount; }

 protected:
  ~QOR3DBagRep() override;

 private:
  QOR4x4Matrix _matrix;
  int _matrixChangeCount = 0;
};
