// The headered-content control: its header and its meta-class builder.
#include "QORVidCtlHeaderedContent.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"

// Adds a header text to the base control and publishes it as a string property that can be set by
// name.
QOR_IMPLEMENT_CLASS(QORVidCtlHeaderedContent, QORVidCtl, "QORWidgets2D")

QORVidCtlHeaderedContent::QORVidCtlHeaderedContent(QORCommand* father, const QORString& name) : QORVidCtl(father, name) {}

QORVidCtlHeaderedContent::~QORVidCtlHeaderedContent() = default;

void QORVidCtlHeaderedContent::SetHeader(const QORUnicodeString& header) {
  // The macro compares before it stores, so setting the same header again announces nothing. No
  // new layout is asked for here.
  QOR_SYP_CHANGE_PROPERTY(this, _header, header, "Header");
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidCtlHeaderedContent)
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING(QORVidCtlHeaderedContent, Header)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORVidCtlHeaderedContent), "QORVidCtl")

namespace {
const bool g_registered = [] {
  // Runs during static initialisation, which puts the builder in the dictionary without a call
  // from elsewhere.
  QORFillDictionary::Register("QORVidCtlHeaderedContentSYPMetaClassBuilder",
                              &fctCreateQORVidCtlHeaderedContentSYPMetaClassBuilder);
  return true;
}();
}  // namespace
