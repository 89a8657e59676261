// The colour picker control: its colour in three forms, the delayed composite picker, the re-raised colour change, and its registrations.
#include "QOR3DAppVidCtlColorPicker.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QORCheck.h"
#include "QORGetEnv.h"
#include "QORSYP.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPEventSlot.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORSYPWRefMethEventHandler.h"
#include "QORVidCtlButton.h"
#include "QORVidCtlColorCompositePicker.h"
#include "QORVidLayStack.h"
#include "QORVidLayStackConstraints.h"

#include <algorithm>
#include <new>

// Holds one colour as an RGBA value, as three integer channels and as a QORVidColor, and keeps the
// forms in step whichever setter is used. HandleExpansion builds the composite picker through
// CreateColorPicker and puts it into the template's PopupStack. Connections then carry the colour
// both ways between control and picker, and the equality test in SetColor ends the echo. The
// picker's own change event arrives in HandleEvents, which raises this class's ColorChange for
// listeners outside. The block at the end publishes the properties, the event and the handlers by
// name.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppVidCtlColorPicker, QORVidCtlHeaderedContent)
QOR3DAPP_REGISTER_CLASS(QOR3DAppVidCtlColorPicker)
QOR3DAPP_REGISTER_BUILDER(QOR3DAppVidCtlColorPicker)

namespace {
const char* const kStyleSheet = "QOR3DAppVidCtlColorPicker.sypstyle";
const char* const kDelayedTemplate = "Default";
const char* const kImmediateTemplate = "DefaultNoDelayedInstantiation";
// Picker names separated by vertical bars; the starting value of the ColorPickers property, which
// CreateColorPicker passes on.
const char* const kDefaultPickers = "ColorPaletteVORLANColors|ColorSlidersAndSpinBoxes|ColorSquareH";
}  // namespace

QOR3DAppVidCtlColorPicker::QOR3DAppVidCtlColorPicker(QORCommand* father, const QORString& name)
    : QORVidCtlHeaderedContent(father, name), _colorPickers(kDefaultPickers), _customIcon("QOR3DAppColorButton") {
  ChooseStyle();
}

QOR3DAppVidCtlColorPicker::QOR3DAppVidCtlColorPicker()
    : QORVidCtlHeaderedContent(), _colorPickers(kDefaultPickers), _customIcon("QOR3DAppColorButton") {
  ChooseStyle();
}

QOR3DAppVidCtlColorPicker::~QOR3DAppVidCtlColorPicker() = default;

// Read at every construction, so that a session can switch the behaviour between two controls.
void QOR3DAppVidCtlColorPicker::ChooseStyle() {
  const char* value = nullptr;
  // Only the presence of the variable counts; its value is not looked at.
  if (QORGetEnv("KUV_NO_DELAYED_COLORPICKER_INSTANTIATION", value) == S_OK) {
    SetCustomStyle(kStyleSheet, kImmediateTemplate, "");
    SetTemplateName(kImmediateTemplate);
  } else {
    SetTemplateName(kDelayedTemplate);
    SetCustomStyle(kStyleSheet, kDelayedTemplate, "");
  }
}

QORSYPEvent* QOR3DAppVidCtlColorPicker::ColorChange() {
  // Static, so all controls share one slot and it lives on between calls. The event bubbles, which
  // lets an ancestor of the control handle it.
  static QORSYPEventSlot slot;
  return slot.Get(QORVidWidget::GetEventFactory(), "ColorChange", QORSYPRoutingBubble, QORSYPEventArgs::MetaObject(),
                  MetaObject(), __FILE__, __LINE__);
}

void QOR3DAppVidCtlColorPicker::SetColor(const QORVidRGBA& color) {
  // Also stops the round trip of the two colour connections: when the picker sends back the colour
  // it was just given, nothing is dispatched again.
  if (color == _color) return;
  _color = color;
  ColorizeIconPixel(_color);
  // Only channels that moved are announced. Going from (10, 20, 30) to (10, 25, 30) dispatches
  // IntColorG, then VIDColor and Color. Color comes last, when all the forms agree.
  if (_red != _color.GetRed()) {
    _red = _color.GetRed();
    QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "IntColorR");
  }
  if (_green != _color.GetGreen()) {
    _green = _color.GetGreen();
    QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "IntColorG");
  }
  if (_blue != _color.GetBlue()) {
    _blue = _color.GetBlue();
    QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "IntColorB");
  }
  _vidColor = QORVidColor(_color);
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "VIDColor");
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Color");
}

// A channel is one byte: keeping a typed 300 beside a channel of 44 (its low byte) would
// publish two different colours, so the value is clamped and the field is the channel.
void QOR3DAppVidCtlColorPicker::SetIntChannel(int& field, int v, const char* property,
                                              void (QORVidRGBA::*setChannel)(uint8_t)) {
  const int channel = std::clamp(v, 0, 255);
  // The alpha test matters after SetColor has stored a translucent colour: with alpha 128, even an
  // unchanged channel value goes on, so that the colour becomes opaque.
  if (field == channel && _color.GetAlpha() == 255) return;
  // The field, the colour and the QORVidColor are all updated before the first dispatch, so a
  // listener that reads any of them sees the same colour.
  field = channel;
  (_color.*setChannel)(static_cast<uint8_t>(channel));
  _color.SetAlpha(255);
  _vidColor = QORVidColor(_color);
  ColorizeIconPixel(_color);
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "VIDColor");
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, property);
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Color");
}

void QOR3DAppVidCtlColorPicker::SetIntColorR(int v) { SetIntChannel(_red, v, "IntColorR", &QORVidRGBA::SetRed); }
void QOR3DAppVidCtlColorPicker::SetIntColorG(int v) { SetIntChannel(_green, v, "IntColorG", &QORVidRGBA::SetGreen); }
void QOR3DAppVidCtlColorPicker::SetIntColorB(int v) { SetIntChannel(_blue, v, "IntColorB", &QORVidRGBA::SetBlue); }

void QOR3DAppVidCtlColorPicker::SetShowCustomColors(int show) {
  QOR_SYP_CHANGE_PROPERTY(this, _showCustomColors, show, "ShowCustomColors");
}

void QOR3DAppVidCtlColorPicker::SetColorizePixel(int colorize) {
  QOR_SYP_CHANGE_PROPERTY(this, _colorizePixel, colorize, "ColorizePixel");
}

void QOR3DAppVidCtlColorPicker::SetCustomIcon(const QORUnicodeString& icon) {
  // A false result means the icon was not changed, so the flag is not announced and the control is
  // not updated.
  if (!QOR_SYP_CHANGE_PROPERTY(this, _customIcon, icon, "CustomIcon")) return;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "UseIconFlag");
  Update();
}

void QOR3DAppVidCtlColorPicker::SetColorPickers(QORUnicodeString pickers) {
  QOR_SYP_CHANGE_PROPERTY(this, _colorPickers, pickers, "ColorPickers");
}

void QOR3DAppVidCtlColorPicker::ColorizeIconPixel(const QORVidRGBA& color) {
  if (!_colorizePixel) return;
  // The button belongs to the template, so it is looked up by name at each call; a template
  // without it simply shows no coloured icon.
  if (QORVidCtlButton* button = QORSysDynamicCast<QORVidCtlButton>(TryRetrieveSypNamedObject("ColorButtonCheck")))
    button->SetColorizeIconBlackPixelTo(QORVidColor(color));
}

void QOR3DAppVidCtlColorPicker::HandleExpansion(QORBaseUnknown*, QORSYPEventArgs*) {
  if (_pickerCreated) return;
  // A template without the stack is not an error: it simply offers no picker.
  if (QORVidLayStack* stack = QORSysDynamicCast<QORVidLayStack>(TryRetrieveSypNamedObject("PopupStack"))) {
    // Adopt takes over the reference that the creation returned, so it is dropped when this block
    // ends, also when the insertion fails.
    QORSmartPtr<QORVidCtlColorCompositePicker> picker =
        QORSmartPtr<QORVidCtlColorCompositePicker>::Adopt(CreateColorPicker());
    // The constraints apply to a child of the stack, so they are set only once the insertion has
    // succeeded. If they cannot be allocated, the picker stays in the stack without them.
    if (picker && stack->InsertAt(picker, 0) == S_OK) {
      QORSmartPtr<QORVidLayStackConstraints> constraints =
          QORSmartPtr<QORVidLayStackConstraints>::Adopt(new (std::nothrow) QORVidLayStackConstraints());
      if (constraints) stack->SetConstraints(picker, constraints);
    }
  }
  // Tried once per control, whatever came of it.
  _pickerCreated = 1;
}

// Creates the picker, switches off four of its optional parts, connects it to this control and
// subscribes to its change event. The caller owns the returned reference. Null is returned only
// when the creation itself fails.
QORVidCtlColorCompositePicker* QOR3DAppVidCtlColorPicker::CreateColorPicker() {
  QORVidCtlColorCompositePicker* picker =
      QORVidCtlColorCompositePicker::CreateColorPicker(this, QORString("ColorPicker"), _colorPickers,
                                                       QORUnicodeString("VIDColorPicker"), 10);
  if (!picker) return nullptr;
  picker->SetShowHexEditorFlag(0);
  picker->SetShowColorComparatorFlag(0);
  picker->SetShowReferenceColorFlag(0);
  picker->SetShowAlphaEditorFlag(0);

  // The colour needs a connection in each direction, so that edits on either side reach the other.
  // The list of pickers and the custom colours flag are settings of this control and only flow
  // towards the picker.
  QORSYP::Connect(this, "Color", picker, "RGBAColor", 1);
  QORSYP::Connect(picker, "RGBAColor", this, "Color", 1);
  QORSYP::Connect(this, "ColorPickers", picker, "ColorPickers", 1);
  QORSYP::Connect(this, "ShowCustomColors", picker, "ShowCustomColors", 1);

  QORSYPEvent* i_pEvent = QORVidCtlColorPicker::ColorChange();
  // Not fatal: the picker is returned with its connections, so the colour still follows, but its
  // changes do not raise this control's ColorChange.
  if (!i_pEvent) {
    Check_Pointer_Failed__("i_pEvent", "", __FILE__, __LINE__);
    return picker;
  }
  QORSYPEventHandler* handler = QORSYPWRefMethEventHandler<QOR3DAppVidCtlColorPicker, QORSYPEventArgs>::CreateHandler(
      this, &QOR3DAppVidCtlColorPicker::HandleEvents, __FILE__, __LINE__);
  if (handler) {
    picker->AddHandler(i_pEvent, handler, 0);
    // Gives up the local reference once the handler has been added.
    handler->Release();
  }
  return picker;
}

void QOR3DAppVidCtlColorPicker::HandleEvents(QORBaseUnknown*, QORSYPEventArgs* args) {
  // The handler is published by name and may be attached to other events; only the picker's colour
  // change passes this test.
  if (!args || args->GetEvent() != QORVidCtlColorPicker::ColorChange()) return;
  // New arguments are needed because the received ones carry the picker's event, while listeners
  // of this control wait for its own ColorChange.
  QORSYPEventArgs* pEventArgs = new (std::nothrow) QORSYPEventArgs(ColorChange());
  if (!Dispatch(pEventArgs)) Check_TRUE_Failed__("Dispatch(pEventArgs)", "", __FILE__, __LINE__);
  if (pEventArgs) pEventArgs->Release();
}

// The property names here must match the strings used in the dispatches above, since bindings find
// a property by its name. VIDColor is read-only because it is derived: a new colour comes in
// through Color or through one of the three channels.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppVidCtlColorPicker)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QOR3DAppVidCtlColorPicker, Color, QORVidRGBA)
  QOR_SYP_PROPERTY_RO(QOR3DAppVidCtlColorPicker, VIDColor, QORVidColor)
QOR_SYP_PROPERTIES_END
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_INT(QOR3DAppVidCtlColorPicker, IntColorR)
  QOR_SYP_PROPERTY_INT(QOR3DAppVidCtlColorPicker, IntColorG)
  QOR_SYP_PROPERTY_INT(QOR3DAppVidCtlColorPicker, IntColorB)
  QOR_SYP_PROPERTY_INT(QOR3DAppVidCtlColorPicker, ShowCustomColors)
  QOR_SYP_PROPERTY_INT(QOR3DAppVidCtlColorPicker, ColorizePixel)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING(QOR3DAppVidCtlColorPicker, CustomIcon)
  QOR_SYP_PROPERTY_STRING(QOR3DAppVidCtlColorPicker, ColorPickers)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_EVENTS_BEGIN
  QOR_SYP_EVENT(QOR3DAppVidCtlColorPicker, ColorChange)
QOR_SYP_EVENTS_END
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QOR3DAppVidCtlColorPicker, HandleEvents, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppVidCtlColorPicker, HandleExpansion, QORSYPEventArgs)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QOR3DAppVidCtlColorPicker), "QORVidCtlHeaderedContent")
