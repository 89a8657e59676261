// The standard command messages: what reaches the command, from whom, and when the message is freed;
// the current viewer.
#include "QOR3DAppCommandUtils.h"

#include "QOR3DAppSessionTest.h"
#include "QORCheck.h"
#include "QORCleaner.h"
#include "QORCommand.h"
#include "QORFrmLayout.h"
#include "QORFrmWindow.h"
#include "QORNotification.h"
#include "QORTransaction.h"
#include "QORWeakRef.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// A command that analyses every notification reaching it and keeps a weak reference to each.
class QORMessageProbe : public QORCommand {
 public:
  QORMessageProbe(const char* name, QORCommand* father) : QORCommand(father, name) {}
  // Returning true marks the message as handled. The tests rely on this: the probe made as father
  // must stay empty while its child receives the message.
  bool AnalyseNotification(QORCommand* sender, QORNotification* notification) override {
    seen.push_back(std::string(notification->GetNotificationName()) + "<-" + sender->GetName().ConvertToChar());
    // The weak reference does not keep the message alive, so a later IsNull shows that the message
    // was really freed and not merely dropped by the sender.
    received.emplace_back(notification);
    // The state is taken during delivery because it changes right afterwards: a message is not yet
    // pending here, but is once the send call returns.
    pendingWhenReceived.push_back(QORCleaner::IsPending(notification));
    return true;
  }
  std::vector<std::string> seen;
  std::vector<QORBaseUnknown_WR> received;
  std::vector<bool> pendingWhenReceived;
};

class QOR3DAppCommandUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();
    father = new QORMessageProbe("Client", nullptr);
    command = new QORMessageProbe("Component", father);
  }
  // The transaction ends first, so that messages still waiting in the cleaner go before the
  // probes. The child is then released before its father.
  void TearDown() override {
    QORTransaction::End();
    command->Release();
    father->Release();
  }
  QORMessageProbe* father = nullptr;
  QORMessageProbe* command = nullptr;
};
}  // namespace

TEST_F(QOR3DAppCommandUtilsTest, EachMessageReachesTheCommandFromItselfAndIsFreedAtTransactionEnd) {
  struct Row {
    void (*send)(QORCommand*);
    const char* kind;
  };
  const Row rows[] = {
      {&QOR3DAppCommandUtils::ActivateCommand, "QORNotifyActivate"},
      {&QOR3DAppCommandUtils::DeactivateCommand, "QORNotifyDesactivate"},
      {&QOR3DAppCommandUtils::CancelCommand, "QORNotifyCancel"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    command->seen.clear();
    command->received.clear();
    command->pendingWhenReceived.clear();
    row.send(command);
    // For the first row this is exactly one entry, "QORNotifyActivate<-Component". The assertion
    // also guards the reads of index 0 below, which need a non-empty vector.
    ASSERT_EQ(command->seen, (std::vector<std::string>{std::string(row.kind) + "<-Component"}));
    EXPECT_TRUE(father->seen.empty());  // handled by the command itself
    QORBaseUnknown* message = command->received[0].Peek();
    ASSERT_NE(message, nullptr);
    EXPECT_STREQ(message->IsA(), row.kind);
    EXPECT_TRUE(message->IsAKindOf("QORNotification"));
    // Handed to the cleaner after the delivery, and freed by the end of the transaction.
    EXPECT_FALSE(command->pendingWhenReceived[0]);
    // The raw pointer may be used only up to the End call that follows. After that the weak
    // reference is asked instead.
    EXPECT_TRUE(QORCleaner::IsPending(message));
    QORTransaction::End();
    EXPECT_TRUE(command->received[0].IsNull());
  }
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppCommandUtilsTest, ANullCommandGetsNothingAndNothingIsCreated) {
  // The count is compared with its value before the calls, not with zero, so anything already
  // pending does not disturb the test.
  const int pending = QORCleaner::GetPendingCount();
  QOR3DAppCommandUtils::ActivateCommand(nullptr);
  QOR3DAppCommandUtils::DeactivateCommand(nullptr);
  QOR3DAppCommandUtils::CancelCommand(nullptr);
  EXPECT_EQ(QORCleaner::GetPendingCount(), pending);
  EXPECT_TRUE(command->seen.empty());
  EXPECT_TRUE(father->seen.empty());
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppSessionTest, GetViewerFollowsTheCurrentWindowOfTheCurrentLayout) {
  // No frame yet: no layout.
  EXPECT_EQ(QOR3DAppCommandUtils::GetViewer(), nullptr);

  QOR3DViewer* first = session->CreateViewer(300.0f, 200.0f);
  EXPECT_EQ(QOR3DAppCommandUtils::GetViewer(), first);
  QOR3DViewer* second = session->CreateViewer(300.0f, 200.0f);
  ASSERT_NE(second, first);
  EXPECT_EQ(QOR3DAppCommandUtils::GetViewer(), second);
  QORFrmLayout* layout = session->GetLayout();
  // Window numbers start at 1, so with two windows this one belongs to the first viewer. GetViewer
  // must follow the choice, not the order of creation.
  ASSERT_EQ(layout->SetCurrentWindow(layout->GetWindow(1)), S_OK);
  EXPECT_EQ(QOR3DAppCommandUtils::GetViewer(), first);

  // A current layout without windows has no current window.
  QORSmartPtr<QORFrmLayout> empty = QORSmartPtr<QORFrmLayout>::Adopt(new QORFrmLayout());
  // Only the current layout changes. The session's layout keeps its windows and its own current
  // window, which is why the first viewer comes back below without being chosen again.
  empty->MakeCurrent();
  EXPECT_EQ(QOR3DAppCommandUtils::GetViewer(), nullptr);
  layout->MakeCurrent();
  EXPECT_EQ(QOR3DAppCommandUtils::GetViewer(), first);

  // The frame torn down: no layout again.
  empty.Reset();
  // The extra layout is let go just before, so no layout made by this test outlives the frame.
  session->DestroyFrame();
  EXPECT_EQ(QOR3DAppCommandUtils::GetViewer(), nullptr);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}
