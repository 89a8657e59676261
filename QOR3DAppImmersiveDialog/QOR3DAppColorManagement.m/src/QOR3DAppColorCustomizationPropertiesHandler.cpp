// The colour row model: copying its role's colour from the settings, its channel and label properties, writing the colour back, and its meta-class builder.
#include "QOR3DAppColorCustomizationPropertiesHandler.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORVar.h"

#include <algorithm>
#include <vector>

QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppColorCustomizationPropertiesHandler, QORBaseUnknown)
QOR3DAPP_REGISTER_BUILDER(QOR3DAppColorCustomizationPropertiesHandler)

QOR3DAppColorCustomizationPropertiesHandler::QOR3DAppColorCustomizationPropertiesHandler(const QOR3DAppColorRole& role,
                                                                                         const QORUnicodeString& label)
    : _role(role), _label(label), _writeEnabled(1) {
  UpdateFromSettings();
  // The settings handle is a member: its callback goes with the row.
  _colorSettings.RegisterCallback([this](const std::vector<QOR3DAppColorRole>& changed) {
    if (std::find(changed.begin(), changed.end(), _role) != changed.end()) UpdateFromSettings();
  });
}

QOR3DAppColorCustomizationPropertiesHandler::~QOR3DAppColorCustomizationPropertiesHandler() = default;

void QOR3DAppColorCustomizationPropertiesHandler::UpdateFromSettings() {
  const QORVidRGBA c = _colorSettings.GetColor(_role);
  _writeEnabled = 0;
  struct Channel {
    ChannelGetter get;
    ChannelSetter set;
    const char* property;
  };
  static const Channel channels[] = {{&QORVidRGBA::GetRed, &QORVidRGBA::SetRed, "IntColorR"},
                                     {&QORVidRGBA::GetGreen, &QORVidRGBA::SetGreen, "IntColorG"},
                                     {&QORVidRGBA::GetBlue, &QORVidRGBA::SetBlue, "IntColorB"}};
  for (const Channel& ch : channels) {
    if ((_color.*ch.get)() == (c.*ch.get)()) continue;
    (_color.*ch.set)((c.*ch.get)());
    QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, ch.property);
  }
  _writeEnabled = 1;
}

void QOR3DAppColorCustomizationPropertiesHandler::SetChannel(int value, ChannelGetter get, ChannelSetter set,
                                                             const char* property) {
  // Clamped rather than cut to its low byte: 300 from a field is "as much as there is", and the
  // value published afterwards must be the one stored.
  const int channel = std::clamp(value, 0, 255);
  if (channel == (_color.*get)()) return;
  (_color.*set)(static_cast<uint8_t>(channel));
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, property);
}

void QOR3DAppColorCustomizationPropertiesHandler::SetIntColorR(int value) {
  SetChannel(value, &QORVidRGBA::GetRed, &QORVidRGBA::SetRed, "IntColorR");
}

void QOR3DAppColorCustomizationPropertiesHandler::SetIntColorG(int value) {
  SetChannel(value, &QORVidRGBA::GetGreen, &QORVidRGBA::SetGreen, "IntColorG");
}

void QOR3DAppColorCustomizationPropertiesHandler::SetIntColorB(int value) {
  SetChannel(value, &QORVidRGBA::GetBlue, &QORVidRGBA::SetBlue, "IntColorB");
}

void QOR3DAppColorCustomizationPropertiesHandler::SetLabelText(const QORUnicodeString& label) {
  QOR_SYP_CHANGE_PROPERTY(this, _label, label, "LabelText");
}

void QOR3DAppColorCustomizationPropertiesHandler::OnChangeColor(QORBaseUnknown*, QORSYPEventArgs*) {
  if (!_writeEnabled) return;
  // The settings call their clients back, and one of them may let the list and this row go.
  QORSmartPtr<QOR3DAppColorCustomizationPropertiesHandler> keep(this);
  _colorSettings.SetColor(_role, _color);
  // A refused write leaves the role's colour as it was and calls nobody back: the row must not
  // go on showing a colour the service does not hold.
  UpdateFromSettings();
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppColorCustomizationPropertiesHandler)
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_INT(QOR3DAppColorCustomizationPropertiesHandler, IntColorR)
  QOR_SYP_PROPERTY_INT(QOR3DAppColorCustomizationPropertiesHandler, IntColorG)
  QOR_SYP_PROPERTY_INT(QOR3DAppColorCustomizationPropertiesHandler, IntColorB)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING(QOR3DAppColorCustomizationPropertiesHandler, LabelText)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QOR3DAppColorCustomizationPropertiesHandler, OnChangeColor, QORSYPEventArgs)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END(nullptr, nullptr)
