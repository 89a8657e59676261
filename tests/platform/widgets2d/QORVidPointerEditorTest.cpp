// The mouse over the 2D overlay: the control under the pointer is entered, left, clicked, double-clicked and dragged, and the rest of the mouse is left to the other editors.
#include "QOR3DViewer.h"
#include "QORMouseDevice.h"
#include "QORTransaction.h"
#include "QORVidCtlButton.h"
#include "QORVidPointerEditor.h"
#include "QORVidTestLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The button is 40 by 20, positioned at (100, 100) in a 400 by 300 viewer; the tests use (110,
// 110) as a point on it and (300, 250) as a point beside it. Input goes in through the viewer's
// mouse device, and what reached the button is read back from the log in order.
class QORVidPointerEditorTest : public QORVidQuietTest {
 protected:
  void SetUp() override {
    QORVidQuietTest::SetUp();
    button = Make<QORVidCtlButton>("Button");
    button->SetMinimumDimension(QORMathVector2Df(40, 20));
    button->SetPosition(100, 100);
    button->SetViewer(viewer.Get());
    // Right clicks are left out of this list, so the right-click test can show the button both
    // without and with a handler for them.
    for (QORSYPEvent* e : {QORVidCtlButton::Click(), QORVidCtlButton::DoubleClick(), QORVidCtlButton::Drag(),
                           QORVidCtlButton::Entry(), QORVidCtlButton::Leave()})
      log.Listen(button.Get(), e);
  }
  void TearDown() override {
    // The fixture's reference goes before the transaction ends, the same order in which the test
    // of the dying control lets its button go.
    button = nullptr;
    QORTransaction::End();
    QORVidQuietTest::TearDown();
  }
  QORMouseDevice* Mouse() const { return viewer->GetMouseDevice(); }
  // Each call steps the clock by 1000. The result is the device's own: 1 when the move was taken,
  // 0 when it was left to others.
  int Move(float x, float y) { return Mouse()->Move(QORMathPoint2Df(x, y), 0, time += 1000); }
  // Press and release share one point and one time, and only the answer to the press is returned.
  // The parameter named button hides the member of that name, so here it is a button code. The
  // step of 1000 keeps two calls from pairing into a double click.
  int Click(float x, float y, int button = QORMouseDevice::LeftButton) {
    time += 1000;
    const int pressed = Mouse()->PressButton(QORMathPoint2Df(x, y), button, 0, time);
    Mouse()->ReleaseButton(QORMathPoint2Df(x, y), button, 0, time);
    return pressed;
  }

  QORSmartPtr<QOR3DViewer> viewer = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(400.0f, 300.0f));
  QORSmartPtr<QORVidCtlButton> button;
  QORVidTestLog log;
  unsigned int time = 0;
};

}  // namespace

TEST_F(QORVidPointerEditorTest, ThePointerEntersAndLeavesTheControlUnderIt) {
  EXPECT_EQ(Move(110, 110), 1);
  EXPECT_EQ(Move(120, 105), 0) << "still over the same control: left to the other editors";
  // Leaving counts as taken although no control lies under the new point, because the button left
  // still has to hear of it.
  EXPECT_EQ(Move(300, 250), 1);
  EXPECT_EQ(log.Entries(), (std::vector<std::string>{"event:Entry", "event:Leave"}));
}

TEST_F(QORVidPointerEditorTest, AClickADoubleClickAndADragReachTheControlPressed) {
  Move(110, 110);
  log.Clear();
  EXPECT_EQ(Click(110, 110), 1);
  EXPECT_EQ(log.Entries(), (std::vector<std::string>{"event:Click"}));

  log.Clear();
  // The second press comes 100 later and one pixel to the right, and still pairs with the first.
  const unsigned int at = time += 1000;
  Mouse()->PressButton(QORMathPoint2Df(110, 110), QORMouseDevice::LeftButton, 0, at);
  Mouse()->ReleaseButton(QORMathPoint2Df(110, 110), QORMouseDevice::LeftButton, 0, at);
  Mouse()->PressButton(QORMathPoint2Df(111, 110), QORMouseDevice::LeftButton, 0, at + 100);
  Mouse()->ReleaseButton(QORMathPoint2Df(111, 110), QORMouseDevice::LeftButton, 0, at + 100);
  EXPECT_EQ(log.Entries(), (std::vector<std::string>{"event:Click", "event:DoubleClick"}))
      << "the second click of a double click is the double click";

  log.Clear();
  // The last press was at at + 100 and this one is at at + 1000, a gap of 900, so it starts a new
  // click and does not pair with the earlier one.
  time += 1000;
  Mouse()->PressButton(QORMathPoint2Df(110, 110), QORMouseDevice::LeftButton, 0, time);
  EXPECT_EQ(Mouse()->Move(QORMathPoint2Df(130, 120), 0, time + 10), 1);
  EXPECT_EQ(Mouse()->Move(QORMathPoint2Df(200, 200), 0, time + 20), 1) << "the drag goes on off the control";
  Mouse()->ReleaseButton(QORMathPoint2Df(200, 200), QORMouseDevice::LeftButton, 0, time + 30);
  // Each move with the button held gives a Drag, even the one at (200, 200). The release there
  // still raises Click on the control pressed, and Leave waits until after it.
  EXPECT_EQ(log.Entries(),
            (std::vector<std::string>{"event:Drag", "event:Drag", "event:Click", "event:Leave"}));
}

TEST_F(QORVidPointerEditorTest, OtherButtonsAndPressesBesideTheControlsAreLeftToTheOtherEditors) {
  EXPECT_EQ(Click(110, 110, QORMouseDevice::RightButton), 0);
  EXPECT_EQ(Click(300, 250), 0);
  button->SetVisibleFlag(0);
  EXPECT_EQ(Click(110, 110), 0) << "a hidden control is not under the pointer";
  // No Move is made in this test, so there is no Entry either: a press alone does not enter the
  // control.
  EXPECT_EQ(log.Entries(), std::vector<std::string>{});
}

TEST_F(QORVidPointerEditorTest, AControlThatDiesUnderThePointerIsForgotten) {
  Move(110, 110);
  QORSmartPtr<QORVidPointerEditor> editor = QORSmartPtr<QORVidPointerEditor>::Adopt(
      QORVidPointerEditor::Acquire(viewer.Get()));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->GetHoveredControl(), button.Get());
  time += 1000;
  // With the pointer over it and the button down, the control is both hovered and pressed, so the
  // editor has two references to forget.
  Mouse()->PressButton(QORMathPoint2Df(110, 110), QORMouseDevice::LeftButton, 0, time);
  // The control is taken out of the viewer, the test's reference is dropped and the transaction
  // ended, in that order, before the editor is asked again.
  button->SetViewer(nullptr);
  button = nullptr;
  QORTransaction::End();
  EXPECT_EQ(editor->GetHoveredControl(), nullptr);
  EXPECT_EQ(editor->GetPressedControl(), nullptr);
  // With the pressed control gone, the release has no target and is not taken; nor is the next
  // move, as there is no hovered control left to leave.
  EXPECT_EQ(Mouse()->ReleaseButton(QORMathPoint2Df(110, 110), QORMouseDevice::LeftButton, 0, time), 0);
  EXPECT_EQ(Move(300, 250), 0);
}

TEST_F(QORVidPointerEditorTest, ARightClickReachesOnlyAButtonThatAnswersIt) {
  EXPECT_EQ(Click(110, 110, QORMouseDevice::RightButton), 0) << "no handler of its right clicks: the other editors'";
  // Adding this handler is all that changes between the right click answered with 0 and the same
  // click answered with 1.
  log.Listen(button.Get(), QORVidCtlButton::RightClick());
  log.Clear();
  EXPECT_EQ(Click(110, 110, QORMouseDevice::RightButton), 1);
  EXPECT_EQ(Click(300, 250, QORMouseDevice::RightButton), 0);
  EXPECT_EQ(log.Entries(), std::vector<std::string>{"event:RightClick"});
}
