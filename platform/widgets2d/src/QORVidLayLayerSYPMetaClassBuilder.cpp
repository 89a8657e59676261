// The meta-class builder of QORVidLayLayer, so that templates instantiate it by name.
#include "QORVidLayLayer.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidLayLayer)
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORVidLayLayer), "QORVidLayCollection")

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORVidLayLayerSYPMetaClassBuilder", &fctCreateQORVidLayLayerSYPMetaClassBuilder);
  return true;
}();
}  // namespace
