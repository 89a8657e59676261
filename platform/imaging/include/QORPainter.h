// QORPainter: drawing on a picture on the CPU: rectangles, lines, scaled images and texts, antialiased.
#pragma once

#include "QORImage.h"

#include <string>

// Coordinates are pixels of the target, x to the right and y downwards, pixel (i, j) covering
// [i, i + 1) x [j, j + 1). Shapes are antialiased: a pixel takes the colour in proportion to how
// much of it the shape covers. Everything is blended "over" what the picture holds, in straight
// alpha: a source of alpha a (its own alpha times opacity times coverage) over a destination of
// alpha d gives alpha a + d (1 - a) and the colours weighted accordingly.
//
// Drawing is limited to a clip rectangle (the whole picture at first). Values that are not finite,
// sizes that are not positive, and opacities outside [0, 1] (clamped) never draw outside the
// clip nor fail: the painter is given what layouts computed, whatever that was.
class QORPainter {
 public:
  explicit QORPainter(QORImage& target);

  QORImage& GetTarget() { return _target; }
  // Clips to the rectangle (within the picture); ResetClip gives the whole picture back.
  void SetClip(int x, int y, int width, int height);
  void ResetClip();

  // One colour over another, as every drawing blends; coverage and opacity in [0, 1].
  static QORRgba Over(QORRgba destination, QORRgba source, float opacity = 1.0f);

  void FillRect(float x, float y, float width, float height, QORRgba colour, float opacity = 1.0f);
  // A frame of thickness inside the rectangle.
  void StrokeRect(float x, float y, float width, float height, float thickness, QORRgba colour, float opacity = 1.0f);
  // A line of that width between the points, with square-cut ends at the points.
  void DrawLine(float x0, float y0, float x1, float y1, float width, QORRgba colour, float opacity = 1.0f);
  // image scaled into the rectangle, sampled bilinearly (exact pixels at its own size on whole
  // pixels), its transparency kept.
  void DrawImage(const QORImage& image, float x, float y, float width, float height, float opacity = 1.0f);

  // UTF-8 text in the shared face (QORFontFace) at a size in 26.6 pixels, its first line's
  // baseline at y from x on, '\n' starting the next line one line height below. Each character
  // advances the pen as the face measures it, so that a text covers the extent its measure gave.
  // Returns whether the face could draw (nothing is drawn without it).
  bool DrawText(const std::string& text, float x, float baseline, long size26, QORRgba colour, float opacity = 1.0f);
  // The baseline of a text line whose box (a line height tall, as texts are measured) has its
  // top at top: the face's ascender to descender centred in the box.
  static float GetBaselineBelow(float top, long size26);

 private:
  void Blend(int x, int y, QORRgba colour, float alpha);

  QORImage& _target;
  int _clipLeft = 0, _clipTop = 0, _clipRight = 0, _clipBottom = 0;  // right and bottom excluded
};
