// The robot base's style and colours: the direction colours, the template style and variation, the world scale and the meta-class builder.
#include "QOR3DAppCtlRobotBase.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORTolerance.h"
#include "QORViewpoint.h"

#include <cmath>

// ---------------------------------------------------------------------------------------------
// Direction colours.

void QOR3DAppCtlRobotBase::SetColor(QORVidColor& field, const QORVidColor& color, const char* property) {
  // Setting the same colour again announces nothing. Otherwise the field is written before the
  // dispatch, so whoever reacts to the change reads the new colour.
  if (field == color) return;
  field = color;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, property);
}
// The name passed here and in the four setters below is the one the builder declares for the
// property; rename both together.
void QOR3DAppCtlRobotBase::SetFirstDirectionColor(const QORVidColor& c) {
  SetColor(_firstDirectionColor, c, "FirstDirectionColor");
}
void QOR3DAppCtlRobotBase::SetSecondDirectionColor(const QORVidColor& c) {
  SetColor(_secondDirectionColor, c, "SecondDirectionColor");
}
void QOR3DAppCtlRobotBase::SetThirdDirectionColor(const QORVidColor& c) {
  SetColor(_thirdDirectionColor, c, "ThirdDirectionColor");
}
void QOR3DAppCtlRobotBase::SetFourthDirectionColor(const QORVidColor& c) {
  SetColor(_fourthDirectionColor, c, "FourthDirectionColor");
}
void QOR3DAppCtlRobotBase::SetFifthDirectionColor(const QORVidColor& c) {
  SetColor(_fifthDirectionColor, c, "FifthDirectionColor");
}

// ---------------------------------------------------------------------------------------------
// Style and world scale.

void QOR3DAppCtlRobotBase::RefreshTemplateStyleAndVariation() {
  QORUnicodeString templateName("");
  GetTemplateName(templateName);
  static const char* const kVariations[] = {"DynamicAxesOn", "DynamicAxesOver", "DynamicAxesOff", "DynamicAxesMove"};
  // The range test keeps _dynamicAxis from indexing outside the table: 2 selects DynamicAxesOff,
  // while -1 or 4 selects no entry.
  const QORUnicodeString variation(_dynamicAxis >= 0 && _dynamicAxis <= 3 ? kVariations[_dynamicAxis] : "");
  SetStyle("QOR3DAppV3DHandles.QORSYPStyle", templateName, variation, false);
  RefreshPositionAndDirections();
  // The viewpoint has to be read before it is detached. The same one is then set again, once the
  // style, positions and directions have been refreshed.
  QORSmartPtr<QORViewpoint> viewpoint(QORV3DTopWidget::GetViewpoint());
  SetViewpoint(nullptr);
  SetViewpoint(viewpoint.Get());
}

// Stores the scale together with its matrix and inverse matrix, which must be changed together to
// stay consistent.
void QOR3DAppCtlRobotBase::DefineWorldScale(bool enable, const QORMathVector& scale) {
  const double tol = QORGetDefaultTolerance().GetLengthTolerance();
  const bool unchanged = enable == _worldScaleEnabled && std::fabs(scale.GetX() - _worldScale.GetX()) <= tol &&
                         std::fabs(scale.GetY() - _worldScale.GetY()) <= tol &&
                         std::fabs(scale.GetZ() - _worldScale.GetZ()) <= tol;
  _worldScaleEnabled = enable;
  // Disabling ignores the scale argument and stores 1, 1, 1, which makes both matrices the
  // identity.
  _worldScale = enable ? scale : QORMathVector(1, 1, 1);
  // A diagonal matrix without translation, narrowed to float: a scale of (2, 1, 0.5) puts 2, 1 and
  // 0.5 on the diagonal, and the inverse holds 0.5, 1 and 2.
  _worldScaleMatrix = QOR4x4Matrix(QORMathVectorf(static_cast<float>(_worldScale.GetX()), 0, 0),
                                   QORMathVectorf(0, static_cast<float>(_worldScale.GetY()), 0),
                                   QORMathVectorf(0, 0, static_cast<float>(_worldScale.GetZ())), QORMathVectorf(0, 0, 0));
  // The inverse exists only when no component of the scale is zero, so callers must pass three
  // nonzero factors.
  _inverseWorldScaleMatrix = _worldScaleMatrix.GetInverse();
  if (enable && unchanged) RefreshPositionAndDirections();
}

// ---------------------------------------------------------------------------------------------
// Meta-class builder: the five direction colours, on the 3D control's introspection class.

QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppCtlRobotBase)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QOR3DAppCtlRobotBase, FirstDirectionColor, QORVidColor)
  QOR_SYP_PROPERTY(QOR3DAppCtlRobotBase, SecondDirectionColor, QORVidColor)
  QOR_SYP_PROPERTY(QOR3DAppCtlRobotBase, ThirdDirectionColor, QORVidColor)
  QOR_SYP_PROPERTY(QOR3DAppCtlRobotBase, FourthDirectionColor, QORVidColor)
  QOR_SYP_PROPERTY(QOR3DAppCtlRobotBase, FifthDirectionColor, QORVidColor)
QOR_SYP_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(nullptr, "QORV3DCtl")

QOR3DAPP_REGISTER_BUILDER(QOR3DAppCtlRobotBase)
