// QORApplication: the main application of a session: its clock, time-outs and main-loop
// subscriptions.
#pragma once

#include "QORBaseUnknown.h"
#include "QORObjectMacros.h"
#include "QORWeakRef.h"

#include <map>
#include <utility>
#include <vector>

class QORCommand;

// What the application calls when a time-out falls due or a main-loop subscription runs:
// (the subscribing command, the time-out's or the subscription's id, the data given with it).
typedef void (*QORApplicationCallback)(QORCommand* subscriber, int id, void* data);

// The main loop of a headless session is driven by its host: the clock starts at 0 and moves
// only by AdvanceTime, and the loop turns when time advances or the host asks for a turn.
// Each callback the loop runs is one event: the transaction ends after it. Everything runs on
// the user-interface thread.
//
// A subscriber command is followed by a weak reference: a time-out or subscription whose
// command has gone is dropped without being called. A null subscriber is allowed for
// time-outs and is passed on as null.
class QORApplication : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORApplication)

 public:
  // The first application created becomes the main application until it is destroyed; a
  // second one made meanwhile is reported and is never the main one.
  QORApplication();

  // The main application, or null when there is none.
  static QORApplication* MainApplication();

  // Time-outs of the main application. AddTimeOut calls callback once, ms milliseconds of the
  // clock from now (a negative delay counts as 0), and returns the time-out's id (never 0),
  // also written to *idOut when given; 0, and nothing scheduled, without a main application
  // or a callback. RemoveTimeOut cancels a pending time-out by its id (the delay and the
  // flags are not needed to find it); 0 when it was pending, 1 otherwise.
  static int AddTimeOut(int ms, QORCommand* subscriber, void* data, QORApplicationCallback callback,
                        int* idOut = nullptr);
  static int RemoveTimeOut(int ms, int id, int flags = 0);
  int GetTimeOutCount() const { return static_cast<int>(_timeOuts.size()); }
  bool IsTimeOutPending(int id) const { return _timeOutDue.count(id) > 0; }

  // One-shot main-loop subscription of subscriber (not null) under kind (1 or 2): callback
  // runs once at the next turn of the loop, and the subscription ends after it (during the
  // callback it still exists, and may be removed there). Both kinds run at the same turn, in
  // the order of subscription; the kind, with the command, names the subscription. A command has at most one
  // subscription of each kind. Returns 0 when subscribed, with the id written to *idOut;
  // 1 when refused. RemoveSubscribe ends it before it runs: 0 when there was one, 1 otherwise.
  int Subscribe(int kind, QORCommand* subscriber, void* data, QORApplicationCallback callback, int* idOut = nullptr);
  int RemoveSubscribe(int kind, QORCommand* subscriber);
  bool IsSubscribed(int kind, const QORCommand* subscriber) const;
  // Pending subscriptions of kind, or of every kind for 0.
  int GetSubscriptionCount(int kind = 0) const;

  // The clock, in milliseconds since the application was created.
  long long GetCurrentTime() const { return _now; }

  // Advances the clock by ms (negative counts as 0), turning the main loop: a turn at the
  // start, then each time-out that falls due within the interval, in the order of its due
  // time (ties in the order they were added), with the clock set to that due time, each
  // followed by the end of the transaction and a turn of the loop. A time-out added by a
  // callback runs in the same advance when it falls due within it; one added with no delay
  // by a callback waits for the next advance, so that a time-out re-adding itself cannot hold
  // the loop. Returns the number of time-outs run. Refused (0, reported) from a callback.
  int AdvanceTime(int ms);

  // One turn of the main loop: the subscriptions made before the turn run, each followed by
  // the end of the transaction; those made during the turn wait for the next. Returns how
  // many ran. Refused (0, reported) from a callback.
  int RunMainLoopTurn();

 protected:
  ~QORApplication() override;

 private:
  struct TimeOut {
    int id = 0;
    QORBaseUnknown_WR subscriber;
    bool hasSubscriber = false;
    QORApplicationCallback callback = nullptr;
    void* data = nullptr;
    long long addedAt = 0;
    unsigned long long advance = 0;  // the advance during which it was added
  };
  struct Subscription {
    int id = 0;
    int kind = 0;
    QORBaseUnknown_WR subscriber;
    const QORCommand* command = nullptr;  // identity only, for the lookups by command
    QORApplicationCallback callback = nullptr;
    void* data = nullptr;
  };
  typedef std::pair<long long, int> DueKey;  // (due time, id)

  int AddTimeOutHere(int ms, QORCommand* subscriber, void* data, QORApplicationCallback callback);
  int RemoveTimeOutHere(int id);
  bool RefuseFromCallback(const char* what) const;
  enum class FireResult { None, Fired, Dropped };
  // Runs the first time-out due by until, if any.
  FireResult FireNextTimeOut(long long until);

  std::map<DueKey, TimeOut> _timeOuts;
  std::map<int, long long> _timeOutDue;  // id -> due time
  // Nodes of the two maps let go by time-outs that fired or were removed, for the next ones:
  // an animation adds a time-out at each of its steps.
  std::vector<std::map<DueKey, TimeOut>::node_type> _spareTimeOuts;
  std::vector<std::map<int, long long>::node_type> _spareTimeOutDue;
  std::vector<Subscription> _subscriptions;
  long long _now = 0;
  int _nextId = 0;
  unsigned long long _advanceCount = 0;
  bool _advancing = false;
  int _callbackDepth = 0;
  bool _isMain = false;
};
