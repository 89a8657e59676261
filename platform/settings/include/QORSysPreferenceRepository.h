// QORSysPreferenceRepository: named preferences of the user, one file each in the user settings folder.
#pragma once

#include "QORSysSettingRepository.h"

// A settings repository without administrator layer: its values are the user's alone, kept in
// <QORUserSettingPath>/<name>.QORPreferences, an XML file of the settings format whose root
// element is QORPreferences:
//   <?xml version="1.0" encoding="UTF-8"?>
//   <QORPreferences version="1">
//     <Attr key="0_ViewAligned" type="unsigned int"><Value>255</Value><Value>128</Value><Value>0</Value></Attr>
//     <Attr key="repo0_ViewAligned" type="string"><Value>QOR3DAppColors</Value></Attr>
//   </QORPreferences>
// Everything QORSysSettingRepository says holds here too: typed reads and writes with their
// conversions, SaveRepository (atomic replace, a malformed file kept until something is written),
// Commit and its update event, ResetToAdminValues (which, with no administrator values, empties
// the repository). The preference names below are the same operations under the names that
// preference users call.
//
// Type names, as IsPresent takes them and NextAttribute gives them: "int", "unsigned int",
// "float", "double", and "QORUnicodeString" for texts ("QORString" is accepted as the same kind).
class QORSysPreferenceRepository : public QORSysSettingRepository {
  QOR_DECLARE_CLASS(QORSysPreferenceRepository)

 public:
  // The process-wide preference repository of name, opened on first request and never freed while
  // the process lives. Null, with a check report, for a bad name (empty, or holding '/', '\\', ".."
  // or a control character: a name never leads out of the user settings folder) and when
  // QORUserSettingPath is unset or empty. A settings repository of the same name is another
  // object with another file. QORSysSettingRepository::ForgetAll forgets these too.
  static QORSysPreferenceRepository* GetPreferenceRepository(const char* name);

  // ReadAttr and WriteAttr.
  int ReadPreference(const char* key, int* values, int count) const { return ReadAttr(key, values, count); }
  int ReadPreference(const char* key, unsigned int* values, int count) const { return ReadAttr(key, values, count); }
  int ReadPreference(const char* key, float* values, int count) const { return ReadAttr(key, values, count); }
  int ReadPreference(const char* key, double* values, int count) const { return ReadAttr(key, values, count); }
  int ReadPreference(const char* key, QORString* values, int count) const { return ReadAttr(key, values, count); }
  int ReadPreference(const char* key, QORUnicodeString* values, int count) const { return ReadAttr(key, values, count); }
  int WritePreference(const char* key, const int* values, int count) { return WriteAttr(key, values, count); }
  int WritePreference(const char* key, const unsigned int* values, int count) { return WriteAttr(key, values, count); }
  int WritePreference(const char* key, const float* values, int count) { return WriteAttr(key, values, count); }
  int WritePreference(const char* key, const double* values, int count) { return WriteAttr(key, values, count); }
  int WritePreference(const char* key, const QORString* values, int count) { return WriteAttr(key, values, count); }
  int WritePreference(const char* key, const QORUnicodeString* values, int count) {
    return WriteAttr(key, values, count);
  }

  // The number of values of key when they are stored as typeName; 0 when key has no value, when
  // they are of another type (no conversion here), and for a null key. An unknown type name gives
  // 0 and a check report.
  int IsPresent(const char* key, const char* typeName) const;

  // Walks the keys in byte order: with first non-zero the first key, then each call the key after
  // the one last given. 0 with key, its type name and its number of values; -1 at the end (and
  // then until a call with first set). Keys written or removed during a walk are seen or not
  // depending on where they fall; no key is given twice.
  int NextAttribute(int first, QORString& key, QORString& typeName, int& count);

 protected:
  ~QORSysPreferenceRepository() override;

 private:
  QORSysPreferenceRepository(const char* name, const char* userFolder);
  static const Layout& GetLayout();
  std::string _walkKey;  // the key NextAttribute gave last
  bool _walking = false;
};
