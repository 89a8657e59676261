// QOR3DAppColorSettings: a client's handle on the one store of colour-role values and of the selected colour template.
#pragma once

#include "QOR3DAppColorRole.h"
#include "QOR3DAppColorTemplate.h"
#include "QOR3DAppImmersiveDialogExport.h"
#include "QORString.h"
#include "QORVidRGBA.h"

#include <vector>

class QOR3DAppColorSettingsImpl;

// Every handle of the process works on one shared implementation, made with the first handle and
// released with the last, so all clients see one cache of colours (indexed by role id) and one
// selected template. Each handle has a client id (1, 2, 3, ... for the life of the session, once
// no handle of an earlier session lives) and at most one callback, which receives the roles whose
// colour changed, whoever changed them.
//
// Colours live in the roles' settings repositories (each a red, green and blue triple of unsigned
// ints under the role's attribute), cached with alpha 255. The template says where they come
// from (QOR3DAppColorTemplate) and is kept in the repository "QOR3DAppColorsGeneral"
// ("SelectedTemplate", "SelectedTemplateName"); a value that another party writes and commits
// there is applied. Under the templates Default and HighContrast, a colour repository is reset to
// its administrator values, or overwritten with its companion's ("<name>_HighContrast", when its
// "HighContrastRepositoryExists" is 1), the first time the process opens it.
//
// Custom templates are named snapshots of every role's colour, each the preference repository
// "QOR3DAppColors_" + name in QORUserSettingPath. The names "Default", "HighContrast" and
// "UserDefined" are reserved, and a name that could not be a plain file name (holding '/', '\\',
// ".." or a control character) is refused as well: E_FAIL, nothing touched. A save refuses in
// the same way every name that could not be listed and loaded back: the empty name (a colour
// edit records the user's own colours under it), a name that is not UTF-8 text, one holding
// ".QORPreferences", and one whose file name would be longer than a folder entry's.
//
// Statuses: 0 done, 1 nothing to do, E_FAIL failure. Without an implementation (it could not be
// made) every operation reports "_pImpl" and returns a neutral result. User-interface thread only.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppColorSettings {
 public:
  // Makes the shared implementation when none exists ("_pImpl" reported, with "Failed to
  // instantiate ColorSettings.", when it cannot be made).
  QOR3DAppColorSettings();
  // Drops this client's callback; the last handle releases the implementation.
  ~QOR3DAppColorSettings();
  QOR3DAppColorSettings(const QOR3DAppColorSettings&) = delete;
  QOR3DAppColorSettings& operator=(const QOR3DAppColorSettings&) = delete;

  int GetClientId() const { return _clientId; }

  // The role's cached colour (alpha 255 once read); a role the registry does not hold, such as an
  // unregistered one, reads as opaque black (0, 0, 0, 255), as does every role without
  // implementation.
  QORVidRGBA GetColor(const QOR3DAppColorRole& role) const;
  // Stores red, green and blue (alpha is always 255) when they differ from the cached colour: the
  // role's repository is written and saved, the template becomes UserDefined (empty name) and
  // every callback is called with the role. When the colour cannot be written to the repository
  // (no repository, a refused write) nothing changes and nobody is called: a colour is never
  // announced as stored when it was not.
  void SetColor(const QOR3DAppColorRole& role, const QORVidRGBA& colour);

  // Apply the template Default or HighContrast to every loaded colour repository; callbacks get
  // the roles whose colour changed (none are called when nothing changed).
  void LoadDefaultColors();
  void LoadHighContrastColors();

  // Applies the custom template name: 0 when at least one colour repository was changed and
  // saved, 1 when nothing was applied, E_FAIL for a refused name, a template that is not listed,
  // or a failed save. Its entries are used only where they name a colour repository of the
  // installation (one with a settings-metadata file) and one of its roles.
  long LoadCustomTemplate(const QORUnicodeString& name);
  // Saves every role's colour as the custom template name and makes it the selected template:
  // the status of recording the selection (0, or 1 when unchanged) after a successful save, else
  // the save's status; E_FAIL for a refused name (see above).
  long SaveAsCustomTemplate(const QORUnicodeString& name);
  // The custom templates in the user settings folder, in the folder's order; names that could
  // not be loaded (holding ".." or a control character) are left out.
  std::vector<QORUnicodeString> GetAvailableCustomTemplates() const;

  // Replaces this client's callback. An empty function is kept but never called.
  void RegisterCallback(QOR3DAppColorRolesCallback function);
  void UnregisterCallback();

  // The selected template (-1 until known) and its name: the table name of the template, or the
  // custom template's name.
  int GetSelectedTemplate() const;
  QORUnicodeString GetSelectedTemplateName() const;

 private:
  bool CheckImpl(int line) const;

  int _clientId;
  QOR3DAppColorSettingsImpl* _pImpl;

  static QOR3DAppColorSettingsImpl* _sharedImpl;
  static int _lastClientId;
  // The registry generation the ids were counted under (QOR3DAppColorRoleRegistry::GenerationChanged).
  static unsigned _idGeneration;
  static int _refs;
};
