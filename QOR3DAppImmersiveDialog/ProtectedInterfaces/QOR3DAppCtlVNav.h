// QOR3DAppCtlVNav: the exported navigation cube, a thin facade over its implementation that a host command creates for one viewer.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORV3DCtl.h"

class QOR3DAppCtlVNavImpl;
class QORNotification;
class QORViewer;

// The host follows the cube through its three notifications, which the cube dispatches on this
// facade under their names (QORDispatchCallbacks.h): subscribe on the facade with the name of
// the object a getter returns. The cube keeps one object of each kind for its whole life and
// sends it again on each event; they are released at the end of the transaction in which the
// cube dies. A viewer may carry a second, smaller cube beside the main one (secondary).
class ExportedByQOR3DAppImmersiveDialog QOR3DAppCtlVNav : public QORV3DCtl {
  QOR_DECLARE_CLASS(QOR3DAppCtlVNav)

 public:
  enum LockMode { NoLock = 0, ViewLock = 1, RotationLock = 2 };

  static QOR3DAppCtlVNav* CreateVNav(QORViewer* viewer);
  // Any non-zero flag counts as set.
  static QOR3DAppCtlVNav* CreateVNav(QORViewer* viewer, unsigned char lowerPlacement, unsigned char secondary);

  // Moves the cube to a viewer (the first one is given at creation).
  void Init(QORViewer* viewer);
  // Detaches the cube from its viewpoint.
  void ResetViewpoint();
  // 0 none yet, 1 top, 2 left, 3 front.
  int GetCurrentWorkPlane() const;
  void SetCurrentWorkPlane(int plane);
  // From no lock: rotation lock when rotationLock, else view lock; view lock becomes rotation
  // lock, rotation lock none. Nothing on a secondary cube.
  void ToggleLockMode(bool rotationLock);
  LockMode GetLockMode() const;
  QORNotification* GetPlaneActivationNotification();
  QORNotification* GetLockedToCurrentViewNotification();
  QORNotification* GetEntryLeaveNotification();

  // The implementation, borrowed (null when it could not be made), and the same as the 3D control
  // that is drawn, whose template elements a host may look up.
  QOR3DAppCtlVNavImpl* GetImplementation() const { return _pImpl; }
  QORV3DCtl* GetControl() const;

 protected:
  ~QOR3DAppCtlVNav() override;

 private:
  QOR3DAppCtlVNav(QORViewer* viewer, bool lowerPlacement, bool secondary);
  QOR3DAppCtlVNavImpl* _pImpl = nullptr;
};
