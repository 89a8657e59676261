// The empty-selection command: handed to the active command's no-control agent, or emptying the
// editor's selected and highlighted sets.
#include "QOR3DAppSessionTest.h"

#include "QORActivate.h"
#include "QORCheck.h"
#include "QORCleaner.h"
#include "QORCommandHeader.h"
#include "QORCommandSelector.h"
#include "QORDialogAgent.h"
#include "QORDialogState.h"
#include "QORFrmEditor.h"
#include "QORNotification.h"
#include "QORObjectMacros.h"
#include "QORPathElement.h"
#include "QORSO.h"
#include "QORStateCommand.h"
#include "QORWeakRef.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// An agent that handles and records every notification that reaches it.
class QOR3DAppTestAgent : public QORDialogAgent {
  QOR_DECLARE_CLASS(QOR3DAppTestAgent)

 public:
  explicit QOR3DAppTestAgent(QORCommand* father) : QORDialogAgent(QORString("Agent"), father) {}
  // Claims each notification by returning true, so one that reaches this agent is both recorded
  // and reported as handled.
  bool AnalyseNotification(QORCommand* sender, QORNotification* notification) override {
    // The suffix tells whether the agent was named as its own sender; an activation sent in its
    // own name is logged as "QORActivate<-itself".
    heard.push_back(std::string(notification->GetNotificationName()) + (sender == this ? "<-itself" : "<-other"));
    notifications.emplace_back(notification);
    return true;
  }
  std::vector<std::string> heard;
  // Weak references, so that recording a notification does not prolong its life and a test can see
  // when it is freed.
  std::vector<QORBaseUnknown_WR> notifications;
};
QOR_IMPLEMENT_CLASS(QOR3DAppTestAgent, QORDialogAgent, "QOR3DAppBaselineCommandsTests")

// The kind of agent that takes the request over.
class KUVNoCtrlAgent : public QOR3DAppTestAgent {
  // Differs from its base by its class alone, so when only this agent is notified, the choice was
  // made by type.
  QOR_DECLARE_CLASS(KUVNoCtrlAgent)

 public:
  explicit KUVNoCtrlAgent(QORCommand* father) : QOR3DAppTestAgent(father) {}
};
QOR_IMPLEMENT_CLASS(KUVNoCtrlAgent, QOR3DAppTestAgent, "QOR3DAppBaselineCommandsTests")

namespace {
class QOR3DAppEmptyCSOCmdTest : public QOR3DAppSessionTest {
 protected:
  void SetUp() override {
    QOR3DAppSessionTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(session->LoadLibrary("QOR3DAppImmersiveDialog")));
    header = QORSmartPtr<QORCommandHeader>::Adopt(
        new QORCommandHeader(QORString("EmptySelection"), QORString("QOR3DAppEmptyCSOCmd")));
  }
  // Releases the header while the session still exists, the reverse of the order in SetUp.
  void TearDown() override {
    header.Reset();
    QOR3DAppSessionTest::TearDown();
  }
  // Puts one new element in each set: from empty sets, size 1 afterwards means untouched and size
  // 0 means emptied.
  void Select(QORFrmEditor* editor) {
    for (QORSO* set : {editor->GetCSO(), editor->GetHSO()}) {
      QORSmartPtr<QORPathElement> e = QORSmartPtr<QORPathElement>::Adopt(new QORPathElement());
      set->AddElement(e);
    }
  }
  QORSmartPtr<QORCommandHeader> header;
};
}  // namespace

TEST_F(QOR3DAppEmptyCSOCmdTest, ANoControlAgentOfTheCurrentStateTakesTheRequestElseTheSetsAreEmptied) {
  enum Active { None, PlainCommand, StateCommand };
  struct Row {
    const char* what;
    Active active;
    bool noControlInCurrent;  // a no-control agent after a plain one in the current state
    bool noControlElsewhere;  // a no-control agent in a state that is not current
    bool hasCurrent;
  };
  // Only the first row hands the request over; the other four each lack one condition and must end
  // with both sets empty.
  const Row rows[] = {
      {"no-control agent in the current state", StateCommand, true, false, true},
      {"only a plain agent in the current state", StateCommand, false, true, true},
      {"no current state", StateCommand, true, false, false},
      {"active command without states", PlainCommand, false, false, false},
      {"no active command", None, false, false, false},
  };
  QORFrmEditor* editor = session->CreateViewer(200.0f, 100.0f) ? session->GetEditor() : nullptr;
  ASSERT_NE(editor, nullptr);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Select(editor);
    QORSmartPtr<QORCommand> active;
    // Held here as well as by the state, so the agents' records can still be read after the
    // transaction has ended.
    QORSmartPtr<QOR3DAppTestAgent> plain, noControl, elsewhere;
    if (row.active == PlainCommand) active = QORSmartPtr<QORCommand>::Adopt(new QORCommand(nullptr, "Plain"));
    if (row.active == StateCommand) {
      QORStateCommand* command = new QORStateCommand(nullptr, "Interactive");
      active = QORSmartPtr<QORCommand>::Adopt(command);
      // Added before the current state, so a search that took the first state instead of the
      // current one would notify the wrong agent in the second row.
      QORDialogState* other = command->AddDialogState("Other");
      QORDialogState* current = command->AddDialogState("Current");
      // Comes ahead of the no-control agent in the same state, so the search has to pass over an
      // agent of another type.
      plain = QORSmartPtr<QOR3DAppTestAgent>::Adopt(new QOR3DAppTestAgent(command));
      current->AddDialogAgent(plain);
      if (row.noControlInCurrent) {
        noControl = QORSmartPtr<QOR3DAppTestAgent>::Adopt(new KUVNoCtrlAgent(command));
        current->AddDialogAgent(noControl);
      }
      if (row.noControlElsewhere) {
        elsewhere = QORSmartPtr<QOR3DAppTestAgent>::Adopt(new KUVNoCtrlAgent(command));
        other->AddDialogAgent(elsewhere);
      }
      if (row.hasCurrent) command->SetCurrentState(current);
    }
    // Null in the "no active command" row, which leaves no command to search for an agent.
    editor->GetCommandSelector()->SetActiveCommand(active);

    ASSERT_EQ(header->StartCommand(), S_OK);
    // The command has already finished when StartCommand returns, whichever way the request went.
    EXPECT_EQ(header->GetRunningCommand(), nullptr);
    // Both conditions are needed: the third row has the agent but no current state (true &&
    // false), so its sets go from 1 to 0.
    const bool handedOver = row.noControlInCurrent && row.hasCurrent;
    EXPECT_EQ(editor->GetCSO()->GetSize(), handedOver ? 1 : 0);
    EXPECT_EQ(editor->GetHSO()->GetSize(), handedOver ? 1 : 0);
    if (plain) {
      EXPECT_TRUE(plain->heard.empty());
    }
    if (elsewhere) {
      EXPECT_TRUE(elsewhere->heard.empty());
    }
    if (noControl) {
      if (handedOver) {
        // Comparing the whole list also proves that the agent was notified exactly once.
        EXPECT_EQ(noControl->heard, (std::vector<std::string>{"QORActivate<-itself"}));
        // The activation is freed with the transaction.
        QORBaseUnknown* activate = noControl->notifications[0].Peek();
        ASSERT_NE(activate, nullptr);
        EXPECT_TRUE(activate->IsAKindOf("QORActivate"));
        EXPECT_TRUE(QORCleaner::IsPending(activate));
      } else {
        EXPECT_TRUE(noControl->heard.empty());
      }
    }
    session->EndTransaction();
    if (handedOver) {
      // The agent itself is still alive here, so the null reference shows that the activation went
      // with the transaction.
      EXPECT_TRUE(noControl->notifications[0].IsNull());
    }
    // Undoes the row before its command goes out of scope. The handed-over row leaves one element
    // in each set, which would otherwise add to the next row's count.
    editor->GetCommandSelector()->SetActiveCommand(nullptr);
    editor->GetCSO()->Empty(0);
    editor->GetHSO()->Empty(0);
  }
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppEmptyCSOCmdTest, WithoutEditorNothingIsClearedAndTheCommandIsStillReleased) {
  // The precondition of this test: no viewer was created, so there is no current editor whose sets
  // could be emptied.
  ASSERT_EQ(QORFrmEditor::GetCurrentEditor(), nullptr);
  // Taken before the start so that the check below counts only what the command adds: one object,
  // with no activation beside it.
  const int pending = QORCleaner::GetPendingCount();
  ASSERT_EQ(header->StartCommand(), S_OK);
  EXPECT_EQ(QORCleaner::GetPendingCount(), pending + 1);
  session->EndTransaction();
  // Zero, not the earlier count: the end of the transaction releases everything that was pending.
  EXPECT_EQ(QORCleaner::GetPendingCount(), 0);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}
