// QORCallbackManager: the publisher side of callbacks; dispatches named events to subscribers.
#pragma once

#include "QORBaseUnknown.h"
#include "QOREventSubscriber.h"
#include "QORObjectMacros.h"

#include <string>

#include <memory>
#include <vector>

struct QORCallbackEntry {
  QORCallback cookie = 0;
  QORCallbackManager* publisher = nullptr;
  QOREventSubscriber* subscriber = nullptr;
  std::string event;
  QORSubscriberMethod method = nullptr;
  void* data = nullptr;
  bool alive = true;
};

class QORCallbackManager : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORCallbackManager)

 public:
  QORCallbackManager();

  // Calls every live subscription to event, in subscription order, with the notification and
  // each subscriber's data. A subscription removed during the dispatch (its own or another's)
  // is not called afterwards; one added during the dispatch waits for the next dispatch. The
  // publisher stays alive until the dispatch returns. Returns the number of callbacks called.
  int DispatchCallbacks(QORCallbackEvent event, QORNotification* notification = nullptr, void* publisherData = nullptr);

  int GetSubscriptionCount(QORCallbackEvent event = nullptr) const;

  // Data of the dispatch in progress, for callbacks that need it; null outside a dispatch.
  void* GetPublisherData() const { return _publisherData; }

 protected:
  ~QORCallbackManager() override;

 private:
  friend class QOREventSubscriber;
  std::vector<std::shared_ptr<QORCallbackEntry>> _entries;
  int _dispatchDepth = 0;
  void* _publisherData = nullptr;
  void Compact();
};
