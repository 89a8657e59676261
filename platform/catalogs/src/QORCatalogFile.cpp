// QORCatalogFile: finding, reading, caching and parameter substitution of catalogue files.
#include "QORCatalogFile.h"

#include "QORCheck.h"
#include "QORGetEnv.h"
#include "QORPath.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>

namespace {
// Turns a catalogue name into parsed key and text pairs, kept in a process-wide cache by path.
// Find checks the name, locates the file, compares its time and size with the cached entry and,
// when they differ, reads and parses it anew. Parse fills a new object before it is shared as
// const, so holders of an earlier reading keep it unchanged while later calls get the new one. The
// mutex is held through reading and parsing; lookups on a returned catalogue take no lock.
struct CacheEntry {
  std::filesystem::file_time_type time;
  std::uintmax_t size = 0;
  std::shared_ptr<const QORCatalogFile> file;
};
std::mutex g_cacheMutex;
std::map<std::string, CacheEntry>& Cache() {
  static std::map<std::string, CacheEntry> cache;
  return cache;
}

std::string Trim(const std::string& s) {
  // Carriage returns count as blanks so that files with CRLF line ends give the same keys and
  // texts.
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return std::string();
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

std::string Unescape(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    // Both characters of a pair are consumed together, so \\n in the file gives a backslash and an
    // n, not a line feed; a lone backslash at the end is kept.
    if (c == '\\' && i + 1 < s.size()) {
      char n = s[i + 1];
      if (n == 'n') { out += '\n'; ++i; continue; }
      if (n == 't') { out += '\t'; ++i; continue; }
      if (n == '\\' || n == '"') { out += n; ++i; continue; }
    }
    out += c;
  }
  return out;
}
}  // namespace

bool QORCatalogFile::IsValidName(const QORString& name) {
  const std::string& s = name.str();
  if (s.empty() || s[0] == '.') return false;
  for (char c : s) {
    // Slashes are refused, which keeps the name from adding folders to the path that Find builds.
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == '.';
    if (!ok) return false;
  }
  return true;
}

std::shared_ptr<const QORCatalogFile> QORCatalogFile::Find(const QORString& name, const char* extension) {
  if (!IsValidName(name) || !extension) return nullptr;
  const char* installPath = QORGetEnvValue("QORInstallPath");
  if (!installPath) return nullptr;
  QORUnicodeString relative("resources/msgcatalog/" + name.str() + extension);
  QORUnicodeString found;
  if (QORFindPath(relative, QORUnicodeString(installPath), found) != S_OK) return nullptr;

  const std::string path = found.str();
  std::error_code ec;
  // Taken before the file is read: if it changes in between, the stored time is the older one and
  // the next call reads again.
  auto time = std::filesystem::last_write_time(path, ec);
  if (ec) return nullptr;
  std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return nullptr;

  std::lock_guard<std::mutex> lock(g_cacheMutex);
  CacheEntry& entry = Cache()[path];
  // The entry has no file when it was just created or when an earlier open failed, so the pointer
  // is tested first.
  if (entry.file && entry.time == time && entry.size == size) return entry.file;
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::ostringstream content;
  content << in.rdbuf();
  auto file = std::make_shared<QORCatalogFile>(path);
  file->Parse(content.str());
  entry.time = time;
  entry.size = size;
  entry.file = file;
  return file;
}

QORCatalogFile::QORCatalogFile(std::string path) : _path(std::move(path)) {}

void QORCatalogFile::Parse(const std::string& content) {
  std::istringstream lines(content);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // A UTF-8 byte order mark would otherwise become part of the first key or hide a leading '#'.
    if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    size_t eq = trimmed.find('=');
    std::string key = eq == std::string::npos ? std::string() : Trim(trimmed.substr(0, eq));
    if (key.empty()) {
      std::string message = "Malformed catalogue line " + std::to_string(number) + " of " + _path;
      QORSysLogAbend(message.c_str(), __FILE__, __LINE__);
      continue;
    }
    std::string value = Trim(trimmed.substr(eq + 1));
    // Quotes go after trimming and before unescaping, so the blanks inside survive; a bare pair of
    // quotes gives an empty text.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"' && value[value.size() - 2] != '\\')
      value = value.substr(1, value.size() - 2);
    _entries[key] = Unescape(value);
  }
}

HRESULT QORCatalogFile::Lookup(const QORString& key, std::string& text) const {
  auto it = _entries.find(key.str());
  if (it == _entries.end()) return E_FAIL;
  text = it->second;
  return S_OK;
}

std::vector<std::string> QORCatalogFile::GetKeys() const {
  std::vector<std::string> keys;
  keys.reserve(_entries.size());
  for (const auto& entry : _entries) keys.push_back(entry.first);
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::string QORCatalogFile::Substitute(const std::string& text, const std::string* params, int count) {
  if (!params || count <= 0) return text;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}') {
      int n = text[i + 1] - '0';
      // With two parameters, {2} takes params[1] and {3} stays as written. Inserted text is not
      // scanned again, so a parameter that itself holds {2} comes out literally.
      if (n <= count) {
        out += params[n - 1];
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}
