// QOR3DAppIndicatorDoubleClick: the user double-clicked an indicator flag.
#pragma once

#include "QOR3DAppIndicatorNotification.h"

// Adds no data to its base: a receiver recognises the double-click by class and finds the flag
// through GetSender.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppIndicatorDoubleClick : public QOR3DAppIndicatorNotification {
  QOR_DECLARE_CLASS(QOR3DAppIndicatorDoubleClick)

 public:
  explicit QOR3DAppIndicatorDoubleClick(QORBaseUnknown* sender = nullptr);
  QOR3DAppIndicatorDoubleClick(const QOR3DAppIndicatorDoubleClick& other);
  QOR3DAppIndicatorDoubleClick& operator=(const QOR3DAppIndicatorDoubleClick& other);

 protected:
  // Protected, so outside code can neither delete an instance nor create one on the stack.
  ~QOR3DAppIndicatorDoubleClick() override;
};
