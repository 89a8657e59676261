// QOR3DAppVNavBarStretchViewActionNotif: tells the client of the navigation bar the stretch-view state the user chose on the navigation bar.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"

class ExportedByQOR3DAppImmersiveDialog QOR3DAppVNavBarStretchViewActionNotif : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppVNavBarStretchViewActionNotif)

 public:
  explicit QOR3DAppVNavBarStretchViewActionNotif(int actionState);
  QOR3DAppVNavBarStretchViewActionNotif(const QOR3DAppVNavBarStretchViewActionNotif& other);

  int GetActionState() const { return _actionState; }

 protected:
  ~QOR3DAppVNavBarStretchViewActionNotif() override;

 private:
  int _actionState;
};
