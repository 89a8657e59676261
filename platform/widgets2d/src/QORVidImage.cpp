// The shown size of an image: its PNG header when the file is found, else a default icon square.
#include "QORVidImage.h"

#include "QORGetEnv.h"
#include "QORPath.h"

#include <cmath>
#include <fstream>

namespace {
bool ReadPngSize(const std::string& path, int& width, int& height) {
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24] = {};
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (int i = 0; i < 8; ++i)
    if (header[i] != signature[i]) return false;
  if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') return false;
  auto be = [&](int at) {
    return (static_cast<unsigned long>(header[at]) << 24) | (static_cast<unsigned long>(header[at + 1]) << 16) |
           (static_cast<unsigned long>(header[at + 2]) << 8) | static_cast<unsigned long>(header[at + 3]);
  };
  const unsigned long w = be(16), h = be(20);
  if (w < 1 || h < 1 || w > QORVidImage::MaximumSide || h > QORVidImage::MaximumSide) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}
}  // namespace

QORMathVector2Df QORVidImage::GetSize(const QORUnicodeString& name, float density) {
  if (name.IsEmpty()) return QORMathVector2Df(0.0f, 0.0f);
  if (!std::isfinite(density) || density <= 0.0f) density = 1.0f;
  float width = DefaultIconSize, height = DefaultIconSize;
  std::string found;
  int w = 0, h = 0;
  if (FindFile(name, found) && ReadPngSize(found, w, h)) {
    width = static_cast<float>(w);
    height = static_cast<float>(h);
  }
  return QORMathVector2Df(width * density, height * density);
}

bool QORVidImage::FindFile(const QORUnicodeString& name, std::string& path) {
  path.clear();
  const char* install = QORGetEnvValue("QORInstallPath");
  QORUnicodeString found("");
  if (name.IsEmpty() || !install ||
      QORFindPath(QORMakePath("resources/icons", name), QORUnicodeString(install), found) != S_OK)
    return false;
  path = found.str();
  return true;
}
