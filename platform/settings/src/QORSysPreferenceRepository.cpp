// Preference repositories: the preference kind of the settings repositories, its type names and its walk.
#include "QORSysPreferenceRepository.h"

#include "QORCheck.h"
#include "QORSettingsFile.h"

#include <cstring>
#include <iterator>

// Gives preferences their own file extension and root element without an administrator layer, and
// leaves opening, storage and saving to the base class. Type names are translated to and from the
// stored kind, the index of the variant alternative, so a presence test can compare kinds and a
// walk can name them. The walk remembers the last key it returned and begins when NextAttribute
// gets a nonzero first.
QOR_IMPLEMENT_CLASS(QORSysPreferenceRepository, QORSysSettingRepository, "QORSettings")

namespace {
// Indexed by the stored kind (QORSysSettingRepository::GetStoredKind).
constexpr const char* kTypeNames[] = {"int", "unsigned int", "float", "double", "QORUnicodeString"};
constexpr int kTextKind = 4;
static_assert(std::size(kTypeNames) == std::variant_size_v<QORSettingValue>);
static_assert(std::is_same_v<std::variant_alternative_t<kTextKind, QORSettingValue>, std::vector<std::string>>);

// The stored kind a type name stands for, -1 when unknown.
int KindOf(const char* typeName) {
  if (!typeName) return -1;
  // Both text classes are kept as std::string, so either name finds a text; NextAttribute reports
  // every text as "QORUnicodeString".
  if (std::strcmp(typeName, "QORString") == 0) return kTextKind;
  for (int k = 0; k < static_cast<int>(std::size(kTypeNames)); ++k)
    if (std::strcmp(typeName, kTypeNames[k]) == 0) return k;
  return -1;
}
}  // namespace

const QORSysSettingRepository::Layout& QORSysPreferenceRepository::GetLayout() {
  static constexpr Layout kLayout{".QORPreferences", "QORPreferences", false};
  return kLayout;
}

QORSysPreferenceRepository::QORSysPreferenceRepository(const char* name, const char* userFolder)
    : QORSysSettingRepository(name, userFolder, GetLayout()) {}

QORSysPreferenceRepository::~QORSysPreferenceRepository() = default;

QORSysPreferenceRepository* QORSysPreferenceRepository::GetPreferenceRepository(const char* name) {
  QORSysSettingRepository* repository =
      Open(name, GetLayout(), [](const char* n, const char* folder) -> QORSysSettingRepository* {
        return new QORSysPreferenceRepository(n, folder);
      });
  // The table is keyed by extension too, so the cast holds as long as no other kind of repository
  // uses ".QORPreferences".
  return static_cast<QORSysPreferenceRepository*>(repository);
}

int QORSysPreferenceRepository::IsPresent(const char* key, const char* typeName) const {
  const int wanted = KindOf(typeName);
  if (wanted < 0) {
    CheckFailure__("Unknown preference type", typeName ? typeName : "(null)", __FILE__, __LINE__);
    return 0;
  }
  int kind = -1, count = 0;
  // Kinds must match exactly here: a key stored as int 3 gives 0 for "double", although ReadAttr
  // into doubles would convert it.
  if (!GetStoredKind(key, kind, count) || kind != wanted) return 0;
  return count;
}

int QORSysPreferenceRepository::NextAttribute(int first, QORString& key, QORString& typeName, int& count) {
  if (first) _walking = true;
  std::string next;
  // The position is a key, not an iterator, so writes and deletions between calls do not break the
  // walk: if "b" was returned and then deleted, the next call still finds the first key above "b".
  if (!_walking || !GetNextKey(first ? nullptr : _walkKey.c_str(), next)) {
    _walking = false;
    return -1;
  }
  int kind = -1;
  GetStoredKind(next.c_str(), kind, count);
  _walkKey = next;
  key = QORString(next);
  typeName = QORString(kTypeNames[kind]);
  return 0;
}
