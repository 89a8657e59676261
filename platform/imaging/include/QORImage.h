// QORImage: a picture in memory, 8-bit RGBA, straight (not premultiplied) alpha, top row first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct QORRgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const QORRgba&, const QORRgba&) = default;
};

class QORImage {
 public:
  QORImage() = default;
  // A picture of width x height pixels, each set to fill. A negative or oversized size gives an
  // empty picture rather than a wrapped allocation.
  QORImage(int width, int height, QORRgba fill = {});

  int GetWidth() const { return _width; }
  int GetHeight() const { return _height; }
  bool IsEmpty() const { return _width == 0 || _height == 0; }

  // Pixels outside the picture read as transparent black and are not written.
  QORRgba GetPixel(int x, int y) const;
  void SetPixel(int x, int y, QORRgba colour);
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }

  // Row y starts at GetData() + y * GetStride(); stride is 4 * width bytes.
  std::uint8_t* GetData() { return _pixels.data(); }
  const std::uint8_t* GetData() const { return _pixels.data(); }
  std::size_t GetStride() const { return static_cast<std::size_t>(_width) * 4; }

  // Swaps rows top to bottom: what a framebuffer read (bottom row first) needs.
  void FlipVertically();

 private:
  int _width = 0;
  int _height = 0;
  std::vector<std::uint8_t> _pixels;
};
