// A value typed into the drag feedback widget after a drag in the viewer: the robot goes exactly to the typed value,
// whatever the rounding of the value the widget showed before.
#include "QOR3DAppTopViewRobotTest.h"

#include "QORVidCtlDoubleSpinBox.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
class QOR3DAppRobotTypedValueTest : public QOR3DAppTopViewRobotTest {
 protected:
  void SetUp() override {
    QOR3DAppTopViewRobotTest::SetUp();
    trs->SetShowSpinnerFeedback(1);
  }
  // Where the robot is along the handle's own unit: the origin's x for TX, the angle of X about Z for RXY.
  double Placement(int index) const {
    const auto [origin, x] = Frame();
    return index == QOR3DAppCtlRobot::TX ? origin.GetX() : std::atan2(x.GetY(), x.GetX()) * QORRadianToDegree;
  }
  QORVidCtlDoubleSpinBox* Spinner() const {
    QORVidCtl* widget = trs->GetFeedbackWidget();
    return widget ? QORSysDynamicCast<QORVidCtlDoubleSpinBox>(widget->TryRetrieveSypNamedObject("Spinner")) : nullptr;
  }
};
}  // namespace

TEST_F(QOR3DAppRobotTypedValueTest, TheTypedValueIsWhereTheRobotGoes) {
  const struct {
    const char* name;
    int index;
    QORMathPoint from, to;
  } rows[] = {{"a translation", QOR3DAppCtlRobot::TX, {25, 0, 0}, {33.931642, 0, 0}},
              {"a rotation", QOR3DAppCtlRobot::RXY, {14, 14, 0}, {13.931642, 3.3, 0}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    trs->SetPosition(QORMathPoint(0, 0, 0), QORMathK, QORMathI, QORMathJ);
    DragHandle(row.index, row.from, row.to);
    // The drag ended between two thousandths: the widget shows a rounded value.
    ASSERT_GT(std::fabs(Placement(row.index) - trs->GetFeedbackValue()), 1e-5);
    ASSERT_NE(Spinner(), nullptr);
    EXPECT_TRUE(Spinner()->EnterValue(2.5));
    EXPECT_NEAR(Placement(row.index), 2.5, 1e-9);
    EXPECT_EQ(trs->GetFeedbackValue(), 2.5);
    EXPECT_DOUBLE_EQ(Spinner()->GetValue(), 2.5);
  }
}
