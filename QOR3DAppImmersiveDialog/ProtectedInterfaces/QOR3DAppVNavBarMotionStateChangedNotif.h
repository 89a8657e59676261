// QOR3DAppVNavBarMotionStateChangedNotif: tells the client of the navigation bar the motion state of the navigation bar's motion button.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"

class ExportedByQOR3DAppImmersiveDialog QOR3DAppVNavBarMotionStateChangedNotif : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppVNavBarMotionStateChangedNotif)

 public:
  explicit QOR3DAppVNavBarMotionStateChangedNotif(int motionState);
  QOR3DAppVNavBarMotionStateChangedNotif(const QOR3DAppVNavBarMotionStateChangedNotif& other);

  int GetMotionState() const { return _motionState; }

 protected:
  ~QOR3DAppVNavBarMotionStateChangedNotif() override;

 private:
  int _motionState;
};
