// The navigation cube's exported facade: creation, forwarding to the implementation, destruction.
#include "QOR3DAppCtlVNav.h"

#include "QOR3DAppCtlVNavImpl.h"
#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DAppVNAVActivatedPlaneNotif.h"
#include "QOR3DAppVNavLockedToCurrentViewNotif.h"
#include "QOR3DAppVNavMouseEntryLeaveNotif.h"
#include "QORCheck.h"

#include <new>

// Forwards the cube's public calls to one implementation object, which the constructor makes and
// the destructor releases. The implementation receives this object as its owner and dispatches its
// notifications on it, so hosts subscribe here. Allocation does not throw, so the pointer may be
// null: the forwarding methods test it first, report the failure and return a neutral value.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppCtlVNav, QORV3DCtl)

#define QOR3DAPP_VNAV_CHECK_IMPL(result)                            \
  if (!_pImpl) {                                                    \
    Check_Pointer_Failed__("_pImpl", "", __FILE__, __LINE__);       \
    return result;                                                  \
  }

QOR3DAppCtlVNav* QOR3DAppCtlVNav::CreateVNav(QORViewer* viewer) { return CreateVNav(viewer, 0, 0); }

QOR3DAppCtlVNav* QOR3DAppCtlVNav::CreateVNav(QORViewer* viewer, unsigned char lowerPlacement,
                                             unsigned char secondary) {
  // Null when memory is short. A facade that is returned may still lack its implementation, since
  // the constructor only reports that failure.
  return new (std::nothrow) QOR3DAppCtlVNav(viewer, lowerPlacement != 0, secondary != 0);
}

QOR3DAppCtlVNav::QOR3DAppCtlVNav(QORViewer* viewer, bool lowerPlacement, bool secondary) : QORV3DCtl() {
  _pImpl = new (std::nothrow) QOR3DAppCtlVNavImpl(viewer, lowerPlacement, secondary, this);
  if (!_pImpl) Check_Pointer_Failed__("_pImpl", "Failed to instantiate VNav.", __FILE__, __LINE__);
}

QOR3DAppCtlVNav::~QOR3DAppCtlVNav() {
  if (_pImpl) {
    // The cube's colour bindings hold it: they go first, or it would never be let go.
    _pImpl->DisconnectColors();
    // Someone else may still hold the implementation after the release below; once off the live
    // list it is no longer reached by a work plane change made on another cube.
    _pImpl->LeaveLiveCubes();
    _pImpl->Release();
    _pImpl = nullptr;
  }
}

// Null when the implementation could not be made; unlike the forwarding methods, it reports
// nothing in that case.
QORV3DCtl* QOR3DAppCtlVNav::GetControl() const { return _pImpl; }

void QOR3DAppCtlVNav::Init(QORViewer* viewer) {
  QOR3DAPP_VNAV_CHECK_IMPL()
  _pImpl->Init(viewer);
}

void QOR3DAppCtlVNav::ResetViewpoint() {
  QOR3DAPP_VNAV_CHECK_IMPL()
  _pImpl->SetViewpoint(nullptr);
}

int QOR3DAppCtlVNav::GetCurrentWorkPlane() const {
  QOR3DAPP_VNAV_CHECK_IMPL(0)
  return _pImpl->GetCurrentWorkPlane();
}

void QOR3DAppCtlVNav::SetCurrentWorkPlane(int plane) {
  QOR3DAPP_VNAV_CHECK_IMPL()
  _pImpl->SetCurrentWorkPlane(plane);
}

void QOR3DAppCtlVNav::ToggleLockMode(bool rotationLock) {
  QOR3DAPP_VNAV_CHECK_IMPL()
  _pImpl->ToggleLockMode(rotationLock);
}

QOR3DAppCtlVNav::LockMode QOR3DAppCtlVNav::GetLockMode() const {
  QOR3DAPP_VNAV_CHECK_IMPL(NoLock)
  return _pImpl->GetLockMode();
}

QORNotification* QOR3DAppCtlVNav::GetPlaneActivationNotification() {
  QOR3DAPP_VNAV_CHECK_IMPL(nullptr)
  return _pImpl->GetPlaneActivationNotification();
}

QORNotification* QOR3DAppCtlVNav::GetLockedToCurrentViewNotification() {
  QOR3DAPP_VNAV_CHECK_IMPL(nullptr)
  return _pImpl->GetLockedToCurrentViewNotification();
}

QORNotification* QOR3DAppCtlVNav::GetEntryLeaveNotification() {
  QOR3DAPP_VNAV_CHECK_IMPL(nullptr)
  return _pImpl->GetEntryLeaveNotification();
}
