// QOR3DAppMirrorTypeChangedNotification: tells the commands following a viewer that the user
// changed its mirror display.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QOR3DAppMirrorType.h"
#include "QORNotification.h"

// Dispatched on the viewer's callback manager with the viewer as data, then released at the
// end of the transaction.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppMirrorTypeChangedNotification : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppMirrorTypeChangedNotification)

 public:
  // No parent notification; the type reads -1 until one is set.
  QOR3DAppMirrorTypeChangedNotification();
  QOR3DAppMirrorTypeChangedNotification(const QOR3DAppMirrorTypeChangedNotification& other);
  QOR3DAppMirrorTypeChangedNotification& operator=(const QOR3DAppMirrorTypeChangedNotification& other);

  void SetMirrorType(QOR3DAppMirrorType type) { _mirrorType = static_cast<int>(type); }
  QOR3DAppMirrorType GetMirrorType() const { return static_cast<QOR3DAppMirrorType>(_mirrorType); }

 protected:
  ~QOR3DAppMirrorTypeChangedNotification() override;

 private:
  int _mirrorType = -1;
};
