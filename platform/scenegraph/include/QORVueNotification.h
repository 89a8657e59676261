// QORVueNotification: the notification a 3D manipulator sends for each event, named after the event, with the data of the event.
#pragma once

#include "QORNotification.h"
#include "QORObjectMacros.h"
#include "QORVar.h"

#include <string>

// Its notification name is the event's (QORManipulator::GetQORManipulate() and the like), so
// that one class carries every kind of manipulator event. The data notification, held with a
// reference, carries what the event brings: for a step, a QORTransformationNotification.
class QORVueNotification : public QORNotification {
  QOR_DECLARE_CLASS(QORVueNotification)

 public:
  explicit QORVueNotification(const char* eventName = "", QORNotification* data = nullptr);

  const char* GetNotificationName() const override { return _eventName.c_str(); }
  // Without a reference added; null when the event brings nothing.
  QORNotification* GetDataNotification() const { return _data.Get(); }

 protected:
  ~QORVueNotification() override;

 private:
  std::string _eventName;
  QORSmartPtr<QORNotification> _data;
};
