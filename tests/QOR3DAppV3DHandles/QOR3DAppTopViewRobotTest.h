// Fixtures of the robot tests driven through the viewer's mouse: the viewer looking down -z at the origin with the
// translate-rotate-scale robot on the world frame there, and robots of any type plugged for remote manipulation.
#pragma once

#include "QOR3DAppContextualRobot.h"
#include "QOR3DAppCtlRobot.h"
#include "QOR3DAppNUVRobot.h"
#include "QOR3DAppNUVWXRobot.h"
#include "QOR3DAppTRSRobotTest.h"
#include "QOR3DAppVNavSettings.h"
#include "QORIndicator.h"
#include "QORMathConstants.h"
#include "QORMouseDevice.h"
#include "QORVizViewer.h"

#include <cmath>

// The point of the z = 0 plane at radius from the origin, degrees counter-clockwise from x: where a rotation
// handle's grab is drawn on its circle in the top view.
inline QORMathPoint QOR3DAppOnCircle(double radius, double degrees) {
  const double a = degrees * QORPI / 180.0;
  return QORMathPoint(radius * std::cos(a), radius * std::sin(a), 0);
}

class QOR3DAppTopViewRobotTest : public QOR3DAppTRSRobotTest {
 protected:
  void SetUp() override {
    QOR3DAppTRSRobotTest::SetUp();
    // x runs to the right, y up, z towards the eye.
    viewpoint = LookDownZ();
    trs->SetViewpoint(viewpoint);
    trs->SetPosition(QORMathPoint(0, 0, 0), QORMathK, QORMathI, QORMathJ);
  }
  QORMathPoint2Df Pixel(const QORMathPoint& p) const { return PixelOf(viewpoint, p); }
  // A drag of the translate-rotate-scale robot's handle at index in the viewer with the button, as the user makes
  // it: a press at the pixel of from, where the handle is drawn, a drag to the pixel of to and a release there.
  // Nothing is named to the mouse: the viewer finds the handle under the pointer.
  void DragHandle(int index, const QORMathPoint& from, const QORMathPoint& to,
                  int button = QORMouseDevice::LeftButton) {
    const QORMathPoint2Df a = Pixel(from), b = Pixel(to);
    ASSERT_NE(HandleAt(index), nullptr);
    ASSERT_EQ(viewer->PickManipulator(a.GetX(), a.GetY()), HandleAt(index)->GetManipulator())
        << "the handle is not drawn at the pixel pressed";
    ASSERT_EQ(session->PressMouse(a.GetX(), a.GetY(), button), 1);
    ASSERT_EQ(session->DragMouse(b.GetX(), b.GetY(), 3), 3);
    ASSERT_EQ(session->ReleaseMouse(b.GetX(), b.GetY(), button), 1);
  }
  // A press at the pixel of grab, a drag in a few moves to the pixel of drop and a release there: nothing named
  // to the mouse, the viewer picks what lies under it.
  void DragByHand(const QORMathPoint& grab, const QORMathPoint& drop) {
    const QORMathPoint2Df a = Pixel(grab), b = Pixel(drop);
    session->MoveMouse(a.GetX(), a.GetY());
    ASSERT_EQ(session->PressMouse(a.GetX(), a.GetY(), QORMouseDevice::LeftButton), 1);
    ASSERT_EQ(session->DragMouse(b.GetX(), b.GetY(), 4), 4);
    ASSERT_EQ(session->ReleaseMouse(b.GetX(), b.GetY(), QORMouseDevice::LeftButton), 1);
  }
  // The translate-rotate-scale robot's origin and its X direction.
  QORMathPoint Origin() const { return Frame().first; }
  std::pair<QORMathPoint, QORMathVector> Frame() const {
    QORMathPoint origin;
    QORMathVector z, x, y;
    trs->GetPosition(origin, z, x, y);
    return {origin, x};
  }

  QOR3DViewpoint* viewpoint = nullptr;
};

class QOR3DAppRemoteRobotTest : public QOR3DAppTopViewRobotTest {
 protected:
  void SetUp() override {
    QOR3DAppTopViewRobotTest::SetUp();
    // Navigation mode 1: the robots take interactions without a modifier key. The user's value
    // comes back at the end, for the tests that follow.
    navigationMode = QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::NavigationMode);
    QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::NavigationMode, 1);
    QOR3DAppVNavSettings::Save();
  }
  void TearDown() override {
    if (made) made->ReleaseDependents();
    made = nullptr;
    QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::NavigationMode, navigationMode);
    QOR3DAppVNavSettings::Save();
    QOR3DAppTopViewRobotTest::TearDown();
  }
  // A robot of the type as a client makes it, plugged for remote manipulation in mode.
  void Make(QOR3DAppCtlRobotBase::TypeOfRobot type, int mode) {
    made = QORSmartPtr<QOR3DAppCtlRobotBase>::Adopt(QOR3DAppCtlRobotBase::CreateRobot(type, client.Get()));
    ASSERT_NE(made, nullptr);
    made->SetViewpoint(viewpoint);
    made->SetActivatable(1);
    made->SetRemoteManipulationMode(mode, true);
    ASSERT_EQ(made->GetPluggedViewer(), viewer);
  }
  // Places the made robot at the origin: third is its Z or N, first its X or U, second its Y or V (the N-U-V-W-X
  // robot's W and X in the diagonals of the first two).
  HRESULT Place(const QORMathVector& third, const QORMathVector& first, const QORMathVector& second) {
    const QORMathPoint o(0, 0, 0);
    if (auto* r = QORSysDynamicCast<QOR3DAppCtlRobot>(made.Get())) return r->SetPosition(o, third, first, second);
    if (auto* r = QORSysDynamicCast<QOR3DAppNUVRobot>(made.Get())) return r->SetPosition(o, third, first, second);
    if (auto* r = QORSysDynamicCast<QOR3DAppContextualRobot>(made.Get())) return r->SetPosition(o, third, first, second);
    if (auto* r = QORSysDynamicCast<QOR3DAppNUVWXRobot>(made.Get()))
      return r->SetPosition(o, third, first, second, first + second, first - second);
    return E_FAIL;
  }

  int navigationMode = 0;
  QORSmartPtr<QOR3DAppCtlRobotBase> made;
};
