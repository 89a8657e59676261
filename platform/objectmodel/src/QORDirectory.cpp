// Folder listings over the operating system's directory streams.
#include "QORDirectory.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <new>
#include <sys/stat.h>

// A listing wraps one directory stream: it is opened, read one entry at a time until S_FALSE, then
// closed, which frees both the stream and this object. Names are handed out only when they are
// well-formed UTF-8, and the same test serves the check on a single name. Once the stream has
// ended, further reads give S_FALSE without touching it.
struct QORDirectory {
  DIR* stream = nullptr;
  bool ended = false;
};

namespace {
// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
// above U+10FFFF.
bool IsUtf8(const unsigned char* s) {
  while (*s) {
    unsigned char c = *s;
    if (c < 0x80) {
      ++s;
      continue;
    }
    // Lead byte: how many continuation bytes follow, its payload, the smallest code point
    // that needs this many bytes.
    struct Lead {
      unsigned char mask, value;
      int more;
      unsigned int min;
    };
    // For example E2 82 AC matches the second row: payload 2, two more bytes, giving 0x20AC, which
    // is above that row's minimum of 0x800.
    static constexpr Lead kLeads[] = {{0xE0, 0xC0, 1, 0x80}, {0xF0, 0xE0, 2, 0x800}, {0xF8, 0xF0, 3, 0x10000}};
    const Lead* lead = nullptr;
    for (const Lead& l : kLeads)
      if ((c & l.mask) == l.value) lead = &l;
    if (!lead) return false;
    int more = lead->more;
    unsigned int min = lead->min;
    unsigned int cp = c & static_cast<unsigned char>(~lead->mask);
    ++s;
    for (int i = 0; i < more; ++i, ++s) {
      // A sequence cut short stops here at the terminating null, which is no continuation byte, so
      // the scan never runs past the string.
      if ((*s & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (*s & 0x3F);
    }
    // C0 AF decodes to 0x2F, below the two-byte minimum of 0x80, and is refused as overlong.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  }
  return true;
}

int KindOf(DIR* stream, const dirent* e) {
  switch (e->d_type) {
    case DT_REG: return QORDirectoryEntryFile;
    case DT_DIR: return QORDirectoryEntryFolder;
    case DT_LNK:
    case DT_UNKNOWN: break;
    default: return QORDirectoryEntryOther;
  }
  // Links and file systems that do not tell the type: ask for what the name leads to.
  struct stat st;
  // Resolved relative to the open folder, so its path is not needed. A link whose target is gone
  // fails here and counts as other.
  if (::fstatat(::dirfd(stream), e->d_name, &st, 0) != 0) return QORDirectoryEntryOther;
  if (S_ISREG(st.st_mode)) return QORDirectoryEntryFile;
  if (S_ISDIR(st.st_mode)) return QORDirectoryEntryFolder;
  return QORDirectoryEntryOther;
}
}  // namespace

HRESULT QOROpenDirectory(const QORUnicodeString& path, QORDirectory*& directory) {
  directory = nullptr;
  if (path.IsEmpty()) return E_INVALIDARG;
  DIR* stream = ::opendir(path.ConvertToChar());
  if (!stream) return E_FAIL;
  directory = new (std::nothrow) QORDirectory();
  if (!directory) {
    ::closedir(stream);
    return E_OUTOFMEMORY;
  }
  directory->stream = stream;
  return S_OK;
}

HRESULT QORReadDirectory(QORDirectory* directory, QORDirectoryEntry& entry) {
  if (!directory) return E_INVALIDARG;
  while (!directory->ended) {
    // readdir returns null both at the end and on an error; only errno, cleared beforehand, tells
    // them apart.
    errno = 0;
    const dirent* e = ::readdir(directory->stream);
    if (!e) {
      directory->ended = true;
      return errno ? E_FAIL : S_FALSE;
    }
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    // The stream has already moved past this name and is not marked ended, so the next call goes
    // on with the following entry.
    if (!IsUtf8(reinterpret_cast<const unsigned char*>(e->d_name))) return E_FAIL;
    entry.name = QORUnicodeString(e->d_name);
    entry.kind = KindOf(directory->stream, e);
    return S_OK;
  }
  return S_FALSE;
}

bool QORIsDirectoryEntryName(const char* name) {
  if (!name || !*name || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  // The limit is in bytes, not characters.
  if (std::strchr(name, '/') || std::strlen(name) > NAME_MAX) return false;
  return IsUtf8(reinterpret_cast<const unsigned char*>(name));
}

HRESULT QORCloseDirectory(QORDirectory*& directory) {
  if (!directory) return S_FALSE;
  ::closedir(directory->stream);
  delete directory;
  // Cleared through the reference, so closing again gives S_FALSE.
  directory = nullptr;
  return S_OK;
}
