// State commands, their dialog states and agents: ownership, the current state, and an agent
// told to activate itself.
#include "QORActivate.h"
#include "QORCheck.h"
#include "QORCleaner.h"
#include "QORDialogAgent.h"
#include "QORDialogState.h"
#include "QORStateCommand.h"
#include "QORTransaction.h"
#include "QORWeakRef.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qortest {
// A kind of agent of its own, as the application's agent classes are.
class QORTestNoCtrlAgent : public QORDialogAgent {
  // Gives the class a meta-class of its own, without which IsAKindOf could not tell it from a
  // plain QORDialogAgent. It goes with the implementing macro below.
  QOR_DECLARE_CLASS(QORTestNoCtrlAgent)

 public:
  explicit QORTestNoCtrlAgent(QORCommand* father) : QORDialogAgent("NoCtrl", father) {}
};
QOR_IMPLEMENT_CLASS(QORTestNoCtrlAgent, QORDialogAgent, "QORCommandsTests")
}  // namespace qortest

namespace {
using qortest::QORTestNoCtrlAgent;

// A state command that records what reaches it.
class QORRecordingStateCommand : public QORStateCommand {
 public:
  QORRecordingStateCommand() : QORStateCommand(nullptr, "Interactive") {}
  // Returning true marks the notification as handled, and that answer comes back from
  // SendNotification in the last test. An entry reads "class<-sender", for example
  // "QORActivate<-NoCtrl".
  bool AnalyseNotification(QORCommand* sender, QORNotification* notification) override {
    seen.push_back(std::string(notification->IsA()) + "<-" + sender->GetName().ConvertToChar());
    return true;
  }
  std::vector<std::string> seen;
};

class QORStateCommandTest : public ::testing::Test {
 protected:
  // The report count is shared by the whole process, so it is cleared here for tests that expect
  // an exact number.
  void SetUp() override {
    QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();
  }
  // Ends the transaction so that objects left for deferred deletion do not live on into the next
  // test.
  void TearDown() override { QORTransaction::End(); }
};
}  // namespace

TEST_F(QORStateCommandTest, StatesBelongToTheCommandAndAgentsToTheirStates) {
  QORStateCommand* command = new QORStateCommand(nullptr, "Interactive");
  EXPECT_EQ(command->GetCurrentState(), nullptr);
  QORDialogState* first = command->AddDialogState("First");
  QORDialogState* second = command->AddDialogState("Second");
  EXPECT_EQ(command->GetDialogStateCount(), 2);
  EXPECT_EQ(first->GetFather(), command);
  EXPECT_STREQ(second->GetName().ConvertToChar(), "Second");

  QORDialogAgent* agent = new QORDialogAgent("Pick", command);
  QORCommand* other = new QORCommand(command, "Other");
  EXPECT_TRUE(first->AddDialogAgent(agent));
  EXPECT_TRUE(first->AddDialogAgent(other));
  // A duplicate and a null are both refused, so the count stays at 2.
  EXPECT_FALSE(first->AddDialogAgent(agent));
  EXPECT_FALSE(first->AddDialogAgent(nullptr));
  EXPECT_EQ(first->GetDialogAgentCount(), 2);
  EXPECT_EQ(first->GetDialogAgent(1), agent);
  EXPECT_EQ(first->GetDialogAgent(2), other);
  // Positions run from 1 to the count. With two agents, 0, 3 and -1 all fall outside and give
  // null.
  for (int outside : {0, 3, -1}) EXPECT_EQ(first->GetDialogAgent(outside), nullptr);

  // Weak references do not keep their objects alive, so they can show the moment each one is
  // deleted.
  QORBaseUnknown_WR agentRef(agent), otherRef(other), firstRef(first);
  agent->Release();  // the state's references keep them
  other->Release();
  EXPECT_FALSE(agentRef.IsNull());
  // The test has already released other, so the state holds the last reference and removing the
  // agent deletes it at once.
  EXPECT_TRUE(first->RemoveDialogAgent(other));
  EXPECT_TRUE(otherRef.IsNull());
  EXPECT_FALSE(first->RemoveDialogAgent(other));
  EXPECT_EQ(first->GetDialogAgentCount(), 1);

  // The command takes its states with it, and the first state takes the agent it still holds.
  command->Release();
  EXPECT_TRUE(firstRef.IsNull());
  EXPECT_TRUE(agentRef.IsNull());
}

TEST_F(QORStateCommandTest, OnlyOwnStatesBecomeCurrent) {
  QORStateCommand* command = new QORStateCommand();
  QORStateCommand* another = new QORStateCommand();
  QORDialogState* mine = command->AddDialogState("Mine");
  QORDialogState* foreign = another->AddDialogState("Foreign");
  EXPECT_TRUE(command->SetCurrentState(mine));
  EXPECT_EQ(command->GetCurrentState(), mine);
  // A state of another command is refused with one report, and the state that was current stays
  // so.
  EXPECT_FALSE(command->SetCurrentState(foreign));
  EXPECT_EQ(command->GetCurrentState(), mine);
  EXPECT_EQ(QORCheckLog::Count(), 1);
  EXPECT_TRUE(command->SetCurrentState(nullptr));
  EXPECT_EQ(command->GetCurrentState(), nullptr);
  command->Release();
  another->Release();
}

TEST_F(QORStateCommandTest, AnAgentFoundByKindReceivesAnActivationSentToItself) {
  QORRecordingStateCommand* command = new QORRecordingStateCommand();
  QORDialogState* state = command->AddDialogState("Waiting");
  command->SetCurrentState(state);
  QORDialogAgent* plain = new QORDialogAgent("Plain", command);
  QORCommand* notAnAgent = new QORCommand(command, "Path");
  QORTestNoCtrlAgent* noCtrl = new QORTestNoCtrlAgent(command);
  // The casts give all elements of the braced list one type, which the loop needs to deduce it.
  for (QORCommand* c : {static_cast<QORCommand*>(plain), notAnAgent, static_cast<QORCommand*>(noCtrl)}) {
    state->AddDialogAgent(c);
    // The state has taken its own reference, so the raw pointers stay usable below for as long as
    // the command lives.
    c->Release();
  }

  // The walk a reader makes: agents 1 to n, dialog agents only, the first of the wanted kind.
  QORDialogAgent* found = nullptr;
  QORDialogState* current = command->GetCurrentState();
  ASSERT_NE(current, nullptr);
  for (int i = 1; i <= current->GetDialogAgentCount() && !found; ++i) {
    // Agent 1 passes the cast but is not of the wanted kind, agent 2 is a plain command and gives
    // null, and agent 3 is the match that ends the loop.
    QORDialogAgent* agent = QORSysDynamicCast<QORDialogAgent>(current->GetDialogAgent(i));
    if (agent && agent->IsAKindOf("QORTestNoCtrlAgent")) found = agent;
  }
  ASSERT_EQ(found, noCtrl);
  EXPECT_TRUE(found->IsAKindOf("QORDialogAgent"));
  EXPECT_FALSE(plain->IsAKindOf("QORTestNoCtrlAgent"));

  QORActivate* activate = new QORActivate();
  // The agent is both sender and receiver, yet the entry lands in the command: what the agent does
  // not handle goes on to its father.
  EXPECT_TRUE(found->SendNotification(found, activate));
  // Hands over the test's reference, which is why there is no Release here. TearDown ends the
  // transaction and so frees the notification.
  QORCleaner::DeleteOnTransactionEnd(activate);
  EXPECT_EQ(command->seen, (std::vector<std::string>{"QORActivate<-NoCtrl"}));
  command->Release();
}
