// The robots as a user sees them in a picture of the viewer: each handle drawn in its direction's colour, which the
// high-contrast colour template changes; the arrows along the robot's frame wherever it is turned; and, while a
// handle is dragged, the handles that do not move left out of the picture.
#include "QOR3DAppColorFactory.h"
#include "QOR3DAppColorSettings.h"
#include "QOR3DAppContextualRobot.h"
#include "QOR3DAppCtlRobot.h"
#include "QOR3DAppNUVRobot.h"
#include "QOR3DAppNUVWXRobot.h"
#include "QOR3DAppTopViewRobotTest.h"
#include "QORImage.h"
#include "QORMathConstants.h"
#include "QORMouseDevice.h"
#include "QORRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using F = QOR3DAppColorFactory;

// One robot as a client asks the base's factory for it, with its handle that translates along its first direction.
struct QOR3DAppPictureRobot {
  const char* name;
  QOR3DAppCtlRobotBase::TypeOfRobot type;
  int firstArrow;
};
const QOR3DAppPictureRobot kRobots[] = {
    {"translate-rotate-scale", QOR3DAppCtlRobotBase::TranslateRotateScaleRobot, QOR3DAppCtlRobot::TX},
    {"N-U-V", QOR3DAppCtlRobotBase::NUVRobot, QOR3DAppNUVRobot::TU},
    {"N-U-V-W-X", QOR3DAppCtlRobotBase::NUVWXRobot, QOR3DAppNUVWXRobot::Tu},
    {"contextual", QOR3DAppCtlRobotBase::ContextualRobot, QOR3DAppContextualRobot::TU}};

bool Same(const QORRgba& seen, const QORVidRGBA& colour) {
  return seen.r == colour.GetRed() && seen.g == colour.GetGreen() && seen.b == colour.GetBlue();
}
// A lit handle's colour: a lighter shade of its own.
bool Lit(const QORRgba& seen, const QORVidRGBA& colour) {
  return !Same(seen, colour) && seen.r >= colour.GetRed() && seen.g >= colour.GetGreen() && seen.b >= colour.GetBlue();
}

class QOR3DAppRobotPictureTest : public QOR3DAppRemoteRobotTest {
 protected:
  void SetUp() override {
    QOR3DAppRemoteRobotTest::SetUp();
    if (!QORRenderer::IsAvailable()) GTEST_SKIP() << "no OpenGL device: " << QORRenderer::GetUnavailableReason();
    // Only the robot a test makes is in the picture.
    trs->SetViewpoint(nullptr);
  }
  void TearDown() override {
    QOR3DAppColorSettings().LoadDefaultColors();
    QOR3DAppRemoteRobotTest::TearDown();
  }
  static QORVidRGBA Colour(F::Role role) { return QOR3DAppColorSettings().GetColor(F::GetRole(role)); }
  QORRgba Seen(const QORImage& picture, const QORMathPoint& p) const {
    const QORMathPoint2Df px = Pixel(p);
    return picture.GetPixel(static_cast<int>(std::floor(px.GetX())), static_cast<int>(std::floor(px.GetY())));
  }
  // Whether the colour (or its lit shade) is seen anywhere on the picture's row through the pixel of p, right of
  // the pixel of p.
  bool SeenRightOf(const QORImage& picture, const QORMathPoint& p, const QORVidRGBA& colour, bool lit = false) const {
    const QORMathPoint2Df px = Pixel(p);
    const int y = static_cast<int>(std::floor(px.GetY()));
    for (int x = static_cast<int>(std::floor(px.GetX())); x < picture.GetWidth(); ++x)
      if (lit ? Lit(picture.GetPixel(x, y), colour) : Same(picture.GetPixel(x, y), colour)) return true;
    return false;
  }
  // The robot of the type as a client makes it, its second translation shown too (the contextual robot shows only
  // its first at first).
  void MakeShown(QOR3DAppCtlRobotBase::TypeOfRobot type) {
    Make(type, 1);
    if (auto* contextual = QORSysDynamicCast<QOR3DAppContextualRobot>(made.Get())) {
      contextual->SetHandleTVVisibleFlag(1);
      contextual->SetHandleTVEnableFlag(1);
    }
  }
  // Runs check on each robot, made as a client makes it and placed on the world frame at the origin.
  template <class Check>
  void ForEachRobot(Check check) {
    for (const QOR3DAppPictureRobot& row : kRobots) {
      SCOPED_TRACE(row.name);
      MakeShown(row.type);
      ASSERT_EQ(Place(QORMathK, QORMathI, QORMathJ), S_OK);
      check(row);
      made->ReleaseDependents();
      made = nullptr;
    }
  }
  // A frame turned by degrees about the sight, first direction at that angle from x.
  HRESULT PlaceTurned(double degrees) {
    const double a = degrees * QORPI / 180.0;
    return Place(QORMathK, QORMathVector(std::cos(a), std::sin(a), 0), QORMathVector(-std::sin(a), std::cos(a), 0));
  }
};

}  // namespace

// Each robot's first arrow is drawn in the first direction colour and its second in the second; selecting the
// high-contrast template, as the user does, redraws them in that template's colours.
TEST_F(QOR3DAppRobotPictureTest, TheArrowsShowTheDirectionColoursOfTheSelectedTemplate) {
  ForEachRobot([this](const QOR3DAppPictureRobot&) {
    QOR3DAppColorSettings().LoadDefaultColors();
    const QORVidRGBA first = Colour(F::FirstAxisDirectionColor), second = Colour(F::SecondAxisDirectionColor);
    QORImage picture = session->TakePicture(viewer);
    ASSERT_FALSE(picture.IsEmpty());
    EXPECT_TRUE(Same(Seen(picture, {15, 0, 0}), first)) << "the first arrow";
    EXPECT_TRUE(Same(Seen(picture, {0, 15, 0}), second)) << "the second arrow";

    QOR3DAppColorSettings().LoadHighContrastColors();
    const QORVidRGBA contrasted = Colour(F::FirstAxisDirectionColor);
    ASSERT_FALSE(contrasted == first) << "the templates differ on the first direction";
    picture = session->TakePicture(viewer);
    EXPECT_TRUE(Same(Seen(picture, {15, 0, 0}), contrasted)) << "the first arrow in the high-contrast colour";
    EXPECT_TRUE(Same(Seen(picture, {0, 15, 0}), Colour(F::SecondAxisDirectionColor)));
  });
}

// Placed on a turned frame, each robot draws its first arrow along the new first direction, and nothing of it is
// left along the old one.
TEST_F(QOR3DAppRobotPictureTest, TheArrowsFollowTheFrameTheRobotIsPlacedOn) {
  ForEachRobot([this](const QOR3DAppPictureRobot&) {
    const QORVidRGBA first = Colour(F::FirstAxisDirectionColor);
    ASSERT_TRUE(Same(Seen(session->TakePicture(viewer), {15, 0, 0}), first));
    for (double degrees : {40.0, 130.0}) {
      SCOPED_TRACE(degrees);
      ASSERT_EQ(PlaceTurned(degrees), S_OK);
      const QORImage picture = session->TakePicture(viewer);
      const double a = degrees * QORPI / 180.0;
      EXPECT_TRUE(Same(Seen(picture, {15 * std::cos(a), 15 * std::sin(a), 0}), first)) << "along the turned frame";
      EXPECT_FALSE(Same(Seen(picture, {15, 0, 0}), first)) << "along the old frame";
    }
  });
}

// While the first arrow is dragged, the second arrow, which does not move, is not drawn; the dragged arrow is, lit,
// and the second comes back when the user lets go.
TEST_F(QOR3DAppRobotPictureTest, DuringADragTheHandlesThatDoNotMoveAreNotDrawn) {
  ForEachRobot([this](const QOR3DAppPictureRobot& row) {
    const QORVidRGBA first = Colour(F::FirstAxisDirectionColor), second = Colour(F::SecondAxisDirectionColor);
    // The second arrow crosses the row through y = 15 wherever the robot goes along x.
    const QORMathPoint secondRow(-40, 15, 0), firstRow(10, 0, 0);
    ASSERT_TRUE(SeenRightOf(session->TakePicture(viewer), secondRow, second));

    const QORMathPoint2Df grab = Pixel({25, 0, 0}), drop = Pixel({31, 0, 0});
    ASSERT_EQ(viewer->PickManipulator(grab.GetX(), grab.GetY()),
              QORSysDynamicCast<QORV3DCtlHandle>(made->GetHandles()[row.firstArrow])->GetManipulator());
    session->MoveMouse(grab.GetX(), grab.GetY());
    ASSERT_EQ(session->PressMouse(grab.GetX(), grab.GetY(), QORMouseDevice::LeftButton), 1);
    ASSERT_EQ(session->DragMouse(drop.GetX(), drop.GetY(), 3), 3);
    const QORImage dragging = session->TakePicture(viewer);
    EXPECT_FALSE(SeenRightOf(dragging, secondRow, second)) << "the second arrow is hidden during the drag";
    EXPECT_TRUE(SeenRightOf(dragging, firstRow, first, true)) << "the dragged arrow is drawn, lit";
    ASSERT_EQ(session->ReleaseMouse(drop.GetX(), drop.GetY(), QORMouseDevice::LeftButton), 1);
    EXPECT_TRUE(SeenRightOf(session->TakePicture(viewer), secondRow, second)) << "back after the drag";
  });
}

// The pointer over a handle lights it: its arrow is drawn in a lighter shade of its colour until the pointer leaves.
TEST_F(QOR3DAppRobotPictureTest, TheHandleUnderThePointerIsDrawnLit) {
  ForEachRobot([this](const QOR3DAppPictureRobot&) {
    const QORVidRGBA first = Colour(F::FirstAxisDirectionColor);
    const QORMathPoint2Df grab = Pixel({25, 0, 0}), away = Pixel({-20, 20, 0});
    session->MoveMouse(grab.GetX(), grab.GetY());
    const QORRgba lit = Seen(session->TakePicture(viewer), {15, 0, 0});
    EXPECT_TRUE(Lit(lit, first));
    session->MoveMouse(away.GetX(), away.GetY());
    EXPECT_TRUE(Same(Seen(session->TakePicture(viewer), {15, 0, 0}), first)) << "unlit once the pointer left";
  });
}
