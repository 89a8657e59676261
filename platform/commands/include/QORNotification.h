// QORNotification: the base of every notification that commands send and components dispatch.
#pragma once

#include "QORBaseUnknown.h"
#include "QORObjectMacros.h"
#include "QORVar.h"

// A notification is created on the heap for one event and, once sent, usually handed to
// QORCleaner::DeleteOnTransactionEnd. It may carry the notification that caused it (its
// parent), on which it holds a reference for its whole life.
//
// Copies are new objects with their own reference count (one reference, held by whoever made
// the copy) and the same parent; derived notifications copy their payload on top of it.
class QORNotification : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORNotification)

 public:
  explicit QORNotification(QORNotification* parent = nullptr);
  QORNotification(const QORNotification& other);
  QORNotification& operator=(const QORNotification& other);

  QORNotification* GetParentNotification() const { return _parent.Get(); }
  void SetParentNotification(QORNotification* parent);

  // The name under which commands subscribe to this notification (AddAnalyseNotificationCB):
  // its class name, unless a class that carries several kinds of event says otherwise.
  virtual const char* GetNotificationName() const;

 protected:
  ~QORNotification() override;

 private:
  QORSmartPtr<QORNotification> _parent;
};
