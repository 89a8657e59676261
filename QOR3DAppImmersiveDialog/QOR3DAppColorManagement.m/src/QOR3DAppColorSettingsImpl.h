// QOR3DAppColorSettingsImpl: the one store behind every QOR3DAppColorSettings handle: colour cache, selected template, repositories, client callbacks.
#pragma once

#include "QOR3DAppColorRole.h"
#include "QORBaseUnknown.h"
#include "QORObjectMacros.h"
#include "QORString.h"
#include "QORSysSettingRepository.h"
#include "QORVar.h"
#include "QORVidRGBA.h"

#include <unordered_map>
#include <vector>

// Reference counted: the handles hold the one reference between them, and a dispatch to the
// clients holds one more, so that a callback may destroy the last handle safely.
class QOR3DAppColorSettingsImpl : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QOR3DAppColorSettingsImpl)

 public:
  // Reads the selected template from "QOR3DAppColorsGeneral" (loading the custom template it
  // names, unless the name is empty), fills the cache and follows the repository's updates.
  QOR3DAppColorSettingsImpl();

  QORVidRGBA GetColor(const QOR3DAppColorRole& role);
  void SetColor(const QOR3DAppColorRole& role, const QORVidRGBA& colour);
  // Template 0 or 1 rewrites the loaded colour repositories; 2 only records itself.
  void ApplyTemplate(int colorTemplate);

  long LoadCustomTemplate(const QORUnicodeString& name);
  long SaveAsCustomTemplate(const QORUnicodeString& name);
  std::vector<QORUnicodeString> GetAvailableCustomTemplates() const;

  void RegisterCallback(int clientId, QOR3DAppColorRolesCallback function);
  void UnregisterCallback(int clientId);

  int GetSelectedTemplate() const { return _selectedTemplate; }
  const QORUnicodeString& GetSelectedTemplateName() const { return _selectedTemplateName; }

 protected:
  ~QOR3DAppColorSettingsImpl() override;

 private:
  struct RepositoryEntry {
    QORSmartPtr<QORSysSettingRepository> repository;
    QORSmartPtr<QORSysSettingRepository> highContrast;  // null without companion
    bool modified = false;                              // while a custom template is applied
  };

  // The entry of a colour repository, opened on first need; null when it cannot be had (asked
  // again next time).
  RepositoryEntry* OpenColorRepository(const QORString& name);
  HRESULT CopyHighContrastColors(const QORString& name, RepositoryEntry* entry);
  // Grows the cache to the registry's role count, reading the new roles.
  void UpdateCache();
  // Reads the role's colour again; true when it changed.
  bool RefreshRole(const QOR3DAppColorRole& role);
  bool IsCached(const QOR3DAppColorRole& role) const;
  // A repository named by a template file: a plain name with a metadata file in the installation.
  static bool IsInstalledColorRepository(const QORString& name);

  long SetSelectedTemplate(int colorTemplate, const QORUnicodeString& name);
  void OnGeneralRepositoryUpdated(QORCallbackEvent event, QORCallbackManager* publisher, QORNotification* notification,
                                  void* data, QORCallback cookie);
  void NotifyClients(const std::vector<QOR3DAppColorRole>& changed);

  std::unordered_map<int, QOR3DAppColorRolesCallback> _callbacks;
  std::vector<QORVidRGBA> _colorCache;
  int _selectedTemplate = -1;
  QORUnicodeString _selectedTemplateName;
  QORSysSettingRepository* _pGeneralSettingRepository = nullptr;
  QORCallback _updateCookie = -1;
  std::unordered_map<QORString, RepositoryEntry> _colorRepositories;
};
