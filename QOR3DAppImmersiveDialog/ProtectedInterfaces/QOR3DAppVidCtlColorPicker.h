// QOR3DAppVidCtlColorPicker: a colour button whose popup holds the toolkit's composite colour picker, publishing the chosen colour.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORSYPEventArgs.h"
#include "QORVidColor.h"
#include "QORVidCtlHeaderedContent.h"
#include "QORVidRGBA.h"

class QORVidCtlColorCompositePicker;

// Created by name ("QOR3DAppVidCtlColorPicker") from styles and templates, or through this
// class by other libraries. The colour is published three ways: Color (QORVidRGBA), VIDColor
// (the toolkit's colour, read-only) and the channels IntColorR, IntColorG, IntColorB, which
// always equal the colour's red, green and blue (a channel given outside 0..255 is clamped).
// A colour the user picks in the popup raises the control's own ColorChange; a colour set by
// program raises nothing.
//
// The composite picker is built on the first expansion of the popup (template "Default"), or
// by the template itself when the environment variable KUV_NO_DELAYED_COLORPICKER_INSTANTIATION
// is set, even empty, at construction (template "DefaultNoDelayedInstantiation"). The black
// pixels of the colour button's icon take the colour while ColorizePixel is not 0.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppVidCtlColorPicker : public QORVidCtlHeaderedContent {
  QOR_DECLARE_CLASS(QOR3DAppVidCtlColorPicker)

 public:
  QOR3DAppVidCtlColorPicker(QORCommand* father, const QORString& name);
  QOR3DAppVidCtlColorPicker();

  // The control's routed event, bubbling, QORSYPEventArgs; null (reported) without the
  // toolkit's event factory.
  static QORSYPEvent* ColorChange();

  QORVidRGBA GetColor() const { return _color; }
  void SetColor(const QORVidRGBA& color);
  QORVidColor GetVIDColor() const { return _vidColor; }

  int GetIntColorR() const { return _red; }
  int GetIntColorG() const { return _green; }
  int GetIntColorB() const { return _blue; }
  // The channel takes v clamped to 0..255 and the colour becomes opaque.
  void SetIntColorR(int v);
  void SetIntColorG(int v);
  void SetIntColorB(int v);

  int GetShowCustomColors() const { return _showCustomColors; }
  void SetShowCustomColors(int show);
  int GetColorizePixel() const { return _colorizePixel; }
  // Takes effect at the next colour change; the icon is not repainted now.
  void SetColorizePixel(int colorize);

  const QORUnicodeString& GetCustomIcon() const { return _customIcon; }
  void SetCustomIcon(const QORUnicodeString& icon);

  // The composite picker's pages, separated by "|".
  QORUnicodeString GetColorPickers() const { return _colorPickers; }
  void SetColorPickers(QORUnicodeString pickers);

  // Handler of the composite picker's events: its ColorChange becomes the control's.
  void HandleEvents(QORBaseUnknown* sender, QORSYPEventArgs* args);
  // Handler of the popup's expansion: builds the composite picker into "PopupStack", once.
  void HandleExpansion(QORBaseUnknown* sender, QORSYPEventArgs* args);

 protected:
  ~QOR3DAppVidCtlColorPicker() override;

 private:
  void ChooseStyle();
  void ColorizeIconPixel(const QORVidRGBA& color);
  // A new composite picker (one reference, the caller's), bound to this control; null when
  // the toolkit builds none.
  QORVidCtlColorCompositePicker* CreateColorPicker();
  // Sets one channel: field and colour channel take v clamped, the colour becomes opaque.
  void SetIntChannel(int& field, int v, const char* property, void (QORVidRGBA::*setChannel)(uint8_t));

  QORUnicodeString _colorPickers;
  int _showCustomColors = 1;
  int _colorizePixel = 1;
  QORVidColor _vidColor;
  QORVidRGBA _color;
  int _red = 0;
  int _green = 0;
  int _blue = 0;
  QORUnicodeString _customIcon;
  unsigned char _pickerCreated = 0;
};
