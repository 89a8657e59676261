// Joining path pieces and searching a relative path along a ':'-separated list of folders.
#include "QORPath.h"

#include <string>
#include <string_view>
#include <sys/stat.h>

namespace {
// True when a piece of path, between separators, is "..".
bool HasParentPiece(std::string_view path) {
  size_t start = 0;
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
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

QORUnicodeString QORMakePath(const QORUnicodeString& first, const QORUnicodeString& second) {
  std::string_view a = first.str();
  std::string_view b = second.str();
  if (a.empty()) return QORUnicodeString(std::string(b));
  if (b.empty()) return QORUnicodeString(std::string(a));
  // The root "/" keeps its one separator.
  while (a.size() > 1 && a.back() == '/') a.remove_suffix(1);
  while (!b.empty() && b.front() == '/') b.remove_prefix(1);
  std::string joined(a);
  if (joined.back() != '/') joined += '/';
  joined += b;
  return QORUnicodeString(joined);
}

HRESULT QORFindPath(const QORUnicodeString& relativePath, const QORUnicodeString& pathList, QORUnicodeString& found) {
  found = QORUnicodeString("");
  std::string_view relative = relativePath.str();
  if (relative.empty() || relative.front() == '/' || HasParentPiece(relative)) return E_INVALIDARG;
  std::string_view list = pathList.str();
  while (!list.empty()) {
    size_t colon = list.find(':');
    std::string_view folder = list.substr(0, colon);
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    if (folder.empty()) continue;
    QORUnicodeString candidate = QORMakePath(QORUnicodeString(folder), relativePath);
    if (IsRegularFile(candidate.str())) {
      found = candidate;
      return S_OK;
    }
  }
  return E_FAIL;
}
