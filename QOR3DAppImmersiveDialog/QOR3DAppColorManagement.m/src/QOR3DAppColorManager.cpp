// The colour manager handle: client ids, the count of live managers, colour readers and painters, forwarding to the service.
#include "QOR3DAppColorManager.h"

#include "QOR3DAppColorManagerImpl.h"
#include "QOR3DAppColorRoleRegistry.h"
#include "QORCheck.h"
#include "QORGraphicAttributeSet.h"
#include "QORRep.h"
#include "QORViewer.h"
#include "QORVizViewer.h"

#include <new>
#include <utility>

// Gives each colour manager handle a client id and passes its calls, tagged with that id, to a
// shared implementation. The first handle makes the implementation and the last one to go releases
// it. Without an implementation the colour readers give a default colour, and the painting and
// binding calls do nothing. Watching roles needs an order: SetCallbackFunction first, then
// AddCallback for each role.
QOR3DAppColorManagerImpl* QOR3DAppColorManager::_sharedImpl = nullptr;
int QOR3DAppColorManager::_refs = 0;
// The last id given, not a count of live handles: after ids 1, 2 and 3 the next handle of the
// session gets 4, even when those three are gone.
int QOR3DAppColorManager::_lastClientId = 0;
unsigned QOR3DAppColorManager::_idGeneration = 0;

namespace {
// Red goes into the top byte and alpha into the lowest: 255, 128, 0, 255 becomes 0xFF8000FF. The
// cast comes before the shift so that a red of 128 or more does not run into a sign bit.
unsigned int Pack(const QORVidRGBA& c) {
  return static_cast<unsigned int>(c.GetRed()) << 24 | static_cast<unsigned int>(c.GetGreen()) << 16 |
         static_cast<unsigned int>(c.GetBlue()) << 8 | static_cast<unsigned int>(c.GetAlpha());
}
}  // namespace

QOR3DAppColorManager::QOR3DAppColorManager() : _clientId(0), _pImpl(nullptr) {
  // Ids count from 1 in each session, unless a handle of an earlier one still holds its id.
  if (QOR3DAppColorRoleRegistry::GenerationChanged(_idGeneration) && _refs == 0) _lastClientId = 0;
  // The nothrow form turns a failed allocation into a null _pImpl, which CheckImpl reports at each
  // later call.
  if (!_sharedImpl) _sharedImpl = new (std::nothrow) QOR3DAppColorManagerImpl();
  _pImpl = _sharedImpl;
  if (!_pImpl) Check_Pointer_Failed__("_pImpl", "Failed to instantiate ColorManager.", __FILE__, __LINE__);
  ++_refs;
  _clientId = ++_lastClientId;
}

QOR3DAppColorManager::~QOR3DAppColorManager() {
  if (_pImpl) {
    // Bindings and callbacks are removed by client id, so other handles keep theirs, and the
    // service can no longer call a function of this client.
    _pImpl->DisconnectAll(_clientId);
    _pImpl->RemoveClient(_clientId);
  }
  if (_refs == 0) {
    Check_TRUE_Failed__("_refs", "", __FILE__, __LINE__);
    return;
  }
  if (!_pImpl) {
    Check_Pointer_Failed__("_pImpl", "", __FILE__, __LINE__);
    return;
  }
  _pImpl->DisconnectAll(_clientId);
  if (--_refs == 0 && _sharedImpl) {
    // Cleared first: a release that makes or destroys managers finds no dying implementation.
    QOR3DAppColorManagerImpl* impl = std::exchange(_sharedImpl, nullptr);
    impl->Release();
  }
}

// Callers pass their own __LINE__, so the report points at the call that failed and not at this
// helper.
bool QOR3DAppColorManager::CheckImpl(int line) const {
  if (_pImpl) return true;
  Check_Pointer_Failed__("_pImpl", "", __FILE__, line);
  return false;
}

QORVidRGBA QOR3DAppColorManager::GetColor(const QOR3DAppColorRole& role, const QOR3DAppColorModifier& modifier) const {
  if (!CheckImpl(__LINE__)) return QORVidRGBA();
  return _pImpl->GetColor(role, modifier);
}

unsigned int QOR3DAppColorManager::GetColorInt(const QOR3DAppColorRole& role,
                                               const QOR3DAppColorModifier& modifier) const {
  if (!CheckImpl(__LINE__)) return Pack(QORVidRGBA());
  return Pack(_pImpl->GetColor(role, modifier));
}

void QOR3DAppColorManager::GetColorRGBA(const QOR3DAppColorRole& role, unsigned int& red, unsigned int& green,
                                        unsigned int& blue, unsigned int& alpha,
                                        const QOR3DAppColorModifier& modifier) const {
  // The default colour stands in when there is no implementation, so the four outputs are written
  // in either case.
  const QORVidRGBA colour = CheckImpl(__LINE__) ? _pImpl->GetColor(role, modifier) : QORVidRGBA();
  red = colour.GetRed();
  green = colour.GetGreen();
  blue = colour.GetBlue();
  alpha = colour.GetAlpha();
}

// Paints the colour as it is now; nothing is remembered, so the caller must apply it again after a
// colour change.
void QOR3DAppColorManager::ApplyToRep(QORRep& rep, const QOR3DAppColorRole& role,
                                      const QOR3DAppColorModifier& modifier) const {
  if (!CheckImpl(__LINE__)) return;
  const QORVidRGBA colour = _pImpl->GetColor(role, modifier);
  rep.SetColorRGBA(colour.GetRed(), colour.GetGreen(), colour.GetBlue(), colour.GetAlpha());
}

void QOR3DAppColorManager::ApplyToGraphicAttrSet(QORGraphicAttributeSet& set, const QOR3DAppColorRole& role,
                                                 const QOR3DAppColorModifier& modifier) const {
  if (!CheckImpl(__LINE__)) return;
  // The word has the same byte order as the result of GetColorInt.
  set.SetColorWord(Pack(_pImpl->GetColor(role, modifier)));
  set.SetColorMode(0xFF);
}

void QOR3DAppColorManager::ConnectSypProperty(const QORISYPIntrospectable_var& target, const QORUnicodeString& property,
                                              const QOR3DAppColorRole& role, const QOR3DAppColorModifier& modifier) {
  // The binding is filed under this handle's id and ends with the handle at the latest.
  if (CheckImpl(__LINE__)) _pImpl->Connect(_clientId, target, property, role, modifier);
}

void QOR3DAppColorManager::DisconnectSypProperty(const QORISYPIntrospectable_var& target,
                                                 const QORUnicodeString& property) {
  if (CheckImpl(__LINE__)) _pImpl->Disconnect(_clientId, target, property);
}

void QOR3DAppColorManager::DisconnectAllSypPropertiesForIntrospectable(const QORISYPIntrospectable_var& target) {
  if (CheckImpl(__LINE__)) _pImpl->DisconnectAllFor(_clientId, target);
}

void QOR3DAppColorManager::DisconnectAllSypProperties() {
  if (CheckImpl(__LINE__)) _pImpl->DisconnectAll(_clientId);
}

void QOR3DAppColorManager::SetCallbackFunction(QOR3DAppColorRolesCallback function) {
  if (CheckImpl(__LINE__)) _pImpl->SetCallbackFunction(_clientId, std::move(function));
}

// S_OK for a newly watched role, 1 when it was watched already, E_FAIL when SetCallbackFunction
// has not been called before.
long QOR3DAppColorManager::AddCallback(const QOR3DAppColorRole& role) {
  if (!CheckImpl(__LINE__)) return E_FAIL;
  return _pImpl->AddCallback(_clientId, role);
}

void QOR3DAppColorManager::RemoveAllCallbacks() {
  // This forgets the callback function along with the watched roles, so SetCallbackFunction must
  // come before the next AddCallback. Property bindings stay.
  if (CheckImpl(__LINE__)) _pImpl->RemoveClient(_clientId);
}

// A missing viewer also gives false, so false alone does not prove a dark background.
bool QOR3DAppColorManager::GetIsLightBackground(const QORViewer* viewer) const {
  if (!viewer) return false;
  const QORVizViewer* vizViewer = viewer->GetVizViewer();
  if (!vizViewer) return false;
  float red = 0.0f, green = 0.0f, blue = 0.0f;
  vizViewer->GetBackgroundColor(red, green, blue);
  return blue > 0.5f;
}
