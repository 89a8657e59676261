// The translate-rotate-scale robot's scaling: a scale handle's drag turned into a damped scaling from the start of the
// drag, the mouse warp on it, the scaling along a vector, and the scale factor read back from a scaling.
#include "QOR3DAppTRSRobotTest.h"

#include "QOR3DAppCtlRobotDrag.h"
#include "QORMathConstants.h"
#include "QORMouseDevice.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Drives the scale handles mostly by calling the robot's handlers directly, in the order press,
// begin, scale steps, end. The scaling is read from the last drag notification the client
// received, because the robot itself stays in place and keeps its size. Ratios compare the
// handle's distance from the origin now with that at the start of the drag, raised to the power
// 0.7. The remaining tests cover the helpers that build and read back a scaling, a typed value,
// and a drag through the viewer.
class QOR3DAppCtlRobotScaleTest : public QOR3DAppTRSRobotTest {
 protected:
  void SetUp() override {
    QOR3DAppTRSRobotTest::SetUp();
    trs->SetScaleMode(1);
    trs->SetPosition(QORMathPoint(0, 0, 0), QORMathK, QORMathI, QORMathJ);
  }
  // Press and begin a first-button drag of handle index, picked at point.
  void Begin(int index, const QORMathPoint& picked) {
    trs->OnPress(HandleAt(index), MouseAt(picked).Get());
    trs->OnBeginDrag(HandleAt(index), MouseAt(picked).Get());
  }
  // The scaling ratios along X, Y, Z of the last drag notification.
  std::vector<double> LastRatios() const {
    for (auto it = client->received.rbegin(); it != client->received.rend(); ++it)
      if (auto* drag = QORSysDynamicCast<QOR3DAppCtlRobotDrag>(it->Get())) {
        if (!drag->GetArgs()) return {};
        const QORMath3x3Matrix& m = drag->GetArgs()->GetTransformation().GetMatrix();
        return {m.GetElement(0, 0), m.GetElement(1, 1), m.GetElement(2, 2)};
      }
    return {};
  }
  static QORMathTransformation Move(double x, double y, double z) {
    return QORMathTransformation(QORMathVector(x, y, z));
  }
};
}  // namespace

// From 10 to 20 the distance doubles, which gives 2^0.7, about 1.6245. A warp of 10 divides only
// the part above 1, giving about 1.0625.
TEST_F(QOR3DAppCtlRobotScaleTest, DoublingTheHandleDistanceScalesItsAxisByTwoToThePowerSevenTenths) {
  const struct {
    const char* name;
    double mouseWarp;
    double expected;
  } rows[] = {{"no warp", 1.0, std::pow(2.0, 0.7)}, {"warp 10", 10.0, 1.0 + (std::pow(2.0, 0.7) - 1.0) / 10.0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    client->received.clear();
    trs->SetMouseWarp(row.mouseWarp);
    // Picked off the axis: the first step projects the picked point onto it, at 10.
    Begin(QOR3DAppCtlRobot::SX, QORMathPoint(10, 1, 0));
    trs->HandleScale(HandleAt(QOR3DAppCtlRobot::SX), Step(Move(10, 0, 0)).Get());
    const std::vector<double> r = LastRatios();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_NEAR(r[0], row.expected, 1e-12);
    EXPECT_EQ(r[1], 1.0);
    EXPECT_EQ(r[2], 1.0);
    // The robot itself neither moves nor grows; the feedback shows the factor.
    EXPECT_EQ(trs->GetLay3DConstraints().GetAxis().GetOrigin(), QORMathPoint(0, 0, 0));
    // The feedback is rounded to three decimals while the notification carries the full value:
    // 1.62450 shows as 1.625 and 1.06245 as 1.062.
    EXPECT_EQ(trs->GetFeedbackValue(), std::floor(row.expected * 1000 + 0.5) / 1000);
    // The first step that scales ends the state begun by OnBeginDrag and sets the moved state
    // instead. Compare the step without arguments further down, which leaves IsDragging true.
    EXPECT_FALSE(trs->IsDragging());
    EXPECT_TRUE(trs->HasMoved());
    // Ends the drag so that the next row measures from its own start.
    trs->OnEndDrag(HandleAt(QOR3DAppCtlRobot::SX), MouseAt({}).Get());
  }
}

// The moves add up while each ratio refers to the start at 10: 5 more gives 15 and 1.5, another 15
// gives 30 and 3.
TEST_F(QOR3DAppCtlRobotScaleTest, EachStepCarriesTheScalingSinceTheStartOfTheDrag) {
  Begin(QOR3DAppCtlRobot::SY, QORMathPoint(0, 10, 0));
  trs->HandleScale(HandleAt(QOR3DAppCtlRobot::SY), Step(Move(0, 5, 0)).Get());
  EXPECT_NEAR(LastRatios()[1], std::pow(1.5, 0.7), 1e-12);
  trs->HandleScale(HandleAt(QOR3DAppCtlRobot::SY), Step(Move(0, 15, 0)).Get());
  EXPECT_NEAR(LastRatios()[1], std::pow(3.0, 0.7), 1e-12);
  // Past the origin the scaling shrinks to almost nothing instead of inverting, and the handle
  // point stays where it was.
  trs->HandleScale(HandleAt(QOR3DAppCtlRobot::SY), Step(Move(0, -50, 0)).Get());
  // The move would lead to -20, so the distance is held at 0.001 for the ratio.
  EXPECT_NEAR(LastRatios()[1], std::pow(0.001 / 10.0, 0.7), 1e-12);
  trs->HandleScale(HandleAt(QOR3DAppCtlRobot::SY), Step(Move(0, -10, 0)).Get());
  // From the kept 30, a move of -10 gives 20, twice the start. Had the point followed the move
  // past the origin, this would not come to 2.
  EXPECT_NEAR(LastRatios()[1], std::pow(2.0, 0.7), 1e-12);
}

// Offsets of 0.00005 across the handle are dropped, so X and Y stay exactly 1, which is why they
// are compared without a tolerance.
TEST_F(QOR3DAppCtlRobotScaleTest, TinyComponentsOfAStepDoNotCountAsScaledAxes) {
  Begin(QOR3DAppCtlRobot::SZ, QORMathPoint(0, 0, 10));
  trs->HandleScale(HandleAt(QOR3DAppCtlRobot::SZ), Step(Move(0.00005, 0.00005, 10)).Get());
  const std::vector<double> r = LastRatios();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0], 1.0);
  EXPECT_EQ(r[1], 1.0);
  EXPECT_NEAR(r[2], std::pow(2.0, 0.7), 1e-12);
}

TEST_F(QOR3DAppCtlRobotScaleTest, AStepWithoutArgumentsDoesNothing) {
  Begin(QOR3DAppCtlRobot::SX, QORMathPoint(10, 0, 0));
  const size_t before = client->received.size();
  trs->HandleScale(HandleAt(QOR3DAppCtlRobot::SX), nullptr);
  EXPECT_EQ(client->received.size(), before);
  EXPECT_TRUE(trs->IsDragging());
}

// A component pointing against an axis leaves that axis alone instead of shrinking it. A factor of
// 0.01 is refused and yields no scaling, while 0.011 is applied.
TEST_F(QOR3DAppCtlRobotScaleTest, ScalingAlongAVectorScalesOnlyThePositiveAxesItPointsTo) {
  const struct {
    const char* name;
    QORMathVector vector;
    double factor;
    double x, y, z;
  } rows[] = {{"along Z", {0, 0, 1}, 2.0, 1, 1, 2},
              {"against Z", {0, 0, -1}, 2.0, 1, 1, 1},
              {"factor too small", {1, 0, 0}, 0.01, 1, 1, 1},
              {"just above the limit", {1, 0, 0}, 0.011, 0.011, 1, 1},
              {"two axes", {1, 1, 0}, 3.0, 3, 3, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QORMathTransformation s;
    trs->GetScalingTransformation(row.vector, row.factor, s);
    EXPECT_NEAR(s.GetMatrix().GetElement(0, 0), row.x, 1e-12);
    EXPECT_NEAR(s.GetMatrix().GetElement(1, 1), row.y, 1e-12);
    EXPECT_NEAR(s.GetMatrix().GetElement(2, 2), row.z, 1e-12);
  }
}

// The vectors are given in world coordinates but judged in the robot's frame: (-1, 0, 0) is the
// robot's positive Y, so it scales even though it points against the world's X.
TEST_F(QOR3DAppCtlRobotScaleTest, TheScaleFactorIsReadInTheRobotFrame) {
  // A robot turned a quarter about Z: its X is the world's Y.
  trs->SetPosition(QORMathPoint(1, 1, 1), QORMathK, QORMathJ, QORMathVector(-1, 0, 0));
  const struct {
    const char* name;
    QORMathVector vector;
    double factor;
    double expected;
  } rows[] = {{"robot Y by 3", {-1, 0, 0}, 3.0, 3.0},
              {"robot X by 2", {0, 1, 0}, 2.0, 2.0},
              {"robot Z by 0.5", {0, 0, 1}, 0.5, 0.5},
              {"identity", {0, 0, -1}, 2.0, 1.0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QORMathTransformation s;
    trs->GetScalingTransformation(row.vector, row.factor, s);
    // Starts at a value no row expects, so a call that wrote nothing would be noticed.
    double scale = -1.0;
    trs->GetScaleFromScalingTransfo(s, scale);
    EXPECT_NEAR(scale, row.expected, 1e-12);
  }
}

// A typed value is taken as the factor itself: 2.5 stays 2.5 without the damping power, which
// would make it about 1.9. A press is enough to choose the handle; begin and end are sent around
// the single step.
TEST_F(QOR3DAppCtlRobotScaleTest, ATypedValueScalesOnceWithBeginAndEnd) {
  trs->OnPress(HandleAt(QOR3DAppCtlRobot::SX), MouseAt({10, 0, 0}).Get());
  client->names.clear();
  client->received.clear();
  trs->SetFeedbackValue(2.5);
  const std::vector<std::string> expected = {"QOR3DAppCtlRobotBaseBeginDrag", "QOR3DAppCtlRobotDrag",
                                             "QOR3DAppCtlRobotBaseEndDrag"};
  EXPECT_EQ(client->names, expected);
  const std::vector<double> r = LastRatios();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_NEAR(r[0], 2.5, 1e-12);
  EXPECT_EQ(trs->GetFeedbackValue(), 2.5);
}

// Takes the whole way from mouse to notification. The three drag steps together must give the same
// 2^0.7 as one step, since each carries the scaling since the start.
TEST_F(QOR3DAppCtlRobotScaleTest, DraggingTheScaleHandleInTheViewerToTwiceItsDistance) {
  QOR3DViewpoint* viewpoint = viewer->GetMain3DViewpoint();
  viewpoint->Set(QORMathPoint(0, 0, 100), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
  // The view has to be set before this is called, as it projects with the current viewpoint.
  auto pixel = [&](const QORMathPoint& p) {
    QORMathPoint2Df px;
    viewpoint->ComputePixelFromModel(p, px, 400.0f, 300.0f, viewer->GetMMInSupportUnit(), 1.0f);
    return px;
  };
  QORManipulator* sx = HandleAt(QOR3DAppCtlRobot::SX)->GetManipulator();
  const QORMathPoint2Df from = pixel(QORMathPoint(3, 0, 0)), to = pixel(QORMathPoint(6, 0, 0));
  ASSERT_EQ(session->PressMouse(from.GetX(), from.GetY(), QORMouseDevice::LeftButton, 0, sx), 1);
  // Three steps are asked for and 3 comes back, so each of them was handled.
  ASSERT_EQ(session->DragMouse(to.GetX(), to.GetY(), 3, 0, sx), 3);
  ASSERT_EQ(session->ReleaseMouse(to.GetX(), to.GetY(), QORMouseDevice::LeftButton, 0, sx), 1);
  const std::vector<double> r = LastRatios();
  ASSERT_EQ(r.size(), 3u);
  // The tolerance is wider than in the direct tests because the points pass through pixels and
  // back.
  EXPECT_NEAR(r[0], std::pow(2.0, 0.7), 1e-3);
  EXPECT_EQ(r[1], 1.0);
  EXPECT_EQ(trs->GetFeedbackValue(), std::floor(std::pow(2.0, 0.7) * 1000 + 0.5) / 1000);
  EXPECT_EQ(trs->GetLay3DConstraints().GetAxis().GetOrigin(), QORMathPoint(0, 0, 0));
}
