// The translation handle: its distances and its Translate event, with its meta-class builder.
#include "QORV3DCtlHandleTranslation.h"

#include "QORFillDictionary.h"
#include "QORMathLine.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPEventSlot.h"
#include "QORVidRoutedEvent.h"

// Projects each drag step on the handle's direction, adds the result to two distances and raises
// Translate, then Drag. A press restarts the distance of the current drag and leaves the absolute
// one running.
QOR_IMPLEMENT_CLASS(QORV3DCtlHandleTranslation, QORV3DCtlHandle, "QORWidgets3D")

QORV3DCtlHandleTranslation::QORV3DCtlHandleTranslation(QORCommand* father, const QORString& name)
    : QORV3DCtlHandle(father, name) {}

QORV3DCtlHandleTranslation::~QORV3DCtlHandleTranslation() = default;

QOR_VID_BUBBLING_EVENT(QORV3DWidget, QORV3DCtlHandleTranslation, Translate, QORV3DManipulationEventArgs)

void QORV3DCtlHandleTranslation::HandlePress(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) {
  // Reset before the base raises Press, so a handler of that event already reads 0.
  _distance = 0.0;
  QORV3DCtlHandle::HandlePress(sender, args);
}

void QORV3DCtlHandleTranslation::HandleDrag(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args) {
  if (args) {
    QORMathVector d = GetManipulatorParameters().GetDirection();
    const double n = d.Norm();
    // The signed component along the direction: a step of (3, 4, 0) along (2, 0, 0) counts 6 / 2 =
    // 3, and the sideways 4 is ignored. Moving back subtracts, and a null direction counts 0.
    const double along = n > 0.0 ? (args->GetTransformation().GetVector() * d) / n : 0.0;
    _distance += along;
    _absDistance += along;
  }
  // Translate comes before the Drag that the base raises, and both follow the update of the
  // distances.
  RaiseManipulationEvent(Translate(), args);
  QORV3DCtlHandle::HandleDrag(sender, args);
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORV3DCtlHandleTranslation)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QORV3DCtlHandleTranslation, Distance, double)
  QOR_SYP_PROPERTY(QORV3DCtlHandleTranslation, AbsDistance, double)
QOR_SYP_PROPERTIES_END
QOR_SYP_EVENTS_BEGIN
  QOR_SYP_EVENT(QORV3DCtlHandleTranslation, Translate)
QOR_SYP_EVENTS_END
QOR_SYP_META_CLASS_BUILDER_END_WITH_ENTRIES(QOR_SYP_DEFAULT_INSTANCE(QORV3DCtlHandleTranslation), "QORV3DCtlHandle",
                                            QORSYPRoutedEventEntriesOf<QORV3DWidget>::Get())

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORV3DCtlHandleTranslationSYPMetaClassBuilder",
                              &fctCreateQORV3DCtlHandleTranslationSYPMetaClassBuilder);
  return true;
}();
}  // namespace
