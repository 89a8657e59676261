// The translate-rotate-scale robot as a user drives it: every handle kind grabbed at the pixel where the shipped
// sheet draws it and dragged with the viewer's mouse, free and in steps, with the feedback the widget shows, a value
// typed into it, and what the client command receives; the dock dragged, clicked and double-clicked; where the
// cursor is after a drag slowed by the mouse warp; the dynamic axes of each setting.
#include "QOR3DAppCtlRobotBaseBeginDrag.h"
#include "QOR3DAppCtlRobotBaseRelocate.h"
#include "QOR3DAppCtlRobotDrag.h"
#include "QOR3DAppTopViewRobotTest.h"
#include "QOR3DCustomRep.h"
#include "QORMathConstants.h"
#include "QORMouseDevice.h"
#include "QORSYPTemplateData.h"
#include "QORV3DGraphicPrimitive.h"
#include "QORVidCtlDoubleSpinBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Robot = QOR3DAppCtlRobot;

const std::string kBegin = "QOR3DAppCtlRobotBaseBeginDrag";
const std::string kDrag = "QOR3DAppCtlRobotDrag";
const std::string kEnd = "QOR3DAppCtlRobotBaseEndDrag";
const std::string kBeginRelocate = "QOR3DAppCtlRobotBaseBeginRelocate";
const std::string kRelocate = "QOR3DAppCtlRobotBaseRelocate";
const std::string kEndRelocate = "QOR3DAppCtlRobotBaseEndRelocate";

// The robot's Z, X and Y; the viewer looks down -z, x to the right, y up.
struct QOR3DAppRobotAxes {
  QORMathVector z, x, y;
};
const QOR3DAppRobotAxes kZAtEye{QORMathK, QORMathI, QORMathJ};
// Y at the eye: the X-Z plane faces the user, Z pointing down the screen.
const QOR3DAppRobotAxes kYAtEye{-QORMathJ, QORMathI, QORMathK};
// X at the eye: the Y-Z plane faces the user, Y to the right and Z up.
const QOR3DAppRobotAxes kXAtEye{QORMathJ, QORMathK, QORMathI};

enum class Kind { Line, Plane, Rotation, Scale };

// One drag of a handle from the pixel of its grab to the pixel of drop (model points of the z = 0 plane), and what
// it gives: a line or plane handle moves the origin by `moved`; a rotation turns the frame by `amount` degrees about
// the handle's axis; a scale handle scales along its axis by `amount`, moving nothing. `feedback` is what the drag
// feedback widget then shows.
struct QOR3DAppTRSJourney {
  const char* name;
  int index;
  Kind kind;
  QOR3DAppRobotAxes axes;
  QORMathPoint grab, drop;
  bool steps;
  QORMathVector moved;
  double amount;
  double feedback;
};

const double kRing = 14.0 * std::sqrt(2.0);
double Rounded(double v) { return std::floor(v * 1000 + 0.5) / 1000; }

const QOR3DAppTRSJourney kJourneys[] = {
    {"TZ free", Robot::TZ, Kind::Line, kYAtEye, {0, -25, 0}, {2, -35, 0}, false, {0, -10, 0}, 0, 10},
    {"TXY free", Robot::TXY, Kind::Plane, kZAtEye, {8, 8, 0}, {15, 4, 0}, false, {7, -4, 0}, 0, 0},
    {"TXY in steps", Robot::TXY, Kind::Plane, kZAtEye, {8, 8, 0}, {20, 8, 0}, true, {10, 0, 0}, 0, 0},
    {"TXZ free", Robot::TXZ, Kind::Plane, kYAtEye, {8, -8, 0}, {14, -1, 0}, false, {6, 7, 0}, 0, 0},
    {"TYZ free", Robot::TYZ, Kind::Plane, kXAtEye, {8, 8, 0}, {3, 17, 0}, false, {-5, 9, 0}, 0, 0},
    {"TYZ in steps", Robot::TYZ, Kind::Plane, kXAtEye, {8, 8, 0}, {8, 24, 0}, true, {0, 15, 0}, 0, 0},
    {"RXY free", Robot::RXY, Kind::Rotation, kZAtEye, QOR3DAppOnCircle(kRing, 45),
     QOR3DAppOnCircle(kRing, 75), false, {}, 30, 30},
    {"RXY in steps", Robot::RXY, Kind::Rotation, kZAtEye, QOR3DAppOnCircle(kRing, 45),
     QOR3DAppOnCircle(kRing, 105), true, {}, 45, 45},
    {"RXZ free", Robot::RXZ, Kind::Rotation, kYAtEye, QOR3DAppOnCircle(kRing, -45),
     QOR3DAppOnCircle(kRing, -5), false, {}, 40, 40},
    {"RYZ free", Robot::RYZ, Kind::Rotation, kXAtEye, QOR3DAppOnCircle(kRing, 45),
     QOR3DAppOnCircle(kRing, 70), false, {}, 25, 25},
    {"RYZ in steps", Robot::RYZ, Kind::Rotation, kXAtEye, QOR3DAppOnCircle(kRing, 45),
     QOR3DAppOnCircle(kRing, 140), true, {}, 90, 90},
    // Twice the grab's distance from the origin scales by 2 to the power 0.7.
    {"SX", Robot::SX, Kind::Scale, kZAtEye, {20, 0, 0}, {40, 0, 0}, false, {}, std::pow(2.0, 0.7),
     Rounded(std::pow(2.0, 0.7))},
    // The scale handles have no step flag: step mode leaves their drags free.
    {"SX in step mode", Robot::SX, Kind::Scale, kZAtEye, {20, 0, 0}, {40, 0, 0}, true, {}, std::pow(2.0, 0.7),
     Rounded(std::pow(2.0, 0.7))},
    {"SY", Robot::SY, Kind::Scale, kZAtEye, {0, 20, 0}, {0, 30, 0}, false, {}, std::pow(1.5, 0.7),
     Rounded(std::pow(1.5, 0.7))},
    {"SZ", Robot::SZ, Kind::Scale, kXAtEye, {0, 20, 0}, {0, 30, 0}, false, {}, std::pow(1.5, 0.7),
     Rounded(std::pow(1.5, 0.7))},
};

class QOR3DAppCtlRobotUserTest : public QOR3DAppTopViewRobotTest {
 protected:
  void SetUp() override {
    QOR3DAppTopViewRobotTest::SetUp();
    trs->SetShowSpinnerFeedback(1);
  }
  void Place(const QOR3DAppRobotAxes& axes) {
    ASSERT_EQ(trs->SetPosition(QORMathPoint(0, 0, 0), axes.z, axes.x, axes.y), S_OK);
  }
  struct Frame {
    QORMathPoint origin;
    QORMathVector z, x, y;
    const QORMathVector& Axis(int index) const {
      switch (index) {
        case Robot::TY: case Robot::SY: case Robot::TXZ: case Robot::RXZ:
          return y;
        case Robot::TZ: case Robot::SZ: case Robot::TXY: case Robot::RXY:
          return z;
        default:
          return x;
      }
    }
    // A direction of the frame that turns about the handle's axis.
    const QORMathVector& Turning(int index) const { return &Axis(index) == &x ? y : x; }
  };
  Frame Now() const {
    Frame f;
    trs->GetPosition(f.origin, f.z, f.x, f.y);
    return f;
  }
  void Forget() {
    client->names.clear();
    client->received.clear();
  }
  // The drag as the client received it: one begin (flagged as a rotation for a rotation handle), drag steps of the
  // handle and one end, in this order; hovering may add entry and leave notifications around them.
  void ExpectOneDragOf(int index, bool rotation) const {
    std::vector<size_t> drag;
    for (size_t i = 0; i < client->names.size(); ++i)
      if (client->names[i] == kBegin || client->names[i] == kDrag || client->names[i] == kEnd) drag.push_back(i);
    ASSERT_GE(drag.size(), 3u);
    ASSERT_EQ(client->names[drag.front()], kBegin);
    EXPECT_EQ(client->names[drag.back()], kEnd);
    auto* begin = QORSysDynamicCast<QOR3DAppCtlRobotBaseBeginDrag>(client->received[drag.front()].Get());
    ASSERT_NE(begin, nullptr);
    EXPECT_EQ(begin->GetIsRotation(), rotation ? 1 : 0);
    for (size_t k = 1; k + 1 < drag.size(); ++k) {
      auto* step = QORSysDynamicCast<QOR3DAppCtlRobotDrag>(client->received[drag[k]].Get());
      ASSERT_NE(step, nullptr) << "notification " << drag[k] << " is a " << client->names[drag[k]];
      EXPECT_EQ(step->GetHandleIndex(), index);
    }
  }
  // The transformation of the last drag step the client received.
  QORMathTransformation LastStep() const {
    for (auto it = client->received.rbegin(); it != client->received.rend(); ++it)
      if (auto* drag = QORSysDynamicCast<QOR3DAppCtlRobotDrag>(it->Get()))
        if (drag->GetArgs()) return drag->GetArgs()->GetTransformation();
    ADD_FAILURE() << "no drag step with arguments";
    return QORMathTransformation();
  }
  static double DegreesBetween(const QORMathVector& a, const QORMathVector& b) {
    return std::acos(std::min(1.0, (a * b) / (a.Norm() * b.Norm()))) * 180.0 / QORPI;
  }
  QORVidCtlDoubleSpinBox* Spinner() const {
    QORVidCtl* widget = trs->GetFeedbackWidget();
    return widget ? QORSysDynamicCast<QORVidCtlDoubleSpinBox>(widget->TryRetrieveSypNamedObject("Spinner")) : nullptr;
  }
};

}  // namespace

TEST_F(QOR3DAppCtlRobotUserTest, EachHandleKindDraggedAtItsPixelMovesTheRobotAndTakesATypedValue) {
  const double typed = 2.5;
  for (const QOR3DAppTRSJourney& row : kJourneys) {
    SCOPED_TRACE(row.name);
    trs->SetScaleMode(row.kind == Kind::Scale ? 1 : 0);
    trs->SetStepMode(row.steps ? 1 : 0);
    Place(row.axes);
    const Frame before = Now();
    Forget();

    DragByHand(row.grab, row.drop);

    ExpectOneDragOf(row.index, row.kind == Kind::Rotation);
    const Frame after = Now();
    EXPECT_NEAR(trs->GetFeedbackValue(), row.feedback, 0.01);
    switch (row.kind) {
      case Kind::Line:
      case Kind::Plane:
        EXPECT_NEAR((after.origin - before.origin - row.moved).Norm(), 0.0, 0.05);
        break;
      case Kind::Rotation:
        EXPECT_NEAR((after.origin - before.origin).Norm(), 0.0, 1e-6) << "a rotation keeps the origin";
        EXPECT_NEAR((after.Axis(row.index) - before.Axis(row.index)).Norm(), 0.0, 1e-6) << "the axis stays";
        EXPECT_NEAR(DegreesBetween(before.Turning(row.index), after.Turning(row.index)), row.amount, 0.5);
        break;
      case Kind::Scale: {
        EXPECT_NEAR((after.origin - before.origin).Norm(), 0.0, 1e-9) << "scaling moves nothing";
        // The step scales along the handle's axis about the origin, the other axes kept.
        const QORMathTransformation t = LastStep();
        EXPECT_NEAR((t * (before.origin + before.Axis(row.index)) - before.origin).Norm(), row.amount, 1e-3);
        EXPECT_NEAR((t * (before.origin + before.Turning(row.index)) - before.origin).Norm(), 1.0, 1e-9);
        break;
      }
    }

    // The user types a value into the widget the drag showed.
    ASSERT_NE(Spinner(), nullptr);
    Forget();
    // The widget then shows the robot's value again: for a plane handle, which has no unit to measure in, that
    // stays 0, so the spinner reads as unchanged.
    EXPECT_EQ(Spinner()->EnterValue(typed), row.kind != Kind::Plane);
    const std::vector<std::string> oneStep = {kBegin, kDrag, kEnd};
    EXPECT_EQ(client->names, oneStep);
    const Frame done = Now();
    switch (row.kind) {
      case Kind::Line:
        // Along the handle's axis, from where the drag began.
        EXPECT_NEAR((done.origin - before.origin - before.Axis(row.index) * typed).Norm(), 0.0, 1e-9);
        EXPECT_EQ(trs->GetFeedbackValue(), typed);
        break;
      case Kind::Plane: {
        // A plane handle has no unit of its own: the value goes on along the way the drag went.
        QORMathVector way = row.moved;
        ASSERT_TRUE(SUCCEEDED(way.Normalize()));
        EXPECT_NEAR((done.origin - after.origin - way * typed).Norm(), 0.0, 0.01);
        break;
      }
      case Kind::Rotation:
        EXPECT_NEAR(DegreesBetween(before.Turning(row.index), done.Turning(row.index)), typed, 1e-6);
        EXPECT_EQ(trs->GetFeedbackValue(), typed);
        break;
      case Kind::Scale: {
        const QORMathTransformation t = LastStep();
        EXPECT_NEAR((t * (before.origin + before.Axis(row.index)) - before.origin).Norm(), typed, 1e-9);
        EXPECT_EQ(trs->GetFeedbackValue(), typed);
        break;
      }
    }
  }
}

namespace {

// The robot turned 30 degrees about X, so that no axis tip hides the dock at the origin, over a face of the model
// lying in the z = 0 plane to the right of it.
class QOR3DAppCtlRobotDockUserTest : public QOR3DAppCtlRobotUserTest {
 protected:
  void SetUp() override {
    QOR3DAppCtlRobotUserTest::SetUp();
    face = QORSmartPtr<QOR3DCustomRep>::Adopt(QOR3DCustomRep::CreateRep());
    QORShape shape(QORShape::PlanarFace, QORShape::Model);
    ASSERT_EQ(shape.SetTriangles({{20, -20, 0}, {60, -20, 0}, {60, 20, 0}, {20, -20, 0}, {60, 20, 0}, {20, 20, 0}}),
              S_OK);
    face->AddShape(shape);
    ASSERT_EQ(viewpoint->AddRep(face.Get()), S_OK);
    Tilt();
  }
  void TearDown() override {
    if (face) viewpoint->RemoveRep(face.Get());
    face = nullptr;
    QOR3DAppCtlRobotUserTest::TearDown();
  }
  void Tilt() {
    const double c = std::cos(QORPI / 6), s = std::sin(QORPI / 6);
    ASSERT_EQ(trs->SetPosition(QORMathPoint(0, 0, 0), QORMathVector(0, -s, c), QORMathI, QORMathVector(0, c, s)),
              S_OK);
  }
  std::vector<std::string> Relocations() const {
    std::vector<std::string> kept;
    for (const std::string& name : client->names)
      if (name == kBeginRelocate || name == kRelocate || name == kEndRelocate || name == kBegin || name == kDrag ||
          name == kEnd)
        kept.push_back(name);
    return kept;
  }
  QORSmartPtr<QOR3DCustomRep> face;
};

}  // namespace

// A drag of the dock with the first or the second button takes the robot onto the face under the pointer, its Z
// along the face's side seen by the user, as relocations; the robot relocates only for that drag.
TEST_F(QOR3DAppCtlRobotDockUserTest, ADockDragTakesTheRobotOntoTheFaceUnderThePointer) {
  for (int button : {QORMouseDevice::LeftButton, QORMouseDevice::MiddleButton}) {
    SCOPED_TRACE(button == QORMouseDevice::LeftButton ? "first button" : "second button");
    Tilt();
    Forget();
    const QORMathPoint2Df dock = Pixel({0, 0, 0}), over = Pixel({40, 5, 0});
    session->MoveMouse(dock.GetX(), dock.GetY());
    ASSERT_EQ(session->PressMouse(dock.GetX(), dock.GetY(), button), 1);
    ASSERT_EQ(session->DragMouse(over.GetX(), over.GetY(), 4), 4);
    ASSERT_EQ(session->ReleaseMouse(over.GetX(), over.GetY(), button), 1);

    const std::vector<std::string> names = Relocations();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names.front(), kBeginRelocate);
    EXPECT_EQ(names.back(), kEndRelocate);
    for (size_t i = 1; i + 1 < names.size(); ++i) EXPECT_EQ(names[i], kRelocate);
    for (const auto& n : client->received) {
      if (auto* step = QORSysDynamicCast<QOR3DAppCtlRobotBaseRelocate>(n.Get())) {
        EXPECT_EQ(step->GetHandleIndex(), Robot::TO);
      }
    }
    const Frame at = Now();
    EXPECT_NEAR((at.origin - QORMathPoint(40, 5, 0)).Norm(), 0.0, 0.05);
    EXPECT_NEAR((at.z - QORMathK).Norm(), 0.0, 1e-9) << "Z along the face's side towards the eye";
    EXPECT_EQ(trs->GetGhostFlag(), 0);
  }
}

// A first-button click on the dock switches relocation on: the next drag of a handle relocates the robot, until a
// second click switches it off.
TEST_F(QOR3DAppCtlRobotDockUserTest, AClickOnTheDockMakesTheNextDragsRelocate) {
  const QORMathPoint2Df dock = Pixel({0, 0, 0});
  session->MoveMouse(dock.GetX(), dock.GetY());
  ASSERT_EQ(session->PressMouse(dock.GetX(), dock.GetY()), 1);
  ASSERT_EQ(session->ReleaseMouse(dock.GetX(), dock.GetY()), 1);
  EXPECT_EQ(trs->GetGhostFlag(), 1);
  Forget();
  DragByHand({25, 0, 0}, {31, 0, 0});
  const std::vector<std::string> relocated = {kBeginRelocate, kRelocate, kRelocate, kRelocate, kRelocate,
                                              kEndRelocate};
  EXPECT_EQ(Relocations(), relocated);
  EXPECT_NEAR(Now().origin.GetX(), 6.0, 0.05);
  EXPECT_EQ(trs->GetGhostFlag(), 1) << "relocation stays on until the next click";

  const QORMathPoint2Df moved = Pixel(Now().origin);
  session->AdvanceTime(1000);
  session->MoveMouse(moved.GetX(), moved.GetY());
  ASSERT_EQ(session->PressMouse(moved.GetX(), moved.GetY()), 1);
  ASSERT_EQ(session->ReleaseMouse(moved.GetX(), moved.GetY()), 1);
  EXPECT_EQ(trs->GetGhostFlag(), 0);
}

// A double click on the dock aligns the robot with the world where it stands, tells the client with a relocation
// that carries no motion, and leaves the robot relocating.
TEST_F(QOR3DAppCtlRobotDockUserTest, ADoubleClickOnTheDockAlignsTheRobotWithTheWorld) {
  const QORMathPoint2Df dock = Pixel({0, 0, 0});
  session->MoveMouse(dock.GetX(), dock.GetY());
  Forget();
  ASSERT_EQ(session->DoubleClickMouse(dock.GetX(), dock.GetY()), 2);
  const Frame at = Now();
  EXPECT_NEAR((at.z - QORMathK).Norm(), 0.0, 1e-12);
  EXPECT_NEAR((at.x - QORMathI).Norm(), 0.0, 1e-12);
  EXPECT_NEAR((at.y - QORMathJ).Norm(), 0.0, 1e-12);
  EXPECT_NEAR((at.origin - QORMathPoint(0, 0, 0)).Norm(), 0.0, 1e-12);
  int relocations = 0;
  for (const auto& n : client->received)
    if (auto* step = QORSysDynamicCast<QOR3DAppCtlRobotBaseRelocate>(n.Get())) {
      ++relocations;
      EXPECT_EQ(step->GetHandleIndex(), Robot::TO);
      ASSERT_NE(step->GetArgs(), nullptr);
      EXPECT_TRUE(step->GetArgs()->GetTransformation().IsIdentity());
    }
  EXPECT_EQ(relocations, 1);
  EXPECT_EQ(trs->GetGhostFlag(), 1);
}

// The mouse warp slows a free drag down, and the cursor then goes back onto the grab where the robot took it; a drag
// in steps moves by whole increments, unslowed, and leaves the cursor where the user let the handle go, as does a
// free drag without a warp.
TEST_F(QOR3DAppCtlRobotUserTest, AfterADragTheCursorIsOnTheGrabOnlyWhenTheMouseWarpSlowedIt) {
  const struct {
    const char* name;
    int index;
    bool steps;
    double warp;
    QORMathPoint grab, drop;
    QORMathVector moved;
    double degrees;
    QORMathPoint cursor;
  } rows[] = {
      {"TX free, warp 10", Robot::TX, false, 10, {25, 0, 0}, {37, 3, 0}, {1.2, 0, 0}, 0, {26.2, 0, 0}},
      {"TX in steps, warp 10", Robot::TX, true, 10, {25, 0, 0}, {37, 3, 0}, {10, 0, 0}, 0, {37, 3, 0}},
      {"TX free, no warp", Robot::TX, false, 1, {25, 0, 0}, {37, 3, 0}, {12, 0, 0}, 0, {37, 3, 0}},
      {"TXY free, warp 4", Robot::TXY, false, 4, {8, 8, 0}, {16, 0, 0}, {2, -2, 0}, 0, {10, 6, 0}},
      {"RXY free, warp 10", Robot::RXY, false, 10, QOR3DAppOnCircle(kRing, 45),
       QOR3DAppOnCircle(kRing, 75), {}, 3, QOR3DAppOnCircle(kRing, 48)},
      {"RXY in steps, warp 10", Robot::RXY, true, 10, QOR3DAppOnCircle(kRing, 45),
       QOR3DAppOnCircle(kRing, 105), {}, 45, QOR3DAppOnCircle(kRing, 105)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    trs->SetStepMode(row.steps ? 1 : 0);
    trs->SetMouseWarp(row.warp);
    Place(kZAtEye);
    Forget();

    DragByHand(row.grab, row.drop);

    ExpectOneDragOf(row.index, row.degrees != 0);
    const Frame after = Now();
    EXPECT_NEAR((after.origin - QORMathPoint(0, 0, 0) - row.moved).Norm(), 0.0, 0.05);
    EXPECT_NEAR(std::atan2(after.x.GetY(), after.x.GetX()) * 180.0 / QORPI, row.degrees, 0.05);
    float x = 0, y = 0;
    ASSERT_TRUE(session->GetMousePosition(x, y));
    const QORMathPoint2Df expected = Pixel(row.cursor);
    EXPECT_NEAR(x, expected.GetX(), 1.0);
    EXPECT_NEAR(y, expected.GetY(), 1.0);
  }
}

namespace {

// The robot's axis lines, the dynamic axes, as the user sees them: drawn (opaque) or not (transparent).
class QOR3DAppCtlRobotDynamicAxesTest : public QOR3DAppCtlRobotUserTest {
 protected:
  std::string Axes() const {
    std::string drawn;
    QORSYPTemplateData* data = trs->GetTemplateData();
    for (const char* name : {"LineX", "LineY", "LineZ"}) {
      auto* line = data ? QORSysDynamicCast<QORV3DGraphicPrimitive>(data->FindFromName(name)) : nullptr;
      drawn += !line ? '?' : line->GetOpacity() == 255 ? name[4] : line->GetOpacity() == 0 ? '-' : '~';
    }
    return drawn;
  }
  void HoverAt(const QORMathPoint& p) {
    const QORMathPoint2Df at = Pixel(p);
    session->MoveMouse(at.GetX(), at.GetY());
  }
  bool Lit(int index) const { return HandleAt(index) && HandleAt(index)->GetPressedFlag(); }
};

}  // namespace

// What each dynamic-axes setting shows: the axes always, under the pointer (those of the handle pointed at), never,
// or while the robot moves; the handles keep their grabs in each.
TEST_F(QOR3DAppCtlRobotDynamicAxesTest, TheAxesShowAsTheDynamicAxesSettingSays) {
  const struct {
    int dynamicAxis;
    const char* variation;
    const char* atRest;
    const char* overTX;
    const char* overTXY;
    const char* dragging;
    bool handlesLight;
  } rows[] = {
      {0, "DynamicAxesOn", "XYZ", "XYZ", "XYZ", "XYZ", true},
      {1, "DynamicAxesOver", "---", "X--", "XY-", "X--", true},
      {2, "DynamicAxesOff", "---", "---", "---", "---", false},
      {3, "DynamicAxesMove", "---", "---", "---", "XYZ", true},
      // Any other value has no variation: the lines keep the sheet's own look, drawn.
      {4, "", "XYZ", "XYZ", "XYZ", "XYZ", true},
  };
  const QORMathPoint empty(-40, -40, 0), tx(25, 0, 0), txy(8, 8, 0);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.variation);
    HoverAt(empty);
    trs->SetDynamicAxis(row.dynamicAxis);
    Place(kZAtEye);
    ASSERT_NE(trs->GetTemplateData(), nullptr);
    EXPECT_EQ(trs->GetTemplateData()->GetVariationName().str(), row.variation);
    EXPECT_EQ(Axes(), row.atRest);

    Forget();
    HoverAt(tx);
    EXPECT_EQ(Axes(), row.overTX);
    EXPECT_EQ(Lit(Robot::TX), row.handlesLight);
    HoverAt(txy);
    EXPECT_EQ(Axes(), row.overTXY);
    HoverAt(empty);
    EXPECT_EQ(Axes(), row.atRest);
    EXPECT_EQ(client->names.empty(), !row.handlesLight) << "entry and leave reach the client unless the axes are off";

    // Halfway through a drag of TX, and after it.
    HoverAt(tx);
    const QORMathPoint2Df a = Pixel(tx), b = Pixel({31, 0, 0});
    ASSERT_EQ(session->PressMouse(a.GetX(), a.GetY()), 1);
    ASSERT_EQ(session->DragMouse(b.GetX(), b.GetY(), 2), 2);
    EXPECT_EQ(Axes(), row.dragging);
    ASSERT_EQ(session->ReleaseMouse(b.GetX(), b.GetY()), 1);
    EXPECT_NEAR(Now().origin.GetX(), 6.0, 0.05) << "the axis handle is grabbed in every look";
    HoverAt(empty);
    EXPECT_EQ(Axes(), row.atRest);
  }
}
