// Remote drags of the four robots as a user makes them in the empty space of the viewer: each drag sends one begin
// notification, and every drag that began sends its end, whatever its steps moved.
#include "QOR3DAppTopViewRobotTest.h"

#include "QORMouseDevice.h"
#include "QORSYPTemplateData.h"
#include "QORV3DCtlHandle.h"
#include "QORV3DGraphicPrimitive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::string kBegin = "QOR3DAppCtlRobotBaseBeginDrag";
const std::string kEnd = "QOR3DAppCtlRobotBaseEndDrag";

class QOR3DAppRobotDragBalanceTest : public QOR3DAppRemoteRobotTest {
 protected:
  // The robot of the type on the world frame at the origin, in step mode, plugged in mode.
  void MakeStepping(QOR3DAppCtlRobotBase::TypeOfRobot type, int mode) {
    Make(type, mode);
    ASSERT_EQ(Place(QORMathK, QORMathI, QORMathJ), S_OK);
    made->SetStepMode(1);
  }
  // A left-button drag in the empty space through the model points, as the user moves the mouse: hovering onto
  // the first, pressing there, moving to each of the others, releasing at the last.
  void RemoteDrag(const std::vector<QORMathPoint>& through) {
    const QORMathPoint2Df start = Pixel(through.front());
    session->MoveMouse(start.GetX(), start.GetY());
    ASSERT_EQ(session->PressMouse(start.GetX(), start.GetY()), 1);
    for (size_t i = 1; i < through.size(); ++i) {
      session->AdvanceTime(10);
      const QORMathPoint2Df at = Pixel(through[i]);
      ASSERT_EQ(session->MoveMouse(at.GetX(), at.GetY()), 1);
    }
    session->AdvanceTime(600);
    const QORMathPoint2Df end = Pixel(through.back());
    ASSERT_EQ(session->ReleaseMouse(end.GetX(), end.GetY()), 1);
  }
  // The begin and end notifications the client received, in order.
  std::vector<std::string> BeginsAndEnds() const {
    std::vector<std::string> kept;
    std::copy_if(client->names.begin(), client->names.end(), std::back_inserter(kept),
                 [](const std::string& n) { return n == kBegin || n == kEnd; });
    return kept;
  }
};

}  // namespace

TEST_F(QOR3DAppRobotDragBalanceTest, EveryRemoteDragSendsOneBeginAndItsEnd) {
  using R = QOR3DAppCtlRobotBase;
  const struct {
    const char* name;
    R::TypeOfRobot type;
    int mode;
    std::vector<QORMathPoint> through;
  } rows[] = {
      // The increment is 5: two moves of 1.5 along the handle are refused steps.
      {"translate-rotate-scale robot, refused steps", R::TranslateRotateScaleRobot, 1, {{3, 3, 0}, {4.5, 3, 0}, {6, 3, 0}}},
      {"N-U-V robot, refused steps", R::NUVRobot, 1, {{3, 3, 0}, {4.5, 3, 0}, {6, 3, 0}}},
      {"N-U-V-W-X robot, refused steps", R::NUVWXRobot, 1, {{3, 3, 0}, {4.5, 3, 0}, {6, 3, 0}}},
      {"contextual robot, refused steps", R::ContextualRobot, 1, {{3, 3, 0}, {4.5, 3, 0}, {6, 3, 0}}},
      // Hovering onto the origin picks the origin handle, which no remote step moves.
      {"translate-rotate-scale robot, from the origin", R::TranslateRotateScaleRobot, 2, {{0, 0, 0}, {8, 2, 0}, {16, 4, 0}}},
      {"N-U-V-W-X robot, from the origin", R::NUVWXRobot, 2, {{0, 0, 0}, {8, 2, 0}, {16, 4, 0}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    client->names.clear();
    client->received.clear();
    MakeStepping(row.type, row.mode);
    RemoteDrag(row.through);
    EXPECT_EQ(BeginsAndEnds(), (std::vector<std::string>{kBegin, kEnd}));
    EXPECT_FALSE(made->IsDragging());
    EXPECT_FALSE(made->HasMoved());
    made->ReleaseDependents();
    made = nullptr;
  }
}

TEST_F(QOR3DAppRobotDragBalanceTest, ADragAfterARefusedOneBeginsAgainAndMoves) {
  MakeStepping(QOR3DAppCtlRobotBase::TranslateRotateScaleRobot, 1);
  RemoteDrag({{3, 3, 0}, {5, 3, 0}});
  // Far enough for one whole increment of 5.
  RemoteDrag({{3, 3, 0}, {9, 3, 0}});
  const std::vector<std::string> expected = {kBegin, kEnd, kBegin, "QOR3DAppCtlRobotDrag", kEnd};
  EXPECT_EQ(client->names, expected);
  QORMathPoint origin;
  QORMathVector z, x, y;
  static_cast<QOR3DAppCtlRobot*>(made.Get())->GetPosition(origin, z, x, y);
  EXPECT_NEAR(origin.GetX(), 5.0, 1e-6);
}
