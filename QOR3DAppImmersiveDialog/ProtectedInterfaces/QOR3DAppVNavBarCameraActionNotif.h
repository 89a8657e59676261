// QOR3DAppVNavBarCameraActionNotif: tells the client of the navigation bar what the user did with a camera of its list.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"
#include "QORString.h"
#include "QORVidDnD.h"

// Action types: 0 save, 1 delete, 2 rename, 3 move, 4 select, 5 gather the camera names. The
// index is -1 when the action has none; the target and its location are those of a move.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppVNavBarCameraActionNotif : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppVNavBarCameraActionNotif)

 public:
  enum : int { Save = 0, Delete = 1, Rename = 2, Move = 3, Select = 4, GatherNames = 5 };

  explicit QOR3DAppVNavBarCameraActionNotif(int action);
  QOR3DAppVNavBarCameraActionNotif(int action, const QORUnicodeString& name);
  QOR3DAppVNavBarCameraActionNotif(int action, const QORUnicodeString& name, int index);
  QOR3DAppVNavBarCameraActionNotif(int action, const QORUnicodeString& name, const QORUnicodeString& target,
                                   const QORVidDnD::DropLocation& location);
  QOR3DAppVNavBarCameraActionNotif(const QOR3DAppVNavBarCameraActionNotif& other);

  int GetActionType() const { return _action; }
  const QORUnicodeString& GetCameraName() const { return _name; }
  const QORUnicodeString& GetCameraTargetName() const { return _target; }
  int GetCameraListIndex() const { return _index; }
  QORVidDnD::DropLocation GetCameraTargetLocation() const { return _location; }

 protected:
  ~QOR3DAppVNavBarCameraActionNotif() override;

 private:
  int _action;
  QORUnicodeString _name{""};
  QORUnicodeString _target{""};
  int _index = -1;
  QORVidDnD::DropLocation _location = 0;
};
