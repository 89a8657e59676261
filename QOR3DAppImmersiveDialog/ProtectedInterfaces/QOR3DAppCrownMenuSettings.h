// QOR3DAppCrownMenuSettings: the crown menu's header lists per context and its pop-up delay, kept in a settings repository.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORList.h"
#include "QORString.h"
#include "QORSysSettingRepository.h"
#include "QORWeakRef.h"

class QORCommandHeader;

// A static service over the repository "QOR3DAppCrownMenuSettings". For a context C (a workbench
// name, taken as UTF-8) the menu's header names are the text array C + "HeadersSetting" and their
// count the int C + "HeadersSetting.size"; the delay is the float "CrownMenuDelayTime", in seconds.
// The repository is asked of the platform on every call. Results are S_OK or E_FAIL
// (E_FAIL at once when the repository cannot be had); nothing is reported. The header the user
// last chose in the menu lives in memory only. User-interface thread only.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppCrownMenuSettings {
 public:
  QOR3DAppCrownMenuSettings() = delete;

  // The repository, opened when not yet open; may be null.
  static QORSysSettingRepository* GetRepository();
  static void InitRepository();

  // Empties headers, then fills it with the context's names when the count reads as one value of
  // at least 1 and the repository returns exactly that many names; E_FAIL, the list empty,
  // otherwise.
  static long GetCrownMenuHeaders(const QORUnicodeString& context, QORListValQORUnicodeString& headers);
  // Writes the names, then their count, then saves the repository and returns the save's status
  // (S_OK, or 1 when there was nothing to save). E_FAIL, nothing written, for an empty list; E_FAIL
  // when a write fails.
  static long SetCrownMenuHeaders(const QORUnicodeString& context, const QORListValQORUnicodeString& headers);
  // Deletes the user's names of the context so that the administrator's apply again; the count
  // keeps its value and nothing is saved. S_OK when the names have no user value afterwards.
  static long ResetToDefault(const QORUnicodeString& context);

  // Sets delay to 0, then reads it; S_OK when one value was read.
  static long GetDelayTimeForCrownMenu(float& delay);
  // Writes the delay without saving; S_OK when written.
  static long SetDelayTimeForCrownMenu(const float& delay);

  // The header last published by the crown menu; null at start and once that header died. No
  // reference is taken: the header is followed weakly.
  static QORCommandHeader* GetSelectedCrownMenuHeader();
  static void SetSelectedCrownMenuHeader(QORCommandHeader* header);

 private:
  static QORSysSettingRepository* _pSettingsRepo;
  static QORSysWeakRef<QORCommandHeader> _pCrownMenuHeader;
};
