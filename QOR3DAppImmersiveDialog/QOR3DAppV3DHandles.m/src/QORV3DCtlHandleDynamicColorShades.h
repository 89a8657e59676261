// The two shades that the scale and translation handles derive from their handle colour.
#pragma once

#include "QORSYPIntrospectableAdapter.h"
#include "QORVidColor.h"

// Only red, green and blue enter a shade; alpha and the further components of the handle
// colour do not.
namespace QORV3DCtlHandleDynamicColorShades {

// Half of each channel (truncated), translucent.
inline QORVidColor Shaded(const QORVidColor& color) {
  return QORVidColor(QORVidRGB(static_cast<uint8_t>(color.GetRed() / 2), static_cast<uint8_t>(color.GetGreen() / 2),
                               static_cast<uint8_t>(color.GetBlue() / 2)),
                     175);
}

// 30 % of each channel blended with 70 % of white, truncated: 0 gives 178, 255 stays 255.
inline uint8_t TintChannel(uint8_t channel) {
  const double factor = 1.0 - 0.7;
  return static_cast<uint8_t>(static_cast<int>(channel * factor + 178.5));
}
inline QORVidColor Tinted(const QORVidColor& color) {
  return QORVidColor(QORVidRGB(TintChannel(color.GetRed()), TintChannel(color.GetGreen()), TintChannel(color.GetBlue())),
                     255);
}

// A new handle colour with its two shades, each announced on the handle when it changed, the
// handle colour first. Nothing happens for the colour the handle has.
template <class Handle>
void SetHandleColor(Handle* handle, const QORVidColor& color, QORVidColor& handleColor, QORVidColor& shadedColor,
                    QORVidColor& tintedColor) {
  if (!QOR_SYP_CHANGE_PROPERTY(handle, handleColor, color, "HandleColor")) return;
  QOR_SYP_CHANGE_PROPERTY(handle, shadedColor, Shaded(color), "HandleColorShaded");
  QOR_SYP_CHANGE_PROPERTY(handle, tintedColor, Tinted(color), "HandleColorTinted");
}

}  // namespace QORV3DCtlHandleDynamicColorShades
