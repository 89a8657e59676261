// Drag steps of the viewer's editor through the mouse, for every manipulation type: free steps carrying the pointer
// in centimetres of screen, and handles whose parameters ask for steps moving in whole increments.
#include "QORCheck.h"
#include "QORMathConstants.h"
#include "QORMathLine.h"
#include "QORSYPWRefMethEventHandler.h"
#include "QORSupport.h"
#include "QORTransaction.h"
#include "QORV3DCtlHandle.h"
#include "QORV3DHandleScene.h"
#include "QORV3DViewerEditor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// What the handle raised: the begin of the drag and each drag step.
class QORV3DStepRecorder : public QORBaseUnknown {
 public:
  // The amounts of one Drag event, copied while the handler runs. The position is where the
  // pointer is, the move is how far it came since the previous position.
  struct Step {
    QORMathTransformation transformation;
    QORMathPoint2Df position, move;
  };
  void OnBegin(QORBaseUnknown*, QORV3DMouseEventArgs* args) { begins.push_back(args->GetMousePosition()); }
  void OnDrag(QORBaseUnknown*, QORV3DManipulationEventArgs* args) {
    steps.push_back({args->GetTransformation(), args->GetMousePosition(), args->GetMouseMove()});
  }
  std::vector<QORMathPoint2Df> begins;
  std::vector<Step> steps;
};

// Lets a test build a handle for any manipulator parameters and drive it through the viewer's
// mouse, while a recorder collects the begin and the steps. The usual order is MakeHandle, Press,
// one or more MoveTo, Release; the mouse helpers use the current handle's manipulator, so
// MakeHandle must come first.
class QORV3DViewerEditorStepTest : public ::testing::Test, protected QORV3DHandleScene {
 protected:
  void SetUp() override {
    _quiet = QORCheckLog::SetQuiet(true);
    top->SetViewpoint(viewer->GetMain3DViewpoint());
    recorder = QORSmartPtr<QORV3DStepRecorder>::Adopt(new QORV3DStepRecorder());
  }
  // The handle and the top widget are released before the transaction ends, and the log setting is
  // restored after both.
  void TearDown() override {
    handle = nullptr;
    top = nullptr;
    QORTransaction::End();
    QORCheckLog::SetQuiet(_quiet);
  }
  // Replaces the current handle by a new one with the given parameters and empties the recorder,
  // so that counts start from zero for each table row. Both handlers report to the same recorder.
  void MakeHandle(const QORV3DManipulatorParameters& parameters) {
    // Without this the top widget would go on holding the previous row's handle beside the new
    // one.
    if (handle) top->RemoveChild(handle.Get());
    recorder->begins.clear();
    recorder->steps.clear();
    handle = QORSmartPtr<QORV3DCtlHandle>::Adopt(new QORV3DCtlHandle());
    top->AddChild(handle.Get());
    handle->SetManipulatorParameters(parameters);
    QORSYPEventHandler* b = QORSYPWRefMethEventHandler<QORV3DStepRecorder, QORV3DMouseEventArgs>::CreateHandler(
        recorder.Get(), &QORV3DStepRecorder::OnBegin, __FILE__, __LINE__);
    handle->AddHandler(QORV3DCtlHandle::BeginDrag(), b, 0);
    // The creator's reference is no longer needed once the handler is registered; the same holds
    // for the drag handler below.
    b->Release();
    QORSYPEventHandler* d = QORSYPWRefMethEventHandler<QORV3DStepRecorder, QORV3DManipulationEventArgs>::CreateHandler(
        recorder.Get(), &QORV3DStepRecorder::OnDrag, __FILE__, __LINE__);
    handle->AddHandler(QORV3DCtlHandle::Drag(), d, 0);
    d->Release();
  }
  // Returns what the mouse device returns, which the tests expect to be 1. The time is advanced
  // before each event, so no two events of a test share a stamp.
  int Press(const QORMathPoint2Df& at) {
    return Mouse()->PressButton(at, QORMouseDevice::LeftButton, 0, ++_time, handle->GetManipulator());
  }
  int MoveTo(const QORMathPoint2Df& at) { return Mouse()->Move(at, 0, ++_time, handle->GetManipulator()); }
  int Release(const QORMathPoint2Df& at) {
    return Mouse()->ReleaseButton(at, QORMouseDevice::LeftButton, 0, ++_time, handle->GetManipulator());
  }

  QORSmartPtr<QORV3DCtlHandle> handle;
  QORSmartPtr<QORV3DStepRecorder> recorder;
  unsigned int _time = 0;
  bool _quiet = false;
};

// Sets both increments whether or not steps are active, so a row can show that the increment of
// the other kind, or one that is switched off, has no effect.
QORV3DManipulatorParameters Parameters(int type, const QORMathVector& direction, bool step, double translation,
                                       double rotationDegrees) {
  QORV3DManipulatorParameters p(type, QORMathPoint(0, 0, 0), direction);
  p.SetStepActivation(step);
  p.SetTranslationIncrement(translation);
  p.SetRotationIncrement(rotationDegrees);
  return p;
}

// A point on the circle of radius 10 about the origin in the model plane: 0 degrees gives (10, 0,
// 0) and 90 degrees gives (0, 10, 0). Dragging between two such points turns a handle about z by
// the difference of their angles.
QORMathPoint AtAngle(double degrees) {
  return QORMathPoint(10 * std::cos(degrees * QORDegreeToRadian), 10 * std::sin(degrees * QORDegreeToRadian), 0);
}

// One move of a drag and the step it raises: none when held back, else a translation (lines and
// planes) or an angle in degrees about the handle's direction (rotations).
struct QORV3DMove {
  // Where the pointer goes, in model coordinates. The expected amounts below are relative to the
  // step before, not to the press: pointer angles 30, 50 and -10 give turns of 30, 20 and -60.
  QORMathPoint to;
  bool raised;
  QORMathVector translation;
  double degrees;
};

}  // namespace

// Every row presses, makes its moves and checks after each one whether a step was raised and how
// large it was. With steps of 5 on a line, moving to 3.2 is held back; 7.9 yields 5 and leaves
// 2.9; 12 makes that 7, yields 5 and leaves 2; going back to 1 makes -7 - 2 short of nothing but
// -9 in all, yields -5 and leaves -4.
TEST_F(QORV3DViewerEditorStepTest, DirectDragsMoveInWholeIncrementsWhenTheHandleAsksForSteps) {
  using P = QORV3DManipulatorParameters;
  // NaN compares false with every number, so this row shows that such an increment ends in a free
  // move and not in a step of no usable length.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The default vector fills the translation where it isn't read: in held back moves and in the
  // rotation rows, which compare degrees instead.
  const QORMathVector x(1, 0, 0), z(0, 0, 1), none;
  // The plane rows scale the motion in hand to a whole increment: (6, 6.5) is 8.846 long, so a
  // step of 5 is 5 / 8.846 of it, (3.391, 3.674). The rest, (2.609, 2.826), is added to the next
  // motion of (-7, -6.5). In the 45 degree row, 50 yields 45 and leaves 5; the turn to -10 then
  // makes -55, yields -45 and leaves -10.
  const struct {
    const char* name;
    QORV3DManipulatorParameters parameters;
    QORMathPoint press;
    std::vector<QORV3DMove> moves;
  } rows[] = {
      {"line, steps off",
       Parameters(P::Line, x, false, 5, 45),
       {0, 0, 0},
       {{{3.2, 0, 0}, true, {3.2, 0, 0}, 0}, {{7.9, 0, 0}, true, {4.7, 0, 0}, 0}, {{1, 0, 0}, true, {-6.9, 0, 0}, 0}}},
      // Held back until a whole increment is in hand; what is left over counts towards the next,
      // and going back steps back by whole increments too.
      {"line, steps of 5",
       Parameters(P::Line, x, true, 5, 45),
       {0, 0, 0},
       {{{3.2, 0, 0}, false, none, 0},
        {{7.9, 0, 0}, true, {5, 0, 0}, 0},
        {{12, 0, 0}, true, {5, 0, 0}, 0},
        {{1, 0, 0}, true, {-5, 0, 0}, 0},
        {{-4.5, 0, 0}, true, {-5, 0, 0}, 0}}},
      {"line, a long move steps by several increments",
       Parameters(P::Line, x, true, 5, 45),
       {0, 0, 0},
       {{{17, 0, 0}, true, {15, 0, 0}, 0}, {{19.5, 0, 0}, false, none, 0}, {{20.5, 0, 0}, true, {5, 0, 0}, 0}}},
      {"line, increment 0 goes free, whatever the rotation increment",
       Parameters(P::Line, x, true, 0, 45),
       {0, 0, 0},
       {{{3.2, 0, 0}, true, {3.2, 0, 0}, 0}, {{7.9, 0, 0}, true, {4.7, 0, 0}, 0}}},
      {"line, a negative increment goes free",
       Parameters(P::Line, x, true, -5, 45),
       {0, 0, 0},
       {{{3.2, 0, 0}, true, {3.2, 0, 0}, 0}}},
      {"line, an increment that is no number goes free",
       Parameters(P::Line, x, true, nan, 45),
       {0, 0, 0},
       {{{3.2, 0, 0}, true, {3.2, 0, 0}, 0}}},
      {"plane, steps off",
       Parameters(P::Plane, z, false, 5, 45),
       {0, 0, 0},
       {{{2, 2, 0}, true, {2, 2, 0}, 0}, {{6, 6.5, 0}, true, {4, 4.5, 0}, 0}}},
      // Along the motion held back, by the whole increments of its length.
      {"plane, steps of 5",
       Parameters(P::Plane, z, true, 5, 45),
       {0, 0, 0},
       {{{2, 2, 0}, false, none, 0},
        {{6, 6.5, 0}, true, {3.3914005, 3.6740172, 0}, 0},
        {{-1, 0, 0}, true, {-3.8348645, -3.2083975, 0}, 0}}},
      {"rotation, steps off",
       Parameters(P::Rotation, z, false, 5, 45),
       AtAngle(0),
       {{AtAngle(30), true, none, 30}, {AtAngle(50), true, none, 20}, {AtAngle(-10), true, none, -60}}},
      // Both ways: a turn back reaches the increment as a turn forth does.
      {"rotation, steps of 45 degrees",
       Parameters(P::Rotation, z, true, 5, 45),
       AtAngle(0),
       {{AtAngle(30), false, none, 0},
        {AtAngle(50), true, none, 45},
        {AtAngle(-10), true, none, -45},
        {AtAngle(-50), true, none, -45}}},
      {"rotation, the translation increment does not step it",
       Parameters(P::Rotation, z, true, 5, 0),
       AtAngle(0),
       {{AtAngle(30), true, none, 30}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A handle of its own for each row, so nothing held back in one row can count in the next.
    MakeHandle(row.parameters);
    ASSERT_EQ(Press(Pixel(row.press)), 1);
    for (size_t i = 0; i < row.moves.size(); ++i) {
      const QORV3DMove& move = row.moves[i];
      SCOPED_TRACE(testing::Message() << "move " << i + 1);
      // The count before the move tells a new step from the previous one, which would otherwise be
      // compared again when nothing was raised.
      const size_t before = recorder->steps.size();
      ASSERT_EQ(MoveTo(Pixel(move.to)), 1);
      // Exact on both sides: a missing step fails, and so does a long move that raises several.
      // Moving to 17 by steps of 5 must give a single step of 15.
      ASSERT_EQ(recorder->steps.size(), before + (move.raised ? 1u : 0u));
      if (!move.raised) continue;
      const QORMathTransformation& t = recorder->steps.back().transformation;
      if (row.parameters.GetType() == P::Rotation) {
        double angle = 0;
        QORMathLine line;
        ASSERT_TRUE(t.IsRotation(angle, line, 0.0));
        // A turn of 45 degrees about z and one of -45 about -z are the same rotation. When the
        // axis found points against the handle's direction, the angle changes sign so that it can
        // be compared with the row.
        if (line.GetDirection() * row.parameters.GetDirection() < 0) angle = -angle;
        EXPECT_NEAR(angle * QORRadianToDegree, move.degrees, 1e-3);
      } else {
        // Compares the whole vector, so a drift off the line or out of the plane fails as well.
        EXPECT_NEAR((t.GetVector() - move.translation).Norm(), 0.0, 1e-3);
      }
    }
    ASSERT_EQ(Release(Pixel(row.moves.back().to)), 1);
    // The begin is raised once per drag, also in rows whose first move is held back.
    EXPECT_EQ(recorder->begins.size(), 1u);
  }
}

// The first drag ends with 3.2 held back. The second covers another 3.2, from 3.2 to 6.4: a
// remainder carried over would make 6.4 and raise a step. Only at 8.5, which is 5.3 from the
// second press, is a whole increment of 5 in hand.
TEST_F(QORV3DViewerEditorStepTest, APressStartsAStepperAfreshWithNothingHeldBack) {
  MakeHandle(Parameters(QORV3DManipulatorParameters::Line, QORMathVector(1, 0, 0), true, 5, 45));
  ASSERT_EQ(Press(Pixel({0, 0, 0})), 1);
  ASSERT_EQ(MoveTo(Pixel({3.2, 0, 0})), 1);
  ASSERT_EQ(Release(Pixel({3.2, 0, 0})), 1);
  ASSERT_EQ(Press(Pixel({3.2, 0, 0})), 1);
  ASSERT_EQ(MoveTo(Pixel({6.4, 0, 0})), 1);
  // Covers both drags so far, as the recorder isn't emptied between them.
  EXPECT_TRUE(recorder->steps.empty());
  ASSERT_EQ(MoveTo(Pixel({8.5, 0, 0})), 1);
  ASSERT_EQ(recorder->steps.size(), 1u);
  EXPECT_NEAR(recorder->steps[0].transformation.GetVector().GetX(), 5.0, 1e-3);
  ASSERT_EQ(Release(Pixel({8.5, 0, 0})), 1);
}

// Each row sets the resolution and pixel shape, drags in two equal moves and compares the recorded
// positions with pixels divided by pixels per centimetre. At 96 dpi there are about 37.8 pixels to
// the centimetre, so 100 pixels across come to about 2.65.
TEST_F(QORV3DViewerEditorStepTest, FreeDragsCarryThePointerInCentimetresOfScreen) {
  const struct {
    const char* name;
    float pixelsPerMM, ratioWH;
    QORMathPoint2Df press, to;
    bool step;
  } rows[] = {
      {"96 dpi, across", QORSupport::DefaultMMInSupportUnit, 1.0f, {150, 120}, {250, 120}, false},
      {"96 dpi, down and left", QORSupport::DefaultMMInSupportUnit, 1.0f, {150, 120}, {90, 200}, false},
      {"twice the resolution", 2 * QORSupport::DefaultMMInSupportUnit, 1.0f, {150, 120}, {250, 120}, false},
      {"pixels twice as tall as wide", QORSupport::DefaultMMInSupportUnit, 0.5f, {150, 120}, {150, 220}, false},
      {"step activation leaves a free drag free", QORSupport::DefaultMMInSupportUnit, 1.0f, {150, 120}, {152, 121}, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The support is set before the handle is made and pressed, so the whole drag is measured at
    // one scale.
    ASSERT_EQ(viewer->GetSupport().SetMMInSupportUnit(row.pixelsPerMM), S_OK);
    ASSERT_EQ(viewer->GetSupport().SetRatioWH(row.ratioWH), S_OK);
    QORV3DManipulatorParameters free(QORV3DManipulatorParameters::Free, QORMathPoint(0, 0, 0), QORMathVector(1, 0, 0));
    // The increments below are set in every row, but step activation is on in the last one alone,
    // whose drag of 2 pixels across and 1 down must still come through unrounded.
    free.SetStepActivation(row.step);
    free.SetTranslationIncrement(5);
    free.SetRotationIncrement(45);
    MakeHandle(free);
    // A stop halfway gives two steps, which is what it takes to tell a move since the previous
    // step from a move since the press.
    const QORMathPoint2Df mid((row.press.GetX() + row.to.GetX()) / 2, (row.press.GetY() + row.to.GetY()) / 2);
    ASSERT_EQ(Press(row.press), 1);
    ASSERT_EQ(MoveTo(mid), 1);
    ASSERT_EQ(MoveTo(row.to), 1);
    ASSERT_EQ(Release(row.to), 1);
    // Pixels per centimetre in each direction. With a ratio of 0.5 a pixel is twice as tall as it
    // is wide, so half as many fit in a centimetre of height and 100 pixels down count as much as
    // 200 across.
    const double cmX = 10.0 * row.pixelsPerMM, cmY = cmX * row.ratioWH;
    ASSERT_EQ(recorder->begins.size(), 1u);
    ASSERT_EQ(recorder->steps.size(), 2u);
    EXPECT_NEAR(recorder->begins[0].GetX(), row.press.GetX() / cmX, 1e-5);
    EXPECT_NEAR(recorder->begins[0].GetY(), row.press.GetY() / cmY, 1e-5);
    const QORV3DStepRecorder::Step& last = recorder->steps.back();
    // A free drag reports no transformation of its own; a client has to work from the positions
    // and moves.
    EXPECT_TRUE(last.transformation.IsIdentity());
    EXPECT_NEAR(last.position.GetX(), row.to.GetX() / cmX, 1e-5);
    EXPECT_NEAR(last.position.GetY(), row.to.GetY() / cmY, 1e-5);
    // Each step's move leads from the previous position to its own, so the moves add up to
    // the drag since its begin.
    EXPECT_NEAR(last.move.GetX(), (row.to.GetX() - mid.GetX()) / cmX, 1e-5);
    EXPECT_NEAR(last.move.GetY(), (row.to.GetY() - mid.GetY()) / cmY, 1e-5);
    EXPECT_NEAR(recorder->steps[0].move.GetX() + last.move.GetX(), last.position.GetX() - recorder->begins[0].GetX(),
                1e-5);
    EXPECT_NEAR(recorder->steps[0].move.GetY() + last.move.GetY(), last.position.GetY() - recorder->begins[0].GetY(),
                1e-5);
  }
}

// Starts from a fresh viewer at its default resolution, since each test builds its own scene. The
// 100 pixels come to about 2.65 units, and half a radian for each gives about 1.32 radians, or 76
// degrees.
TEST_F(QORV3DViewerEditorStepTest, AHundredPixelFreeDragTurnsAUsableAngleAtHalfARadianPerUnit) {
  MakeHandle(QORV3DManipulatorParameters(QORV3DManipulatorParameters::Free, QORMathPoint(0, 0, 0),
                                         QORMathVector(1, 0, 0)));
  ASSERT_EQ(Press({150, 150}), 1);
  ASSERT_EQ(MoveTo({250, 150}), 1);
  ASSERT_EQ(Release({250, 150}), 1);
  ASSERT_EQ(recorder->steps.size(), 1u);
  ASSERT_EQ(recorder->begins.size(), 1u);
  const double dx = recorder->steps[0].position.GetX() - recorder->begins[0].GetX();
  const double dy = recorder->steps[0].position.GetY() - recorder->begins[0].GetY();
  // The length of the drag on screen since its begin, times the rate of half a radian per unit.
  const double turn = 0.5 * std::sqrt(dx * dx + dy * dy);
  // Between an eighth and a half turn: pixels would spin it round eight times, millimetres twice.
  EXPECT_GT(turn, QORPI / 4);
  EXPECT_LT(turn, QORPI);
}
