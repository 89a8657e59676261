// The torque handle as a user meets it: the pointer over its parts, its arrows and second point dragged and its
// reverse point clicked with the viewer's mouse, at the pixels where the parts are drawn.
#include "QOR3DAppTorqueHandleManipulator.h"

#include "QOR3DAppPointRep.h"
#include "QOR3DAppSessionTest.h"
#include "QOR3DAppTorqueHandleTestSupport.h"
#include "QOR3DPlanarFaceGP.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORMathConstants.h"
#include "QORVar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

typedef QOR3DAppTorqueHandleManipulator H;

const char* const kBegin = "QOR3DAppTorqueHandleBeginManipulateNotif";
const char* const kStep = "QOR3DAppTorqueHandleManipulateNotif";
const char* const kEnd = "QOR3DAppTorqueHandleEndManipulateNotif";
const char* const kReverse = "QOR3DAppTorqueHandleReverseNotif";

class QOR3DAppTorqueHandleUserTest : public QOR3DAppTorqueHandleSessionTest {
 protected:
  void SetUp() override {
    QOR3DAppTorqueHandleSessionTest::SetUp();
    if (viewer) vp = viewer->GetMain3DViewpoint();
  }
  void Make(double radius) {
    handle = new H(father.Get(), QORString("Handle"), true);
    handle->SetRadius(radius, true);
  }
  // Where the far end of a part's grab area is seen: the middle of the last four corners of the pick face of the
  // part's first representation (the whole quad of an arrow, the last stretch of the arc's ribbon), away from the
  // second point that the arc and the arrow start at.
  QORMathPoint2Df GrabPixelOf(QOR3DBagRep* part) {
    auto* rep = part ? QORSysDynamicCast<QOR3DBagRep>(part->GetChild(0)) : nullptr;
    QOR3DPlanarFaceGP* face = nullptr;
    for (int i = 0; rep && !face && i < rep->GetChildCount(); ++i)
      if (auto* child = QORSysDynamicCast<QOR3DCustomRep>(rep->GetChild(i)))
        for (int g = 0; !face && g < child->GetGPSize(); ++g) face = dynamic_cast<QOR3DPlanarFaceGP*>(child->GetGP(g));
    EXPECT_NE(face, nullptr);
    if (!face) return QORMathPoint2Df(-1.0f, -1.0f);
    QORMathPoint sum(0, 0, 0);
    const int count = face->GetVertexCount();
    const int n = count < 4 ? count : 4;
    for (int i = count - n; i < count; ++i) {
      const QORMathPointf v = face->GetVertex(i);
      sum = QORMathPoint(sum.GetX() + v.GetX() / n, sum.GetY() + v.GetY() / n, sum.GetZ() + v.GetZ() / n);
    }
    return PixelOf(sum);
  }
  QORMathPoint2Df ReversePointPixel() {
    auto* point = QORSysDynamicCast<QOR3DAppPointRep>(Parts().reversePoint->GetChild(0));
    EXPECT_NE(point, nullptr);
    return point ? PixelOf(QORMathPoint(point->GetCoord().GetX(), point->GetCoord().GetY(), point->GetCoord().GetZ()))
                 : QORMathPoint2Df(-1.0f, -1.0f);
  }
  void MoveTo(const QORMathPoint2Df& p) { session->MoveMouse(p.GetX(), p.GetY()); }
  void Click(const QORMathPoint2Df& p) {
    MoveTo(p);
    session->PressMouse(p.GetX(), p.GetY());
    session->ReleaseMouse(p.GetX(), p.GetY());
  }
  double FirstDirectionAngle() const {
    const QORMathVector d = handle->GetRepAxis().GetFirstDirection();
    return std::atan2(d.GetY(), d.GetX());
  }

  QOR3DViewpoint* vp = nullptr;
};

TEST_F(QOR3DAppTorqueHandleUserTest, ThePointerOverTheSecondPointRevealsTheArrowsAndLeavingHidesThem) {
  Make(10.0);
  QOR3DAppTorqueHandleParts p = Parts();
  ASSERT_NE(p.secondPoint, nullptr);
  EXPECT_FALSE(p.transArrow->IsShown());
  MoveTo(PixelOf(QORMathPoint(10, 0, 0)));
  EXPECT_TRUE(p.transArrow->IsShown());
  EXPECT_TRUE(p.rotArrow->IsShown());
  MoveTo(PixelOf(QORMathPoint(-20, 15, 0)));
  EXPECT_FALSE(p.transArrow->IsShown());
  EXPECT_FALSE(p.rotArrow->IsShown());
  EXPECT_TRUE(father->received.empty());  // hovering tells the father nothing
}

// Each drag: the pointer comes over the second point (revealing the arrows), goes to the part's grab pixel, presses,
// moves to where a model point is seen, and releases.
TEST_F(QOR3DAppTorqueHandleUserTest, DraggingAPartByThePointerEditsTheHandleAndTellsTheFather) {
  enum Grab { SecondPoint, TranslationArrow, RotationArrow };
  struct Row {
    const char* name;
    Grab grab;
    unsigned char constraint;
    int steps;
    // The target, as the model offset from the grab point (translations) or the angle about z (rotation).
    QORMathVector offset;
    double turn;
    int edgeSending, stepSending;
    double radius, angle;
  } rows[] = {
      {"translation arrow lengthens the lever", TranslationArrow, 0, 4, QORMathVector(5, 0, 0), 0.0, 1, 1, 15.0, 0.0},
      {"translation arrow pushed back shortens it", TranslationArrow, 0, 2, QORMathVector(-4, 0, 0), 0.0, 1, 1, 6.0,
       0.0},
      {"second point along the lever is classified a translation", SecondPoint, 1, 3, QORMathVector(3, 0, 0), 0.0, 4,
       1, 13.0, 0.0},
      {"second point across the lever is classified a rotation", SecondPoint, 1, 1, QORMathVector(0, 10, 0), 0.0, 4, 2,
       10.0, QORPI / 4.0},
      {"rotation arrow turns the lever about z", RotationArrow, 0, 3, QORMathVector(), QORPI / 6.0, 2, 2, 10.0,
       QORPI / 6.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    End();
    father->received.clear();
    Make(10.0);
    handle->SetRotationMode(H::RotationMode(1));
    handle->SetConstraintMode(row.constraint);
    QOR3DAppTorqueHandleParts p = Parts();
    ASSERT_NE(p.secondPoint, nullptr);
    MoveTo(PixelOf(QORMathPoint(10, 0, 0)));
    ASSERT_TRUE(p.transArrow->IsShown());
    QORMathPoint2Df grab, target;
    if (row.grab == SecondPoint) {
      grab = PixelOf(QORMathPoint(10, 0, 0));
      target = PixelOf(QORMathPoint(10, 0, 0) + row.offset);
    } else if (row.grab == TranslationArrow) {
      grab = GrabPixelOf(p.transArrow);
      const QORMathPoint2Df a = PixelOf(QORMathPoint(10, 0, 0)), b = PixelOf(QORMathPoint(10, 0, 0) + row.offset);
      target = QORMathPoint2Df(grab.GetX() + b.GetX() - a.GetX(), grab.GetY() + b.GetY() - a.GetY());
    } else {
      grab = GrabPixelOf(p.rotArrow);
      // The same point of the arc, carried round the origin by the turn.
      QORMathPoint first, second;
      ASSERT_EQ(vp->ComputeModelFromPixel(grab, first, second, 800.0f, 600.0f, viewer->GetMMInSupportUnit(), 1.0f),
                S_OK);
      const double c = std::cos(row.turn), s = std::sin(row.turn);
      target = PixelOf(QORMathPoint(c * second.GetX() - s * second.GetY(), s * second.GetX() + c * second.GetY(), 0));
    }
    MoveTo(grab);
    session->PressMouse(grab.GetX(), grab.GetY());
    session->DragMouse(target.GetX(), target.GetY(), row.steps);
    session->ReleaseMouse(target.GetX(), target.GetY());

    const std::vector<std::string> kinds = father->Kinds();
    ASSERT_EQ(kinds.size(), static_cast<size_t>(row.steps) + 2);
    EXPECT_EQ(kinds.front(), kBegin);
    EXPECT_EQ(kinds.back(), kEnd);
    for (size_t i = 1; i + 1 < kinds.size(); ++i) {
      EXPECT_EQ(kinds[i], kStep) << i;
      EXPECT_EQ(father->received[i].sending, row.stepSending) << i;
    }
    EXPECT_EQ(father->received.front().sending, row.edgeSending);
    EXPECT_EQ(father->received.back().sending, row.edgeSending);
    EXPECT_NEAR(handle->GetRadius(), row.radius, 1e-3);
    EXPECT_NEAR(FirstDirectionAngle(), row.angle, 1e-3);
    // The drag over, the handle is back at rest.
    EXPECT_FALSE(p.railArrow->IsShown());
  }
}

// The reverse point keeps one distance from the origin on screen whatever the zoom, far enough to be told apart
// from the lever's end, and a click on it flips the axis.
TEST_F(QOR3DAppTorqueHandleUserTest, TheReversePointIsClickedApartFromTheOriginAtEveryZoom) {
  const double zooms[] = {0.5, 1.0, 4.0};
  double distanceAtFirstZoom = 0.0;
  for (double zoom : zooms) {
    SCOPED_TRACE(zoom);
    End();
    father->received.clear();
    Zoom(zoom);
    Make(10.0);
    handle->SetReversePointVisibility(1);
    const QORMathPoint2Df origin = PixelOf(QORMathPoint(0, 0, 0));
    const QORMathPoint2Df reverse = ReversePointPixel();
    const double distance = std::hypot(reverse.GetX() - origin.GetX(), reverse.GetY() - origin.GetY());
    EXPECT_LT(reverse.GetX(), origin.GetX());  // behind the origin, away from the lever
    EXPECT_GT(distance, 10.0);
    if (distanceAtFirstZoom == 0.0) distanceAtFirstZoom = distance;
    EXPECT_NEAR(distance, distanceAtFirstZoom, 0.5);

    Click(reverse);
    ASSERT_EQ(father->Kinds(), std::vector<std::string>{kReverse});
    EXPECT_EQ(father->received[0].sending, 0);
    EXPECT_EQ(father->received[0].object, handle->GetReverseNotif());
    EXPECT_DOUBLE_EQ(handle->GetRadius(), 10.0);
    EXPECT_NEAR(handle->GetRepAxis().GetFirstDirection().GetX(), -1.0, 1e-12);
  }
}

TEST_F(QOR3DAppTorqueHandleUserTest, AClickOnTheSecondPointSendsNothing) {
  Make(10.0);
  Click(PixelOf(QORMathPoint(10, 0, 0)));
  EXPECT_TRUE(father->received.empty());
  EXPECT_DOUBLE_EQ(handle->GetRadius(), 10.0);
}

TEST_F(QOR3DAppTorqueHandleUserTest, AHandleEndedUnderThePointerLeavesTheMouseToTheViewer) {
  Make(10.0);
  const QORMathPoint2Df second = PixelOf(QORMathPoint(10, 0, 0));
  MoveTo(second);
  session->PressMouse(second.GetX(), second.GetY());
  End();
  session->EndTransaction();
  EXPECT_EQ(viewer->GetMouseDeviceEditorCount(0), 0);
  session->DragMouse(second.GetX() + 40.0f, second.GetY(), 2);
  session->ReleaseMouse(second.GetX() + 40.0f, second.GetY());
  EXPECT_TRUE(father->received.empty());
}

TEST_F(QOR3DAppTorqueHandleUserTest, AHandleOutlivingItsViewerEndsCleanly) {
  Make(10.0);
  session->DestroyFrame();
  viewer = nullptr;
  vp = nullptr;
  End();
  EXPECT_TRUE(father->received.empty());
}

}  // namespace
