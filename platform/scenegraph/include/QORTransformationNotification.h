// QORTransformationNotification: a notification that carries a transformation, the motion of one manipulation step.
#pragma once

#include "QORMathTransformation.h"
#include "QORNotification.h"
#include "QORObjectMacros.h"

// Carries its own copy of a transformation from sender to receivers, so the sender may change its
// original after construction or after a set.
class QORTransformationNotification : public QORNotification {
  QOR_DECLARE_CLASS(QORTransformationNotification)

 public:
  explicit QORTransformationNotification(const QORMathTransformation& transformation = QORMathTransformation())
      : _transformation(transformation) {}

  // Refers to the stored member: a later SetTransformation shows through it, and it dangles once
  // the notification is destroyed.
  const QORMathTransformation& GetTransformation() const { return _transformation; }
  void SetTransformation(const QORMathTransformation& transformation) { _transformation = transformation; }

 protected:
  // Protected, so outside code can neither delete a notification directly nor declare one on the
  // stack.
  ~QORTransformationNotification() override;

 private:
  QORMathTransformation _transformation;
};
