// QORVidFont: the extent of a text in the 2D toolkit's font, from the font's own metrics.
#pragma once

#include "QORFontFace.h"
#include "QORMathVector2Df.h"
#include "QORString.h"

#include <string>

// Text is measured in one face (DefaultFontFile), the one that texts are drawn with
// (QORFontFace). A size is given in points and set at 96 pixels per inch times the density of
// the viewer the text is shown in, so a text at a density of 2 is twice as wide and high in
// pixels. The width of a line is the sum of its
// characters' advances, the height of a text its number of lines ('\n' breaks them) times the
// face's line height; an empty text is 0 x 0. Sizes and densities that are not finite and above
// zero are taken as DefaultPointSize and 1, and sizes are limited to MaximumPointSize, so that
// no input can make the measure fail.
//
// When the face cannot be opened, that is reported once (QORSysLogAbend) and every character
// then advances FallbackAdvance of the size in pixels, lines being FallbackLineHeight of it:
// texts still get a size, only a less exact one.
class QORVidFont {
 public:
  static constexpr const char* DefaultFontFile = QORFontFace::DefaultFontFile;
  static constexpr float DefaultPointSize = 9.0f;
  static constexpr float MaximumPointSize = 512.0f;
  static constexpr float FallbackAdvance = 0.6f;
  static constexpr float FallbackLineHeight = 1.2f;

  // The extent in pixels of text at pointSize points on a screen of that density.
  static QORMathVector2Df GetTextExtent(const QORUnicodeString& text, float pointSize, float density);
  // The same for a size given in pixels (as text primitives give their height).
  static QORMathVector2Df GetTextExtentInPixels(const QORUnicodeString& text, float pixelSize);

  // The size in pixels of pointSize points at that density, and a size in pixels as the face
  // takes it (26.6), with the same limits as the measures: what a painter draws a text at so
  // that it covers the extent measured.
  static float GetPixelSize(float pointSize, float density);
  static long GetPixelSize26(float pixelSize);

  // Measures with another face from now on (the next measure opens it, and reports once if it
  // cannot); an empty path goes back to DefaultFontFile.
  static void SetFontFile(const std::string& path);
  // Whether the face in use could be opened (opening it when it was not tried yet).
  static bool IsFontOpen();
};
