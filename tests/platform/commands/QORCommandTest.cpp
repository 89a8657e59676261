// The command tree and the delivery of notifications up the father chain.
#include "QORCheck.h"
#include "QORCleaner.h"
#include "QORCommandsTestSupport.h"
#include "QORTransaction.h"

#include <gtest/gtest.h>

using qortest::Log;
using qortest::QORProbeCommand;
using qortest::QORProbeNotification;

namespace {
// root <- middle <- leaf, plus a sender under leaf: the shape of a component's internal
// command under its client command.
struct QORCommandTreeFixture : ::testing::Test {
  void SetUp() override {
    Log().clear();
    QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();
    root = new QORProbeCommand("root");
    middle = new QORProbeCommand("middle", root);
    leaf = new QORProbeCommand("leaf", middle);
    sender = new QORProbeCommand("sender", leaf);
    notification = new QORProbeNotification();
  }
  void TearDown() override {
    for (QORCommand* c : {sender, leaf, middle, root})
      if (c) c->Release();
    if (notification) notification->Release();
  }
  QORProbeCommand* root = nullptr;
  QORProbeCommand* middle = nullptr;
  QORProbeCommand* leaf = nullptr;
  QORProbeCommand* sender = nullptr;
  QORProbeNotification* notification = nullptr;
};
}  // namespace

TEST_F(QORCommandTreeFixture, FatherAndChildrenFollowConstructionAndDestruction) {
  EXPECT_EQ(sender->GetFather(), leaf);
  EXPECT_EQ(leaf->GetFather(), middle);
  EXPECT_EQ(root->GetFather(), nullptr);
  EXPECT_STREQ(middle->GetName().ConvertToChar(), "middle");
  ASSERT_EQ(middle->GetChildren().Size(), 1);
  EXPECT_EQ(middle->GetChildren()[1], leaf);

  // A dying father leaves its children fatherless; a dying child leaves its father's list.
  QORProbeCommand* second = new QORProbeCommand("second", middle);
  EXPECT_EQ(middle->GetChildren().Size(), 2);
  second->Release();
  EXPECT_EQ(middle->GetChildren().Size(), 1);
  middle->Release();
  middle = nullptr;
  EXPECT_EQ(leaf->GetFather(), nullptr);
  EXPECT_EQ(root->GetChildren().Size(), 0);
}

TEST_F(QORCommandTreeFixture, SetFatherMovesTheCommandAndRefusesLoops) {
  EXPECT_TRUE(sender->SetFather(root));
  EXPECT_EQ(sender->GetFather(), root);
  EXPECT_EQ(leaf->GetChildren().Size(), 0);
  EXPECT_EQ(root->GetChildren().Size(), 2);

  for (QORCommand* descendant : {static_cast<QORCommand*>(root), static_cast<QORCommand*>(leaf)}) {
    SCOPED_TRACE(descendant->GetName().ConvertToChar());
    int before = QORCheckLog::Count();
    EXPECT_FALSE(root->SetFather(descendant));
    EXPECT_EQ(QORCheckLog::Count(), before + 1);
    EXPECT_EQ(root->GetFather(), nullptr);
  }
  EXPECT_TRUE(leaf->SetFather(nullptr));
  EXPECT_EQ(middle->GetChildren().Size(), 0);
}

// Which commands see a notification sent to leaf, by which of them handles it.
struct QORDeliveryRow {
  const char* handler;  // the probe that reports it handled, or "" for none
  std::vector<std::string> seen;
  bool handled;
};

TEST_F(QORCommandTreeFixture, NotificationTravelsUpUntilHandled) {
  const QORDeliveryRow rows[] = {
      {"leaf", {"analyse:leaf<-sender:QORProbeNotification"}, true},
      {"middle", {"analyse:leaf<-sender:QORProbeNotification", "analyse:middle<-sender:QORProbeNotification"}, true},
      {"",
       {"analyse:leaf<-sender:QORProbeNotification", "analyse:middle<-sender:QORProbeNotification",
        "analyse:root<-sender:QORProbeNotification"},
       false},
  };
  for (const QORDeliveryRow& row : rows) {
    SCOPED_TRACE(row.handler);
    Log().clear();
    for (QORProbeCommand* c : {leaf, middle, root}) c->handles = c->GetName() == row.handler;
    EXPECT_EQ(sender->SendNotification(sender->GetFather(), notification), row.handled);
    EXPECT_EQ(Log(), row.seen);
  }
  // The sender itself is not on the way up from its father, and nothing was freed.
  EXPECT_EQ(notification->GetRefCount(), 1u);
}

TEST_F(QORCommandTreeFixture, SendingToItselfStartsAtTheSender) {
  sender->handles = true;
  EXPECT_TRUE(sender->SendNotification(sender, notification));
  EXPECT_EQ(Log(), (std::vector<std::string>{"analyse:sender<-sender:QORProbeNotification"}));
  EXPECT_FALSE(sender->SendNotification(nullptr, notification));
  EXPECT_FALSE(sender->SendNotification(sender, nullptr));
}

TEST_F(QORCommandTreeFixture, AnalyseCallbacksMatchSenderAndNotificationName) {
  std::string data = "d";
  QORCommand* other = new QORProbeCommand("other", leaf);
  QORCallback cookie =
      middle->AddAnalyseNotificationCB(sender, "QORProbeNotification", &QORProbeCommand::OnSubscribed, &data);
  EXPECT_NE(cookie, 0);
  middle->AddAnalyseNotificationCB(sender, "QORNotification", &QORProbeCommand::OnSubscribed);
  EXPECT_EQ(middle->AddAnalyseNotificationCB(nullptr, "QORProbeNotification", &QORProbeCommand::OnSubscribed), 0);
  EXPECT_EQ(middle->AddAnalyseNotificationCB(sender, nullptr, &QORProbeCommand::OnSubscribed), 0);

  // The subscription of middle handles the notification there: root never sees it.
  EXPECT_TRUE(sender->SendNotification(leaf, notification));
  EXPECT_EQ(Log(), (std::vector<std::string>{"analyse:leaf<-sender:QORProbeNotification",
                                             "analyse:middle<-sender:QORProbeNotification",
                                             "cb:middle<-sender:QORProbeNotification:d"}));
  // Another sender, or another kind of notification, passes by.
  Log().clear();
  EXPECT_FALSE(other->SendNotification(leaf, notification));
  QORNotification* plain = new QORNotification();
  EXPECT_TRUE(sender->SendNotification(leaf, plain));
  EXPECT_EQ(Log().back(), "cb:middle<-sender:QORNotification");
  plain->Release();

  // Removal by the same arguments, then by cookie.
  EXPECT_EQ(middle->RemoveAnalyseNotificationCB(sender, "QORNotification", &QORProbeCommand::OnSubscribed), 1);
  EXPECT_EQ(middle->GetAnalyseNotificationCBCount(), 1);
  middle->RemoveAnalyseNotificationCB(cookie);
  EXPECT_EQ(middle->GetAnalyseNotificationCBCount(), 0);
  Log().clear();
  EXPECT_FALSE(sender->SendNotification(leaf, notification));
  other->Release();
}

TEST_F(QORCommandTreeFixture, SubscriptionOfADeadSenderNeverMatchesAgain) {
  middle->AddAnalyseNotificationCB(sender, "QORProbeNotification", &QORProbeCommand::OnSubscribed);
  sender->Release();
  sender = nullptr;
  EXPECT_EQ(middle->GetAnalyseNotificationCBCount(), 0);
  // A new command, possibly at the dead one's address, is not the subscribed sender.
  QORProbeCommand* newcomer = new QORProbeCommand("sender", leaf);
  Log().clear();
  EXPECT_FALSE(newcomer->SendNotification(leaf, notification));
  for (const std::string& line : Log()) EXPECT_EQ(line.rfind("cb:", 0), std::string::npos) << line;
  newcomer->Release();
}

TEST_F(QORCommandTreeFixture, CallbackRemovingSubscriptionsDuringAnalysis) {
  // The first callback removes the second: it does not run for this notification.
  struct Remover : QORProbeCommand {
    using QORProbeCommand::QORProbeCommand;
    QORCallback second = 0;
    void RemoveSecond(QORCommand*, QORNotification*, void*) {
      Log().push_back("remover");
      RemoveAnalyseNotificationCB(second);
    }
  };
  Remover* receiver = new Remover("receiver", root);
  sender->SetFather(receiver);
  receiver->AddAnalyseNotificationCB(sender, "QORProbeNotification", &Remover::RemoveSecond);
  receiver->second = receiver->AddAnalyseNotificationCB(sender, "QORProbeNotification", &QORProbeCommand::OnSubscribed);
  Log().clear();
  EXPECT_TRUE(sender->SendNotification(receiver, notification));
  EXPECT_EQ(Log(), (std::vector<std::string>{"analyse:receiver<-sender:QORProbeNotification", "remover"}));
  EXPECT_EQ(receiver->GetAnalyseNotificationCBCount(), 1);
  sender->SetFather(nullptr);
  receiver->Release();
}

TEST_F(QORCommandTreeFixture, CommandsReleasedWhileAnalysingEndTheWalkSafely) {
  // leaf drops the last reference to leaf itself: the walk still goes on to its father, and
  // leaf dies once the walk has left it. Dropping middle's instead cuts the chain there.
  struct Row {
    const char* released;
    std::vector<std::string> seen;
  };
  const Row rows[] = {
      {"leaf",
       {"analyse:leaf<-sender:QORProbeNotification", "delete:leaf", "analyse:middle<-sender:QORProbeNotification",
        "analyse:root<-sender:QORProbeNotification"}},
      {"middle", {"analyse:leaf<-sender:QORProbeNotification", "delete:middle"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.released);
    TearDown();
    SetUp();
    QORProbeCommand** victim = std::string(row.released) == "leaf" ? &leaf : &middle;
    bool done = false;
    leaf->onAnalyse = [victim, &done] {
      if (done) return;
      done = true;
      QORCommand* c = *victim;
      *victim = nullptr;
      c->Release();
    };
    EXPECT_FALSE(sender->SendNotification(sender->GetFather(), notification));
    EXPECT_EQ(Log(), row.seen);
  }
}

TEST(QORCommand, MetaClassAndCallbackManager) {
  QORCommand* c = new QORCommand(nullptr, "plain");
  EXPECT_STREQ(c->IsA(), "QORCommand");
  EXPECT_TRUE(c->IsAKindOf("QORCallbackManager"));
  EXPECT_EQ(c->GetCallbackManager(), c);
  EXPECT_STREQ(QORCommand::MetaObject()->GetModuleName(), "QORCommands");
  QORCommand* unnamed = new QORCommand();
  EXPECT_TRUE(unnamed->GetName().IsEmpty());
  unnamed->Release();
  c->Release();
}

namespace {
// A command that detaches what it holds before handing itself over, as the library's do.
class QORDetachingCommand : public QORProbeCommand {
 public:
  using QORProbeCommand::QORProbeCommand;
  QORCommand* held = nullptr;
  void RequestDelayedDestruction() override {
    Log().push_back(std::string("request:") + GetName().ConvertToChar());
    if (held) held->RequestDelayedDestruction();
    held = nullptr;
    QORProbeCommand::RequestDelayedDestruction();
  }

 protected:
  ~QORDetachingCommand() override {
    // Handing over during the end of the transaction: released by the same end.
    if (held) held->RequestDelayedDestruction();
  }
};
}  // namespace

TEST(QORCommandDelayedDestruction, ReleasedOnceAtTheEndOfTheTransaction) {
  Log().clear();
  QORTransaction::End();
  QORCommand* c = new QORProbeCommand("oneshot");
  c->RequestDelayedDestruction();
  c->RequestDelayedDestruction();
  EXPECT_TRUE(c->IsDelayedDestructionRequested());
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(QORTransaction::End(), 1);
  EXPECT_EQ(Log(), (std::vector<std::string>{"delete:oneshot"}));

  // A command kept alive by another holder survives the end; a later request is not a second
  // hand-over of the reference it already gave.
  Log().clear();
  QORCommand* kept = new QORProbeCommand("kept");
  kept->AddRef();
  kept->RequestDelayedDestruction();
  QORTransaction::End();
  EXPECT_EQ(kept->GetRefCount(), 1u);
  kept->RequestDelayedDestruction();
  EXPECT_EQ(QORTransaction::End(), 0);
  EXPECT_TRUE(Log().empty());
  kept->Release();
  EXPECT_EQ(Log(), (std::vector<std::string>{"delete:kept"}));
}

TEST(QORCommandDelayedDestruction, OverridesAndHandOversDuringTheEnd) {
  Log().clear();
  QORDetachingCommand* owner = new QORDetachingCommand("owner");
  owner->held = new QORProbeCommand("part", owner);
  owner->RequestDelayedDestruction();
  EXPECT_EQ(QORTransaction::End(), 2);
  // Released in the order handed over: the part first, which leaves its father's children.
  EXPECT_EQ(Log(), (std::vector<std::string>{"request:owner", "delete:part", "delete:owner"}));

  // The base request only: the part is handed over by the destructor, while the end runs,
  // and that same end frees it.
  Log().clear();
  QORDetachingCommand* viaEnd = new QORDetachingCommand("viaEnd");
  viaEnd->held = new QORProbeCommand("viaEndPart");
  viaEnd->QORCommand::RequestDelayedDestruction();
  EXPECT_EQ(QORTransaction::End(), 2);
  EXPECT_EQ(Log(), (std::vector<std::string>{"delete:viaEnd", "delete:viaEndPart"}));
  EXPECT_EQ(QORCleaner::GetPendingCount(), 0);
}
