// QORSysSettingRepository: named settings with administrator values and user values, kept in XML files.
#pragma once

#include "QORCallbackManager.h"
#include "QORObjectMacros.h"
#include "QORString.h"
#include "QORTypes.h"

#include <memory>
#include <string>

// The event that Commit dispatches on a repository (no notification, no publisher data). Usable
// unqualified or as QORSysSettingRepository::QORSysSettingRepository_Updated.
inline constexpr QORCallbackEvent QORSysSettingRepository_Updated = "QORSysSettingRepository_Updated";

// One repository per name and process. Values are arrays (at least one value) of one kind: int,
// unsigned int, float, double or text (QORString and QORUnicodeString are the same kind, UTF-8).
//
// Layers. Reads see the user value of a key, else its administrator value.
// - Administrator values: read once, when the repository is opened, from the first folder F of the
//   ':'-separated list in QORInstallPath (empty entries skipped) that has
//   F/resources/settings/<name>.QORSettings. Without QORInstallPath or without such a file the
//   repository has no administrator values, which is not reported. A malformed or unreadable file
//   gives a check report and no administrator values (later folders are not searched).
// - User values: read when the repository is opened from <QORUserSettingPath>/<name>.QORSettings.
//   A relative QORUserSettingPath is taken from the working folder of that moment: the repository
//   keeps the absolute folder, so its saves land beside the file it read, wherever the process
//   goes afterwards.
//   A missing file means no user values. A malformed or unreadable file gives a check report and no
//   user values, and SaveRepository leaves the file as it is until something is written, deleted or
//   reset after opening; the next save then replaces the file with the values of this process only.
//   Writes, deletions and ResetToAdminValues change the user values in memory at once; only
//   SaveRepository writes them to the file.
//
// File format, both layers (UTF-8; read with pugixml, which expands only the five predefined
// entities and character references and never loads a document type or external entity; kinds
// built on this class name their own root element instead of QORSettings):
//   <?xml version="1.0" encoding="UTF-8"?>
//   <QORSettings version="1">
//     <Attr key="RobotSize" type="int"><Value>25</Value></Attr>
//     <Attr key="BackgroundColor" type="unsigned int"><Value>40</Value><Value>44</Value>...</Attr>
//     <Attr key="Title" type="string"><Value>Text kept exactly, spaces included</Value></Attr>
//   </QORSettings>
// type is one of "int", "unsigned int", "float", "double", "string"; an Attr has one Value per
// value, in order; numbers are decimal (surrounding blanks allowed; reals may be "nan", "inf",
// "-inf"); keys are unique. Comments are allowed. Anything else (another root, version other than
// 1, an unknown type, a number that does not parse or does not fit its type, an Attr without key or
// Value, text or other elements where Attr and Value belong) makes the whole file malformed.
// Saved files list the keys in byte order; they are written to a temporary file in the same folder
// (created when missing), flushed to disk and renamed onto the file, so the file is always either
// the old one or the new one. A user file that is a symbolic link is written through: the file
// the link leads to is replaced the same way, in its own folder, and the link stays. A replaced
// file keeps its permission bits; a new one is readable by its owner only.
//
// Reading another kind than the stored one converts when the value is kept exactly: integers
// between int and unsigned int when within range, integers to reals, reals to integers when
// integral and within range, double to float (rounded) unless the value overflows float. Text
// never converts to or from numbers.
//
// Updates. Writes, deletions that remove a user value, and ResetToAdminValues that drops values mark
// the repository changed; Commit then dispatches QORSysSettingRepository_Updated once to the
// subscribers (AddCallback(subscriber, repository, QORSysSettingRepository_Updated, &Cls::Method)).
// A write alone announces nothing, so a writer's several writes reach the subscribers as one
// consistent update. Writing, saving and committing from inside the callback is allowed: the mark
// is cleared before the dispatch, so only the callback's own changes are announced again.
//
// No repository. GetRepository gives null, with a check report, for a bad name, for a mode other
// than 0 and when QORUserSettingPath is unset, empty or cannot be made absolute (the user values
// would have no place). The missing folder is reported once per repository until ForgetAll, not
// at every call. Null results are not remembered: a later call tries again.
//
// Used on the user-interface thread; only the table of repositories is locked.
class QORSysSettingRepository : public QORCallbackManager {
  QOR_DECLARE_CLASS(QORSysSettingRepository)

 public:
  static constexpr QORCallbackEvent QORSysSettingRepository_Updated = ::QORSysSettingRepository_Updated;

  // The process-wide repository of name, opened on first request and never freed while the process
  // lives (callers keep the pointer without a reference). A valid name is not empty and holds no
  // '/', '\\', ".." or control character. mode 0 opens for reading and writing; it is the only mode.
  static QORSysSettingRepository* GetRepository(const char* name, int mode = 0);

  // Forgets every repository of the process, of every kind (preference repositories too), so that
  // the next GetRepository builds a new object
  // that reads the files again. The forgotten objects stay alive: pointers that components keep
  // remain usable, but they are no longer the process's repositories. For tests and the headless
  // session, which switch settings folders.
  static void ForgetAll();

  const char* GetName() const;

  // Copies the first min(count, stored) values of key into values and returns how many it copied;
  // the rest of values is left untouched, so a caller may preset defaults there. 0 when key has no
  // value, when a value does not convert to the asked kind (then nothing is copied), when count < 1
  // and for a null or empty key or a null values pointer (both reported).
  int ReadAttr(const char* key, int* values, int count) const;
  int ReadAttr(const char* key, unsigned int* values, int count) const;
  int ReadAttr(const char* key, float* values, int count) const;
  int ReadAttr(const char* key, double* values, int count) const;
  int ReadAttr(const char* key, QORString* values, int count) const;
  int ReadAttr(const char* key, QORUnicodeString* values, int count) const;

  // Stores the count values as the user value of key, replacing any earlier one. 1 on success; 0,
  // with nothing stored, when count < 1, and with a check report for a null or empty key, a null
  // values pointer or a text holding a null character.
  int WriteAttr(const char* key, const int* values, int count);
  int WriteAttr(const char* key, const unsigned int* values, int count);
  int WriteAttr(const char* key, const float* values, int count);
  int WriteAttr(const char* key, const double* values, int count);
  int WriteAttr(const char* key, const QORString* values, int count);
  int WriteAttr(const char* key, const QORUnicodeString* values, int count);

  // Removes the user value of key, so that its administrator value (if any) applies again. 1 when
  // key has no user value afterwards (also when it had none); 0 for a null or empty key (reported).
  int DelAttr(const char* key);

  // Drops every user value: reads see the administrator values at once, and the next
  // SaveRepository writes the emptied user layer, so the reset lasts. S_OK when values were
  // dropped, S_FALSE (1) when there were none (a save then has nothing to write).
  HRESULT ResetToAdminValues();

  // Without fileName: writes the user values to the user file when they changed since opening or
  // the last save; S_OK when written, S_FALSE (1) when there was nothing to write, E_FAIL (with a
  // check report) when the file could not be written, the old file then being left as it was.
  // With fileName, a plain file name (same rules as a repository name): writes a copy of the user
  // values to that file in the user settings folder, always; the repository stays unsaved.
  HRESULT SaveRepository(const char* fileName = nullptr);

  // Announces the changes made since the last commit: dispatches QORSysSettingRepository_Updated
  // when anything changed, or always when announceAlways is non-zero (a host that changed the
  // files behind the repository's back asks the subscribers to read again). S_OK when dispatched,
  // S_FALSE (1) when there was nothing to announce.
  HRESULT Commit(int announceAlways = 0);

 protected:
  ~QORSysSettingRepository() override;

  // How one kind of repository keeps its values: the extension of its files, the root element of
  // their documents, and whether it has an administrator layer. Settings repositories are
  // {".QORSettings", "QORSettings", true}; the strings must live as long as the process.
  struct Layout {
    const char* extension;
    const char* rootElement;
    bool administratorLayer;
  };
  typedef QORSysSettingRepository* (*Maker)(const char* name, const char* userFolder);
  // The repository of name and layout from the process table that every kind shares (ForgetAll
  // forgets them all), made by make on the first request. Null, with a check report, for a bad
  // name or without a user settings folder, as GetRepository.
  static QORSysSettingRepository* Open(const char* name, const Layout& layout, Maker make);
  QORSysSettingRepository(const char* name, const char* userFolder, const Layout& layout);

  // For the kinds built on this class. The kind of the values a read of key sees (the position
  // of its type among "int", "unsigned int", "float", "double", text) and how many there are;
  // false when key has no value.
  bool GetStoredKind(const char* key, int& kind, int& count) const;
  // The first key after after (the very first when after is null), in byte order, among the keys
  // that reads see; false when there is none.
  bool GetNextKey(const char* after, std::string& key) const;

 private:
  struct Data;
  template <class T>
  int ReadTyped(const char* key, T* values, int count) const;
  template <class T>
  int WriteTyped(const char* key, const T* values, int count);
  bool CheckKey(const char* key, int line) const;
  // What a read or a write of count values checks first: the key, then the buffer (both
  // reported with the caller's line); false when there is nothing to do.
  bool CheckValues(const char* key, const void* values, int count, int line) const;
  std::unique_ptr<Data> _data;
};
