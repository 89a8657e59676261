/*
 * Builds the pixel buffer and gives bounds-checked access to single pixels, four bytes each in
 * rows without padding. The constructor fixes the size that the other methods rely on for their
 * offsets.
 */
#include "QORImage.h"

#include <algorithm>

namespace {
// Beyond this a picture is a mistake, not a viewer: keeps width * height * 4 far from overflow.
constexpr int kMaxSide = 1 << 15;
}  // namespace

QORImage::QORImage(int width, int height, QORRgba fill) {
  // Returning here leaves both sides 0 and no bytes, so IsEmpty holds and Contains refuses every
  // position.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return;
  _width = width;
  _height = height;
  _pixels.resize(GetStride() * static_cast<std::size_t>(height));
  for (std::size_t i = 0; i < _pixels.size(); i += 4) {
    _pixels[i] = fill.r;
    _pixels[i + 1] = fill.g;
    _pixels[i + 2] = fill.b;
    _pixels[i + 3] = fill.a;
  }
}

QORRgba QORImage::GetPixel(int x, int y) const {
  if (!Contains(x, y)) return {};
  const std::uint8_t* p = GetData() + static_cast<std::size_t>(y) * GetStride() + static_cast<std::size_t>(x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

void QORImage::SetPixel(int x, int y, QORRgba colour) {
  if (!Contains(x, y)) return;
  std::uint8_t* p = GetData() + static_cast<std::size_t>(y) * GetStride() + static_cast<std::size_t>(x) * 4;
  p[0] = colour.r;
  p[1] = colour.g;
  p[2] = colour.b;
  p[3] = colour.a;
}

void QORImage::FlipVertically() {
  const std::size_t stride = GetStride();
  // The two indices meet in the middle: of 5 rows, 0 and 4 then 1 and 3 are swapped and row 2
  // stays. An empty picture starts with bottom at -1 and swaps nothing.
  for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(_pixels.begin() + static_cast<std::ptrdiff_t>(top * stride),
                     _pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * stride),
                     _pixels.begin() + static_cast<std::ptrdiff_t>(bottom * stride));
}
