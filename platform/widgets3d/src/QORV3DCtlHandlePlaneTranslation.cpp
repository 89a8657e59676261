// The plane translation handle and its meta-class builder.
#include "QORV3DCtlHandlePlaneTranslation.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"

QOR_IMPLEMENT_CLASS(QORV3DCtlHandlePlaneTranslation, QORV3DCtlHandleTranslation, "QORWidgets3D")

QORV3DCtlHandlePlaneTranslation::QORV3DCtlHandlePlaneTranslation(QORCommand* father, const QORString& name)
    : QORV3DCtlHandleTranslation(father, name) {}

QORV3DCtlHandlePlaneTranslation::~QORV3DCtlHandlePlaneTranslation() = default;

void QORV3DCtlHandlePlaneTranslation::HandleDrag(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args) {
  // The direction of a plane handle is the plane's normal: the distances grow by the step's
  // length, since a component along the normal would always be zero.
  const double before = GetDistance(), absBefore = GetAbsDistance();
  const double length = args ? args->GetTransformation().GetVector().Norm() : 0.0;
  QORV3DCtlHandleTranslation::HandleDrag(sender, args);
  SetDistance(before + length);
  SetAbsDistance(absBefore + length);
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORV3DCtlHandlePlaneTranslation)
QOR_SYP_META_CLASS_BUILDER_END_WITH_ENTRIES(QOR_SYP_DEFAULT_INSTANCE(QORV3DCtlHandlePlaneTranslation),
                                            "QORV3DCtlHandleTranslation",
                                            QORSYPRoutedEventEntriesOf<QORV3DWidget>::Get())

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORV3DCtlHandlePlaneTranslationSYPMetaClassBuilder",
                              &fctCreateQORV3DCtlHandlePlaneTranslationSYPMetaClassBuilder);
  return true;
}();
}  // namespace
