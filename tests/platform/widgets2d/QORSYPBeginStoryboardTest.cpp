// The begin-storyboard action: an int animation set at its begin time on the application clock, stopping, restarting, and a target that is gone.
#include "QORApplication.h"
#include "QORSYPBeginStoryboard.h"
#include "QORVidWidget.h"

#include <gtest/gtest.h>

namespace {
// Builds a storyboard that turns the widget's VisibleFlag from 0 to 1 a quarter of a second after
// the start. Time moves only through AdvanceTime, so the tests need no waiting.
class QORSYPBeginStoryboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application = QORSmartPtr<QORApplication>::Adopt(new QORApplication());
    widget = QORSmartPtr<QORVidWidget>::Adopt(new QORVidWidget());
    widget->SetVisibleFlag(0);
    QORSmartPtr<QORSYPIntAnimation> animation = QORSmartPtr<QORSYPIntAnimation>::Adopt(new QORSYPIntAnimation());
    // Given in seconds, while AdvanceTime takes milliseconds: 0.25 here is 250 there.
    animation->SetBeginTime(QORSYPDuration(0.25));
    animation->SetTo(1);
    storyboard = QORSmartPtr<QORSYPStoryboard>::Adopt(new QORSYPStoryboard());
    storyboard->Append(animation.Get());
    storyboard->SetTarget(widget.Get());
    storyboard->SetTargetProperty(QORUnicodeString("VisibleFlag"));
    storyboard->SetDuration(QORSYPDuration(0.25));
    action = QORSmartPtr<QORSYPBeginStoryboard>::Adopt(new QORSYPBeginStoryboard());
    action->SetChild(storyboard.Get());
  }
  void TearDown() override {
    // Released in the reverse order of creation, so the application with its clock outlives what
    // runs on it.
    action.Reset();
    storyboard.Reset();
    widget.Reset();
    application.Reset();
  }
  QORSmartPtr<QORApplication> application;
  QORSmartPtr<QORVidWidget> widget;
  QORSmartPtr<QORSYPStoryboard> storyboard;
  QORSmartPtr<QORSYPBeginStoryboard> action;
};
}  // namespace

TEST_F(QORSYPBeginStoryboardTest, SetsTheValueAtTheBeginTimeAndThenStopsRunning) {
  ASSERT_EQ(action->Start(), S_OK);
  EXPECT_TRUE(action->IsRunning());
  // One millisecond short of the begin time; the next step lands on 250 exactly, which must
  // already count as reached.
  application->AdvanceTime(249);
  EXPECT_EQ(widget->GetVisibleFlag(), 0);
  application->AdvanceTime(1);
  EXPECT_EQ(widget->GetVisibleFlag(), 1);
  EXPECT_FALSE(action->IsRunning());
}

TEST_F(QORSYPBeginStoryboardTest, StopCancelsAndStartBeginsAgainFromNow) {
  action->Start();
  application->AdvanceTime(200);
  action->Stop();
  EXPECT_FALSE(action->IsRunning());
  // 300 ms after the start, past the begin time, so only the stop explains the unchanged flag.
  application->AdvanceTime(100);
  EXPECT_EQ(widget->GetVisibleFlag(), 0);
  action->Start();
  application->AdvanceTime(200);
  action->Start();  // restarted: 250 ms from now again
  // 400 ms after the first of these two starts but 200 after the second, so an old timer left
  // running would show here.
  application->AdvanceTime(200);
  EXPECT_EQ(widget->GetVisibleFlag(), 0);
  application->AdvanceTime(50);
  EXPECT_EQ(widget->GetVisibleFlag(), 1);
}

TEST_F(QORSYPBeginStoryboardTest, AGoneTargetOrAMissingStoryboardDoesNothing) {
  action->Start();
  // Drops the fixture's reference while the animation is pending; the run must still end by
  // itself.
  widget.Reset();
  EXPECT_EQ(application->AdvanceTime(300), 2);
  EXPECT_FALSE(action->IsRunning());
  QORSmartPtr<QORSYPBeginStoryboard> empty = QORSmartPtr<QORSYPBeginStoryboard>::Adopt(new QORSYPBeginStoryboard());
  EXPECT_EQ(empty->Start(), E_FAIL);
  EXPECT_FALSE(empty->IsRunning());
}
