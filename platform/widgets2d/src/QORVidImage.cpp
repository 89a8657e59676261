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
#include <vector>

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

// What a pass found for a name along a search path. Entries are kept from pass to pass with
// their strings' room, and only the first used of them count.
struct PassEntry {
  std::string name, install;
  bool png = false;
  int width = 0, height = 0;
};
struct PassMemo {
  int depth = 0;
  size_t used = 0;
  std::vector<PassEntry> entries;
};
constexpr size_t kPassEntries = 64;

PassMemo* KeptMemo() { return QORVidThreadKept<PassMemo, PassMemo>(); }

bool Find(const QORUnicodeString& name, ImageLookup& lookup, std::string& path) {
  path.clear();
  const char* install = QORGetEnvValue("QORInstallPath");
  if (name.IsEmpty() || !install) return false;
  QORMakePathInto("resources/icons", name.str(), lookup.relative);
  return QORFindPathInto(lookup.relative, install, path) == S_OK;
}

ImageLookup* KeptLookup() { return QORVidThreadKept<ImageLookup, ImageLookup>(); }

bool ReadSizeOf(const QORUnicodeString& name, int& width, int& height) {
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
bool PngSizeOf(const QORUnicodeString& name, int& width, int& height) {
  PassMemo* memo = KeptMemo();
  const char* install = QORGetEnvValue("QORInstallPath");
  if (!memo || memo->depth == 0 || !install) return ReadSizeOf(name, width, height);
  for (size_t i = 0; i < memo->used; ++i) {
    const PassEntry& entry = memo->entries[i];
    if (entry.name == name.str() && entry.install == install) {
      width = entry.width;
      height = entry.height;
      return entry.png;
    }
  }
  int w = 0, h = 0;
  const bool png = ReadSizeOf(name, w, h);
  if (memo->used < kPassEntries) {
    if (memo->used == memo->entries.size()) memo->entries.emplace_back();
    PassEntry& entry = memo->entries[memo->used++];
    entry.name.assign(name.str());
    entry.install.assign(install);
    entry.png = png;
    entry.width = w;
    entry.height = h;
  }
  if (!png) return false;
  width = w;
  height = h;
  return true;
}
}  // namespace

QORVidImage::Pass::Pass() {
  if (PassMemo* memo = KeptMemo()) ++memo->depth;
}

QORVidImage::Pass::~Pass() {
  PassMemo* memo = KeptMemo();
  if (memo && --memo->depth == 0) memo->used = 0;
}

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
