// QORV3DCtlHandleScaleDynamicColors: a scale handle whose colour a style can bind, with a darker and a lighter shade of it.
#pragma once

#include "QORV3DCtlHandleScale.h"
#include "QORVidColor.h"

// HandleColorShaded (half of each channel, translucent) and HandleColorTinted (blended with
// white) follow HandleColor and are read only. Its meta-class also declares the scale handle's
// own properties, its event and its drag handlers, so that a style binds them by name; all
// manipulation is the toolkit handle's.
class QORV3DCtlHandleScaleDynamicColors : public QORV3DCtlHandleScale {
  QOR_DECLARE_CLASS(QORV3DCtlHandleScaleDynamicColors)

 public:
  QORV3DCtlHandleScaleDynamicColors() = default;

  QORVidColor GetHandleColor() const { return _handleColor; }
  // Announces HandleColor, then each shade that changes with it; an unchanged colour announces
  // nothing.
  void SetHandleColor(const QORVidColor& color);
  QORVidColor GetHandleColorShaded() const { return _shadedColor; }
  QORVidColor GetHandleColorTinted() const { return _tintedColor; }

 protected:
  ~QORV3DCtlHandleScaleDynamicColors() override;

 private:
  QORVidColor _handleColor;
  QORVidColor _shadedColor;
  QORVidColor _tintedColor;
};
