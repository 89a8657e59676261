// The main application's clock, time-outs and one-shot main-loop subscriptions.
#include "QORApplication.h"

#include "QORCheck.h"
#include "QORCommand.h"
#include "QORTransaction.h"
#include "QORVar.h"

#include <algorithm>

// Runs a clock that moves when AdvanceTime is called, firing time-outs on the way in order of due
// time. Time-outs sit in _timeOuts under their due time and id, while _timeOutDue finds the due
// time from the id, so the two maps must change together. One-shot subscriptions run in
// RunMainLoopTurn, once before the time-outs and again after each one fired. Each callback is
// followed by QORTransaction::End, and _callbackDepth stops callbacks from driving the loop
// themselves.
QOR_IMPLEMENT_CLASS(QORApplication, QORBaseUnknown, "QORCommands")

namespace {
QORApplication* g_main = nullptr;

// The subscriber of a callback, held for the call; null with found false when it has gone.
QORSmartPtr<QORCommand> ResolveSubscriber(const QORBaseUnknown_WR& ref, bool hasSubscriber, bool& found) {
  QORSmartPtr<QORCommand> held;
  found = true;
  if (!hasSubscriber) return held;
  QORBaseUnknown* object = ref.Get();
  QORCommand* command = QORSysDynamicCast<QORCommand>(object);
  if (!command) {
    // Get hands out a reference, so an object that is not a command must be released here; for a
    // command, Adopt below takes that reference over.
    if (object) object->Release();
    found = false;
    return held;
  }
  held = QORSmartPtr<QORCommand>::Adopt(command);
  return held;
}

// A callback that throws (a null smart pointer used in it) leaves the loop drivable again.
struct QORDepthGuard {
  explicit QORDepthGuard(int& depth) : _depth(depth) { ++_depth; }
  ~QORDepthGuard() { --_depth; }
  int& _depth;
};
struct QORFlagGuard {
  explicit QORFlagGuard(bool& flag) : _flag(flag) { _flag = true; }
  ~QORFlagGuard() { _flag = false; }
  bool& _flag;
};

// A map's node let go is kept, emptied, for the next insertion (a few of them at most).
template <class Node>
void KeepNode(std::vector<Node>& spare, Node node) {
  if (!node || spare.size() >= 8) return;
  // Clears the old value now, so that a spare node does not hold on to a subscriber's weak
  // reference.
  node.mapped() = typename Node::mapped_type();
  if (spare.capacity() == 0) spare.reserve(8);
  spare.push_back(std::move(node));
}

// Inserts (key, value), in a node kept earlier when there is one.
template <class Map, class Key, class Value>
void InsertReusingNode(Map& map, std::vector<typename Map::node_type>& spare, const Key& key, Value&& value) {
  if (spare.empty()) {
    map.emplace(key, std::forward<Value>(value));
    return;
  }
  typename Map::node_type node = std::move(spare.back());
  spare.pop_back();
  // A key can be changed here because the node is outside the map; insert then files it under the
  // new key.
  node.key() = key;
  node.mapped() = std::forward<Value>(value);
  map.insert(std::move(node));
}
}  // namespace

QORApplication::QORApplication() {
  // A second application is reported and stays non-main: the static functions keep using the
  // first, and its destructor leaves g_main alone.
  if (g_main) {
    Check_TRUE_Failed__("MainApplication() == nullptr", "a main application already exists", __FILE__, __LINE__);
    return;
  }
  g_main = this;
  _isMain = true;
}

QORApplication::~QORApplication() {
  // Pending time-outs and subscriptions die with the loop, uncalled.
  if (_isMain && g_main == this) g_main = nullptr;
}

QORApplication* QORApplication::MainApplication() { return g_main; }

int QORApplication::AddTimeOut(int ms, QORCommand* subscriber, void* data, QORApplicationCallback callback,
                               int* idOut) {
  int id = g_main ? g_main->AddTimeOutHere(ms, subscriber, data, callback) : 0;
  if (idOut) *idOut = id;
  return id;
}

// Returns 0 when the time-out was pending and 1 otherwise, also when there is no main application.
// The id alone identifies it.
int QORApplication::RemoveTimeOut(int /*ms*/, int id, int /*flags*/) {
  return g_main ? g_main->RemoveTimeOutHere(id) : 1;
}

int QORApplication::AddTimeOutHere(int ms, QORCommand* subscriber, void* data, QORApplicationCallback callback) {
  if (!callback) return 0;
  TimeOut t;
  if (subscriber) {
    if (!t.subscriber.Set(subscriber)) return 0;
    t.hasSubscriber = true;
  }
  t.id = ++_nextId;
  t.callback = callback;
  t.data = data;
  t.addedAt = _now;
  t.advance = _advanceCount;
  // A negative delay counts as zero. With _now at 100, a delay of 50 is due at 150.
  long long due = _now + std::max(ms, 0);
  // Read before t is moved into the map below.
  const int id = t.id;
  InsertReusingNode(_timeOutDue, _spareTimeOutDue, id, due);
  InsertReusingNode(_timeOuts, _spareTimeOuts, DueKey(due, id), std::move(t));
  return _nextId;
}

int QORApplication::RemoveTimeOutHere(int id) {
  auto it = _timeOutDue.find(id);
  if (it == _timeOutDue.end()) return 1;
  auto timeOut = _timeOuts.find(DueKey(it->second, id));
  if (timeOut != _timeOuts.end()) KeepNode(_spareTimeOuts, _timeOuts.extract(timeOut));
  KeepNode(_spareTimeOutDue, _timeOutDue.extract(it));
  return 0;
}

int QORApplication::Subscribe(int kind, QORCommand* subscriber, void* data, QORApplicationCallback callback,
                              int* idOut) {
  if (idOut) *idOut = 0;
  // A command can have one live subscription per kind; a second request returns 1 and leaves the
  // first in place.
  if ((kind != 1 && kind != 2) || !subscriber || !callback || IsSubscribed(kind, subscriber)) return 1;
  Subscription s;
  if (!s.subscriber.Set(subscriber)) return 1;
  s.id = ++_nextId;
  s.kind = kind;
  s.command = subscriber;
  s.callback = callback;
  s.data = data;
  _subscriptions.push_back(std::move(s));
  if (idOut) *idOut = _nextId;
  return 0;
}

int QORApplication::RemoveSubscribe(int kind, QORCommand* subscriber) {
  for (auto it = _subscriptions.begin(); it != _subscriptions.end(); ++it) {
    // The weak reference is tested besides the address, since a new command may have been created
    // where a dead one was.
    if (it->kind == kind && it->command == subscriber && !it->subscriber.IsNull()) {
      _subscriptions.erase(it);
      return 0;
    }
  }
  return 1;
}

bool QORApplication::IsSubscribed(int kind, const QORCommand* subscriber) const {
  // A subscription whose command has gone no longer names anything (its address may be reused).
  return subscriber && std::any_of(_subscriptions.begin(), _subscriptions.end(), [&](const Subscription& s) {
           return s.kind == kind && s.command == subscriber && !s.subscriber.IsNull();
         });
}

int QORApplication::GetSubscriptionCount(int kind) const {
  return static_cast<int>(std::count_if(_subscriptions.begin(), _subscriptions.end(), [&](const Subscription& s) {
    return (kind == 0 || s.kind == kind) && !s.subscriber.IsNull();
  }));
}

bool QORApplication::RefuseFromCallback(const char* what) const {
  if (_callbackDepth == 0) return false;
  Check_TRUE_Failed__("not inside a main-loop callback", what, __FILE__, __LINE__);
  return true;
}

// Returns the number of time-outs fired. With the clock at 0 and time-outs due at 10 and 30,
// AdvanceTime(20) fires the first with _now at 10, then sets _now to 20 and returns 1. If that
// callback adds a time-out of 5, it is due at 15 and fires in the same call, which then returns 2.
int QORApplication::AdvanceTime(int ms) {
  // _advancing also catches a call made while a transaction ends, when _callbackDepth is back to
  // 0.
  if (RefuseFromCallback("the main loop cannot be driven from one of its own callbacks") || _advancing) return 0;
  // A callback may release the application, so it is held for the call; with no reference counted,
  // taking and dropping one would destroy it.
  QORSmartPtr<QORApplication> hold(GetRefCount() > 0 ? this : nullptr);
  QORFlagGuard advancing(_advancing);
  ++_advanceCount;
  const long long until = _now + std::max(ms, 0);
  int fired = 0;
  RunMainLoopTurn();
  for (FireResult r; (r = FireNextTimeOut(until)) != FireResult::None;) {
    if (r == FireResult::Dropped) continue;
    ++fired;
    RunMainLoopTurn();
  }
  _now = until;
  return fired;
}

QORApplication::FireResult QORApplication::FireNextTimeOut(long long until) {
  for (auto it = _timeOuts.begin(); it != _timeOuts.end() && it->first.first <= until; ++it) {
    TimeOut& t = it->second;
    const long long due = it->first.first;
    // No delay, added during this advance: it belongs to the next one.
    if (t.advance == _advanceCount && due <= t.addedAt) continue;
    // Taken out of both maps before the call, so the callback may add or remove time-outs freely;
    // removing its own id then returns 1.
    TimeOut fired = std::move(t);
    auto firedDue = _timeOutDue.find(fired.id);
    if (firedDue != _timeOutDue.end()) KeepNode(_spareTimeOutDue, _timeOutDue.extract(firedDue));
    KeepNode(_spareTimeOuts, _timeOuts.extract(it));
    // A time-out left over from an earlier advance can be due before _now; the clock must not go
    // back.
    _now = std::max(_now, due);
    bool found = false;
    QORSmartPtr<QORCommand> subscriber = ResolveSubscriber(fired.subscriber, fired.hasSubscriber, found);
    if (!found) return FireResult::Dropped;  // its command has gone
    {
      QORDepthGuard inCallback(_callbackDepth);
      fired.callback(subscriber.Get(), fired.id, fired.data);
    }
    // Let go before the transaction ends, so that a command awaiting destruction can die in End.
    subscriber.Reset();
    QORTransaction::End();
    return FireResult::Fired;
  }
  return FireResult::None;
}

int QORApplication::RunMainLoopTurn() {
  if (RefuseFromCallback("the main loop cannot be driven from one of its own callbacks")) return 0;
  QORSmartPtr<QORApplication> hold(GetRefCount() > 0 ? this : nullptr);
  // The ids are noted first: a subscription added by a callback waits for the next turn, and one
  // removed is no longer found.
  std::vector<int> due;
  for (const Subscription& s : _subscriptions) due.push_back(s.id);
  int ran = 0;
  for (int id : due) {
    auto find = [&] {
      return std::find_if(_subscriptions.begin(), _subscriptions.end(),
                          [&](const Subscription& s) { return s.id == id; });
    };
    // Searched by id each time, since callbacks may add or erase entries and so invalidate
    // iterators.
    auto it = find();
    if (it == _subscriptions.end()) continue;  // removed by an earlier callback
    bool found = false;
    QORSmartPtr<QORCommand> subscriber = ResolveSubscriber(it->subscriber, true, found);
    if (!found) {
      _subscriptions.erase(it);
      continue;
    }
    // Copied out because the callback may erase its own entry.
    QORApplicationCallback callback = it->callback;
    void* data = it->data;
    {
      QORDepthGuard inCallback(_callbackDepth);
      callback(subscriber.Get(), id, data);
    }
    // One-shot: it ends now unless the callback ended it itself.
    it = find();
    if (it != _subscriptions.end()) _subscriptions.erase(it);
    subscriber.Reset();
    QORTransaction::End();
    ++ran;
  }
  return ran;
}
