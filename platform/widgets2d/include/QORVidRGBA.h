// QORVidRGBA: a colour of the 2D toolkit as four unsigned 8-bit channels, red, green, blue and alpha.
#pragma once

#include "QORBoxingOf.h"

#include <cstdint>

class QORVidRGBA {
 public:
  // Transparent black: every channel 0.
  constexpr QORVidRGBA() = default;
  // alpha 255 (opaque) unless given.
  constexpr QORVidRGBA(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
      : _red(red), _green(green), _blue(blue), _alpha(alpha) {}

  constexpr uint8_t GetRed() const { return _red; }
  constexpr uint8_t GetGreen() const { return _green; }
  constexpr uint8_t GetBlue() const { return _blue; }
  constexpr uint8_t GetAlpha() const { return _alpha; }
  constexpr void SetRed(uint8_t v) { _red = v; }
  constexpr void SetGreen(uint8_t v) { _green = v; }
  constexpr void SetBlue(uint8_t v) { _blue = v; }
  constexpr void SetAlpha(uint8_t v) { _alpha = v; }

  // Equal when all four channels are.
  friend constexpr bool operator==(const QORVidRGBA&, const QORVidRGBA&) = default;

 private:
  uint8_t _red = 0;
  uint8_t _green = 0;
  uint8_t _blue = 0;
  uint8_t _alpha = 0;
};

QOR_DECLARE_BOXING(QORVidRGBA)
// Instantiated once, in the toolkit's library.
extern template class QORBoxingOf<QORVidRGBA>;
