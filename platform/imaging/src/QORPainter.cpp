// CPU drawing on a picture: coverage-antialiased shapes, bilinear images and FreeType texts, blended over in straight alpha.
#include "QORPainter.h"

#include "QORFontFace.h"

#include <algorithm>
#include <cmath>

namespace {

bool Finite(float a) { return std::isfinite(a); }
// std::clamp would let a NaN through, so it becomes 0 here; an infinite value does too, and
// therefore draws nothing.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// The whole pixels [first, last) that the span [from, to) touches, within [low, high).
void PixelSpan(float from, float to, int low, int high, int& first, int& last) {
  // Clamped while still float, since converting a float beyond int's range is undefined. Within
  // [0, 10) the span 2.3 to 4.1 gives 2 and 5, and the span 12 to 15 gives 10 and 10, which leaves
  // the callers' loops nothing to do.
  first = static_cast<int>(std::clamp(std::floor(from), static_cast<float>(low), static_cast<float>(high)));
  last = static_cast<int>(std::clamp(std::ceil(to), static_cast<float>(low), static_cast<float>(high)));
}

// How much of pixel [i, i + 1) the span [from, to) covers.
float Overlap(int i, float from, float to) {
  // For the span 2.3 to 4.1, pixel 2 is covered 0.7, pixel 3 fully and pixel 4 by 0.1. A pixel
  // apart from the span would come out negative, hence the 0.
  return std::max(0.0f, std::min(static_cast<float>(i + 1), to) - std::max(static_cast<float>(i), from));
}

std::uint8_t Channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

// The weight a must already include the source's own alpha, as s.a is not read. The weighted sum
// is divided by outA to get back to straight alpha: black at 0.5 over opaque white gives 127.5,
// rounded to 128, at full alpha. Over a fully transparent pixel the source colour comes out
// unchanged.
QORRgba BlendOver(QORRgba d, QORRgba s, float a) {
  if (a <= 0.0f) return d;
  const float da = d.a / 255.0f;
  const float outA = a + da * (1.0f - a);
  if (outA <= 0.0f) return {};
  const float keep = da * (1.0f - a);
  auto mix = [&](std::uint8_t src, std::uint8_t dst) { return Channel((src * a + dst * keep) / outA); };
  return {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), Channel(outA * 255.0f)};
}

}  // namespace

// Only a reference is kept, so the picture must outlive the painter. The clip is taken from its
// size now; if the picture is given another size, the clip must be set again before drawing,
// because Blend relies on it.
QORPainter::QORPainter(QORImage& target) : _target(target) { ResetClip(); }

void QORPainter::ResetClip() {
  _clipLeft = _clipTop = 0;
  _clipRight = _target.GetWidth();
  _clipBottom = _target.GetHeight();
}

void QORPainter::SetClip(int x, int y, int width, int height) {
  ResetClip();
  // An empty clip, right equal to left, under which no drawing reaches a pixel.
  if (width <= 0 || height <= 0) {
    _clipRight = _clipLeft;
    return;
  }
  _clipLeft = std::clamp(x, 0, _target.GetWidth());
  _clipTop = std::clamp(y, 0, _target.GetHeight());
  // The sum is made in long long so that a large x plus width cannot overflow. It starts from the
  // unclamped x: x -10 and width 30 clip to 0 up to 20, not 30. The lower bound keeps right from
  // falling below left.
  _clipRight = static_cast<int>(std::clamp(static_cast<long long>(x) + width, static_cast<long long>(_clipLeft),
                                           static_cast<long long>(_target.GetWidth())));
  _clipBottom = static_cast<int>(std::clamp(static_cast<long long>(y) + height, static_cast<long long>(_clipTop),
                                            static_cast<long long>(_target.GetHeight())));
}

QORRgba QORPainter::Over(QORRgba destination, QORRgba source, float opacity) {
  return BlendOver(destination, source, source.a / 255.0f * Clamp01(opacity));
}

// Writes without a bounds check: callers pass only pixels inside the clip, which lies within the
// picture.
void QORPainter::Blend(int x, int y, QORRgba colour, float alpha) {
  std::uint8_t* p = _target.GetData() + static_cast<std::size_t>(y) * _target.GetStride() + static_cast<std::size_t>(x) * 4;
  const QORRgba out = BlendOver({p[0], p[1], p[2], p[3]}, colour, alpha);
  p[0] = out.r;
  p[1] = out.g;
  p[2] = out.b;
  p[3] = out.a;
}

void QORPainter::FillRect(float x, float y, float width, float height, QORRgba colour, float opacity) {
  if (!Finite(x) || !Finite(y) || !Finite(width) || !Finite(height) || width <= 0.0f || height <= 0.0f) return;
  const float alpha = colour.a / 255.0f * Clamp01(opacity);
  if (alpha <= 0.0f) return;
  int left, right, top, bottom;
  PixelSpan(x, x + width, _clipLeft, _clipRight, left, right);
  PixelSpan(y, y + height, _clipTop, _clipBottom, top, bottom);
  for (int j = top; j < bottom; ++j) {
    const float cy = Overlap(j, y, y + height);
    // For an upright rectangle the covered area of a pixel is the product of its overlaps on the
    // two axes: half covered each way gives a quarter of the alpha.
    for (int i = left; i < right; ++i) Blend(i, j, colour, alpha * cy * Overlap(i, x, x + width));
  }
}

void QORPainter::StrokeRect(float x, float y, float width, float height, float thickness, QORRgba colour,
                            float opacity) {
  if (!Finite(thickness) || thickness <= 0.0f || !Finite(width) || !Finite(height)) return;
  // At most half of each side, so that opposite bands cannot overlap: a 10 by 6 frame of thickness
  // 4 gets 3. The top and bottom bands then fill it, and FillRect drops the side bands, whose
  // height is 0.
  const float t = std::min({thickness, width / 2.0f, height / 2.0f});
  if (t <= 0.0f) return;
  FillRect(x, y, width, t, colour, opacity);
  FillRect(x, y + height - t, width, t, colour, opacity);
  // The side bands run only between the top and bottom ones; over the full height they would blend
  // a translucent colour twice in the corners.
  FillRect(x, y + t, t, height - 2.0f * t, colour, opacity);
  FillRect(x + width - t, y + t, t, height - 2.0f * t, colour, opacity);
}

void QORPainter::DrawLine(float x0, float y0, float x1, float y1, float width, QORRgba colour, float opacity) {
  if (!Finite(x0) || !Finite(y0) || !Finite(x1) || !Finite(y1) || !Finite(width) || width <= 0.0f) return;
  const float alpha = colour.a / 255.0f * Clamp01(opacity);
  const float dx = x1 - x0, dy = y1 - y0;
  const float length = std::hypot(dx, dy);
  // Two equal points give no direction to divide by, so nothing is drawn for them.
  if (alpha <= 0.0f || !Finite(length) || length <= 0.0f) return;
  const float ux = dx / length, uy = dy / length;
  const float half = width / 2.0f;
  int left, right, top, bottom;
  // The box around both points is widened by half the line's width, plus a pixel for the soft
  // edge.
  PixelSpan(std::min(x0, x1) - half - 1.0f, std::max(x0, x1) + half + 1.0f, _clipLeft, _clipRight, left, right);
  PixelSpan(std::min(y0, y1) - half - 1.0f, std::max(y0, y1) + half + 1.0f, _clipTop, _clipBottom, top, bottom);
  for (int j = top; j < bottom; ++j)
    for (int i = left; i < right; ++i) {
      const float px = i + 0.5f - x0, py = j + 0.5f - y0;
      const float along = px * ux + py * uy;
      // The pixel centre's offset from the first point is split into its distance along the line
      // and its distance across it. With width 1, a horizontal line at y 2.5 gives row 2 full
      // coverage, while one at y 2 gives rows 1 and 2 half each, their centres being 0.5 away.
      const float across = std::fabs(px * -uy + py * ux);
      // A pixel's coverage as its distance from the line's edges, a pixel wide ramp.
      const float coverage =
          Clamp01(half + 0.5f - across) * Clamp01(std::min(along, length - along) + 0.5f);
      if (coverage > 0.0f) Blend(i, j, colour, alpha * coverage);
    }
}

void QORPainter::DrawImage(const QORImage& image, float x, float y, float width, float height, float opacity) {
  if (image.IsEmpty() || !Finite(x) || !Finite(y) || !Finite(width) || !Finite(height) || width <= 0.0f ||
      height <= 0.0f)
    return;
  const float fade = Clamp01(opacity);
  if (fade <= 0.0f) return;
  int left, right, top, bottom;
  PixelSpan(x, x + width, _clipLeft, _clipRight, left, right);
  PixelSpan(y, y + height, _clipTop, _clipBottom, top, bottom);
  const int w = image.GetWidth(), h = image.GetHeight();
  const float sx = w / width, sy = h / height;
  for (int j = top; j < bottom; ++j) {
    const float cy = Overlap(j, y, y + height);
    // The pixel's centre is carried into the image, and the half taken off because texel centres
    // lie at halves too. At the image's own size on whole pixels v is a whole number and fv 0, so
    // a single row counts.
    const float v = (j + 0.5f - y) * sy - 0.5f;
    const int v0 = static_cast<int>(std::floor(v));
    const float fv = v - v0;
    // Past the border the edge texel is repeated: at double size the first row has v -0.25, so v0
    // is -1 and both rows become 0.
    const int ya = std::clamp(v0, 0, h - 1), yb = std::clamp(v0 + 1, 0, h - 1);
    for (int i = left; i < right; ++i) {
      const float u = (i + 0.5f - x) * sx - 0.5f;
      const int u0 = static_cast<int>(std::floor(u));
      const float fu = u - u0;
      const int xa = std::clamp(u0, 0, w - 1), xb = std::clamp(u0 + 1, 0, w - 1);
      // Weighted by alpha, so that the colour of a transparent texel does not bleed in.
      float r = 0, g = 0, b = 0, a = 0;
      auto take = [&](int tx, int ty, float weight) {
        if (weight <= 0.0f) return;
        const QORRgba t = image.GetPixel(tx, ty);
        const float wa = weight * t.a;
        r += t.r * wa;
        g += t.g * wa;
        b += t.b * wa;
        a += wa;
      };
      take(xa, ya, (1 - fu) * (1 - fv));
      take(xb, ya, fu * (1 - fv));
      take(xa, yb, (1 - fu) * fv);
      take(xb, yb, fu * fv);
      // All the texels that count are transparent, so there is no colour to divide out.
      if (a <= 0.0f) continue;
      // Dividing by the summed alpha restores the straight colour. An opaque red and a transparent
      // texel at half weight each give full red with a at 127.5. The transparency goes to Blend
      // through its alpha argument, and the 255 here is not read.
      const QORRgba sample{Channel(r / a), Channel(g / a), Channel(b / a), 255};
      Blend(i, j, sample, a / 255.0f * fade * cy * Overlap(i, x, x + width));
    }
  }
}

bool QORPainter::DrawText(const std::string& text, float x, float baseline, long size26, QORRgba colour,
                          float opacity) {
  QORFontFace& face = QORFontFace::Get();
  // The only false result. Text that is off the picture or fully transparent still returns true,
  // as the answer is about the face.
  if (!face.Open()) return false;
  const float alpha = colour.a / 255.0f * Clamp01(opacity);
  // Beyond a screen in every direction nothing of a text can show.
  const float reach = 1.0e6f;
  if (!Finite(x) || !Finite(baseline) || std::fabs(x) > reach || std::fabs(baseline) > reach || alpha <= 0.0f)
    return true;
  // GetBaselineBelow clamps in the same way, so both ask the face about the same size.
  size26 = std::clamp(size26, 1L, 1024L * 64L);
  const long start26 = std::lround(x * 64.0f);
  long pen26 = start26;
  long line26 = std::lround(baseline * 64.0f);
  const long lineHeight = face.GetLineHeight(size26);
  // Past the clip (by more than a glyph can reach back) the rest of a line, or of the text, shows
  // nothing: it is skipped, which also keeps the pixel positions below within int.
  const long beyond = 2048L * 64L;
  const long right26 = static_cast<long>(_clipRight) * 64L + beyond;
  const long bottom26 = static_cast<long>(_clipBottom) * 64L + beyond;
  for (char32_t c : QORFontFace::DecodeUtf8(text)) {
    if (c == U'\n') {
      pen26 = start26;
      line26 += lineHeight;
      if (line26 > bottom26) break;
      continue;
    }
    // Skips rather than stops, since a later '\n' may bring the pen back to the start of a line.
    if (pen26 > right26) continue;
    const QORFontFace::Glyph* glyph = face.GetGlyph(size26, c);
    if (!glyph) break;
    // Each glyph on the whole pixel nearest its pen position.
    const int ox = static_cast<int>((pen26 + 32) >> 6) + glyph->left;
    // Adding 32, half a pixel, before the shift rounds to the nearest: 100, or 1.56 pixels, gives
    // 2. The pen itself stays unrounded, so these errors do not add up along a line. The glyph's
    // top counts upwards from the baseline and is therefore subtracted.
    const int oy = static_cast<int>((line26 + 32) >> 6) - glyph->top;
    // The part of the glyph inside the clip, in the glyph's own columns: with ox -3 and the clip
    // at 0, drawing starts at column 3. A glyph wholly outside gives an empty range.
    const int i0 = std::max(0, _clipLeft - ox), i1 = std::min(glyph->width, _clipRight - ox);
    const int j0 = std::max(0, _clipTop - oy), j1 = std::min(glyph->height, _clipBottom - oy);
    for (int j = j0; j < j1; ++j)
      for (int i = i0; i < i1; ++i) {
        const std::uint8_t cover = glyph->coverage[static_cast<std::size_t>(j) * static_cast<std::size_t>(glyph->width) +
                                                   static_cast<std::size_t>(i)];
        if (cover) Blend(ox + i, oy + j, colour, alpha * (cover / 255.0f));
      }
    pen26 += glyph->advance;
  }
  return true;
}

float QORPainter::GetBaselineBelow(float top, long size26) {
  QORFontFace& face = QORFontFace::Get();
  size26 = std::clamp(size26, 1L, 1024L * 64L);
  // The glyphs' extent centred on the line: hinted metrics may make it a pixel taller than the
  // line height that texts are measured with, and the overflow is then shared above and below.
  const long ascender = face.GetAscender(size26), descender = face.GetDescender(size26);
  // Centring puts the baseline at half of line height minus extent, plus the ascender; as the
  // descender is negative, that is half the sum of all three. Dividing by 128 takes the half and
  // turns 26.6 units into pixels. Height 1024, ascender 960 and descender -256 give 13.5: 19
  // pixels of glyph on a 16 pixel line, 1.5 over on each side. Without a face all three are 0 and
  // top is returned.
  return top + static_cast<float>(face.GetLineHeight(size26) + ascender + descender) / 128.0f;
}
