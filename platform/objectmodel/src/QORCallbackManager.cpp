// Synchronous callbacks; entries are shared between publisher and subscriber so that either
// side may go away, or unsubscribe, in the middle of a dispatch.
#include "QORCallbackManager.h"

#include <algorithm>
#include <cstring>

QOR_IMPLEMENT_CLASS(QORCallbackManager, QORBaseUnknown, "QORObjectModel")

namespace {
QORCallback NextCookie() {
  static QORCallback next = 0;
  return ++next;
}
}  // namespace

QOREventSubscriber::QOREventSubscriber() = default;

QOREventSubscriber::~QOREventSubscriber() { RemoveSubscriberCallbacks(nullptr); }

QORCallback QOREventSubscriber::AddCallback(QORCallbackManager* publisher, QORCallbackEvent event,
                                            QORSubscriberMethod method, void* data) {
  if (!publisher || !event || !method) return 0;
  auto e = std::make_shared<QORCallbackEntry>();
  e->cookie = NextCookie();
  e->publisher = publisher;
  e->subscriber = this;
  e->event = event;
  e->method = method;
  e->data = data;
  publisher->_entries.push_back(e);
  _subscriptions.push_back(e);
  return e->cookie;
}

void QOREventSubscriber::RemoveCallback(QORCallbackManager* publisher, QORCallback cookie) {
  for (auto it = _subscriptions.begin(); it != _subscriptions.end(); ++it) {
    QORCallbackEntry& e = **it;
    if (e.cookie == cookie && (!publisher || e.publisher == publisher)) {
      e.alive = false;
      if (e.publisher) e.publisher->Compact();
      _subscriptions.erase(it);
      return;
    }
  }
}

void QOREventSubscriber::RemoveCallback(QORCallback cookie) { RemoveCallback(nullptr, cookie); }

void QOREventSubscriber::RemoveSubscriberCallbacks(QORCallbackManager* publisher) {
  std::vector<std::shared_ptr<QORCallbackEntry>> keep;
  std::vector<QORCallbackManager*> touched;
  for (auto& e : _subscriptions) {
    if (!publisher || e->publisher == publisher) {
      e->alive = false;
      if (e->publisher && std::find(touched.begin(), touched.end(), e->publisher) == touched.end())
        touched.push_back(e->publisher);
    } else {
      keep.push_back(e);
    }
  }
  _subscriptions.swap(keep);
  for (QORCallbackManager* m : touched) m->Compact();
}

int QOREventSubscriber::GetCallbackCount() const { return static_cast<int>(_subscriptions.size()); }

QORCallback AddCallback(QOREventSubscriber* subscriber, QORCallbackManager* publisher, QORCallbackEvent event,
                        QORSubscriberMethod method, void* data) {
  return subscriber ? subscriber->AddCallback(publisher, event, method, data) : 0;
}

void RemoveCallback(QOREventSubscriber* subscriber, QORCallbackManager* publisher, QORCallback cookie) {
  if (subscriber) subscriber->RemoveCallback(publisher, cookie);
}

QORCallbackManager::QORCallbackManager() = default;

QORCallbackManager::~QORCallbackManager() {
  for (auto& e : _entries) {
    if (!e->alive) continue;
    e->alive = false;
    e->publisher = nullptr;
    if (QOREventSubscriber* s = e->subscriber) {
      auto& subs = s->_subscriptions;
      subs.erase(std::remove(subs.begin(), subs.end(), e), subs.end());
    }
  }
}

void QORCallbackManager::Compact() {
  if (_dispatchDepth > 0) return;  // the dispatch loop holds indices into _entries
  _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e->alive; }),
                 _entries.end());
}

int QORCallbackManager::DispatchCallbacks(QORCallbackEvent event, QORNotification* notification, void* publisherData) {
  if (!event) return 0;
  // A publisher announcing its own destruction has no reference left to hold.
  const bool hold = GetRefCount() > 0;
  if (hold) AddRef();
  ++_dispatchDepth;
  void* previousData = _publisherData;
  _publisherData = publisherData;
  // Callbacks get the dispatcher's own event pointer, so that stable event names (static
  // getters) can be compared by identity as well as by text. Entries added during the
  // dispatch are appended after the ones there when it began, which are all it calls; no entry
  // leaves the list while a dispatch runs (Compact waits), so their places stay as they are.
  const size_t count = _entries.size();
  int called = 0;
  for (size_t i = 0; i < count; ++i) {
    // Held for the call: the subscriber may unsubscribe, or go, meanwhile.
    const std::shared_ptr<QORCallbackEntry> e = _entries[i];
    if (!e->alive || e->event != event) continue;
    QOREventSubscriber* s = e->subscriber;
    (s->*(e->method))(event, this, notification, e->data, e->cookie);
    ++called;
  }
  _publisherData = previousData;
  --_dispatchDepth;
  Compact();
  if (hold) Release();
  return called;
}

int QORCallbackManager::GetSubscriptionCount(QORCallbackEvent event) const {
  int n = 0;
  for (auto& e : _entries)
    if (e->alive && (!event || e->event == event)) ++n;
  return n;
}
