// QOR3DAppIndicatorActivation: the user activated an indicator flag (a click released without dragging).
#pragma once

#include "QOR3DAppIndicatorNotification.h"

class ExportedByQOR3DAppImmersiveDialog QOR3DAppIndicatorActivation : public QOR3DAppIndicatorNotification {
  QOR_DECLARE_CLASS(QOR3DAppIndicatorActivation)

 public:
  explicit QOR3DAppIndicatorActivation(QORBaseUnknown* sender = nullptr);
  QOR3DAppIndicatorActivation(const QOR3DAppIndicatorActivation& other);
  QOR3DAppIndicatorActivation& operator=(const QOR3DAppIndicatorActivation& other);

 protected:
  ~QOR3DAppIndicatorActivation() override;
};
