// The rotation handle: its angles and its Rotate event, with its meta-class builder.
#include "QORV3DCtlHandleRotation.h"

#include "QORFillDictionary.h"
#include "QORMathLine.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPEventSlot.h"
#include "QORVidRoutedEvent.h"

// Accumulates the signed angle of a rotation drag and raises Rotate, then Drag, for each step. A
// press restarts one total while the other runs on, and both take their sign from the direction in
// the manipulator parameters, so that direction must be right before a drag begins.
QOR_IMPLEMENT_CLASS(QORV3DCtlHandleRotation, QORV3DCtlHandle, "QORWidgets3D")

QORV3DCtlHandleRotation::QORV3DCtlHandleRotation(QORCommand* father, const QORString& name)
    : QORV3DCtlHandle(father, name) {}

QORV3DCtlHandleRotation::~QORV3DCtlHandleRotation() = default;

QOR_VID_BUBBLING_EVENT(QORV3DWidget, QORV3DCtlHandleRotation, Rotate, QORV3DManipulationEventArgs)

void QORV3DCtlHandleRotation::HandlePress(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) {
  // Only the angle of the current drag restarts. After drags of 0.5 and 0.25 the angle is 0.25 and
  // the absolute angle 0.75.
  _angle = 0.0;
  QORV3DCtlHandle::HandlePress(sender, args);
}

void QORV3DCtlHandleRotation::HandleDrag(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args) {
  double angle = 0.0;
  QORMathLine line;
  // A step that is not a rotation leaves both totals alone, yet its events are still raised below.
  if (args && args->GetTransformation().IsRotation(angle, line, 0.0)) {
    // The angle counts positively about the handle's own axis direction.
    if (line.GetDirection() * GetManipulatorParameters().GetDirection() < 0.0) angle = -angle;
    // The sign is settled by now: a step of 0.5 about a line opposed to the handle's direction
    // adds -0.5 to both totals.
    _angle += angle;
    _absAngle += angle;
  }
  // Raised after the totals are updated, so that handlers of Rotate and Drag read angles that
  // include this step.
  RaiseManipulationEvent(Rotate(), args);
  QORV3DCtlHandle::HandleDrag(sender, args);
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORV3DCtlHandleRotation)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QORV3DCtlHandleRotation, RotationLineOffset, QORMathVector2Df)
  QOR_SYP_PROPERTY(QORV3DCtlHandleRotation, Angle, double)
  QOR_SYP_PROPERTY(QORV3DCtlHandleRotation, AbsAngle, double)
QOR_SYP_PROPERTIES_END
QOR_SYP_EVENTS_BEGIN
  QOR_SYP_EVENT(QORV3DCtlHandleRotation, Rotate)
QOR_SYP_EVENTS_END
QOR_SYP_META_CLASS_BUILDER_END_WITH_ENTRIES(QOR_SYP_DEFAULT_INSTANCE(QORV3DCtlHandleRotation), "QORV3DCtlHandle",
                                            QORSYPRoutedEventEntriesOf<QORV3DWidget>::Get())

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORV3DCtlHandleRotationSYPMetaClassBuilder",
                              &fctCreateQORV3DCtlHandleRotationSYPMetaClassBuilder);
  return true;
}();
}  // namespace
