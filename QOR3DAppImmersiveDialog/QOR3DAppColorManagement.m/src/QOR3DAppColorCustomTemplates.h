// QOR3DAppColorCustomTemplates: the naming and the key layout of custom colour template files.
#pragma once

#include "QOR3DAppColorRole.h"
#include "QORString.h"
#include "QORVidRGBA.h"

#include <string_view>
#include <vector>

class QORSysPreferenceRepository;

// Template T is the preference repository "QOR3DAppColors_" + T, kept by the platform as
// <QORUserSettingPath>/QOR3DAppColors_T.QORPreferences. Inside, each role has two keys:
//   "<n>_<attribute>"      three unsigned ints, the role's red, green and blue;
//   "repo<n>_<attribute>"  one text, the role's settings repository;
// n (0, 1, 2, ...) lets roles of several repositories that share an attribute name live in one
// template. A static service; the colour settings implementation does the rest.
class QOR3DAppColorCustomTemplates {
 public:
  QOR3DAppColorCustomTemplates() = delete;

  static constexpr const char* RepositoryPrefix = "QOR3DAppColors_";
  static constexpr const char* FileExtension = ".QORPreferences";

  // "Default", "HighContrast", "UserDefined" (exact case).
  static bool IsReservedName(const QORUnicodeString& name);
  // Text that can stand in a file name without leading elsewhere: no '/', '\\', ".." and no
  // control character. The empty text is plain.
  static bool IsPlainName(std::string_view name);
  // Neither reserved nor unsafe: a name a template may have.
  static bool IsUsableName(const QORUnicodeString& name) { return !IsReservedName(name) && IsPlainName(name); }
  // A usable name that List gives back from the file a save makes, so that the template can be
  // loaded again: not empty (an empty name is how the user's own colours are recorded), UTF-8
  // text, no file extension inside it, and a file name short enough for a folder entry.
  static bool IsSavableName(const QORUnicodeString& name);

  // The preference repository of template name, or null (a refused name, no user settings folder).
  static QORSysPreferenceRepository* GetRepository(const QORUnicodeString& name);
  // The names of the template files of the user settings folder, in the folder's order.
  static std::vector<QORUnicodeString> List();

  // Writes role's colour at the role's index of the template (the first n whose keys are not both
  // present, or already name the role's repository); a refused write is reported as "retv == 1".
  static void WriteRole(QORSysPreferenceRepository& preferences, const QOR3DAppColorRole& role,
                        const QORVidRGBA& colour);
  // The attribute name of a colour key ("<n>_<attribute>", at most 255 characters) and the
  // repository its companion key names; false when the key does not follow the layout.
  static bool ReadRoleKey(QORSysPreferenceRepository& preferences, const QORString& key, QORString& repository,
                          QORString& attribute);
};
