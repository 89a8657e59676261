// QOR3DAppManipulatorBase: the command base of the manipulators, which places their representations in the edited product's space.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QOR4x4Matrix.h"
#include "QORCommand.h"

class QOR3DBagRep;
class QORMathAxis;

// The product-level model matrix maps the coordinates of the product being edited (the current
// editor's, QORFrmEditor::GetModelMatrix) into the model space of the viewers. A manipulator
// takes it once, when it is built, and keeps it: one built before the user moved into another
// product keeps the old matrix.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppManipulatorBase : public QORCommand {
  QOR_DECLARE_CLASS(QOR3DAppManipulatorBase)

 public:
  explicit QOR3DAppManipulatorBase(QORCommand* father);
  QOR3DAppManipulatorBase(QORCommand* father, const QORString& name);

  // The current editor's model transformation as a matrix: its three axis vectors, then its
  // translation; the identity without a current editor or for an identity transformation.
  static QOR4x4Matrix GetProductLevelModelMatrix();

  void RequestDelayedDestruction() override;

 protected:
  ~QOR3DAppManipulatorBase() override;

  // Places bag: its matrix becomes the axis' matrix (the identity without axis) followed by the
  // product-level model matrix taken at construction. False, the bag untouched, for a null bag,
  // or when there is neither an axis nor a model matrix other than the identity to apply.
  bool ApplyProductLevelModelMatrix(QOR3DBagRep* bag, const QORMathAxis* axis);

  QOR4x4Matrix _productLevelModelMatrix;
};
