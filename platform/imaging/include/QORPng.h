// QORPng: pictures to and from PNG files, through libpng.
#pragma once

#include "QORImage.h"

#include <cstddef>
#include <string>

// Every operation answers whether it was done; when not, error says why in words a user reads
// (the path, and what went wrong), and nothing else changed.
//
// Write stores a picture as 8-bit RGBA. The file is written beside its name and renamed into
// place once complete, so that a failed write (a missing folder, a full disk, a folder that
// cannot be written) never leaves half a file under the name, nor anything beside it; a file
// that was there is replaced only by a complete one.
//
// Read takes a PNG of any colour type and depth (palette, grey, with or without alpha or a
// transparent colour, 16-bit, interlaced) into 8-bit RGBA. A file that is not a PNG, broken
// (a bad checksum, truncated, a malformed chunk), larger than MaximumFileBytes or of a size
// beyond MaximumSide or MaximumPixels is refused, the picture left as it was.
class QORPng {
 public:
  static constexpr int MaximumSide = 16384;
  static constexpr long long MaximumPixels = 1LL << 26;
  static constexpr std::size_t MaximumFileBytes = std::size_t{1} << 28;

  static bool Write(const QORImage& image, const std::string& path, std::string& error);
  static bool Read(const std::string& path, QORImage& image, std::string& error);
  // The same from the bytes of a file; name stands for them in the error.
  static bool Decode(const void* data, std::size_t size, QORImage& image, std::string& error,
                     const std::string& name = "the PNG data");
};
