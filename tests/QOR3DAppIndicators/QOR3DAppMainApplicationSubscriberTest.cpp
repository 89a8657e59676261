// The main-application subscriber: one-shot runs from the main loop, cancellation, release of fired commands and the destructor's complaint.
#include "QOR3DAppMainApplicationSubscriber.h"
#include "QOR3DAppSessionTest.h"
#include "QORApplication.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The log is read from its beginning on each call, so the result is a running total and not the
// number since the last call.
int AbendCount(const std::string& fragment) {
  int n = 0;
  for (const QORCheckReport& r : QORCheckLog::Reports())
    if (r.kind == QORCheckKind::Abend && r.message.find(fragment) != std::string::npos) ++n;
  return n;
}

class QOR3DAppMainApplicationSubscriberTest : public QOR3DAppSessionTest {};

TEST_F(QOR3DAppMainApplicationSubscriberTest, EachCallableRunsOnceInOrderAtTheNextTurn) {
  QOR3DAppMainApplicationSubscriber subscriber;
  std::vector<std::string> runs;
  // The callables refer to local variables, which must outlive the pending subscriptions.
  EXPECT_TRUE(subscriber.Subscribe(QOR3DAppMainApplicationSubscriber::MainLoopFirst, [&] { runs.push_back("a"); }));
  EXPECT_TRUE(subscriber.Subscribe(QOR3DAppMainApplicationSubscriber::MainLoopFirst, [&] { runs.push_back("b"); }));
  EXPECT_TRUE(runs.empty()) << "nothing runs before the main loop turns";
  session->RunMainLoopTurn();
  EXPECT_EQ(runs, (std::vector<std::string>{"a", "b"}));
  session->RunMainLoopTurn();
  EXPECT_EQ(runs.size(), 2u) << "a subscription is one-shot";
  // The application has let go of both subscriptions, although the subscriber still lists their
  // commands.
  EXPECT_EQ(session->GetApplication()->GetSubscriptionCount(), 0);
  // Needed even though both have fired: commands still listed would make the destructor complain.
  subscriber.UnsubscribeAll();
}

TEST_F(QOR3DAppMainApplicationSubscriberTest, TypeSelectsThePlatformKind) {
  struct Row {
    const char* name;
    QOR3DAppMainApplicationSubscriber::SubscriptionType type;
    int kind;
  };
  // The last row uses a value outside the enumerators and shows that it is treated like
  // MainLoopSecond.
  const Row rows[] = {{"type 0", QOR3DAppMainApplicationSubscriber::MainLoopFirst, 1},
                      {"type 1", QOR3DAppMainApplicationSubscriber::MainLoopSecond, 2},
                      {"type 7", static_cast<QOR3DAppMainApplicationSubscriber::SubscriptionType>(7), 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QOR3DAppMainApplicationSubscriber subscriber;
    subscriber.Subscribe(row.type, [] {});
    EXPECT_EQ(session->GetApplication()->GetSubscriptionCount(row.kind), 1);
    // Subtracting from 3 names the other kind: 3 - 1 is 2 and 3 - 2 is 1.
    EXPECT_EQ(session->GetApplication()->GetSubscriptionCount(3 - row.kind), 0);
    subscriber.UnsubscribeAll();
    EXPECT_EQ(session->GetApplication()->GetSubscriptionCount(), 0);
  }
}

TEST_F(QOR3DAppMainApplicationSubscriberTest, UnsubscribeAllBeforeTheTurnCancelsEverything) {
  QOR3DAppMainApplicationSubscriber subscriber;
  int runs = 0;
  subscriber.Subscribe(QOR3DAppMainApplicationSubscriber::MainLoopFirst, [&] { ++runs; });
  subscriber.Subscribe(QOR3DAppMainApplicationSubscriber::MainLoopSecond, [&] { ++runs; });
  subscriber.UnsubscribeAll();
  // The list is empty at once, without waiting for a turn or for the end of the transaction.
  EXPECT_EQ(subscriber.GetCommandCount(), 0);
  session->RunMainLoopTurn();
  EXPECT_EQ(runs, 0);
  // Ending the transaction gives delayed work its chance to report something before the log is
  // checked.
  session->EndTransaction();
  EXPECT_TRUE(QORCheckLog::Reports().empty());
}

TEST_F(QOR3DAppMainApplicationSubscriberTest, NextSubscribeReleasesFiredCommands) {
  QOR3DAppMainApplicationSubscriber subscriber;
  subscriber.Subscribe(QOR3DAppMainApplicationSubscriber::MainLoopFirst, [] {});
  session->RunMainLoopTurn();
  EXPECT_EQ(subscriber.GetCommandCount(), 1) << "a fired command stays until the next Subscribe";
  // The fired command is released and the new one added, so the count goes from 1 to 0 and back to
  // 1.
  subscriber.Subscribe(QOR3DAppMainApplicationSubscriber::MainLoopFirst, [] {});
  EXPECT_EQ(subscriber.GetCommandCount(), 1) << "only the new one is left";
  EXPECT_EQ(session->GetApplication()->GetSubscriptionCount(), 1);
  subscriber.UnsubscribeAll();
}

TEST_F(QOR3DAppMainApplicationSubscriberTest, CallableMaySubscribeAgain) {
  QOR3DAppMainApplicationSubscriber subscriber;
  int runs = 0;
  // A named std::function is needed because the callable hands itself on by reference. It
  // therefore has to live until the last turn.
  std::function<void()> again = [&] {
    // The first and second runs subscribe again, the third does not. Subscribe is called here from
    // inside a callable that is still running.
    if (++runs < 3) subscriber.Subscribe(QOR3DAppMainApplicationSubscriber::MainLoopFirst, again);
  };
  subscriber.Subscribe(QOR3DAppMainApplicationSubscriber::MainLoopFirst, again);
  // Five turns are two more than needed, so a fourth run would show up.
  for (int i = 0; i < 5; ++i) session->RunMainLoopTurn();
  EXPECT_EQ(runs, 3);
  subscriber.UnsubscribeAll();
}

TEST_F(QOR3DAppMainApplicationSubscriberTest, DestructorComplainsOnlyAboutListedCommands) {
  // Must match the logged text letter by letter, spelling included, because AbendCount searches
  // for it as it stands.
  const char* message = "Found active subscribtions during dtor!";
  {
    QOR3DAppMainApplicationSubscriber subscriber;
    subscriber.Subscribe(QOR3DAppMainApplicationSubscriber::MainLoopFirst, [] {});
    subscriber.UnsubscribeAll();
  }
  EXPECT_EQ(AbendCount(message), 0) << "after UnsubscribeAll";
  // Declared outside the blocks, as it is still read after the subscribers that refer to it are
  // gone.
  int runs = 0;
  {
    QOR3DAppMainApplicationSubscriber subscriber;
    subscriber.Subscribe(QOR3DAppMainApplicationSubscriber::MainLoopFirst, [&] { ++runs; });
    session->RunMainLoopTurn();
  }
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(AbendCount(message), 1) << "a fired but unreleased command is still listed";
  {
    QOR3DAppMainApplicationSubscriber subscriber;
    subscriber.Subscribe(QOR3DAppMainApplicationSubscriber::MainLoopFirst, [&] { ++runs; });
  }
  // The total includes the complaint of the block before, so this destructor added one.
  EXPECT_EQ(AbendCount(message), 2);
  // A turn after the destructor would run the callable if its subscription had survived.
  session->RunMainLoopTurn();
  EXPECT_EQ(runs, 1) << "the destructor cancelled the pending subscription";
}

TEST_F(QOR3DAppMainApplicationSubscriberTest, WithoutMainApplicationNothingWillRun) {
  // Ending the session takes the main application with it, which the check below confirms.
  session.reset();
  QOR3DAppMainApplicationSubscriber subscriber;
  EXPECT_EQ(QORApplication::MainApplication(), nullptr);
  EXPECT_FALSE(subscriber.Subscribe(QOR3DAppMainApplicationSubscriber::MainLoopFirst, [] {}));
  EXPECT_EQ(subscriber.GetCommandCount(), 1) << "kept unsubscribed until the next Subscribe";
  // The command kept from the first attempt is released before the new one is listed, so the count
  // stays at 1.
  EXPECT_FALSE(subscriber.Subscribe(QOR3DAppMainApplicationSubscriber::MainLoopFirst, [] {}));
  EXPECT_EQ(subscriber.GetCommandCount(), 1);
  subscriber.UnsubscribeAll();
}

}  // namespace
