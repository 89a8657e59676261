// QOR3DAppVNavBarPlaneViewNotif: tells the client of the navigation bar which plane/view alignment the user asked for.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"

class ExportedByQOR3DAppImmersiveDialog QOR3DAppVNavBarPlaneViewNotif : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppVNavBarPlaneViewNotif)

 public:
  enum ActionType : int { PlaneToView = 1, ViewToPlane = 2 };

  explicit QOR3DAppVNavBarPlaneViewNotif(ActionType actionType);
  QOR3DAppVNavBarPlaneViewNotif(const QOR3DAppVNavBarPlaneViewNotif& other);

  ActionType GetActionType() const { return _actionType; }

 protected:
  ~QOR3DAppVNavBarPlaneViewNotif() override;

 private:
  ActionType _actionType;
};
