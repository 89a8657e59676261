// The shown size of an image: its PNG header when the file is found, else a default icon square.
#include "QORVidImage.h"

#include "QORVidKeptList.h"

#include "QORGetEnv.h"
#include "QORPath.h"

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {
// The size a PNG header gives, read from the start of an open file.
bool ReadPngSize(int fd, int& width, int& height) {
  unsigned char header[24] = {};
  size_t have = 0;
  while (have < sizeof header) {
    const ssize_t got = ::read(fd, header + have, sizeof header - have);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    have += static_cast<size_t>(got);
  }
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

// A layout pass measures every image it shows: the search's strings are kept so that measuring
// again makes no room. The file is searched for and its header read at every measure, so that a
// file added, removed, renamed or rewritten since, or a changed search path, gives the answer it
// gives: file times are too coarse to tell a header rewritten a moment ago from the one read.
struct ImageLookup {
  std::string relative, found;
};

bool Find(const QORUnicodeString& name, ImageLookup& lookup, std::string& path) {
  path.clear();
  const char* install = QORGetEnvValue("QORInstallPath");
  if (name.IsEmpty() || !install) return false;
  QORMakePathInto("resources/icons", name.str(), lookup.relative);
  return QORFindPathInto(lookup.relative, install, path) == S_OK;
}

ImageLookup* KeptLookup() { return QORVidThreadKept<ImageLookup, ImageLookup>(); }

bool PngSizeOf(const QORUnicodeString& name, int& width, int& height) {
  ImageLookup own;
  ImageLookup* kept = KeptLookup();
  ImageLookup& lookup = kept ? *kept : own;
  if (!Find(name, lookup, lookup.found)) return false;
  const int fd = ::open(lookup.found.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool png = ReadPngSize(fd, width, height);
  ::close(fd);
  return png;
}
}  // namespace

QORMathVector2Df QORVidImage::GetSize(const QORUnicodeString& name, float density) {
  if (name.IsEmpty()) return QORMathVector2Df(0.0f, 0.0f);
  if (!std::isfinite(density) || density <= 0.0f) density = 1.0f;
  float width = DefaultIconSize, height = DefaultIconSize;
  int w = 0, h = 0;
  if (PngSizeOf(name, w, h)) {
    width = static_cast<float>(w);
    height = static_cast<float>(h);
  }
  return QORMathVector2Df(width * density, height * density);
}

bool QORVidImage::FindFile(const QORUnicodeString& name, std::string& path) {
  ImageLookup own;
  ImageLookup* kept = KeptLookup();
  return Find(name, kept ? *kept : own, path);
}
