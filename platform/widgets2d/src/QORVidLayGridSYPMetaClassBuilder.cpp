// The meta-class builder of QORVidLayGrid, so that templates instantiate it by name.
#include "QORVidLayGrid.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidLayGrid)
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORVidLayGrid), "QORVidLayCollection")

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORVidLayGridSYPMetaClassBuilder", &fctCreateQORVidLayGridSYPMetaClassBuilder);
  return true;
}();
}  // namespace
