// QOR3DAppVNavSettings: reads and writes the navigation settings repository by id, writes only within each id's range.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORSysSettingRepository.h"

// A static service over the repository "QOR3DAppVNavSettings". It holds no defaults: a value the
// user never wrote is the repository's administrator value. The repository is asked of the
// platform on every call, so one that becomes available later (a user settings folder set later)
// is found then, and one of a session that ended is never used again. Writes take effect at once;
// Save makes them persistent and announces them to the subscribers of the repository's
// QORSysSettingRepository_Updated event. Nothing is reported: failures show as -1 (colours 255)
// or as writes that do not happen. User-interface thread only.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppVNavSettings {
 public:
  // Any int converts to an Id; 0 to 83 are the valid ones.
  enum Id : int {
#define QOR3DAPP_VNAV_SETTING(id, key, minimum, maximum) key = id,
#include "QOR3DAppVNavSettingsIds.def"
#undef QOR3DAPP_VNAV_SETTING
  };

  QOR3DAppVNavSettings() = delete;

  // The repository, opened when not yet open; may be null. Components subscribe to its update event.
  static QORSysSettingRepository* GetRepository();
  static void InitRepository();

  // The one value stored under the id's key in the asked kind; -1 when the repository is missing,
  // the id is invalid or the repository does not return exactly one value.
  static int ReadInt(Id id);
  static float ReadFloat(Id id);
  static double ReadDouble(Id id);
  // All four preset to 255; replaced by the stored values (as many as are stored) when the read
  // succeeds.
  static void ReadColor(Id id, unsigned int& red, unsigned int& green, unsigned int& blue, unsigned int& alpha);

  // Write when the repository is there, the id valid and GetMinValue(id) <= value <= GetMaxValue(id)
  // compared in the value's own kind (so not a number never writes, and a colour id takes only -1).
  static void WriteInt(Id id, int value);
  static void WriteFloat(Id id, float value);
  static void WriteDouble(Id id, double value);
  // Any four values; no range applies.
  static void WriteColor(Id id, unsigned int red, unsigned int green, unsigned int blue, unsigned int alpha);

  // Deletes the user value of the id, so that the administrator value applies again.
  static void RestoreDefault(Id id);
  // Saves the repository's user values and commits them (subscribers are told).
  static void Save();

  // The id's bounds; -1 for a colour id and for an invalid id.
  static int GetMinValue(Id id);
  static int GetMaxValue(Id id);

 private:
  static const char* GetIdName(Id id);
  static bool IdIsValid(Id id);

  static QORSysSettingRepository* _pSettingsRepo;
  static const char* const _IdName[];
};
