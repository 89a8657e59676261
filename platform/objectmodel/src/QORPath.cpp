// Joining path pieces and searching a relative path along a ':'-separated list of folders.
#include "QORPath.h"

#include <string>
#include <string_view>
#include <sys/stat.h>

namespace {
// True when a piece of path, between separators, is "..".
bool HasParentPiece(std::string_view path) {
  size_t start = 0;
  // The bound takes in start == size, so an empty last piece is looked at too. "a/.." gives "a",
  // then "..", and is true; "a..b" is one piece and is not.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  // stat follows symbolic links, so a link to a regular file counts; a folder does not.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

void QORMakePathInto(std::string_view a, std::string_view b, std::string& joined) {
  if (a.empty() || b.empty()) {
    joined.assign(a.empty() ? b : a);
    return;
  }
  // The root "/" keeps its one separator.
  while (a.size() > 1 && a.back() == '/') a.remove_suffix(1);
  while (!b.empty() && b.front() == '/') b.remove_prefix(1);
  // Neither a nor b may view joined's own characters, since this overwrites them before b is
  // appended.
  joined.assign(a);
  // "a//" and "/b" give "a/b"; "/" and "b" give "/b".
  if (joined.back() != '/') joined += '/';
  joined += b;
}

QORUnicodeString QORMakePath(const QORUnicodeString& first, const QORUnicodeString& second) {
  std::string joined;
  QORMakePathInto(first.str(), second.str(), joined);
  return QORUnicodeString(joined);
}

HRESULT QORFindPathInto(std::string_view relative, std::string_view list, std::string& found) {
  found.clear();
  if (relative.empty() || relative.front() == '/' || HasParentPiece(relative)) return E_INVALIDARG;
  while (!list.empty()) {
    size_t colon = list.find(':');
    std::string_view folder = list.substr(0, colon);
    // The last folder is handled apart: npos + 1 wraps to 0 and would start the same list again
    // without end.
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    if (folder.empty()) continue;
    QORMakePathInto(folder, relative, found);
    if (IsRegularFile(found)) return S_OK;
  }
  // Drops the last candidate tried, so that a failed search leaves found empty.
  found.clear();
  return E_FAIL;
}

HRESULT QORFindPath(const QORUnicodeString& relativePath, const QORUnicodeString& pathList, QORUnicodeString& found) {
  std::string path;
  const HRESULT hr = QORFindPathInto(relativePath.str(), pathList.str(), path);
  found = QORUnicodeString(path);
  return hr;
}
