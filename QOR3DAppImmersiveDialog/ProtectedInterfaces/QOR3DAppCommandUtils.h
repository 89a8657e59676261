// QOR3DAppCommandUtils: sends the standard activate, deactivate and cancel messages to a command, finds the current viewer.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"

class QORCommand;
class QORViewer;

// A static service. Each message is a new notification sent from the command to itself, so that
// the command's own analysis (and, when it does not handle it, its fathers') sees it; the
// notification is freed at the end of the current transaction. A null command gets nothing.
// User-interface thread only.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppCommandUtils {
 public:
  QOR3DAppCommandUtils() = delete;

  // A QORNotifyActivate.
  static void ActivateCommand(QORCommand* command);
  // A QORNotifyDesactivate.
  static void DeactivateCommand(QORCommand* command);
  // A QORNotifyCancel.
  static void CancelCommand(QORCommand* command);

  // The viewer of the current window of the current layout, without a reference added; null
  // when there is no current layout or it has no current window.
  static QORViewer* GetViewer();
};
