// QORV3DCtlHandleTranslationDynamicColors: a translation handle whose colour a style can bind, with a darker and a lighter shade of it.
#pragma once

#include "QORV3DCtlHandleTranslation.h"
#include "QORVidColor.h"

// HandleColorShaded (half of each channel, translucent) and HandleColorTinted (blended with
// white) follow HandleColor and are read only. Its meta-class also declares the translation handle's
// own properties, its event and its drag handlers, so that a style binds them by name; all
// manipulation is the toolkit handle's.
class QORV3DCtlHandleTranslationDynamicColors : public QORV3DCtlHandleTranslation {
  QOR_DECLARE_CLASS(QORV3DCtlHandleTranslationDynamicColors)

 public:
  QORV3DCtlHandleTranslationDynamicColors() = default;

  QORVidColor GetHandleColor() const { return _handleColor; }
  // Announces HandleColor, then each shade that changes with it; an unchanged colour announces
  // nothing.
  void SetHandleColor(const QORVidColor& color);
  QORVidColor GetHandleColorShaded() const { return _shadedColor; }
  QORVidColor GetHandleColorTinted() const { return _tintedColor; }

 protected:
  ~QORV3DCtlHandleTranslationDynamicColors() override;

 private:
  QORVidColor _handleColor;
  QORVidColor _shadedColor;
  QORVidColor _tintedColor;
};
