// Custom colour template files: names, the folder listing and the keys of one role.
#include "QOR3DAppColorCustomTemplates.h"

#include "QORCheck.h"
#include "QORDirectory.h"
#include "QORGetEnv.h"
#include "QORSysPreferenceRepository.h"

#include <string>

namespace {
// Turns template names into repository and file names and back, and stores each role's colour
// under a pair of numbered keys. Saving, loading and listing share the same prefix, extension and
// name checks, so a name accepted for saving comes back unchanged from the folder listing.
// WriteRole and ReadRoleKey are the two sides of the key layout and must change together, or
// templates already on disk stop being readable.
constexpr const char* kReservedNames[] = {"Default", "HighContrast", "UserDefined"};
constexpr size_t kMaxAttributeLength = 255;

std::string FileNameOf(const std::string& name) {
  return QOR3DAppColorCustomTemplates::RepositoryPrefix + name + QOR3DAppColorCustomTemplates::FileExtension;
}

// The template name a folder entry stands for: the text between the prefix and the first
// extension; false for an entry that is not a template file.
bool TemplateNameOf(const std::string& file, std::string& name) {
  const std::string_view prefix(QOR3DAppColorCustomTemplates::RepositoryPrefix);
  if (file.compare(0, prefix.size(), prefix) != 0) return false;
  const size_t extension = file.find(QOR3DAppColorCustomTemplates::FileExtension, prefix.size());
  if (extension == std::string::npos) return false;
  name = file.substr(prefix.size(), extension - prefix.size());
  return true;
}

std::string ColorKey(int index, const QORString& attribute) { return std::to_string(index) + "_" + attribute.str(); }
std::string RepositoryKey(const std::string& colorKey) { return "repo" + colorKey; }
}  // namespace

bool QOR3DAppColorCustomTemplates::IsReservedName(const QORUnicodeString& name) {
  for (const char* reserved : kReservedNames)
    if (name == reserved) return true;
  return false;
}

bool QOR3DAppColorCustomTemplates::IsPlainName(std::string_view name) {
  if (name.find("..") != std::string_view::npos) return false;
  // The bytes are taken as unsigned so that those of a multi-byte UTF-8 character, 0x80 and above,
  // pass; as signed values they would be negative and fall below 0x20.
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
  return true;
}

bool QOR3DAppColorCustomTemplates::IsSavableName(const QORUnicodeString& name) {
  if (name.IsEmpty() || !IsUsableName(name)) return false;
  const std::string file = FileNameOf(name.str());
  std::string listed;
  // The file name is parsed back as the listing would do it. The name "a.QORPreferences" gives a
  // file whose first extension follows "a", so it would be listed as "a" and is refused here.
  return QORIsDirectoryEntryName(file.c_str()) && TemplateNameOf(file, listed) && listed == name.str();
}

QORSysPreferenceRepository* QOR3DAppColorCustomTemplates::GetRepository(const QORUnicodeString& name) {
  if (!IsUsableName(name)) return nullptr;
  return QORSysPreferenceRepository::GetPreferenceRepository((std::string(RepositoryPrefix) + name.str()).c_str());
}

std::vector<QORUnicodeString> QOR3DAppColorCustomTemplates::List() {
  std::vector<QORUnicodeString> names;
  const char* folderPath = QORGetEnvValue("QORUserSettingPath");
  QORDirectory* folder = nullptr;
  if (FAILED(QOROpenDirectory(folderPath ? folderPath : "", folder))) return names;
  QORDirectoryEntry entry;
  std::string name;
  // S_FALSE ends the walk; an entry read with any other result than S_OK is skipped and the
  // listing goes on.
  for (HRESULT hr = QORReadDirectory(folder, entry); hr != S_FALSE; hr = QORReadDirectory(folder, entry)) {
    if (hr != S_OK || !TemplateNameOf(entry.name.str(), name)) continue;
    // A name that the load would refuse is not offered.
    if (IsPlainName(name)) names.emplace_back(name);
  }
  QORCloseDirectory(folder);
  return names;
}

void QOR3DAppColorCustomTemplates::WriteRole(QORSysPreferenceRepository& preferences, const QOR3DAppColorRole& role,
                                             const QORVidRGBA& colour) {
  const QORUnicodeString repository(role.GetSettingsRepositoryName().str());
  std::string key;
  // If another repository already holds "0_Edge", this role moves on to "1_Edge"; saving it again
  // stops at 1, because the companion key names its own repository, and overwrites that colour. An
  // index with only one usable key of the pair counts as free.
  for (int index = 0;; ++index) {
    key = ColorKey(index, role.GetAttributeName());
    const std::string repositoryKey = RepositoryKey(key);
    if (preferences.IsPresent(key.c_str(), "unsigned int") != 3) break;
    if (preferences.IsPresent(repositoryKey.c_str(), "QORUnicodeString") != 1) break;
    QORUnicodeString stored;
    if (preferences.ReadPreference(repositoryKey.c_str(), &stored, 1) == 1 && stored == repository) break;
  }
  const unsigned int values[3] = {colour.GetRed(), colour.GetGreen(), colour.GetBlue()};
  int retv = preferences.WritePreference(key.c_str(), values, 3);
  if (retv != 1) Check_TRUE_Failed__("retv == 1", key.c_str(), __FILE__, __LINE__);
  // The companion is written even when the colour write failed, and each failure is reported
  // separately.
  retv = preferences.WritePreference(RepositoryKey(key).c_str(), &repository, 1);
  if (retv != 1) Check_TRUE_Failed__("retv == 1", key.c_str(), __FILE__, __LINE__);
}

bool QOR3DAppColorCustomTemplates::ReadRoleKey(QORSysPreferenceRepository& preferences, const QORString& key,
                                               QORString& repository, QORString& attribute) {
  // Only the first underscore separates the index, so "12_Edge_Color" yields "Edge_Color". A
  // companion key such as "repo0_Edge" also gets past this test, but is turned down below unless a
  // "reporepo0_Edge" exists.
  const size_t underscore = key.str().find('_');
  if (underscore == std::string::npos) return false;
  // The attribute is filled in before the companion is checked, so it means something only when
  // the result is true.
  attribute = QORString(key.str().substr(underscore + 1, kMaxAttributeLength));
  const std::string repositoryKey = RepositoryKey(key.str());
  if (preferences.IsPresent(repositoryKey.c_str(), "QORUnicodeString") != 1) return false;
  QORUnicodeString stored;
  if (preferences.ReadPreference(repositoryKey.c_str(), &stored, 1) != 1 || stored.IsEmpty()) return false;
  repository = QORString(stored.str());
  return true;
}
