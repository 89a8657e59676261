// The spacer and its meta-class builder.
#include "QORVidSpacer.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"

// Defines a widget that adds no behaviour of its own here to what it takes from QORVidWidget. Its
// meta-class builder enters the fill dictionary during static initialisation, so no explicit
// registration call is made.
QOR_IMPLEMENT_CLASS(QORVidSpacer, QORVidWidget, "QORWidgets2D")

QORVidSpacer::QORVidSpacer(QORCommand* father, const QORString& name) : QORVidWidget(father, name) {}

QORVidSpacer::~QORVidSpacer() = default;

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidSpacer)
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORVidSpacer), "QORVidWidget")

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORVidSpacerSYPMetaClassBuilder", &fctCreateQORVidSpacerSYPMetaClassBuilder);
  return true;
}();
}  // namespace
