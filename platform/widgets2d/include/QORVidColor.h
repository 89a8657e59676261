// QORVidColor: the 2D toolkit's colour value: red, green, blue, alpha, a float and two integer components.
#pragma once

#include "QORBoxingOf.h"
#include "QORVidRGB.h"
#include "QORVidRGBA.h"

// What the float and integer components mean is the toolkit's drawing business; colours carry
// them as they are and compare them. Two construction forms matter to callers:
// - the default colour: black, alpha 255, float component 1.0, integer components 1 and 2;
// - an explicit colour, built from its channels or from a QORVidRGBA: float component 1.0 and
//   integer components 0 unless given.
class QORVidColor {
 public:
  constexpr QORVidColor() = default;
  constexpr explicit QORVidColor(const QORVidRGB& rgb, uint8_t alpha = 255, float floatComponent = 1.0f,
                                 int intComponent1 = 0, int intComponent2 = 0)
      : _rgb(rgb),
        _alpha(alpha),
        _floatComponent(floatComponent),
        _intComponent1(intComponent1),
        _intComponent2(intComponent2) {}
  explicit QORVidColor(const QORVidRGBA& rgba);

  constexpr const QORVidRGB& GetRGB() const { return _rgb; }
  constexpr uint8_t GetRed() const { return _rgb.GetRed(); }
  constexpr uint8_t GetGreen() const { return _rgb.GetGreen(); }
  constexpr uint8_t GetBlue() const { return _rgb.GetBlue(); }
  constexpr uint8_t GetAlpha() const { return _alpha; }
  constexpr float GetFloatComponent() const { return _floatComponent; }
  constexpr int GetIntComponent1() const { return _intComponent1; }
  constexpr int GetIntComponent2() const { return _intComponent2; }
  // The channels as one value; the float and integer components are left out.
  QORVidRGBA GetRGBA() const;

  constexpr void SetRGB(const QORVidRGB& rgb) { _rgb = rgb; }
  constexpr void SetAlpha(uint8_t alpha) { _alpha = alpha; }
  constexpr void SetFloatComponent(float v) { _floatComponent = v; }
  constexpr void SetIntComponent1(int v) { _intComponent1 = v; }
  constexpr void SetIntComponent2(int v) { _intComponent2 = v; }

  // Equal when all seven members are: red, green, blue, alpha, the float and both integers.
  friend constexpr bool operator==(const QORVidColor&, const QORVidColor&) = default;

 private:
  QORVidRGB _rgb;
  uint8_t _alpha = 255;
  float _floatComponent = 1.0f;
  int _intComponent1 = 1;
  int _intComponent2 = 2;
};

QOR_DECLARE_BOXING(QORVidColor)
// Instantiated once, in the toolkit's library.
extern template class QORBoxingOf<QORVidColor>;
