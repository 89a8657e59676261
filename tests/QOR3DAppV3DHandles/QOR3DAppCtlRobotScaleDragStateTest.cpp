// Drags of the translate-rotate-scale robot's scale handles in the viewer with each mouse button: every scaling drag
// measures from its own start, and a relocating one moves the robot along the handle instead of scaling.
#include "QOR3DAppTopViewRobotTest.h"

#include "QOR3DAppCtlRobotBaseRelocate.h"
#include "QOR3DAppCtlRobotDrag.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Where the sheet draws the X scale handle's grab, along X from the robot's origin.
constexpr double kGrab = 20.0;

class QOR3DAppCtlRobotScaleDragStateTest : public QOR3DAppTopViewRobotTest {
 protected:
  void SetUp() override {
    QOR3DAppTopViewRobotTest::SetUp();
    trs->SetScaleMode(1);
  }
  // A drag of the X scale handle in the viewer with the button, from its grab, drawn at `from` on the X axis, to the
  // pixel of `to` on that axis.
  void DragSX(int button, double from, double to) {
    client->names.clear();
    client->received.clear();
    DragHandle(QOR3DAppCtlRobot::SX, {from, 0, 0}, {to, 0, 0}, button);
  }
  // The scaling ratio along X that the last drag notification carries, 0 without one.
  double LastRatio() const {
    for (auto it = client->received.rbegin(); it != client->received.rend(); ++it)
      if (auto* drag = QORSysDynamicCast<QOR3DAppCtlRobotDrag>(it->Get()))
        return drag->GetArgs() ? drag->GetArgs()->GetTransformation().GetMatrix().GetElement(0, 0) : 0.0;
    return 0.0;
  }
};
}  // namespace

TEST_F(QOR3DAppCtlRobotScaleDragStateTest, EveryScalingDragMeasuresFromItsOwnStart) {
  const struct {
    const char* name;
    int button;
  } rows[] = {{"a right-button drag on a fresh robot", QORMouseDevice::RightButton},
              {"a first-button drag", QORMouseDevice::LeftButton},
              {"a right-button drag after it", QORMouseDevice::RightButton},
              {"a right-button drag after another", QORMouseDevice::RightButton},
              {"a first-button drag after them", QORMouseDevice::LeftButton}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Twice the picked distance from the origin: 2 to the power 0.7 along X.
    DragSX(row.button, kGrab, 2 * kGrab);
    EXPECT_NEAR(LastRatio(), std::pow(2.0, 0.7), 1e-3);
    EXPECT_EQ(trs->GetFeedbackValue(), std::floor(std::pow(2.0, 0.7) * 1000 + 0.5) / 1000);
    EXPECT_EQ(Origin(), QORMathPoint(0, 0, 0)) << "scaling moves nothing";
  }
}

TEST_F(QOR3DAppCtlRobotScaleDragStateTest, ASecondButtonDragRelocatesTheRobotAlongTheHandle) {
  DragSX(QORMouseDevice::LeftButton, kGrab, kGrab + 6);
  DragSX(QORMouseDevice::MiddleButton, kGrab, kGrab + 3);
  const std::vector<std::string> expected = {"QOR3DAppCtlRobotBaseBeginRelocate", "QOR3DAppCtlRobotBaseRelocate",
                                             "QOR3DAppCtlRobotBaseRelocate", "QOR3DAppCtlRobotBaseRelocate",
                                             "QOR3DAppCtlRobotBaseEndRelocate"};
  EXPECT_EQ(client->names, expected);
  double moved = 0.0;
  for (const auto& n : client->received)
    if (auto* step = QORSysDynamicCast<QOR3DAppCtlRobotBaseRelocate>(n.Get())) {
      ASSERT_NE(step->GetArgs(), nullptr);
      const QORMathTransformation& t = step->GetArgs()->GetTransformation();
      EXPECT_EQ(t.GetMatrix().GetElement(0, 0), 1.0) << "a relocation carries no scaling";
      EXPECT_EQ(t.GetMatrix().GetElement(1, 1), 1.0);
      moved += t.GetVector().GetX();
      EXPECT_EQ(step->GetHandleIndex(), QOR3DAppCtlRobot::SX);
    }
  EXPECT_NEAR(moved, 3.0, 1e-3);
  EXPECT_NEAR(Origin().GetX(), 3.0, 1e-3);
  EXPECT_NEAR(Origin().GetY(), 0.0, 1e-9);
  EXPECT_EQ(trs->GetGhostFlag(), 0);
  // The next scaling drag starts from its own state, at the robot's new place.
  DragSX(QORMouseDevice::LeftButton, kGrab + 3, 2 * kGrab + 3);
  EXPECT_NEAR(LastRatio(), std::pow(2.0, 0.7), 1e-3);
}
