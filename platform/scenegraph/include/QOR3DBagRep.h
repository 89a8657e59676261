// QOR3DBagRep: a 3D representation that groups others and places them with its matrix.
#pragma once

#include "QOR3DRep.h"
#include "QOR4x4Matrix.h"
#include "QORTypes.h"

#include <vector>

// What a bag holds is drawn through its matrix, from the bag's local coordinates into the space
// of the bag above it (or the model, for a bag at the top). The matrix starts as the identity.
// A headless scene graph draws nothing, so the matrix is kept for inspection, with how many
// times it was set: a real scene graph would redraw each time.
//
// Children. The bag holds one reference on each child, in the order they were added; a child may
// sit in several bags. Destroying the bag (QORRep::Destroy) destroys the children it still holds.
class QOR3DBagRep : public QOR3DRep {
  QOR_DECLARE_CLASS(QOR3DBagRep)

 public:
  // A new bag with one reference, the caller's; null when the allocation yields nothing.
  static QOR3DBagRep* CreateRep();

  QOR3DBagRep();

  void SetMatrix(const QOR4x4Matrix& matrix);
  const QOR4x4Matrix& GetMatrix() const { return _matrix; }
  int GetMatrixChangeCount() const { return _matrixChangeCount; }

  // S_OK; S_FALSE when the child is here already; E_FAIL for null, the bag itself or a destroyed
  // representation.
  HRESULT AddChild(QORRep* child);
  // S_OK; E_FAIL when the child is not here.
  HRESULT RemoveChild(QORRep* child);
  int GetChildCount() const { return static_cast<int>(_children.size()); }
  // The child at 0 to GetChildCount() - 1, without a reference added; null elsewhere.
  QORRep* GetChild(int index) const;
  const std::vector<QORRep*>& GetChildren() const { return _children; }

  void Destroy() override;

 protected:
  ~QOR3DBagRep() override;

 private:
  QOR4x4Matrix _matrix;
  int _matrixChangeCount = 0;
  std::vector<QORRep*> _children;
};
