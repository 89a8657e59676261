// QOR3DAppVNAVActivatedPlaneNotif: the navigation cube's report that a work plane was made current.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"

// The host reads the new plane from the cube (QOR3DAppCtlVNav::GetCurrentWorkPlane).
class ExportedByQOR3DAppImmersiveDialog QOR3DAppVNAVActivatedPlaneNotif : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppVNAVActivatedPlaneNotif)

 public:
  QOR3DAppVNAVActivatedPlaneNotif();
  QOR3DAppVNAVActivatedPlaneNotif(const QOR3DAppVNAVActivatedPlaneNotif& other);
  QOR3DAppVNAVActivatedPlaneNotif& operator=(const QOR3DAppVNAVActivatedPlaneNotif& other);

  // Set by the cube: 1 top, 2 left, 3 front.
  void SetPlane(int plane) { _plane = plane; }
  int GetPlane() const { return _plane; }

 protected:
  ~QOR3DAppVNAVActivatedPlaneNotif() override;

 private:
  int _plane = 0;
};
