// The colour picker base: its colour, the user's picks and the ColorChange event, and its meta-class builder.
#include "QORVidCtlColorPicker.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPEventSlot.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORVidRoutedEvent.h"

QOR_IMPLEMENT_CLASS(QORVidCtlColorPicker, QORVidCtl, "QORWidgets2D")

QORVidCtlColorPicker::QORVidCtlColorPicker(QORCommand* father, const QORString& name) : QORVidCtl(father, name) {}

QORVidCtlColorPicker::~QORVidCtlColorPicker() = default;

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidCtlColorPicker, ColorChange, QORSYPEventArgs)

void QORVidCtlColorPicker::SetRGBAColor(const QORVidRGBA& colour) {
  QOR_SYP_CHANGE_PROPERTY(this, _colour, colour, "RGBAColor");
}

int QORVidCtlColorPicker::PickColor(const QORVidRGBA& colour) {
  if (!GetEnableFlag() || colour == _colour) return 0;
  // Whoever follows the colour or handles the event may let go of the last reference.
  QORSmartPtr<QORVidCtlColorPicker> self(this);
  SetRGBAColor(colour);
  return DispatchNewEvent(ColorChange());
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidCtlColorPicker)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QORVidCtlColorPicker, RGBAColor, QORVidRGBA)
QOR_SYP_PROPERTIES_END
QOR_SYP_EVENTS_BEGIN
  QOR_SYP_EVENT(QORVidCtlColorPicker, ColorChange)
QOR_SYP_EVENTS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORVidCtlColorPicker), "QORVidCtl")

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORVidCtlColorPickerSYPMetaClassBuilder", &fctCreateQORVidCtlColorPickerSYPMetaClassBuilder);
  return true;
}();
}  // namespace
