// QOR3DAppVNavMouseEntryLeaveNotif: the navigation cube's report that the pointer entered or left it.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"

class ExportedByQOR3DAppImmersiveDialog QOR3DAppVNavMouseEntryLeaveNotif : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppVNavMouseEntryLeaveNotif)

 public:
  QOR3DAppVNavMouseEntryLeaveNotif();
  QOR3DAppVNavMouseEntryLeaveNotif(const QOR3DAppVNavMouseEntryLeaveNotif& other);
  QOR3DAppVNavMouseEntryLeaveNotif& operator=(const QOR3DAppVNavMouseEntryLeaveNotif& other);

  // Set by the cube: 1 the pointer entered, 0 it left.
  void SetInside(unsigned char inside) { _inside = inside; }
  unsigned char GetInside() const { return _inside; }

 protected:
  ~QOR3DAppVNavMouseEntryLeaveNotif() override;

 private:
  unsigned char _inside = 0;
};
