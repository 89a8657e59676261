// QOREventSubscriber: the side of a callback subscription that receives events.
#pragma once

#include <memory>
#include <vector>

class QORCallbackManager;
class QORNotification;

// Cookie of one subscription; 0 is never a valid cookie.
typedef int QORCallback;

// Name of an event; two names are the same event when their texts are equal.
typedef const char* QORCallbackEvent;

class QOREventSubscriber;
// Callback member: (the event, its publisher, the notification dispatched or null, the data
// given at subscription, the subscription's cookie). The cookie lets one member serve several
// subscriptions and tell them apart.
typedef void (QOREventSubscriber::*QORSubscriberMethod)(QORCallbackEvent event, QORCallbackManager* publisher,
                                                        QORNotification* notification, void* data,
                                                        QORCallback cookie);

struct QORCallbackEntry;

class QOREventSubscriber {
 public:
  QOREventSubscriber();
  virtual ~QOREventSubscriber();
  QOREventSubscriber(const QOREventSubscriber&) = delete;
  QOREventSubscriber& operator=(const QOREventSubscriber&) = delete;

  // Subscribes method to event on publisher; returns the cookie, or 0 when the publisher,
  // the event or the method is missing. Callbacks are delivered synchronously, in the order
  // of subscription.
  QORCallback AddCallback(QORCallbackManager* publisher, QORCallbackEvent event, QORSubscriberMethod method,
                          void* data = nullptr);

  // Typed form for a member of a derived subscriber.
  template <class T>
  QORCallback AddCallback(QORCallbackManager* publisher, QORCallbackEvent event,
                          void (T::*method)(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback), void* data = nullptr) {
    return AddCallback(publisher, event, static_cast<QORSubscriberMethod>(method), data);
  }

  // Removes one subscription of this subscriber; unknown or already removed cookies are ignored.
  void RemoveCallback(QORCallbackManager* publisher, QORCallback cookie);
  void RemoveCallback(QORCallback cookie);
  // Removes every subscription of this subscriber on publisher (all publishers when null).
  void RemoveSubscriberCallbacks(QORCallbackManager* publisher = nullptr);

  int GetCallbackCount() const;

 private:
  friend class QORCallbackManager;
  std::vector<std::shared_ptr<QORCallbackEntry>> _subscriptions;
};

// Global form, as components call it: subscriber first.
QORCallback AddCallback(QOREventSubscriber* subscriber, QORCallbackManager* publisher, QORCallbackEvent event,
                        QORSubscriberMethod method, void* data = nullptr);
template <class T>
QORCallback AddCallback(T* subscriber, QORCallbackManager* publisher, QORCallbackEvent event,
                        void (T::*method)(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback), void* data = nullptr) {
  return subscriber ? subscriber->AddCallback(publisher, event, static_cast<QORSubscriberMethod>(method), data) : 0;
}
void RemoveCallback(QOREventSubscriber* subscriber, QORCallbackManager* publisher, QORCallback cookie);
