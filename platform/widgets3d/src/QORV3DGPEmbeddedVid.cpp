// The embedded-widget primitive: its use-manipulator flag, with its meta-class builder.
#include "QORV3DGPEmbeddedVid.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"

// Makes a graphic primitive whose shape is an embedded widget, with a flag for the use of a
// manipulator and a count of the times it was set.
QOR_IMPLEMENT_CLASS(QORV3DGPEmbeddedVid, QORV3DGraphicPrimitive, "QORWidgets3D")

QORV3DGPEmbeddedVid::QORV3DGPEmbeddedVid() : QORV3DGraphicPrimitive(QORString("EmbeddedVid")) {
  // The shape is read, changed and set back, so the kind does not depend on the base constructor
  // knowing the name.
  QORShape shape = GetShape();
  shape.SetKind(QORShape::EmbeddedWidget);
  SetShape(shape);
}

QORV3DGPEmbeddedVid::~QORV3DGPEmbeddedVid() = default;

void QORV3DGPEmbeddedVid::SetUseManipulatorFlag(int flag) {
  // Any non-zero value is stored as 1.
  _useManipulator = flag ? 1 : 0;
  // Counts each call, even one that sets the same value again.
  ++_useManipulatorChanges;
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORV3DGPEmbeddedVid)
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_BOOL(QORV3DGPEmbeddedVid, UseManipulatorFlag)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END_WITH_ENTRIES(QOR_SYP_DEFAULT_INSTANCE(QORV3DGPEmbeddedVid), "QORV3DGraphicPrimitive",
                                            QORSYPRoutedEventEntriesOf<QORV3DWidget>::Get())

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORV3DGPEmbeddedVidSYPMetaClassBuilder",
                              &fctCreateQORV3DGPEmbeddedVidSYPMetaClassBuilder);
  return true;
}();
}  // namespace
