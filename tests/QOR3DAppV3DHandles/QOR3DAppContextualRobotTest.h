// Fixture of the contextual robot tests: the robot made by the base's factory for a recording client, seen from above.
#pragma once

#include "QOR3DAppContextualRobot.h"
#include "QOR3DAppRobotTest.h"
#include "QORMotionEvent.h"
#include "QORMouseDevice.h"
#include "QORV3DCtlHandle.h"
#include "QORV3DCtlHandleTranslation.h"
#include "QORV3DGraphicPrimitive.h"
#include "QORV3DLay3D.h"

// The robot with the base's members at hand, to take a handle away or make a remote press.
class QOR3DAppOpenContextualRobot : public QOR3DAppContextualRobot {
 public:
  using QOR3DAppContextualRobot::QOR3DAppContextualRobot;
  using QOR3DAppCtlRobotBase::PressButtonAction;
  void ReplaceHandles(QORBaseUnknown* tu, QORBaseUnknown* tv) {
    _handles.RemoveAll();
    _handles.Append(tu);
    _handles.Append(tv);
  }
};

class QOR3DAppContextualRobotTest : public QOR3DAppRobotTest {
 protected:
  void SetUp() override {
    QOR3DAppRobotTest::SetUp();
    ctx = QORSmartPtr<QOR3DAppContextualRobot>::Adopt(static_cast<QOR3DAppContextualRobot*>(
        QOR3DAppCtlRobotBase::CreateRobot(QOR3DAppCtlRobotBase::ContextualRobot, client.Get())));
    ASSERT_NE(ctx, nullptr);
    // Looking down -z at the origin: U (x) runs to the right, V (y) up, N (z) towards the eye.
    viewpoint = LookDownZ();
    ctx->SetViewpoint(viewpoint);
    ASSERT_EQ(ctx->SetPosition(QORMathPoint(0, 0, 0), QORMathK, QORMathI, QORMathJ), S_OK);
  }
  void TearDown() override {
    if (ctx) ctx->ReleaseDependents();
    ctx = nullptr;
    QOR3DAppRobotTest::TearDown();
  }
  QORV3DCtlHandleTranslation* HandleAt(int index) const {
    const QORListPtrQORBaseUnknown& handles = ctx->GetHandles();
    return index >= 1 && index <= handles.Size() ? QORSysDynamicCast<QORV3DCtlHandleTranslation>(handles[index])
                                                 : nullptr;
  }
  QORV3DLay3D* Layout() const {
    return ctx->GetLayouts().Size() >= 1 ? QORSysDynamicCast<QORV3DLay3D>(ctx->GetLayouts()[1]) : nullptr;
  }
  // The first direction of the axis the layout gives a handle.
  QORMathVector HandleDirection(int index) const {
    QORV3DLay3DConstraints c;
    Layout()->GetChildConstraints(HandleAt(index), c);
    return c.GetAxis().GetFirstDirection();
  }
  // Gives a handle the look with a grab primitive whose manipulator parameters have the type.
  void GiveGrab(int index, int type) {
    QORV3DCtlHandleTranslation* h = HandleAt(index);
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(SUCCEEDED(h->SetStyle("QOR3DAppContextualRobot.QORSYPStyle", "TranslationHandle", "", false)));
    h->SetManipulatorParameters(QORV3DManipulatorParameters(type, QORMathPoint(0, 0, 0), QORMathVector(1, 0, 0)));
    ASSERT_EQ(h->GetManipulatorParameters().GetType(), type);
  }
  QORMathPoint2Df Pixel(const QORMathPoint& p) const { return PixelOf(viewpoint, p); }
  QORSmartPtr<QORMotionEvent> Motion(const QORMathPoint2Df& at) const {
    return QORSmartPtr<QORMotionEvent>::Adopt(new QORMotionEvent(viewer->GetMouseDevice(), at, 0, 1, 0, 0));
  }
  // Makes the reference position of remote manipulation the pixel of p.
  void Reference(const QORMathPoint& p) {
    bool skip = false;
    QORV3DManipulatorParameters free(QORV3DManipulatorParameters::None, {}, {1, 0, 0});
    unsigned int time = 0;
    QORMathPoint2Df position;
    int modifiers = 0, state = 0;
    ctx->RecoverVisuInfoFromNotif(Motion(Pixel(p)).Get(), time, position, modifiers, state);
    ctx->GetTransformation(Motion(Pixel(p)).Get(), free, skip);
  }
  QORMathTransformation StepTo(const QORMathPoint& p, bool stepped, bool& skip,
                               int type = QORV3DManipulatorParameters::Line) {
    QORV3DManipulatorParameters parameters(type, QORMathPoint(0, 0, 0), QORMathVector(1, 0, 0));
    parameters.SetStepActivation(stepped);
    return ctx->GetTransformation(Motion(Pixel(p)).Get(), parameters, skip);
  }

  QORSmartPtr<QOR3DAppContextualRobot> ctx;
  QOR3DViewpoint* viewpoint = nullptr;
};
