// The manipulator command base: the product-level model matrix, taken from the current editor, and bags placed with it.
#include "QOR3DAppManipulatorBase.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DBagRep.h"
#include "QORFrmEditor.h"
#include "QORMathAxis.h"
#include "QORMathTransformation.h"
#include "QORMathVectorf.h"

// Holds the model matrix of the current editor for manipulator commands and places bags with it.
// The matrix is read once, in the constructors, and kept in a member that placement then uses, so
// a later change of editor or of its matrix does not reach an existing command. An identity matrix
// is treated as nothing to apply.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppManipulatorBase, QORCommand)

QOR3DAppManipulatorBase::QOR3DAppManipulatorBase(QORCommand* father)
    : QORCommand(father), _productLevelModelMatrix(GetProductLevelModelMatrix()) {}

QOR3DAppManipulatorBase::QOR3DAppManipulatorBase(QORCommand* father, const QORString& name)
    : QORCommand(father, name), _productLevelModelMatrix(GetProductLevelModelMatrix()) {}

QOR3DAppManipulatorBase::~QOR3DAppManipulatorBase() = default;

void QOR3DAppManipulatorBase::RequestDelayedDestruction() { QORCommand::RequestDelayedDestruction(); }

QOR4x4Matrix QOR3DAppManipulatorBase::GetProductLevelModelMatrix() {
  const QOR4x4Matrix identity;
  const QORFrmEditor* editor = QORFrmEditor::GetCurrentEditor();
  if (!editor) return identity;
  const QORMathTransformation& model = editor->GetModelMatrix();
  if (model.IsIdentity()) return identity;
  double c[12];
  model.GetCoef(c);
  auto vector = [&c](int from) {
    return QORMathVectorf(static_cast<float>(c[from]), static_cast<float>(c[from + 1]),
                          static_cast<float>(c[from + 2]));
  };
  // The 12 coefficients are taken by threes: c[0] to c[2] make the first vector, and c[9] to c[11]
  // the fourth.
  return QOR4x4Matrix(vector(0), vector(3), vector(6), vector(9));
}

// Returns true only when it has set a matrix; on false the bag keeps the one it had.
bool QOR3DAppManipulatorBase::ApplyProductLevelModelMatrix(QOR3DBagRep* bag, const QORMathAxis* axis) {
  if (!bag) return false;
  const bool modelIsIdentity = _productLevelModelMatrix.IsIdentity();
  if (modelIsIdentity && !axis) return false;
  QOR4x4Matrix matrix;
  if (axis) matrix = QOR4x4Matrix(*axis);
  // The model matrix is multiplied onto the axis placement, the same order as SetBagOrientation
  // uses.
  if (!modelIsIdentity) matrix *= _productLevelModelMatrix;
  bag->SetMatrix(matrix);
  return true;
}
