// Frame windows and panels: their flags, the applicative widget they own, destruction and the user's close, weak references, and the record of live windows.
#include "QORCheck.h"
#include "QORCleaner.h"
#include "QOREventSubscriber.h"
#include "QORTransaction.h"
#include "QORVidFraPanel.h"
#include "QORWeakRef.h"

#include <gtest/gtest.h>

namespace {

// Follows frame windows from creation to deletion and watches their flags, their content and the
// static record of live windows. Destruction has two steps: RequestDelayedDestruction hides the
// window at once, and QORTransaction::End deletes it, so the tests hold weak references to see
// which step took effect. Close sends an event that the watcher counts and leads to destruction
// only with the auto-close flag set. Since the record is shared, the fixture ends the transaction
// before and after each test and requires that no window is left.
class QORTestCloseWatcher : public QOREventSubscriber {
 public:
  void OnClose(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback) { ++calls; }
  int calls = 0;
};

class QORVidFraWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _quiet = QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();
    // Clears destructions still pending from before, which would otherwise be counted among this
    // test's windows.
    QORTransaction::End();
  }
  void TearDown() override {
    QORTransaction::End();
    EXPECT_EQ(QORVidFraWindow::GetWindowCount(), 0) << "a test left a window behind";
    // Quiet mode does not excuse a report: one check raised during the test makes it fail here.
    EXPECT_EQ(QORCheckLog::Count(), 0);
    QORCheckLog::SetQuiet(_quiet);
  }
  // A panel as a command opens it: it lives on its creation reference.
  static QORVidFraPanel* OpenPanel(const char* name, QORVidWidget* content) {
    // The caller gets a plain pointer and must request the destruction itself, or TearDown finds
    // the window. The content may be null.
    QORVidFraPanel* panel = new QORVidFraPanel(nullptr, name, 2, 0);
    panel->SetApplicativeWidget(content);
    panel->SetVisibleFlag(1);
    return panel;
  }
  bool _quiet = false;
};

}  // namespace

TEST_F(QORVidFraWindowTest, AWindowKeepsItsStyleAndFlagsAndStartsHidden) {
  // Here the smart pointer takes over the creation reference, so the panel dies at the end of the
  // test without a delayed request.
  QORSmartPtr<QORVidFraPanel> panel = QORSmartPtr<QORVidFraPanel>::Adopt(new QORVidFraPanel(nullptr, "Panel", 2, 7));
  EXPECT_EQ(panel->GetStyle(), 2);
  EXPECT_EQ(panel->GetStyle2(), 7);
  EXPECT_EQ(panel->GetVisibleFlag(), 0);
  EXPECT_TRUE(panel->IsAKindOf("QORVidFraWindow"));

  // Pointers to members let one loop drive four pairs of setter and getter, each starting at 0.
  const struct {
    const char* name;
    void (QORVidFraWindow::*set)(int);
    int (QORVidFraWindow::*get)() const;
  } rows[] = {
      {"auto-close", &QORVidFraWindow::SetAutoCloseFlag, &QORVidFraWindow::GetAutoCloseFlag},
      {"compact", &QORVidFraWindow::SetCompactFlag, &QORVidFraWindow::GetCompactFlag},
      {"vertically compact", &QORVidFraWindow::SetVerticallyCompactFlag, &QORVidFraWindow::GetVerticallyCompactFlag},
      {"resizable", &QORVidFraWindow::SetResizableFlag, &QORVidFraWindow::GetResizableFlag},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ((panel.Get()->*row.get)(), 0);
    (panel.Get()->*row.set)(5);
    // A flag is stored as 0 or 1: the 5 just set reads back as 1, so callers may compare with 1.
    EXPECT_EQ((panel.Get()->*row.get)(), 1);
    (panel.Get()->*row.set)(0);
    EXPECT_EQ((panel.Get()->*row.get)(), 0);
  }
  panel->SetTitle("Color Customization");
  EXPECT_EQ(panel->GetTitle(), "Color Customization");
}

TEST_F(QORVidFraWindowTest, TheApplicativeWidgetBelongsToTheWindow) {
  // The maker is the content's first father; handing the content to the panel below must replace
  // that father.
  QORSmartPtr<QORCommand> maker = QORSmartPtr<QORCommand>::Adopt(new QORCommand(nullptr, "Maker"));
  QORVidWidget* content = new QORVidWidget(maker.Get(), "Content");
  // Lets the test ask whether the widget is still alive without keeping it so.
  QORSysWeakRef<QORVidWidget> weakContent(content);
  QORVidFraPanel* panel = OpenPanel("Panel", content);
  content->Release();  // the maker's creation reference: the window holds its own
  EXPECT_EQ(panel->GetApplicativeWidget(), content);
  EXPECT_EQ(content->GetFather(), panel);
  EXPECT_EQ(panel->GetChildWidgetCount(), 1);

  // Replacing it lets the first one go.
  QORSmartPtr<QORVidWidget> second = QORSmartPtr<QORVidWidget>::Adopt(new QORVidWidget(nullptr, "Second"));
  panel->SetApplicativeWidget(second.Get());
  // Once the maker's reference is gone the panel holds the last one, so the replacement deletes
  // the widget at once, with no transaction to end.
  EXPECT_TRUE(weakContent.IsNull());
  EXPECT_EQ(panel->GetChildWidgetCount(), 1);
  EXPECT_EQ(second->GetFather(), panel);
  panel->SetApplicativeWidget(nullptr);
  EXPECT_EQ(panel->GetApplicativeWidget(), nullptr);
  EXPECT_EQ(second->GetFather(), nullptr);
  // Put back so that the panel has a child to let go of when it dies.
  panel->SetApplicativeWidget(second.Get());

  // The window dies at the end of the transaction in which its destruction was asked, and its
  // widget with it once nobody else holds it.
  QORSysWeakRef<QORBaseUnknown> weakPanel = panel->GetComponentWeakRef();
  panel->RequestDelayedDestruction();
  EXPECT_EQ(panel->GetVisibleFlag(), 0) << "hidden at once";
  EXPECT_FALSE(weakPanel.IsNull());
  QORTransaction::End();
  EXPECT_TRUE(weakPanel.IsNull());
  // The dying window clears its child's father; a widget held elsewhere would otherwise point at a
  // deleted panel.
  EXPECT_EQ(second->GetFather(), nullptr);
  QORSysWeakRef<QORVidWidget> weakSecond(second.Get());
  second.Reset();
  EXPECT_TRUE(weakSecond.IsNull());
}

TEST_F(QORVidFraWindowTest, TheUsersCloseDestroysOnlyAnAutoClosingWindow) {
  for (int autoClose : {1, 0}) {
    SCOPED_TRACE(autoClose);
    QORVidFraPanel* panel = OpenPanel("Panel", nullptr);
    panel->SetAutoCloseFlag(autoClose);
    QORTestCloseWatcher watcher;
    watcher.AddCallback(panel, QORVidFraWindow::QORVID_WINDOW_CLOSE_REQUESTED, &QORTestCloseWatcher::OnClose);
    QORSysWeakRef<QORBaseUnknown> weak = panel->GetComponentWeakRef();
    panel->Close();
    // The event is sent once with either setting, so an owner hears of the close even when the
    // window destroys itself.
    EXPECT_EQ(watcher.calls, 1);
    QORTransaction::End();
    EXPECT_EQ(weak.IsNull(), autoClose == 1);
    // Null after the auto-closing round. In the other round the panel is alive and still shown,
    // and the test must destroy it or TearDown would count it.
    if (QORVidFraPanel* left = QORSysDynamicCast<QORVidFraPanel>(weak.Peek())) {
      EXPECT_EQ(left->GetVisibleFlag(), 1) << "the owner decides what a close means";
      left->RequestDelayedDestruction();
      QORTransaction::End();
    }
  }
}

TEST_F(QORVidFraWindowTest, TheFrameRecordsTheLiveWindows) {
  EXPECT_EQ(QORVidFraWindow::GetWindowCount(), 0);
  // The two windows end in different ways: the first by a delayed request, the second by the
  // release of its last reference.
  QORVidFraPanel* first = OpenPanel("First", nullptr);
  QORSmartPtr<QORVidFraWindow> second =
      QORSmartPtr<QORVidFraWindow>::Adopt(new QORVidFraWindow(nullptr, "Second"));
  ASSERT_EQ(QORVidFraWindow::GetWindowCount(), 2);
  // Indices follow the order of creation, and one past the last gives null instead of failing.
  EXPECT_EQ(QORVidFraWindow::GetWindow(0), first);
  EXPECT_EQ(QORVidFraWindow::GetWindow(1), second.Get());
  EXPECT_EQ(QORVidFraWindow::GetWindow(2), nullptr);
  EXPECT_EQ(QORVidFraWindow::FindWindow("Second"), second.Get());
  EXPECT_EQ(QORVidFraWindow::FindWindow("Third"), nullptr);

  first->RequestDelayedDestruction();
  first->RequestDelayedDestruction();  // once is enough; a second request hands nothing more over
  QORTransaction::End();
  EXPECT_EQ(QORVidFraWindow::GetWindowCount(), 1);
  EXPECT_EQ(QORVidFraWindow::FindWindow("First"), nullptr);
  // Releasing the last reference takes the window out of the record immediately, without a
  // transaction ending.
  second.Reset();
  EXPECT_EQ(QORVidFraWindow::GetWindowCount(), 0);
}
