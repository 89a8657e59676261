// QORSupport: the drawing surface of a viewer: its size in support units and its physical scale.
#pragma once

#include "QORTypes.h"

// A support unit is one pixel of the viewer's graphic area. GetMMInSupportUnit is the length
// of one millimetre of screen expressed in support units horizontally (pixels per millimetre,
// 96 dpi by default); a support unit may be taller than wide, and GetRatioWH is the width of one
// unit over its height, so one millimetre of screen is GetMMInSupportUnit() * GetRatioWH()
// units vertically. Callers turn screen millimetres into support units with these two values.
//
// Held by its viewer, which lives as long; the setters refuse a value that is not a finite
// positive number (a size may be 0) with E_FAIL and keep the old one. A support that is a window
// on the screen is a QORGraphicWindow; callers find out with dynamic_cast.
class QORSupport {
 public:
  static constexpr float DefaultMMInSupportUnit = 96.0f / 25.4f;

  QORSupport() = default;
  QORSupport(const QORSupport&) = default;
  QORSupport& operator=(const QORSupport&) = default;
  virtual ~QORSupport() = default;

  void GetWidthAndHeight(float& width, float& height) const {
    width = _width;
    height = _height;
  }
  HRESULT SetWidthAndHeight(float width, float height);

  float GetMMInSupportUnit() const { return _mmInSupportUnit; }
  HRESULT SetMMInSupportUnit(float unitsPerMM);

  float GetRatioWH() const { return _ratioWH; }
  HRESULT SetRatioWH(float ratio);

 private:
  float _width = 0.0f;
  float _height = 0.0f;
  float _mmInSupportUnit = DefaultMMInSupportUnit;
  float _ratioWH = 1.0f;
};
