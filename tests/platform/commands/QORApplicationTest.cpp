// The main application: the clock the host advances, time-outs in due order, and one-shot
// main-loop subscriptions.
#include "QORApplication.h"
#include "QORCheck.h"
#include "QORCleaner.h"
#include "QORCommandsTestSupport.h"
#include "QORTransaction.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using qortest::Log;
using qortest::QORProbeCommand;
using qortest::QORProbeNotification;

namespace {
// What a callback does: log its tag with the clock and its subscriber, then run its work.
struct QORTimedAction {
  std::string tag;
  // May be empty, in which case the action only logs.
  std::function<void(QORCommand* subscriber, int id)> then;
};

// data points at an action owned by the test, which must stay alive until its time-out or
// subscription has run or been removed. The logged time is the clock during the callback, not the
// time the advance will end at.
void RunAction(QORCommand* subscriber, int id, void* data) {
  auto* action = static_cast<QORTimedAction*>(data);
  std::string who = subscriber ? std::string(":") + subscriber->GetName().ConvertToChar() : "";
  // Logging comes before the work, so an action that throws still leaves its entry.
  Log().push_back(action->tag + "@" + std::to_string(QORApplication::MainApplication()->GetCurrentTime()) + who);
  if (action->then) action->then(subscriber, id);
}

struct QORApplicationFixture : ::testing::Test {
  void SetUp() override {
    Log().clear();
    QORCheckLog::SetQuiet(true);
    // The report count starts at zero for each test, which lets the tests check exact numbers.
    QORCheckLog::Clear();
    app = new QORApplication();
  }
  void TearDown() override {
    // The pointer is null when a test has released the application itself.
    if (app) app->Release();
    // Releases what a test may have left with the cleaner, so nothing is carried into the next
    // test.
    QORTransaction::End();
  }
  // Returns the id of the new time-out, which the removal and pending calls take.
  int Add(int ms, QORTimedAction& action, QORCommand* subscriber = nullptr) {
    return QORApplication::AddTimeOut(ms, subscriber, &action, RunAction);
  }
  QORApplication* app = nullptr;
};
}  // namespace

TEST_F(QORApplicationFixture, TheFirstApplicationIsTheMainOneUntilItDies) {
  EXPECT_EQ(QORApplication::MainApplication(), app);
  QORApplication* second = new QORApplication();
  // A second application is allowed but reported once, and it takes over nothing from the first.
  EXPECT_EQ(QORCheckLog::Count(), 1);
  EXPECT_EQ(QORApplication::MainApplication(), app);
  second->Release();
  EXPECT_EQ(QORApplication::MainApplication(), app);
  app->Release();
  app = nullptr;
  EXPECT_EQ(QORApplication::MainApplication(), nullptr);

  // Without a main application nothing is scheduled.
  QORTimedAction a{"a", nullptr};
  int id = -1;
  // 0 means no time-out, both as the result and through the id argument; the -1 above shows that
  // the id is written even on failure. Real ids are positive.
  EXPECT_EQ(QORApplication::AddTimeOut(10, nullptr, &a, RunAction, &id), 0);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(QORApplication::RemoveTimeOut(10, 1, 0), 1);
}

TEST_F(QORApplicationFixture, TimeOutsRunInDueOrderWithTheClockAtTheirDueTime) {
  // a and a2 share a due time to show that ties run in the order they were added.
  QORTimedAction c{"c", nullptr}, a{"a", nullptr}, b{"b", nullptr}, a2{"a2", nullptr};
  int idC = -1;
  EXPECT_GT(QORApplication::AddTimeOut(30, nullptr, &c, RunAction, &idC), 0);
  int idA = Add(10, a);
  Add(20, b);
  Add(10, a2);
  EXPECT_NE(idA, idC);
  EXPECT_EQ(app->GetTimeOutCount(), 4);
  EXPECT_TRUE(app->IsTimeOutPending(idC));

  // The clock stops at 10 and 20 for the callbacks and then moves on to 25. c is due at 30 and
  // stays.
  EXPECT_EQ(app->AdvanceTime(25), 3);
  EXPECT_EQ(Log(), (std::vector<std::string>{"a@10", "a2@10", "b@20"}));
  EXPECT_EQ(app->GetCurrentTime(), 25);
  EXPECT_FALSE(app->IsTimeOutPending(idA));
  // 25 + 4 is 29, one short of c. The next step reaches exactly 30, and a time-out due at the very
  // end of an advance still runs.
  EXPECT_EQ(app->AdvanceTime(4), 0);
  EXPECT_EQ(app->AdvanceTime(1), 1);
  EXPECT_EQ(Log().back(), "c@30");
  EXPECT_EQ(app->GetTimeOutCount(), 0);
  EXPECT_EQ(app->GetCurrentTime(), 30);
}

TEST_F(QORApplicationFixture, RemovalBeforeAndDuringTheDispatch) {
  QORTimedAction b{"b", nullptr}, c{"c", nullptr};
  int idB = Add(20, b);
  int idC = Add(30, c);
  int ownRemoval = -1;
  QORTimedAction a{"a", [&](QORCommand*, int id) {
                     // A time-out leaves the list before its callback runs, so it finds nothing to
                     // remove and gets 1.
                     ownRemoval = QORApplication::RemoveTimeOut(10, id, 0);  // already fired
                     // b falls due within the same advance, yet removing it from a's callback
                     // still prevents it from running.
                     EXPECT_EQ(QORApplication::RemoveTimeOut(20, idB, 0), 0);
                   }};
  Add(10, a);
  EXPECT_EQ(QORApplication::RemoveTimeOut(30, idC, 0), 0);
  EXPECT_EQ(QORApplication::RemoveTimeOut(30, idC, 0), 1);
  // Of the three only a runs: c was removed beforehand and b by a.
  EXPECT_EQ(app->AdvanceTime(100), 1);
  EXPECT_EQ(Log(), (std::vector<std::string>{"a@10"}));
  EXPECT_EQ(ownRemoval, 1);
}

TEST_F(QORApplicationFixture, TimeOutsAddedByACallbackRunWhenDue) {
  QORTimedAction soon{"soon", nullptr}, late{"late", nullptr};
  QORTimedAction first{"first", [&](QORCommand*, int) {
                         // The delay counts from the clock during the callback, 10, not from the
                         // end of the advance at 20. This one is due at 15 and still runs in the
                         // same advance, while the next is due at 10 + 50 = 60.
                         Add(5, soon);
                         Add(50, late);
                       }};
  Add(10, first);
  EXPECT_EQ(app->AdvanceTime(20), 2);
  EXPECT_EQ(Log(), (std::vector<std::string>{"first@10", "soon@15"}));
  // 20 + 39 is 59, one short of late.
  EXPECT_EQ(app->AdvanceTime(39), 0);
  EXPECT_EQ(app->AdvanceTime(1), 1);
  EXPECT_EQ(Log().back(), "late@60");
}

TEST_F(QORApplicationFixture, ATimeOutReAddingItselfWithoutDelayWaitsForTheNextAdvance) {
  int runs = 0;
  QORTimedAction again{"again", nullptr};
  again.then = [&](QORCommand*, int) {
    // The limit of 100 keeps a loop that never waited from running forever; the test would then
    // fail on its counts.
    if (++runs < 100) Add(0, again);
  };
  Add(-5, again);  // a negative delay is no delay
  EXPECT_EQ(app->AdvanceTime(0), 1);
  // The renewed time-out is due at 0, so it runs with the clock still there, before the advance
  // moves on to 10. It adds itself again, and that one waits too.
  EXPECT_EQ(app->AdvanceTime(10), 1);
  EXPECT_EQ(Log(), (std::vector<std::string>{"again@0", "again@0"}));
  EXPECT_EQ(runs, 2);
}

TEST_F(QORApplicationFixture, SubscribersArePassedOnAndDroppedWhenGone) {
  QORProbeCommand* alive = new QORProbeCommand("alive");
  QORProbeCommand* gone = new QORProbeCommand("gone");
  QORTimedAction a{"a", nullptr}, g{"g", nullptr}, n{"n", nullptr};
  Add(10, a, alive);
  Add(20, g, gone);
  Add(30, n);
  // The command dies while its time-out is waiting. The pending time-out does not keep it alive,
  // so its deletion is logged before the clock moves.
  gone->Release();
  // a and n run. n never had a subscriber and must not be mistaken for one whose subscriber has
  // gone.
  EXPECT_EQ(app->AdvanceTime(30), 2);
  EXPECT_EQ(Log(), (std::vector<std::string>{"delete:gone", "a@10:alive", "n@30"}));
  EXPECT_EQ(app->GetTimeOutCount(), 0);
  alive->Release();
}

TEST_F(QORApplicationFixture, TheTransactionEndsAfterEachCallback) {
  QORTimedAction second{"second", nullptr};
  QORTimedAction first{"first", [&](QORCommand*, int) {
                         // The probe logs its deletion, which shows when the transaction ends:
                         // between first at 10 and second at 15, not once at the end of the
                         // advance.
                         QORCleaner::DeleteOnTransactionEnd(new QORProbeNotification("handed"));
                         Add(5, second);
                       }};
  Add(10, first);
  EXPECT_EQ(app->AdvanceTime(20), 2);
  EXPECT_EQ(Log(), (std::vector<std::string>{"first@10", "delete:handed", "second@15"}));
}

TEST_F(QORApplicationFixture, TheLoopCannotBeDrivenFromItsOwnCallbacks) {
  int nestedAdvance = -1, nestedTurn = -1;
  QORTimedAction later{"later", nullptr};
  QORTimedAction a{"a", [&](QORCommand*, int) {
                     // This gives the nested advance something to run. If that call were accepted,
                     // later would fire at 11 and the clock would go past 10.
                     Add(1, later);
                     nestedAdvance = app->AdvanceTime(100);
                     nestedTurn = app->RunMainLoopTurn();
                   }};
  Add(10, a);
  EXPECT_EQ(app->AdvanceTime(10), 1);
  EXPECT_EQ(nestedAdvance, 0);
  EXPECT_EQ(nestedTurn, 0);
  // Each of the two refused calls makes a report and returns 0.
  EXPECT_EQ(QORCheckLog::Count(), 2);
  EXPECT_EQ(app->GetCurrentTime(), 10);
  EXPECT_TRUE(app->GetTimeOutCount() == 1);
}

namespace {
struct QORSubscriptionFixture : QORApplicationFixture {
  void SetUp() override {
    // The base comes first, since it creates the application and empties the log the probe
    // commands write to.
    QORApplicationFixture::SetUp();
    first = new QORProbeCommand("first");
    second = new QORProbeCommand("second");
  }
  void TearDown() override {
    // The commands are released before the base releases the application. A test that releases one
    // itself sets its pointer to null.
    for (QORCommand* c : {first, second})
      if (c) c->Release();
    QORApplicationFixture::TearDown();
  }
  QORProbeCommand* first = nullptr;
  QORProbeCommand* second = nullptr;
};
}  // namespace

TEST_F(QORSubscriptionFixture, EachRunsOnceAtTheNextTurnInSubscriptionOrder) {
  QORTimedAction s1{"s1", nullptr}, s2{"s2", nullptr}, s3{"s3", nullptr};
  int id1 = 0, seenId = 0;
  s1.then = [&](QORCommand*, int id) { seenId = id; };
  // Subscribe returns 0 on success and hands the id out through its last argument, unlike
  // AddTimeOut, whose result is the id.
  EXPECT_EQ(app->Subscribe(2, second, &s1, RunAction, &id1), 0);
  EXPECT_EQ(app->Subscribe(1, first, &s2, RunAction), 0);
  EXPECT_EQ(app->Subscribe(1, second, &s3, RunAction), 0);  // another kind for the same command
  EXPECT_EQ(app->GetSubscriptionCount(), 3);
  EXPECT_EQ(app->GetSubscriptionCount(1), 2);
  EXPECT_TRUE(app->IsSubscribed(2, second));
  EXPECT_FALSE(app->IsSubscribed(2, first));
  EXPECT_TRUE(Log().empty());

  EXPECT_EQ(app->RunMainLoopTurn(), 3);
  // The order is that of subscribing, not of kinds: the kind 2 subscription came first and runs
  // first. The clock stays at 0, as a turn does not advance time.
  EXPECT_EQ(Log(), (std::vector<std::string>{"s1@0:second", "s2@0:first", "s3@0:second"}));
  EXPECT_NE(id1, 0);
  EXPECT_EQ(seenId, id1);
  EXPECT_EQ(app->GetSubscriptionCount(), 0);
  EXPECT_EQ(app->RunMainLoopTurn(), 0);
}

TEST_F(QORSubscriptionFixture, RefusedSubscriptions) {
  QORTimedAction s{"s", nullptr};
  struct Row {
    const char* what;
    int kind;
    QORCommand* command;
    QORApplicationCallback callback;
  };
  // This subscription makes the last row a duplicate; the other rows fail on their own arguments.
  ASSERT_EQ(app->Subscribe(1, first, &s, RunAction), 0);
  const Row rows[] = {
      {"kind 0", 0, second, RunAction},         {"kind 3", 3, second, RunAction},
      {"no command", 1, nullptr, RunAction},    {"no callback", 1, second, nullptr},
      {"same kind twice", 1, first, RunAction},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    int id = -1;
    // 1 means refused, and the id goes from -1 to 0, so a caller is not left with a stale one.
    EXPECT_EQ(app->Subscribe(row.kind, row.command, &s, row.callback, &id), 1);
    EXPECT_EQ(id, 0);
  }
  EXPECT_EQ(app->GetSubscriptionCount(), 1);
}

TEST_F(QORSubscriptionFixture, RemovedBeforeItsTurnItNeverRuns) {
  QORTimedAction s{"s", nullptr};
  app->Subscribe(1, first, &s, RunAction);
  EXPECT_EQ(app->RemoveSubscribe(2, first), 1);  // the kind is part of the name
  EXPECT_EQ(app->RemoveSubscribe(1, first), 0);
  EXPECT_EQ(app->RemoveSubscribe(1, first), 1);
  EXPECT_EQ(app->RunMainLoopTurn(), 0);
  EXPECT_TRUE(Log().empty());
}

TEST_F(QORSubscriptionFixture, DuringItsCallbackItStillExistsAndMayBeRenewed) {
  // The shape of a deferred step: the callback removes its own subscription (which must
  // still be there) and subscribes again, which waits for the next turn.
  int removal = -1;
  int rounds = 0;
  QORTimedAction s{"s", nullptr};
  s.then = [&](QORCommand* c, int) {
    removal = app->RemoveSubscribe(2, c);
    // Renewal stops after the second round, which lets the last check find no subscription left.
    if (++rounds < 2) {
      EXPECT_EQ(app->Subscribe(2, c, &s, RunAction), 0);
    }
  };
  app->Subscribe(2, first, &s, RunAction);
  // The subscription made inside the callback is not counted or run in this turn, or the result
  // would be 2.
  EXPECT_EQ(app->RunMainLoopTurn(), 1);
  EXPECT_EQ(removal, 0);
  EXPECT_TRUE(app->IsSubscribed(2, first));
  EXPECT_EQ(app->RunMainLoopTurn(), 1);
  EXPECT_EQ(Log(), (std::vector<std::string>{"s@0:first", "s@0:first"}));
  EXPECT_EQ(app->GetSubscriptionCount(), 0);
}

TEST_F(QORSubscriptionFixture, ASubscriberThatHasGoneIsDropped) {
  QORTimedAction s{"s", nullptr}, t{"t", nullptr};
  app->Subscribe(1, first, &s, RunAction);
  app->Subscribe(1, second, &t, RunAction);
  first->Release();
  // TearDown would otherwise release the command a second time.
  first = nullptr;
  // The count already leaves out the dead command's subscription, before a turn has run.
  EXPECT_EQ(app->GetSubscriptionCount(), 1);
  EXPECT_EQ(app->RunMainLoopTurn(), 1);
  EXPECT_EQ(Log(), (std::vector<std::string>{"delete:first", "t@0:second"}));
}

TEST_F(QORSubscriptionFixture, AdvancingTimeTurnsTheLoop) {
  // A turn at the start, and one after each time-out: a subscription made by a time-out runs
  // within the same advance, before the next time-out.
  QORTimedAction early{"early", nullptr}, deferred{"deferred", nullptr}, next{"next", nullptr};
  QORTimedAction timed{"timed", [&](QORCommand*, int) { app->Subscribe(1, second, &deferred, RunAction); }};
  app->Subscribe(1, first, &early, RunAction);
  Add(10, timed);
  Add(20, next);
  // The result counts time-outs only: four callbacks run, but early and deferred are
  // subscriptions.
  EXPECT_EQ(app->AdvanceTime(30), 2);
  EXPECT_EQ(Log(), (std::vector<std::string>{"early@0:first", "timed@10", "deferred@10:second", "next@20"}));
}

TEST_F(QORApplicationFixture, ACallbackThatThrowsLeavesTheLoopDrivable) {
  // A null smart pointer used inside a callback throws through the platform to the host.
  QORTimedAction throws{"throws", [](QORCommand*, int) { throw QORNullPointerException(); }};
  QORTimedAction after{"after", nullptr};
  Add(10, throws);
  Add(20, after);
  // The exception leaves the advance at 10, before after is reached.
  EXPECT_THROW(app->AdvanceTime(30), QORNullPointerException);
  // The loop must no longer count as running, or this call would be refused with a report. The
  // clock goes from 10 to 40, so after runs at 20, and the time-out that threw does not run again.
  EXPECT_EQ(app->AdvanceTime(30), 1);
  EXPECT_EQ(Log(), (std::vector<std::string>{"throws@10", "after@20"}));
  EXPECT_EQ(QORCheckLog::Count(), 0);
}
