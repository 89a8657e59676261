// CameraEventArgs: the arguments of the camera list's routed events: which camera, and for a move where it went.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORSYPEventArgs.h"
#include "QORString.h"
#include "QORVidDnD.h"

// The camera's name and index are given at construction and have no setters. The target name and
// drop location start empty and 0 and are set on the finished object, so a sender fills them in
// before handlers read them.
class ExportedByQOR3DAppImmersiveDialog CameraEventArgs : public QORSYPEventArgs {
  QOR_DECLARE_CLASS(CameraEventArgs)

 public:
  CameraEventArgs(QORSYPEvent* event, const QORUnicodeString& name);
  CameraEventArgs(QORSYPEvent* event, const QORUnicodeString& name, int index);

  const QORUnicodeString& GetCameraName() const { return _name; }
  const QORUnicodeString& GetTargetName() const { return _target; }
  void SetTargetName(const QORUnicodeString& target) { _target = target; }
  int GetIndex() const { return _index; }
  QORVidDnD::DropLocation GetDropLocation() const { return _location; }
  void SetDropLocation(QORVidDnD::DropLocation location) { _location = location; }

 protected:
  // Protected, so code outside the class hierarchy can neither delete an instance nor create one
  // on the stack.
  ~CameraEventArgs() override;

 private:
  QORUnicodeString _name;
  QORUnicodeString _target{""};
  // Starts at -1 so that "no index given" differs from index 0.
  int _index = -1;
  QORVidDnD::DropLocation _location = 0;
};
