// QOR3DAppCameraListSubWidgetEventArgs: the arguments of a camera row's WidgetAction event: what the user did in the row.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORSYPEventArgs.h"

class ExportedByQOR3DAppImmersiveDialog QOR3DAppCameraListSubWidgetEventArgs : public QORSYPEventArgs {
  QOR_DECLARE_CLASS(QOR3DAppCameraListSubWidgetEventArgs)

 public:
  explicit QOR3DAppCameraListSubWidgetEventArgs(QORSYPEvent* event) : QORSYPEventArgs(event) {}

  int GetAction() const { return _action; }
  void SetAction(int action) { _action = action; }

 protected:
  ~QOR3DAppCameraListSubWidgetEventArgs() override;

 private:
  int _action = 0;
};
