// The colour settings handle: client ids, the count of live handles and the forwarding to the shared store.
#include "QOR3DAppColorSettings.h"

#include "QOR3DAppColorRoleRegistry.h"
#include "QOR3DAppColorSettingsImpl.h"
#include "QORCheck.h"

#include <new>
#include <utility>

// Gives each handle a client id and forwards its calls to one implementation object that the live
// handles share. The first handle creates that object, later ones copy the pointer, and the
// destructor that brings the count to zero releases it. Forwarding methods ask CheckImpl first, so
// a handle without an implementation reports the failure and returns a fallback instead of
// dereferencing null. The client id ties a handle to its callback in the store.
QOR3DAppColorSettingsImpl* QOR3DAppColorSettings::_sharedImpl = nullptr;
int QOR3DAppColorSettings::_lastClientId = 0;
unsigned QOR3DAppColorSettings::_idGeneration = 0;
int QOR3DAppColorSettings::_refs = 0;

QOR3DAppColorSettings::QOR3DAppColorSettings() : _clientId(0), _pImpl(nullptr) {
  // Ids count from 1 in each session, unless a handle of an earlier one still holds its id.
  if (QOR3DAppColorRoleRegistry::GenerationChanged(_idGeneration) && _refs == 0) _lastClientId = 0;
  // With nothrow a failed allocation gives null. _sharedImpl then stays null, so the next handle
  // tries again, while this one keeps its null for life.
  if (!_sharedImpl) _sharedImpl = new (std::nothrow) QOR3DAppColorSettingsImpl();
  _pImpl = _sharedImpl;
  if (!_pImpl) Check_Pointer_Failed__("_pImpl", "Failed to instantiate ColorSettings.", __FILE__, __LINE__);
  _clientId = ++_lastClientId;
  // Counted even when _pImpl is null, because the destructor counts down in that case too.
  ++_refs;
}

QOR3DAppColorSettings::~QOR3DAppColorSettings() {
  if (_pImpl) _pImpl->UnregisterCallback(_clientId);
  // Guards the unsigned count: decrementing 0 would wrap to the largest value, and the release
  // below would not be reached.
  if (_refs == 0) {
    Check_TRUE_Failed__("_refs", "", __FILE__, __LINE__);
    return;
  }
  if (_pImpl) _pImpl->UnregisterCallback(_clientId);
  if (--_refs == 0 && _sharedImpl) {
    // Cleared first: whatever the release runs must not find a dying implementation.
    QOR3DAppColorSettingsImpl* impl = std::exchange(_sharedImpl, nullptr);
    impl->Release();
  }
}

// Takes the caller's line, so that the report points to the forwarding method and not to this
// helper.
bool QOR3DAppColorSettings::CheckImpl(int line) const {
  if (_pImpl) return true;
  Check_Pointer_Failed__("_pImpl", "", __FILE__, line);
  return false;
}

QORVidRGBA QOR3DAppColorSettings::GetColor(const QOR3DAppColorRole& role) const {
  if (!CheckImpl(__LINE__)) return QORVidRGBA(0, 0, 0, 255);
  return _pImpl->GetColor(role);
}

void QOR3DAppColorSettings::SetColor(const QOR3DAppColorRole& role, const QORVidRGBA& colour) {
  if (CheckImpl(__LINE__)) _pImpl->SetColor(role, colour);
}

void QOR3DAppColorSettings::LoadDefaultColors() {
  if (CheckImpl(__LINE__)) _pImpl->ApplyTemplate(QOR3DAppColorTemplateDefault);
}

void QOR3DAppColorSettings::LoadHighContrastColors() {
  if (CheckImpl(__LINE__)) _pImpl->ApplyTemplate(QOR3DAppColorTemplateHighContrast);
}

long QOR3DAppColorSettings::LoadCustomTemplate(const QORUnicodeString& name) {
  if (!CheckImpl(__LINE__)) return E_FAIL;
  return _pImpl->LoadCustomTemplate(name);
}

long QOR3DAppColorSettings::SaveAsCustomTemplate(const QORUnicodeString& name) {
  if (!CheckImpl(__LINE__)) return E_FAIL;
  return _pImpl->SaveAsCustomTemplate(name);
}

std::vector<QORUnicodeString> QOR3DAppColorSettings::GetAvailableCustomTemplates() const {
  if (!CheckImpl(__LINE__)) return {};
  return _pImpl->GetAvailableCustomTemplates();
}

void QOR3DAppColorSettings::RegisterCallback(QOR3DAppColorRolesCallback function) {
  if (CheckImpl(__LINE__)) _pImpl->RegisterCallback(_clientId, std::move(function));
}

void QOR3DAppColorSettings::UnregisterCallback() {
  if (CheckImpl(__LINE__)) _pImpl->UnregisterCallback(_clientId);
}

int QOR3DAppColorSettings::GetSelectedTemplate() const {
  // The same value the store holds before a template has been read.
  if (!CheckImpl(__LINE__)) return -1;
  return _pImpl->GetSelectedTemplate();
}

QORUnicodeString QOR3DAppColorSettings::GetSelectedTemplateName() const {
  if (!CheckImpl(__LINE__)) return QORUnicodeString("");
  return _pImpl->GetSelectedTemplateName();
}
