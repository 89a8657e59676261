// The colour store: cache, selected template, colour repositories and their high-contrast companions, custom templates.
#include "QOR3DAppColorSettingsImpl.h"

#include "QOR3DAppColorCustomTemplates.h"
#include "QOR3DAppColorRoleRegistry.h"
#include "QOR3DAppColorTemplate.h"
#include "QOR3DAppImmersiveDialogModule.h"
#include "QORCheck.h"
#include "QORSysPreferenceRepository.h"

#include <algorithm>
#include <iterator>
#include <string>

// Keeps the colours in a cache indexed by role id, backed by colour repositories and by a general
// repository that records the selected template. Reads come from the cache once UpdateCache has
// grown it to the registry's role count; writes must succeed in the repository before they reach
// the cache and the clients. Applying a template rewrites repositories, collects the roles whose
// cached colour differs and hands them to NotifyClients. Opening a repository also brings it in
// line with _selectedTemplate, so that member has to be set before the first opening. The
// constructor settles the template, fills the cache and only then subscribes to the general
// repository.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppColorSettingsImpl, QORBaseUnknown)

namespace {
constexpr const char* kGeneralRepositoryName = "QOR3DAppColorsGeneral";
constexpr const char* kSelectedTemplateKey = "SelectedTemplate";
constexpr const char* kSelectedTemplateNameKey = "SelectedTemplateName";
constexpr const char* kHighContrastExistsKey = "HighContrastRepositoryExists";
// Appended to a colour repository's name to find its companion: Abc leads to Abc_HighContrast.
constexpr const char* kHighContrastSuffix = "_HighContrast";

const char* TemplateName(int colorTemplate) {
  switch (colorTemplate) {
    case QOR3DAppColorTemplateDefault:
      return "Default";
    case QOR3DAppColorTemplateHighContrast:
      return "HighContrast";
    case QOR3DAppColorTemplateUserDefined:
      return "UserDefined";
    default:
      return "None";
  }
}

// Three stored values as a colour: each taken as a byte, alpha 255.
QORVidRGBA ColorOf(const unsigned int values[3]) {
  return QORVidRGBA(static_cast<uint8_t>(values[0]), static_cast<uint8_t>(values[1]), static_cast<uint8_t>(values[2]),
                    255);
}

// 0 written, 1 already stored, E_FAIL when it cannot be read or written.
template <class T>
long WriteWhenChanged(QORSysSettingRepository* repository, const char* key, const T& value) {
  // ReadAttr gives the number of values read, so anything but 1 is a failed read and nothing is
  // written. Writing 2 over a stored 2 returns 1, which lets SetSelectedTemplate skip the save;
  // writing 2 over a stored 0 returns S_OK.
  T stored{};
  if (repository->ReadAttr(key, &stored, 1) != 1) return E_FAIL;
  if (stored == value) return 1;
  return repository->WriteAttr(key, &value, 1) == 1 ? S_OK : E_FAIL;
}
}  // namespace

QOR3DAppColorSettingsImpl::QOR3DAppColorSettingsImpl() : _selectedTemplateName("") {
  _pGeneralSettingRepository = QORSysSettingRepository::GetRepository(kGeneralRepositoryName, 0);
  if (!_pGeneralSettingRepository) {
    Check_Pointer_Failed__("_pGeneralSettingRepository", "", __FILE__, __LINE__);
  } else {
    int selected = -1;
    if (_pGeneralSettingRepository->ReadAttr(kSelectedTemplateKey, &selected, 1) == 1) {
      // Set before any colour repository is opened, because OpenColorRepository decides by it
      // whether to reset the repository or copy the high-contrast colours.
      _selectedTemplate = selected;
      _selectedTemplateName = TemplateName(selected);
      if (selected == QOR3DAppColorTemplateUserDefined) {
        QORUnicodeString name;
        if (_pGeneralSettingRepository->ReadAttr(kSelectedTemplateNameKey, &name, 1) == 1 &&
            !QOR3DAppColorCustomTemplates::IsReservedName(name)) {
          _selectedTemplateName = name;
          // An empty name is what a colour edit records: the user's own colours, which a
          // template file of that name (saved before such names were refused) must not replace.
          if (!name.IsEmpty()) LoadCustomTemplate(name);
        }
      }
      // Brings the stored name in line with the one settled above. For example, ApplyTemplate
      // records the default template with an empty name, and the next construction replaces that
      // with "Default". An equal name costs neither a write nor a save.
      QORUnicodeString stored;
      if (_pGeneralSettingRepository->ReadAttr(kSelectedTemplateNameKey, &stored, 1) == 1 &&
          stored != _selectedTemplateName &&
          _pGeneralSettingRepository->WriteAttr(kSelectedTemplateNameKey, &_selectedTemplateName, 1) == 1)
        _pGeneralSettingRepository->SaveRepository();
    }
  }
  // Comes after the template is settled, since reading a role opens its repository and that
  // applies the template. If loading a custom template has already filled the cache, only roles
  // added since then are read.
  UpdateCache();
  if (_pGeneralSettingRepository) {
    // Subscribed after the writes above, so a notification they raise at once finds no subscriber
    // here.
    const QORCallback cookie = AddCallback(_pGeneralSettingRepository, QORSysSettingRepository_Updated,
                                           &QOR3DAppColorSettingsImpl::OnGeneralRepositoryUpdated);
    // The destructor takes -1 as "not subscribed", so a zero cookie is turned into that value.
    _updateCookie = cookie ? cookie : -1;
  }
}

QOR3DAppColorSettingsImpl::~QOR3DAppColorSettingsImpl() {
  // Without this the repository would keep a callback into a destroyed object.
  if (_updateCookie != -1) RemoveCallback(_pGeneralSettingRepository, _updateCookie);
}

// ---- colour repositories ------------------------------------------------------------------

QOR3DAppColorSettingsImpl::RepositoryEntry* QOR3DAppColorSettingsImpl::OpenColorRepository(const QORString& name) {
  auto found = _colorRepositories.find(name);
  if (found != _colorRepositories.end()) return &found->second;
  QORSysSettingRepository* repository = QORSysSettingRepository::GetRepository(name.ConvertToChar(), 0);
  if (!repository) return nullptr;
  RepositoryEntry entry;
  entry.repository = repository;
  // The companion is opened only when the repository itself flags it with 1. Otherwise
  // highContrast stays null, and the high-contrast template amounts to a plain reset to the admin
  // values.
  int exists = 0;
  if (repository->ReadAttr(kHighContrastExistsKey, &exists, 1) == 1 && exists == 1)
    entry.highContrast = QORSysSettingRepository::GetRepository((name + kHighContrastSuffix).ConvertToChar(), 0);
  // An unordered_map keeps its elements in place when it rehashes, and entries are not erased
  // here, so the returned pointer stays good while other repositories are opened.
  RepositoryEntry* opened = &_colorRepositories.emplace(name, std::move(entry)).first->second;
  // Runs once for each repository, at its first opening, so that one whose roles turn up after the
  // template was chosen still follows it. With a user-defined or unknown template the stored
  // colours are left as they are.
  if (_selectedTemplate == QOR3DAppColorTemplateDefault) {
    repository->ResetToAdminValues();
    repository->SaveRepository();
  } else if (_selectedTemplate == QOR3DAppColorTemplateHighContrast) {
    CopyHighContrastColors(name, opened);
  }
  return opened;
}

// Resets the repository and its companion to admin values, then copies the three channels of each
// role from the companion. A role that fails marks the result but does not stop the walk, so the
// others still get their colours and the repository is still saved. A null entry is accepted and
// gives E_FAIL; ApplyTemplate relies on this when an opening fails.
HRESULT QOR3DAppColorSettingsImpl::CopyHighContrastColors(const QORString& name, RepositoryEntry* entry) {
  if (!entry || !entry->repository) return E_FAIL;
  bool failed = false;
  QORSysSettingRepository* repository = entry->repository;
  repository->ResetToAdminValues();
  if (QORSysSettingRepository* companion = entry->highContrast) {
    companion->ResetToAdminValues();
    companion->SaveRepository();
    const QOR3DAppColorRoleRegistry::RoleRange roles = QOR3DAppColorRoleRegistry::GetRepositoryRoles(name);
    for (auto role = roles.first; role != roles.second; ++role) {
      const char* attribute = role->GetAttributeName().ConvertToChar();
      unsigned int values[3] = {0, 0, 0};
      // Fewer than 3 values is an incomplete colour. The || then skips the write, and the role
      // keeps its admin value.
      if (companion->ReadAttr(attribute, values, 3) < 3 || repository->WriteAttr(attribute, values, 3) != 1)
        failed = true;
    }
  }
  if (FAILED(repository->SaveRepository())) failed = true;
  return failed ? E_FAIL : S_OK;
}

// Filters names that come from a template file. The name must be plain before it is used to look
// up a metadata path. True does not promise that the repository has roles, because a name tried
// without success also counts as loaded; LoadCustomTemplate still has to find the role.
bool QOR3DAppColorSettingsImpl::IsInstalledColorRepository(const QORString& name) {
  if (name.IsEmpty() || !QOR3DAppColorCustomTemplates::IsPlainName(name)) return false;
  // A repository tried before is answered from memory by the registry.
  if (QOR3DAppColorRoleRegistry::GetLoadedRepositories().count(name)) return true;
  return !QOR3DAppColorRoleRegistry::GetMetadataPath(name).IsEmpty();
}

// ---- cache ---------------------------------------------------------------------------------

void QOR3DAppColorSettingsImpl::UpdateCache() {
  const size_t count = static_cast<size_t>(QOR3DAppColorRoleRegistry::GetRoleCount());
  const size_t former = _colorCache.size();
  // The cache only grows, so a role keeps its slot. With 40 slots and 55 roles, the resize adds
  // slots 40 to 54 and the walk starts at the 41st role. This relies on GetRoles listing the roles
  // in id order, with new ones at the end.
  if (count <= former) return;
  // Must come before the walk, since RefreshRole ignores a role that has no slot. A new role whose
  // colour cannot be read keeps the default-constructed value.
  _colorCache.resize(count);
  QOR3DAppColorRoleRegistry::RoleRange roles = QOR3DAppColorRoleRegistry::GetRoles();
  auto role = roles.first;
  std::advance(role, static_cast<long>(former));
  for (; role != roles.second; ++role) RefreshRole(*role);
}

// Guards the index for roles handed in by callers. With 55 slots the ids 0 to 54 pass; a negative
// id or one past the end does not.
bool QOR3DAppColorSettingsImpl::IsCached(const QOR3DAppColorRole& role) const {
  return role.GetID() >= 0 && static_cast<size_t>(role.GetID()) < _colorCache.size();
}

// False means either that the colour is unchanged or that it could not be read; in the second case
// the cached colour stays as it was.
bool QOR3DAppColorSettingsImpl::RefreshRole(const QOR3DAppColorRole& role) {
  if (!IsCached(role)) return false;
  RepositoryEntry* entry = OpenColorRepository(role.GetSettingsRepositoryName());
  if (!entry) return false;
  unsigned int values[3] = {0, 0, 0};
  if (entry->repository->ReadAttr(role.GetAttributeName().ConvertToChar(), values, 3) < 3) return false;
  const QORVidRGBA colour = ColorOf(values);
  QORVidRGBA& cached = _colorCache[static_cast<size_t>(role.GetID())];
  if (cached == colour) return false;
  cached = colour;
  return true;
}

QORVidRGBA QOR3DAppColorSettingsImpl::GetColor(const QOR3DAppColorRole& role) {
  // A read can have side effects: if the registry has grown, this opens repositories, and opening
  // one may rewrite it for the selected template.
  UpdateCache();
  return IsCached(role) ? _colorCache[static_cast<size_t>(role.GetID())] : QORVidRGBA(0, 0, 0, 255);
}

void QOR3DAppColorSettingsImpl::SetColor(const QOR3DAppColorRole& role, const QORVidRGBA& colour) {
  UpdateCache();
  if (!IsCached(role)) {
    Check_TRUE_Failed__("role.GetID() < QOR3DAppColorRoleRegistry::GetRoleCount()",
                        "The role is not one of the role registry's; no colour is stored.", __FILE__, __LINE__);
    return;
  }
  // The repository stores three channels only, so alpha is forced to 255 before the comparison. A
  // request for (10, 20, 30, 128) over a cached (10, 20, 30, 255) therefore counts as no change
  // and does not switch the template to user-defined.
  const QORVidRGBA opaque(colour.GetRed(), colour.GetGreen(), colour.GetBlue(), 255);
  QORVidRGBA& cached = _colorCache[static_cast<size_t>(role.GetID())];
  if (opaque == cached) return;
  RepositoryEntry* entry = OpenColorRepository(role.GetSettingsRepositoryName());
  const unsigned int values[3] = {opaque.GetRed(), opaque.GetGreen(), opaque.GetBlue()};
  // Only a colour the repository took is the role's colour: the cache, the template and the
  // clients stay as they are otherwise.
  if (!entry || entry->repository->WriteAttr(role.GetAttributeName().ConvertToChar(), values, 3) != 1) return;
  cached = opaque;
  // Done before the clients are told, so that one asking for the template from its callback
  // already gets the user-defined one.
  SetSelectedTemplate(QOR3DAppColorTemplateUserDefined, QORUnicodeString(""));
  entry->repository->SaveRepository();
  NotifyClients({role});
}

// ---- templates -----------------------------------------------------------------------------

long QOR3DAppColorSettingsImpl::SetSelectedTemplate(int colorTemplate, const QORUnicodeString& name) {
  // The members change before the repository is written. If the write raises an update event,
  // OnGeneralRepositoryUpdated finds the number it already holds and does not apply the template a
  // second time.
  _selectedTemplate = colorTemplate;
  // The member gets a name to show, while the repository gets the name as passed. After a colour
  // edit that is "UserDefined" here and an empty name in the repository.
  _selectedTemplateName = colorTemplate == QOR3DAppColorTemplateUserDefined && !name.IsEmpty()
                              ? name
                              : QORUnicodeString(TemplateName(colorTemplate));
  if (!_pGeneralSettingRepository) {
    Check_Pointer_Failed__("_pGeneralSettingRepository", "", __FILE__, __LINE__);
    return E_FAIL;
  }
  const long templateStatus = WriteWhenChanged(_pGeneralSettingRepository, kSelectedTemplateKey, colorTemplate);
  const long nameStatus = WriteWhenChanged(_pGeneralSettingRepository, kSelectedTemplateNameKey, name);
  // Stays 1 when both values were already stored. If at least one was written, the result is the
  // status of the save, but a failure of either attribute turns it into E_FAIL even when the other
  // one was saved.
  long result = 1;
  if (templateStatus == S_OK || nameStatus == S_OK) result = _pGeneralSettingRepository->SaveRepository();
  if (templateStatus < 0 || nameStatus < 0) result = E_FAIL;
  return result;
}

void QOR3DAppColorSettingsImpl::ApplyTemplate(int colorTemplate) {
  // Recorded first, because a repository opened for the first time below reads the selected
  // template.
  SetSelectedTemplate(colorTemplate, QORUnicodeString(""));
  if (colorTemplate == QOR3DAppColorTemplateUserDefined) return;
  // A copy: opening a repository never loads metadata, but the walk must not depend on it.
  const std::set<QORString> loaded = QOR3DAppColorRoleRegistry::GetLoadedRepositories();
  for (const QORString& name : loaded) {
    // Only colour repositories, those that yielded roles: a name tried without success (a
    // template file may name any repository) is not a colour repository to rewrite.
    const QOR3DAppColorRoleRegistry::RoleRange roles = QOR3DAppColorRoleRegistry::GetRepositoryRoles(name);
    if (roles.first == roles.second) continue;
    if (colorTemplate == QOR3DAppColorTemplateDefault) {
      // An entry opened for the first time here has just been reset by OpenColorRepository; the
      // reset below is for those that were open before.
      if (RepositoryEntry* entry = OpenColorRepository(name)) {
        entry->repository->ResetToAdminValues();
        entry->repository->SaveRepository();
      }
    } else if (colorTemplate == QOR3DAppColorTemplateHighContrast) {
      CopyHighContrastColors(name, OpenColorRepository(name));
    }
  }
  // Gives every role a slot before the comparison. A role read for the first time here then
  // compares equal below and is not reported as changed.
  UpdateCache();
  std::vector<QOR3DAppColorRole> changed;
  const QOR3DAppColorRoleRegistry::RoleRange roles = QOR3DAppColorRoleRegistry::GetRoles();
  for (auto role = roles.first; role != roles.second; ++role)
    if (RefreshRole(*role)) changed.push_back(*role);
  NotifyClients(changed);
}

void QOR3DAppColorSettingsImpl::OnGeneralRepositoryUpdated(QORCallbackEvent, QORCallbackManager*, QORNotification*,
                                                           void*, QORCallback) {
  if (!_pGeneralSettingRepository) {
    Check_Pointer_Failed__("_pGeneralSettingRepository", "", __FILE__, __LINE__);
    return;
  }
  int selected = -1;
  // A failed read changes nothing. Only the number is compared, so an update that touches just the
  // template's name is not acted on.
  if (_pGeneralSettingRepository->ReadAttr(kSelectedTemplateKey, &selected, 1) == 1 && selected != _selectedTemplate) {
    // ApplyTemplate runs client callbacks, and one of them may destroy the last handle; this
    // reference keeps the object alive until the method returns.
    QORSmartPtr<QOR3DAppColorSettingsImpl> keep(this);
    ApplyTemplate(selected);
  }
}

// ---- custom templates ----------------------------------------------------------------------

std::vector<QORUnicodeString> QOR3DAppColorSettingsImpl::GetAvailableCustomTemplates() const {
  return QOR3DAppColorCustomTemplates::List();
}

long QOR3DAppColorSettingsImpl::SaveAsCustomTemplate(const QORUnicodeString& name) {
  // A template that could never be listed or loaded again would take the user's colours with it.
  if (!QOR3DAppColorCustomTemplates::IsSavableName(name)) return E_FAIL;
  QORSysPreferenceRepository* preferences = QOR3DAppColorCustomTemplates::GetRepository(name);
  if (!preferences) return E_FAIL;
  // The loop below indexes the cache by role id without a check, so every registered role needs
  // its slot first.
  UpdateCache();
  const QOR3DAppColorRoleRegistry::RoleRange roles = QOR3DAppColorRoleRegistry::GetRoles();
  for (auto role = roles.first; role != roles.second; ++role)
    QOR3DAppColorCustomTemplates::WriteRole(*preferences, *role, _colorCache[static_cast<size_t>(role->GetID())]);
  const HRESULT saved = preferences->SaveRepository();
  // A failed save returns before the selection is touched, so the former template stays selected.
  if (FAILED(saved)) return saved;
  return SetSelectedTemplate(QOR3DAppColorTemplateUserDefined, name);
}

// Walks the attributes of the template's preferences and copies each one that resolves to a known
// role into its colour repository and the cache. An entry that does not fit is skipped alone, so
// the rest of the file still applies. Returns 1 when no colour was written, S_OK when the written
// repositories were saved, and E_FAIL when the name is refused, the preferences cannot be had or a
// save fails.
long QOR3DAppColorSettingsImpl::LoadCustomTemplate(const QORUnicodeString& name) {
  if (!QOR3DAppColorCustomTemplates::IsUsableName(name)) return E_FAIL;
  const std::vector<QORUnicodeString> listed = GetAvailableCustomTemplates();
  if (std::find(listed.begin(), listed.end(), name) == listed.end()) return E_FAIL;
  QORSysPreferenceRepository* preferences = QOR3DAppColorCustomTemplates::GetRepository(name);
  if (!preferences) return E_FAIL;

  QORSmartPtr<QOR3DAppColorSettingsImpl> keep(this);
  long status = 1;
  std::vector<QOR3DAppColorRole> changed;
  QORString key, typeName, repository, attribute;
  int count = 0;
  // An argument of 1 starts the walk at the first attribute, 0 moves on, and -1 comes back at the
  // end.
  for (int more = preferences->NextAttribute(1, key, typeName, count); more != -1;
       more = preferences->NextAttribute(0, key, typeName, count)) {
    if (typeName != "unsigned int" || count != 3) continue;
    if (!QOR3DAppColorCustomTemplates::ReadRoleKey(*preferences, key, repository, attribute)) continue;
    if (!IsInstalledColorRepository(repository)) continue;
    const QOR3DAppColorRole* role = QOR3DAppColorRoleRegistry::FindRole(repository, attribute);
    if (!role) continue;
    // Grown after the lookup, in case that added roles: the index below needs a slot for this
    // role's id.
    UpdateCache();
    unsigned int values[3] = {0, 0, 0};
    const int read = preferences->ReadPreference(key.ConvertToChar(), values, 3);
    // A channel past a byte is no colour: stored as read, it would show as its low 8 bits.
    if (read != 3 || values[0] > 255 || values[1] > 255 || values[2] > 255) continue;
    // The former template is still selected here, so a first opening may reset the repository to
    // it. The file's colour is written afterwards and wins.
    RepositoryEntry* entry = OpenColorRepository(repository);
    if (!entry || entry->repository->WriteAttr(attribute.ConvertToChar(), values, 3) != 1) continue;
    const QORVidRGBA colour = ColorOf(values);
    QORVidRGBA& cached = _colorCache[static_cast<size_t>(role->GetID())];
    if (cached != colour) {
      cached = colour;
      changed.push_back(*role);
    }
    // Set even when the cached colour was equal, since the attribute has been written. Saving
    // waits for the end of the walk, so a repository with 30 roles is saved once and not 30 times.
    entry->modified = true;
  }
  for (auto& [repositoryName, entry] : _colorRepositories) {
    if (!entry.modified) continue;
    entry.modified = false;
    // E_FAIL sticks, because S_OK is only set while the status is still 1: a failure followed by a
    // success gives E_FAIL, and so does the reverse order.
    if (FAILED(entry.repository->SaveRepository()))
      status = E_FAIL;
    else if (status == 1)
      status = S_OK;
  }
  // Reached whatever the saves gave, so the template counts as selected even when the status is
  // E_FAIL or 1.
  SetSelectedTemplate(QOR3DAppColorTemplateUserDefined, name);
  NotifyClients(changed);
  return status;
}

// ---- clients -------------------------------------------------------------------------------

void QOR3DAppColorSettingsImpl::RegisterCallback(int clientId, QOR3DAppColorRolesCallback function) {
  // emplace leaves an existing entry alone, so the former callback has to go first. A client has
  // at most one callback, and the latest registration wins.
  _callbacks.erase(clientId);
  _callbacks.emplace(clientId, std::move(function));
}

void QOR3DAppColorSettingsImpl::UnregisterCallback(int clientId) { _callbacks.erase(clientId); }

void QOR3DAppColorSettingsImpl::NotifyClients(const std::vector<QOR3DAppColorRole>& changed) {
  if (changed.empty()) return;
  // A callback may register, unregister, or destroy the last handle: each client is looked up
  // when its turn comes, and the implementation lives until the dispatch ends.
  QORSmartPtr<QOR3DAppColorSettingsImpl> keep(this);
  // The ids are copied because a callback that changes the map could invalidate an iterator over
  // it. A client that registers during the dispatch is not in the list and waits for the next
  // change.
  std::vector<int> clients;
  clients.reserve(_callbacks.size());
  for (const auto& [clientId, callback] : _callbacks) clients.push_back(clientId);
  for (int clientId : clients) {
    auto found = _callbacks.find(clientId);
    if (found == _callbacks.end() || !found->second) continue;
    // Called through a copy, since a callback that unregisters its own client destroys the stored
    // function while it is running.
    const QOR3DAppColorRolesCallback callback = found->second;
    callback(changed);
  }
}
