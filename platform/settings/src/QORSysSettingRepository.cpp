// Settings repositories: the table of open repositories, the two layers, typed access and updates.
#include "QORSysSettingRepository.h"

#include "QORCheck.h"
#include "QORGetEnv.h"
#include "QORSettingsFile.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <string_view>
#include <type_traits>
#include <utility>

// Keeps named repositories in a process-wide table and answers reads from the user values first,
// then from the administrator values found in the installation folders. Each repository loads its
// layers once, in its constructor, and the same object is handed out for a name until ForgetAll
// empties the table. Writes, deletions and resets change only the user layer and raise two
// independent flags: saving to the user file clears one, Commit clears the other and runs the
// callbacks. The mutex covers the table, not the values, so threads that share a repository must
// coordinate their own access.
QOR_IMPLEMENT_CLASS(QORSysSettingRepository, QORCallbackManager, "QORSettings")

struct QORSysSettingRepository::Data {
  std::string name;
  std::string extension;
  std::string rootElement;
  // Kept beside userFile because SaveRepository builds the path of a named copy from it.
  std::filesystem::path userFolder;
  std::filesystem::path userFile;
  QORSettingMap admin;
  QORSettingMap user;
  bool unsaved = false;     // user values differ from what the user file holds
  bool unannounced = false;  // changes not yet dispatched by Commit
};

namespace {
struct Registry {
  std::mutex mutex;
  // By extension and name: each kind of repository has its own names.
  std::map<std::pair<std::string, std::string>, QORSysSettingRepository*> open;
  // Holds what ForgetAll took out of the table. These objects are not deleted, so pointers handed
  // out earlier stay usable.
  std::vector<QORSysSettingRepository*> forgotten;
  // Repositories whose missing user settings folder was reported already.
  std::set<std::pair<std::string, std::string>> reportedWithoutFolder;
};
// Never destroyed: repositories live as long as the process, and components that keep a pointer
// may still use it while static objects are torn down.
Registry& TheRegistry() {
  static Registry* registry = new Registry();
  return *registry;
}

// Also the rule for the file names that SaveRepository accepts: a name stays inside its folder.
bool IsValidName(const char* name) {
  if (!name || !*name) return false;
  std::string_view s(name);
  // Two dots are refused anywhere, so "a..b" fails as well as "..".
  if (s.find("..") != std::string_view::npos) return false;
  // The bytes are taken as unsigned so that those of UTF-8 names, 0x80 and above, pass; as
  // negative chars they would fall under the 0x20 test.
  for (unsigned char c : s)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  return true;
}

// A name as it may be printed in a report: control characters shown as \xNN.
std::string Printable(const char* text) {
  if (!text) return "(null)";
  std::string out;
  for (const char* p = text; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c < 0x20 || c == 0x7f) {
      static const char hex[] = "0123456789abcdef";
      out += "\\x";
      // The high half of the byte comes first: a newline, 0x0a, takes hex[0] and hex[10] and
      // prints as \x0a.
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

void ReportFile(QORSettingsFile::Status status, const std::filesystem::path& path, const std::string& error) {
  std::string detail = path.string() + ": " + error;
  if (status == QORSettingsFile::Status::Malformed)
    CheckFailure__("Malformed settings file", detail.c_str(), __FILE__, __LINE__);
  else
    CheckFailure__("Unreadable settings file", detail.c_str(), __FILE__, __LINE__);
}

// The administrator values of name: the first installation folder that has the file decides.
QORSettingMap LoadAdminValues(const std::string& name, const std::string& extension, const char* rootElement) {
  QORSettingMap values;
  const char* installPath = QORGetEnvValue("QORInstallPath");
  if (!installPath) return values;
  std::string_view list(installPath);
  while (!list.empty()) {
    size_t colon = list.find(':');
    std::string_view folder = list.substr(0, colon);
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    // An empty entry, as in "/a::/b", is skipped; joined with the rest it would make a path
    // relative to the working folder.
    if (folder.empty()) continue;
    std::filesystem::path file = std::filesystem::path(folder) / "resources" / "settings" / (name + extension);
    std::string error;
    QORSettingsFile::Status status = QORSettingsFile::Load(file, values, error, rootElement);
    if (status == QORSettingsFile::Status::Missing) continue;
    // Only a missing file lets the search go on. One that is malformed or unreadable is reported
    // and ends it with no values, so a later folder does not quietly take its place.
    if (status != QORSettingsFile::Status::Loaded) ReportFile(status, file, error);
    break;
  }
  return values;
}

// The public value types and the way each is kept.
template <class T>
struct QORSettingKind {
  typedef T Stored;
  static const T& In(const T& v) { return v; }
  static const T& Out(const T& v) { return v; }
};
// Both text classes share the stored type std::string, so a text written through one can be read
// through the other.
template <>
struct QORSettingKind<QORString> {
  typedef std::string Stored;
  static const std::string& In(const QORString& v) { return v.str(); }
  static QORString Out(const std::string& v) { return QORString(v); }
};
template <>
struct QORSettingKind<QORUnicodeString> {
  typedef std::string Stored;
  static const std::string& In(const QORUnicodeString& v) { return v.str(); }
  static QORUnicodeString Out(const std::string& v) { return QORUnicodeString(v); }
};

// Converts one stored value to the asked kind when the value is kept exactly (reals to float
// rounded); false otherwise.
template <class To, class From>
bool ConvertValue(const From& in, To& out) {
  if constexpr (std::is_same_v<To, From>) {
    out = in;
    return true;
  } else if constexpr (std::is_same_v<To, std::string> || std::is_same_v<From, std::string>) {
    // Text and numbers do not convert into each other: a stored "5" is not readable as the integer
    // 5.
    return false;
  } else if constexpr (std::is_integral_v<To> && std::is_integral_v<From>) {
    // The comparison is by value, so -1 is refused for unsigned int, where a plain cast would wrap
    // it to a large positive number.
    if (!std::in_range<To>(in)) return false;
    out = static_cast<To>(in);
    return true;
  } else if constexpr (std::is_integral_v<To>) {
    const double d = static_cast<double>(in);
    // Refuses NaN, infinities and fractions: 3.0 passes, 3.5 does not.
    if (!std::isfinite(d) || std::trunc(d) != d) return false;
    // This must come before the cast, because converting a double outside the integer's range is
    // undefined behaviour. With 32-bit integers, 3000000000.0 is refused for int but accepted for
    // unsigned int.
    if (d < static_cast<double>(std::numeric_limits<To>::min()) ||
        d > static_cast<double>(std::numeric_limits<To>::max()))
      return false;
    out = static_cast<To>(d);
    return true;
  } else if constexpr (std::is_same_v<To, float> && std::is_same_v<From, double>) {
    // A finite value such as 1e300 has no float to round to and is refused. Infinities and NaN
    // skip the test and carry over as they are.
    if (std::isfinite(in) && std::fabs(in) > static_cast<double>(FLT_MAX)) return false;
    out = static_cast<float>(in);
    return true;
  } else {
    out = static_cast<To>(in);
    return true;
  }
}
}  // namespace

QORSysSettingRepository* QORSysSettingRepository::GetRepository(const char* name, int mode) {
  if (!IsValidName(name)) {
    CheckFailure__("Bad settings repository name", Printable(name).c_str(), __FILE__, __LINE__);
    return nullptr;
  }
  if (mode != 0) {
    // The name has passed IsValidName and holds no control characters, so it goes into the report
    // without Printable.
    std::string detail = std::string(name) + " asked with mode " + std::to_string(mode);
    CheckFailure__("Unknown settings repository mode", detail.c_str(), __FILE__, __LINE__);
    return nullptr;
  }
  static constexpr Layout kLayout{".QORSettings", "QORSettings", true};
  return Open(name, kLayout, [](const char* n, const char* folder) -> QORSysSettingRepository* {
    return new QORSysSettingRepository(n, folder, kLayout);
  });
}

QORSysSettingRepository* QORSysSettingRepository::Open(const char* name, const Layout& layout, Maker make) {
  if (!IsValidName(name)) {
    CheckFailure__("Bad settings repository name", Printable(name).c_str(), __FILE__, __LINE__);
    return nullptr;
  }
  Registry& registry = TheRegistry();
  // Held over the lookup, the loading and the insertion, so two threads asking for the same name
  // get one object. The mutex is not recursive: a maker or constructor that called Open or
  // GetRepository would block on it.
  std::lock_guard<std::mutex> lock(registry.mutex);
  const std::pair<std::string, std::string> key(layout.extension, name);
  auto found = registry.open.find(key);
  if (found != registry.open.end()) return found->second;
  const char* userFolder = QORGetEnvValue("QORUserSettingPath");
  std::filesystem::path folder;
  std::string problem, detail = name;
  if (!userFolder || !*userFolder) {
    problem = "QORUserSettingPath is not set";
  } else {
    // Resolved now: a repository saves where it read, whatever the working folder is later.
    std::error_code ec;
    folder = std::filesystem::absolute(userFolder, ec);
    if (ec || folder.empty()) {
      problem = "QORUserSettingPath cannot be resolved";
      detail += std::string(": ") + userFolder + (ec ? ": " + ec.message() : "");
    }
  }
  if (!problem.empty()) {
    // Facades ask again at every read, a robot at every drag step: one report per repository
    // tells the story, and each later call still tries again, so a folder set later is used.
    if (registry.reportedWithoutFolder.insert(key).second)
      CheckFailure__(problem.c_str(), detail.c_str(), __FILE__, __LINE__);
    return nullptr;
  }
  // folder is a local variable, so the new object must copy the text; the constructor does so into
  // _data->userFolder.
  QORSysSettingRepository* repository = make(name, folder.c_str());
  registry.open.emplace(key, repository);
  return repository;
}

// Later calls to Open build new objects from the files. An object forgotten here keeps its own
// values, including unsaved ones, and shares nothing with its successor of the same name.
void QORSysSettingRepository::ForgetAll() {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  for (auto& [name, repository] : registry.open) registry.forgotten.push_back(repository);
  registry.open.clear();
  // A folder that is still missing is then reported once more for each repository.
  registry.reportedWithoutFolder.clear();
}

QORSysSettingRepository::QORSysSettingRepository(const char* name, const char* userFolder, const Layout& layout)
    : _data(std::make_unique<Data>()) {
  _data->name = name;
  _data->extension = layout.extension;
  _data->rootElement = layout.rootElement;
  _data->userFolder = userFolder;
  // With folder "/u" and name "Viz" in the ".QORSettings" layout this gives "/u/Viz.QORSettings".
  _data->userFile = _data->userFolder / (_data->name + _data->extension);
  // Without this layer admin stays empty, and the lookups that fall back to it simply find
  // nothing.
  if (layout.administratorLayer)
    _data->admin = LoadAdminValues(_data->name, _data->extension, _data->rootElement.c_str());
  std::string error;
  QORSettingsFile::Status status =
      QORSettingsFile::Load(_data->userFile, _data->user, error, _data->rootElement.c_str());
  // Missing is not reported: it is the normal state before the first save, and the repository
  // starts with no user values.
  if (status == QORSettingsFile::Status::Malformed || status == QORSettingsFile::Status::Unreadable)
    ReportFile(status, _data->userFile, error);
}

QORSysSettingRepository::~QORSysSettingRepository() = default;

const char* QORSysSettingRepository::GetName() const { return _data->name.c_str(); }

// line is passed in by the calling method, so the report shows which operation got the bad key
// rather than a line of this helper.
bool QORSysSettingRepository::CheckKey(const char* key, int line) const {
  if (!key) {
    Check_Pointer_Failed__("key", _data->name.c_str(), __FILE__, line);
    return false;
  }
  if (!*key) {
    CheckFailure__("Bad settings key", (_data->name + ": empty key").c_str(), __FILE__, line);
    return false;
  }
  return true;
}

bool QORSysSettingRepository::CheckValues(const char* key, const void* values, int count, int line) const {
  if (!CheckKey(key, line)) return false;
  if (!values) {
    Check_Pointer_Failed__("values", key, __FILE__, line);
    return false;
  }
  // A count below 1 fails without a report. It also protects the conversions of count to size_t in
  // ReadTyped and WriteTyped, where a negative number would become huge.
  return count >= 1;
}

template <class T>
int QORSysSettingRepository::ReadTyped(const char* key, T* values, int count) const {
  typedef typename QORSettingKind<T>::Stored Stored;
  if (!CheckValues(key, values, count, __LINE__)) return 0;
  // A user entry hides the administrator entry completely. With two user values over five
  // administrator values, a read of five returns two, and a user entry of a kind that does not
  // convert gives 0 without trying the administrator's.
  auto found = _data->user.find(key);
  if (found == _data->user.end()) {
    found = _data->admin.find(key);
    if (found == _data->admin.end()) return 0;
  }
  return std::visit(
      [&](const auto& stored) -> int {
        // Only the values that fit the buffer are looked at. Stored {1.0, 2.5} read as int returns
        // 0 for count 2, because 2.5 does not convert, but returns 1 for count 1.
        const size_t n = std::min(stored.size(), static_cast<size_t>(count));
        Stored converted{};
        // All or nothing: the caller's buffer is touched only when every value converts.
        for (size_t i = 0; i < n; ++i)
          if (!ConvertValue(stored[i], converted)) return 0;
        for (size_t i = 0; i < n; ++i) {
          // The result can be ignored because the loop above has already converted these same
          // values.
          ConvertValue(stored[i], converted);
          values[i] = QORSettingKind<T>::Out(converted);
        }
        return static_cast<int>(n);
      },
      found->second);
}

template <class T>
int QORSysSettingRepository::WriteTyped(const char* key, const T* values, int count) {
  typedef typename QORSettingKind<T>::Stored Stored;
  if (!CheckValues(key, values, count, __LINE__)) return 0;
  // Filled completely before the map is touched, so a refused text leaves the old values and both
  // flags as they were.
  std::vector<Stored> stored;
  stored.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const Stored& v = QORSettingKind<T>::In(values[i]);
    if constexpr (std::is_same_v<Stored, std::string>) {
      // The file keeps texts as XML character data, which cannot hold a null character.
      if (v.find('\0') != std::string::npos) {
        CheckFailure__("Setting value cannot be stored", (std::string(key) + ": text holds a null character").c_str(),
                       __FILE__, __LINE__);
        return 0;
      }
    }
    stored.push_back(v);
  }
  // Replaces the kind and the length as well as the values: one double written over three ints
  // leaves a single double. The administrator layer is not changed.
  _data->user[key] = std::move(stored);
  _data->unsaved = true;
  _data->unannounced = true;
  return 1;
}

// These overloads fix the types the two templates are built for. A further type needs its overload
// in both groups, and its stored form must be one of the alternatives of QORSettingValue.
int QORSysSettingRepository::ReadAttr(const char* key, int* values, int count) const { return ReadTyped(key, values, count); }
int QORSysSettingRepository::ReadAttr(const char* key, unsigned int* values, int count) const { return ReadTyped(key, values, count); }
int QORSysSettingRepository::ReadAttr(const char* key, float* values, int count) const { return ReadTyped(key, values, count); }
int QORSysSettingRepository::ReadAttr(const char* key, double* values, int count) const { return ReadTyped(key, values, count); }
int QORSysSettingRepository::ReadAttr(const char* key, QORString* values, int count) const { return ReadTyped(key, values, count); }
int QORSysSettingRepository::ReadAttr(const char* key, QORUnicodeString* values, int count) const { return ReadTyped(key, values, count); }

int QORSysSettingRepository::WriteAttr(const char* key, const int* values, int count) { return WriteTyped(key, values, count); }
int QORSysSettingRepository::WriteAttr(const char* key, const unsigned int* values, int count) { return WriteTyped(key, values, count); }
int QORSysSettingRepository::WriteAttr(const char* key, const float* values, int count) { return WriteTyped(key, values, count); }
int QORSysSettingRepository::WriteAttr(const char* key, const double* values, int count) { return WriteTyped(key, values, count); }
int QORSysSettingRepository::WriteAttr(const char* key, const QORString* values, int count) { return WriteTyped(key, values, count); }
int QORSysSettingRepository::WriteAttr(const char* key, const QORUnicodeString* values, int count) { return WriteTyped(key, values, count); }

// Removes only the user's entry, so an administrator value under the same key shows again: with 5
// over 3, the next read gives 3. An absent key also returns 1, but raises no flag.
int QORSysSettingRepository::DelAttr(const char* key) {
  if (!CheckKey(key, __LINE__)) return 0;
  if (_data->user.erase(key)) {
    _data->unsaved = true;
    _data->unannounced = true;
  }
  return 1;
}

HRESULT QORSysSettingRepository::ResetToAdminValues() {
  if (_data->user.empty()) return S_FALSE;
  _data->user.clear();
  // The emptied layer counts as a change, so the next save writes a file without values; until
  // then the old ones are still on disk and would return at the next load.
  _data->unsaved = true;
  _data->unannounced = true;
  return S_OK;
}

HRESULT QORSysSettingRepository::SaveRepository(const char* fileName) {
  std::filesystem::path file = _data->userFile;
  if (fileName) {
    if (!IsValidName(fileName)) {
      CheckFailure__("Bad settings file name", Printable(fileName).c_str(), __FILE__, __LINE__);
      return E_FAIL;
    }
    // A named copy is written even when nothing is unsaved. It holds the user layer only, not the
    // administrator values that reads may fall back to.
    file = _data->userFolder / fileName;
  } else if (!_data->unsaved) {
    // Also what keeps a user file that could not be read from being replaced by nothing.
    return S_FALSE;
  }
  std::string error;
  if (!QORSettingsFile::Save(file, _data->user, error, _data->rootElement.c_str())) {
    CheckFailure__("Settings file not saved", error.c_str(), __FILE__, __LINE__);
    return E_FAIL;
  }
  // A named copy leaves the flag up, since the user file itself still lacks the changes. A failed
  // save leaves it up too, so the call can be repeated.
  if (!fileName) _data->unsaved = false;
  return S_OK;
}

HRESULT QORSysSettingRepository::Commit(int announceAlways) {
  if (!_data->unannounced && !announceAlways) return S_FALSE;
  // Cleared before the callbacks run: a callback that writes a value raises it again for the next
  // Commit, and clearing it afterwards would lose that change.
  _data->unannounced = false;
  DispatchCallbacks(QORSysSettingRepository_Updated);
  return S_OK;
}

bool QORSysSettingRepository::GetStoredKind(const char* key, int& kind, int& count) const {
  kind = -1;
  count = 0;
  if (!key) return false;
  // Same order of layers as in ReadTyped, so kind and count describe the entry that a read would
  // use.
  auto found = _data->user.find(key);
  if (found == _data->user.end()) {
    found = _data->admin.find(key);
    if (found == _data->admin.end()) return false;
  }
  // The number is the position in QORSettingValue, which is also the index into the type names of
  // the preference repository, so the two orders must change together.
  kind = static_cast<int>(found->second.index());
  count = static_cast<int>(std::visit([](const auto& v) { return v.size(); }, found->second));
  return true;
}

bool QORSysSettingRepository::GetNextKey(const char* after, std::string& key) const {
  // The keys reads see are those of both layers; the next is the smaller of each layer's next.
  auto next = [after](const QORSettingMap& layer) {
    // upper_bound is strictly greater, so the key just returned is passed over in both layers and
    // the walk moves on even when both hold it.
    return after ? layer.upper_bound(std::string_view(after)) : layer.begin();
  };
  auto u = next(_data->user);
  auto a = next(_data->admin);
  if (u == _data->user.end() && a == _data->admin.end()) return false;
  // On equal keys the user's is taken and the key comes out once. With user keys b, d and
  // administrator keys a, b, c the walk gives a, b, c, d.
  if (a == _data->admin.end() || (u != _data->user.end() && u->first <= a->first))
    key = u->first;
  else
    key = a->first;
  return true;
}
