// QORTimeStampedEvent: a notification that carries the time at which its event happened.
#pragma once

#include "QORNotification.h"
#include "QORObjectMacros.h"

// The time stamp is in milliseconds of the application's clock, wrapped to 32 bits: two time
// stamps are compared by their unsigned difference.
class QORTimeStampedEvent : public QORNotification {
  QOR_DECLARE_CLASS(QORTimeStampedEvent)

 public:
  explicit QORTimeStampedEvent(unsigned int timeStamp = 0);

  unsigned int GetTimeStamp() const { return _timeStamp; }
  void SetTimeStamp(unsigned int timeStamp) { _timeStamp = timeStamp; }

 protected:
  ~QORTimeStampedEvent() override;

 private:
  unsigned int _timeStamp;
};
