// QOR3DAppIndicatorMouseOver: the mouse-over state of an indicator flag changed (ask the flag GetMouseOver).
#pragma once

#include "QOR3DAppIndicatorNotification.h"

class ExportedByQOR3DAppImmersiveDialog QOR3DAppIndicatorMouseOver : public QOR3DAppIndicatorNotification {
  QOR_DECLARE_CLASS(QOR3DAppIndicatorMouseOver)

 public:
  explicit QOR3DAppIndicatorMouseOver(QORBaseUnknown* sender = nullptr);
  QOR3DAppIndicatorMouseOver(const QOR3DAppIndicatorMouseOver& other);
  QOR3DAppIndicatorMouseOver& operator=(const QOR3DAppIndicatorMouseOver& other);

 protected:
  ~QOR3DAppIndicatorMouseOver() override;
};
