// QOR3DAppVNavBarZoomToScaleLockStateChangedNotif: tells the client of the navigation bar whether the user locked the zoom-to-scale value of the navigation bar.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"

class ExportedByQOR3DAppImmersiveDialog QOR3DAppVNavBarZoomToScaleLockStateChangedNotif : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppVNavBarZoomToScaleLockStateChangedNotif)

 public:
  explicit QOR3DAppVNavBarZoomToScaleLockStateChangedNotif(bool lockState);
  QOR3DAppVNavBarZoomToScaleLockStateChangedNotif(const QOR3DAppVNavBarZoomToScaleLockStateChangedNotif& other);

  bool GetLockState() const { return _lockState; }

 protected:
  ~QOR3DAppVNavBarZoomToScaleLockStateChangedNotif() override;

 private:
  bool _lockState;
};
