// Remote motions of the four robots in step mode, with the increments the settings let a user give (zero among
// them) and a feedback far from where the drag began.
#include "QOR3DAppContextualRobot.h"
#include "QOR3DAppCtlRobot.h"
#include "QOR3DAppNUVRobot.h"
#include "QOR3DAppNUVWXRobot.h"
#include "QOR3DAppRobotTest.h"

#include "QORMathConstants.h"
#include "QORV3DCtlHandle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {
typedef QOR3DAppCtlRobotBase Base;

// One robot as a client makes it, and what the tests need of it: how it is placed with U along x,
// V along y and N towards the eye, its handle along U, its rotation handle about N (0 when it has
// none), and the look of its own sheet that gives a handle a grab primitive ("" when its handles
// move without one).
struct QOR3DAppStepRobot {
  const char* name;
  Base::TypeOfRobot type;
  std::function<HRESULT(Base*)> place;
  int along;
  int about;
  const char* grabSheet;
  const char* grabTemplate;
};

const QOR3DAppStepRobot kRobots[] = {
    {"translate-rotate-scale", Base::TranslateRotateScaleRobot,
     [](Base* r) {
       return static_cast<QOR3DAppCtlRobot*>(r)->SetPosition(QORMathPoint(0, 0, 0), QORMathK, QORMathI, QORMathJ);
     },
     QOR3DAppCtlRobot::TX, QOR3DAppCtlRobot::RXY, "", ""},
    {"N-U-V", Base::NUVRobot,
     [](Base* r) {
       return static_cast<QOR3DAppNUVRobot*>(r)->SetPosition(QORMathPoint(0, 0, 0), QORMathK, QORMathI, QORMathJ);
     },
     QOR3DAppNUVRobot::TU, QOR3DAppNUVRobot::RUV, "QOR3DAppNUVRobot.QORSYPStyle", "ManipulationHandle"},
    {"N-U-V-W-X", Base::NUVWXRobot,
     [](Base* r) {
       return static_cast<QOR3DAppNUVWXRobot*>(r)->SetPosition(QORMathPoint(0, 0, 0), QORMathK, QORMathI, QORMathJ,
                                                               QORMathVector(1, 1, 0), QORMathVector(1, -1, 0));
     },
     QOR3DAppNUVWXRobot::Tu, 0, "", ""},
    {"contextual", Base::ContextualRobot,
     [](Base* r) {
       return static_cast<QOR3DAppContextualRobot*>(r)->SetPosition(QORMathPoint(0, 0, 0), QORMathK, QORMathI,
                                                                    QORMathJ);
     },
     QOR3DAppContextualRobot::TU, 0, "QOR3DAppContextualRobot.QORSYPStyle", "TranslationHandle"},
};

class QOR3DAppRobotStepTest : public QOR3DAppRobotTest {
 protected:
  void SetUp() override {
    QOR3DAppRobotTest::SetUp();
    viewpoint = LookDownZ();
  }
  void TearDown() override {
    Drop();
    QOR3DAppRobotTest::TearDown();
  }
  void Make(const QOR3DAppStepRobot& row) {
    Drop();
    made = QORSmartPtr<Base>::Adopt(Base::CreateRobot(row.type, client.Get()));
    ASSERT_NE(made, nullptr);
    made->SetViewpoint(viewpoint);
    ASSERT_EQ(row.place(made.Get()), S_OK);
  }
  void Drop() {
    if (made) made->ReleaseDependents();
    made = nullptr;
  }
  QORV3DCtlHandle* HandleAt(int index) const {
    const QORListPtrQORBaseUnknown& handles = made->GetHandles();
    return index >= 1 && index <= handles.Size() ? QORSysDynamicCast<QORV3DCtlHandle>(handles[index]) : nullptr;
  }
  void Reference(const QORMathPoint& p) const { ReferenceAt(made.Get(), p); }
  // The transformation a stepped remote motion to the pixel of p gives, for a handle of the type.
  QORMathTransformation SteppedTo(const QORMathPoint& p, int type, bool& skip) {
    QORV3DManipulatorParameters parameters(type, QORMathPoint(0, 0, 0), QORMathVector(1, 0, 0));
    parameters.SetStepActivation(true);
    return made->GetTransformation(MotionTo(p).Get(), parameters, skip);
  }
  static QORMathPoint OnCircle(double degrees) {
    return QORMathPoint(10 * std::cos(degrees * QORDegreeToRadian), 10 * std::sin(degrees * QORDegreeToRadian), 0);
  }

  QOR3DViewpoint* viewpoint = nullptr;
  QORSmartPtr<Base> made;
};
}  // namespace

TEST_F(QOR3DAppRobotStepTest, AnIncrementOfZeroOrBelowOrNotANumberLeavesATranslationFree) {
  for (const QOR3DAppStepRobot& robot : kRobots) {
    for (double increment : {0.0, -5.0, std::nan("")}) {
      SCOPED_TRACE(std::string(robot.name) + ", increment " + std::to_string(increment));
      Make(robot);
      made->SetTranslationIncrement(increment);
      made->OnPress(HandleAt(robot.along), nullptr);
      Reference(QORMathPoint(1, 0, 0));
      bool skip = true;
      const QORMathTransformation t = SteppedTo(QORMathPoint(4, 2, 0), QORV3DManipulatorParameters::Line, skip);
      EXPECT_FALSE(skip);
      EXPECT_NEAR(t.GetVector().GetX(), 3.0, 1e-3);
      EXPECT_NEAR(t.GetVector().GetY(), 0.0, 1e-6);
      EXPECT_NEAR(t.GetVector().GetZ(), 0.0, 1e-6);
    }
  }
}

TEST_F(QOR3DAppRobotStepTest, AnIncrementOfZeroOrBelowOrNotANumberLeavesARotationFree) {
  for (const QOR3DAppStepRobot& robot : kRobots) {
    if (!robot.about) continue;
    for (double increment : {0.0, -45.0, std::nan("")}) {
      SCOPED_TRACE(std::string(robot.name) + ", increment " + std::to_string(increment));
      Make(robot);
      made->SetRotationIncrement(increment);
      made->OnPress(HandleAt(robot.about), nullptr);
      Reference(OnCircle(0));
      bool skip = true;
      const QORMathTransformation t = SteppedTo(OnCircle(50), QORV3DManipulatorParameters::Rotation, skip);
      EXPECT_FALSE(skip);
      // A free turn by the motion's own 50 degrees, whichever sense the robot measures it in.
      const QORMathPoint turned = t * QORMathPoint(10, 0, 0);
      EXPECT_NEAR(turned.GetX(), OnCircle(50).GetX(), 1e-3);
      EXPECT_NEAR(turned.GetY(), OnCircle(50).GetY(), 1e-3);
    }
  }
}

TEST_F(QOR3DAppRobotStepTest, AFeedbackOfMoreIncrementsThanAnIntegerCountsStillSnapsOntoTheGrid) {
  // Twenty thousand million increments of 5, and 2 more: off the grid by 2.
  const double far = 1e11 + 2.0;
  for (const QOR3DAppStepRobot& robot : kRobots) {
    SCOPED_TRACE(robot.name);
    Make(robot);
    made->SetTranslationIncrement(5.0);
    QORV3DCtlHandle* handle = HandleAt(robot.along);
    ASSERT_NE(handle, nullptr);
    if (*robot.grabSheet) {
      // The robot measures the feedback along the handle's grab primitive, which its own sheet gives.
      ASSERT_TRUE(SUCCEEDED(handle->SetStyle(robot.grabSheet, robot.grabTemplate, "", false)));
      handle->SetManipulatorParameters(
          QORV3DManipulatorParameters(QORV3DManipulatorParameters::Line, QORMathPoint(0, 0, 0), QORMathI));
      ASSERT_EQ(handle->GetManipulatorParameters().GetType(), QORV3DManipulatorParameters::Line);
    }
    made->OnPress(handle, nullptr);
    made->HandleTranslate(handle, Step(QORMathTransformation(QORMathVector(far, 0, 0))).Get());
    ASSERT_EQ(made->GetFeedbackValue(), far);
    ASSERT_EQ(robot.place(made.Get()), S_OK);
    for (double to : {4.0, 30.0}) {
      SCOPED_TRACE(to);
      Reference(QORMathPoint(1, 0, 0));
      bool skip = true;
      const QORMathTransformation t = SteppedTo(QORMathPoint(to, 0, 0), QORV3DManipulatorParameters::Line, skip);
      EXPECT_FALSE(skip);
      // The translate-rotate-scale robot snaps a line handle along the motion, the others back against it.
      const double expected = robot.type == Base::TranslateRotateScaleRobot ? 2.0 : -2.0;
      EXPECT_NEAR(t.GetVector().GetX(), expected, 1e-3);
      EXPECT_NEAR(t.GetVector().GetY(), 0.0, 1e-6);
    }
  }
}
