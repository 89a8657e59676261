// QORVidRGB: the red, green and blue of a colour of the 2D toolkit, 8 bits each.
#pragma once

#include <cstdint>

class QORVidRGB {
 public:
  // Black.
  constexpr QORVidRGB() = default;
  constexpr QORVidRGB(uint8_t red, uint8_t green, uint8_t blue) : _red(red), _green(green), _blue(blue) {}

  constexpr uint8_t GetRed() const { return _red; }
  constexpr uint8_t GetGreen() const { return _green; }
  constexpr uint8_t GetBlue() const { return _blue; }
  constexpr void SetRed(uint8_t v) { _red = v; }
  constexpr void SetGreen(uint8_t v) { _green = v; }
  constexpr void SetBlue(uint8_t v) { _blue = v; }

  friend constexpr bool operator==(const QORVidRGB&, const QORVidRGB&) = default;

 private:
  uint8_t _red = 0;
  uint8_t _green = 0;
  uint8_t _blue = 0;
};
