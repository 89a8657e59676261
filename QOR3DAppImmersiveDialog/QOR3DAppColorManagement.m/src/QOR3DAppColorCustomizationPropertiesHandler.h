// QOR3DAppColorCustomizationPropertiesHandler: the model of one row of the colour customisation list: one colour role, its label and its red, green and blue.
#pragma once

#include "QOR3DAppColorRole.h"
#include "QOR3DAppColorSettings.h"
#include "QORObjectMacros.h"
#include "QORSYPEventArgs.h"
#include "QORString.h"
#include "QORVidRGBA.h"

// A row copies its role's colour from the colour settings when it is made and whenever the
// settings announce that the role changed, and announces the channels that changed (IntColorR,
// IntColorG, IntColorB). The row template edits the channels through their setters, which never
// write to the settings, then raises the handler OnChangeColor, which writes the whole colour
// back. While the row copies a colour from the settings, OnChangeColor writes nothing, so a
// template that raises it from a binding cannot write back a half-copied colour.
//
// A channel is 0 to 255 and the published integer is always the channel's value: a setter given
// a value outside that range stores the nearer bound.
class QOR3DAppColorCustomizationPropertiesHandler : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QOR3DAppColorCustomizationPropertiesHandler)

 public:
  QOR3DAppColorCustomizationPropertiesHandler(const QOR3DAppColorRole& role, const QORUnicodeString& label);

  const QOR3DAppColorRole& GetRole() const { return _role; }

  // Copies the role's red, green and blue from the settings (not its alpha).
  void UpdateFromSettings();

  int GetIntColorR() const { return _color.GetRed(); }
  int GetIntColorG() const { return _color.GetGreen(); }
  int GetIntColorB() const { return _color.GetBlue(); }
  void SetIntColorR(int value);
  void SetIntColorG(int value);
  void SetIntColorB(int value);

  QORUnicodeString GetLabelText() const { return _label; }
  void SetLabelText(const QORUnicodeString& label);

  // The handler "OnChangeColor": stores the row's colour as the role's colour, then shows the
  // colour the settings hold, which is the previous one when they refused the new one.
  void OnChangeColor(QORBaseUnknown* sender, QORSYPEventArgs* args);

 protected:
  ~QOR3DAppColorCustomizationPropertiesHandler() override;

 private:
  typedef uint8_t (QORVidRGBA::*ChannelGetter)() const;
  typedef void (QORVidRGBA::*ChannelSetter)(uint8_t);
  void SetChannel(int value, ChannelGetter get, ChannelSetter set, const char* property);

  QOR3DAppColorRole _role;
  QORUnicodeString _label;
  QORVidRGBA _color;
  QOR3DAppColorSettings _colorSettings;
  unsigned char _writeEnabled;
};
