// The step rule every robot's remote step goes through: a motion snapped back onto the grid, moved by whole increments, held back short of one, or left free by an increment that lays no grid.
#include "QOR3DAppRobotStepGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct StepRow {
  const char* name;
  double motion;  // a translation along x, or an angle in degrees
  double feedback;
  double increment;
  bool snapAlongMotion;
  bool moves;  // false: held back
  double expected;
};

const StepRow kTranslations[] = {
    {"off the grid, the snap goes back against the motion", 3.0, 12.0, 5.0, false, true, -2.0},
    {"off the grid, a line snap goes along the motion", 3.0, 12.0, 5.0, true, true, 2.0},
    {"on the grid, whole increments", 11.0, 10.0, 5.0, false, true, 10.0},
    {"on the grid, one increment exactly", 5.0, 10.0, 5.0, false, true, 5.0},
    {"on the grid, short of an increment: held back", 4.0, 10.0, 5.0, false, false, 4.0},
    {"a motion that is not a number is held back", kNaN, 10.0, 5.0, false, false, kNaN},
    {"no length off the grid snaps to nothing", 0.0, 12.0, 5.0, true, true, 0.0},
    {"off the grid, a motion that is not a number snaps to nothing", kNaN, 12.0, 5.0, false, true, 0.0},
    {"an increment of zero leaves the motion free", 3.0, 12.0, 0.0, false, true, 3.0},
    {"a negative increment leaves the motion free", 3.0, 12.0, -5.0, false, true, 3.0},
    {"an increment that is not a number leaves the motion free", 3.0, 12.0, kNaN, false, true, 3.0},
};

const StepRow kAngles[] = {
    {"off the grid, the angle snaps back onto it", 30.0, 50.0, 45.0, false, true, -5.0},
    {"on the grid, whole increments", 100.0, 45.0, 45.0, false, true, 90.0},
    {"on the grid, short of an increment: held back", 30.0, 0.0, 45.0, false, false, 30.0},
    {"on the grid, a negative angle never reaches the increment", -50.0, 0.0, 45.0, false, false, -50.0},
    {"an angle that is not a number is held back", kNaN, 0.0, 45.0, false, false, kNaN},
    {"an increment of zero leaves the angle free", -50.0, 0.0, 0.0, false, true, -50.0},
};

void ExpectSame(double expected, double actual) {
  if (std::isnan(expected))
    EXPECT_TRUE(std::isnan(actual)) << actual;
  else
    EXPECT_NEAR(expected, actual, 1e-9);
}
}  // namespace

TEST(QOR3DAppRobotStepGridTest, ATranslationSnapsStepsOrIsHeldBackAsTheGridSays) {
  for (const StepRow& row : kTranslations) {
    SCOPED_TRACE(row.name);
    QORMathVector motion(row.motion, 0.0, 0.0);
    EXPECT_EQ(row.moves,
              QOR3DAppRobotStepGrid::StepTranslation(motion, row.feedback, row.increment, row.snapAlongMotion));
    // A held-back motion is left as it was: the caller keeps its reference and lets motions add up.
    ExpectSame(row.expected, motion.GetX());
    EXPECT_EQ(0.0, motion.GetY());
    EXPECT_EQ(0.0, motion.GetZ());
  }
}

TEST(QOR3DAppRobotStepGridTest, ATranslationSnapsAlongItsOwnDirection) {
  QORMathVector motion(0.0, -3.0, 4.0);
  ASSERT_TRUE(QOR3DAppRobotStepGrid::StepTranslation(motion, 12.0, 5.0, true));
  EXPECT_NEAR(0.0, motion.GetX(), 1e-12);
  EXPECT_NEAR(-1.2, motion.GetY(), 1e-12);
  EXPECT_NEAR(1.6, motion.GetZ(), 1e-12);
}

TEST(QOR3DAppRobotStepGridTest, AnAngleSnapsStepsOrIsHeldBackAsTheGridSays) {
  for (const StepRow& row : kAngles) {
    SCOPED_TRACE(row.name);
    double angle = row.motion;
    EXPECT_EQ(row.moves, QOR3DAppRobotStepGrid::StepAngle(angle, row.feedback, row.increment));
    ExpectSame(row.expected, angle);
  }
}
