// The scale handle: its distance, its follow-position flag and its Scale event, with its meta-class builder.
#include "QORV3DCtlHandleScale.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPEventSlot.h"
#include "QORVidRoutedEvent.h"

// Adds up how far a scale handle is dragged along its direction and raises Scale, then Drag, for
// each step. The total runs on from one drag to the next, as no press restarts it here.
QOR_IMPLEMENT_CLASS(QORV3DCtlHandleScale, QORV3DCtlHandle, "QORWidgets3D")

QORV3DCtlHandleScale::QORV3DCtlHandleScale(QORCommand* father, const QORString& name) : QORV3DCtlHandle(father, name) {}

QORV3DCtlHandleScale::~QORV3DCtlHandleScale() = default;

QOR_VID_BUBBLING_EVENT(QORV3DWidget, QORV3DCtlHandleScale, Scale, QORV3DManipulationEventArgs)

void QORV3DCtlHandleScale::HandleDrag(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args) {
  if (args) {
    QORMathVector d = GetManipulatorParameters().GetDirection();
    const double n = d.Norm();
    // Dividing by the norm makes the result independent of the direction's length: a move of (1,
    // 0, 3) along (0, 0, 2) gives 6 / 2 = 3. A null direction adds nothing and avoids a division
    // by zero.
    if (n > 0.0) _absDistance += static_cast<float>((args->GetTransformation().GetVector() * d) / n);
  }
  // The event goes out even without arguments, and after the sum, so handlers read the distance
  // with this step in it.
  RaiseManipulationEvent(Scale(), args);
  QORV3DCtlHandle::HandleDrag(sender, args);
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORV3DCtlHandleScale)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QORV3DCtlHandleScale, AbsDistance, float)
QOR_SYP_PROPERTIES_END
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_BOOL(QORV3DCtlHandleScale, FollowPositionFlag)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_EVENTS_BEGIN
  QOR_SYP_EVENT(QORV3DCtlHandleScale, Scale)
QOR_SYP_EVENTS_END
QOR_SYP_META_CLASS_BUILDER_END_WITH_ENTRIES(QOR_SYP_DEFAULT_INSTANCE(QORV3DCtlHandleScale), "QORV3DCtlHandle",
                                            QORSYPRoutedEventEntriesOf<QORV3DWidget>::Get())

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORV3DCtlHandleScaleSYPMetaClassBuilder", &fctCreateQORV3DCtlHandleScaleSYPMetaClassBuilder);
  return true;
}();
}  // namespace
