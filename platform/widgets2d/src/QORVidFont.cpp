// The toolkit's font: the extents of texts from the shared face's metrics, with a fixed-advance fallback.
#include "QORVidFont.h"

#include "QORFontFace.h"

#include <algorithm>
#include <cmath>

namespace {

// Width of the widest line and the lines' height, in pixels, at a 26.6 pixel size.
QORMathVector2Df Measure(const std::u32string& text, long size26) {
  QORFontFace& face = QORFontFace::Get();
  const bool open = face.Open();
  const long fallbackAdvance = std::lround(size26 * QORVidFont::FallbackAdvance);
  long widest = 0, line = 0;
  int lines = 1;
  for (char32_t c : text) {
    if (c == U'\n') {
      widest = std::max(widest, line);
      line = 0;
      ++lines;
      continue;
    }
    line += open ? face.GetAdvance(size26, c) : fallbackAdvance;
  }
  widest = std::max(widest, line);
  const long lineHeight = open ? face.GetLineHeight(size26) : std::lround(size26 * QORVidFont::FallbackLineHeight);
  return QORMathVector2Df(static_cast<float>(widest) / 64.0f, static_cast<float>(lineHeight * lines) / 64.0f);
}

float Sane(float value, float fallback) { return std::isfinite(value) && value > 0.0f ? value : fallback; }

}  // namespace

long QORVidFont::GetPixelSize26(float pixelSize) {
  const float maxPixels = MaximumPointSize * 96.0f / 72.0f;
  pixelSize = std::min(Sane(pixelSize, DefaultPointSize * 96.0f / 72.0f), maxPixels);
  return std::max(1L, std::lround(pixelSize * 64.0f));
}

float QORVidFont::GetPixelSize(float pointSize, float density) {
  pointSize = std::min(Sane(pointSize, DefaultPointSize), MaximumPointSize);
  // A density is a scale of the screen, kept within what screens have.
  density = std::min(Sane(density, 1.0f), 16.0f);
  return pointSize * 96.0f / 72.0f * density;
}

QORMathVector2Df QORVidFont::GetTextExtentInPixels(const QORUnicodeString& text, float pixelSize) {
  const std::u32string decoded = QORFontFace::DecodeUtf8(text.str());
  if (decoded.empty()) return QORMathVector2Df(0.0f, 0.0f);
  return Measure(decoded, GetPixelSize26(pixelSize));
}

QORMathVector2Df QORVidFont::GetTextExtent(const QORUnicodeString& text, float pointSize, float density) {
  return GetTextExtentInPixels(text, GetPixelSize(pointSize, density));
}

void QORVidFont::SetFontFile(const std::string& path) { QORFontFace::Get().SetFile(path); }

bool QORVidFont::IsFontOpen() { return QORFontFace::Get().Open(); }
