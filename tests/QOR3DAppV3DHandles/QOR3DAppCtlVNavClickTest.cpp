// Tests of the navigation cube's pointer handling: face clicks and their animated view switches, work planes, drags, the ring and entry/leave.
#include "QOR3DAppVNavTest.h"
#include "QOR3DAppVNavSettings.h"
#include "QOR3DAppCtlVNavFace.h"
#include "QORCheck.h"
#include "QORHeadlessSession.h"
#include "QORMathConstants.h"
#include "QORMouseDevice.h"
#include "QORSysSettingRepository.h"
#include "QORV3DCtlHandleRotation.h"

#include <cmath>

namespace {
// Drives the navigation cube with simulated mouse events and reads the outcome from the main view,
// the cube's own turn and the notifications it sends. A click is a press that arms the cube, then
// a release on a face: button 1 switches the view, button 2 picks a work plane shared by the live
// cubes. A view switch is animated, so RunAnimation has to finish before the final sight and up
// can be checked. A drag goes through a begin handler, HandleRotate and a release that clears the
// drag state.
QORMathVector Turned3() { return QORMathVector(std::cos(3 * QORDegreeToRadian), std::sin(3 * QORDegreeToRadian), 0); }

class QOR3DAppCtlVNavClickTest : public QOR3DAppVNavTest {
 protected:
  // Calls the handlers directly, without picking, so a test can click a face that the present view
  // hides. The press has to come first because it decides whether the release counts as a click.
  void Click(QOR3DAppCtlVNavImpl* impl, int face, int button = 1) {
    QORSmartPtr<QORV3DMouseEventArgs> args = Mouse(button);
    impl->HandlePress(nullptr, args.Get());
    impl->HandleFaceRelease(args.Get(), face);
  }
  // A press and release of a mouse button where the cube draws the face of that outward normal.
  void ClickInViewer(QOR3DAppCtlVNavImpl* impl, const QORMathVector& normal, int button = QORMouseDevice::LeftButton) {
    // The face's centre lies kFaceHalfMM along its outward normal. Its pixel depends on the
    // present view, so set the view before calling this, with the face turned towards the viewer.
    const QORMathPoint2Df at = PixelAt(impl, kFaceHalfMM * normal);
    // A failed assertion here leaves only this helper; the calling test carries on.
    ASSERT_GE(session->PressMouse(at.GetX(), at.GetY(), button), 0);
    ASSERT_GE(session->ReleaseMouse(at.GetX(), at.GetY(), button), 0);
  }
};

// The click itself performs step 1 and leaves the animation data in place; the remaining steps run
// in RunAnimation, and the data is gone once the last is done.
TEST_F(QOR3DAppCtlVNavClickTest, AFaceClickAnimatesTheViewToTheFaceStepByStep) {
  QOR3DAppCtlVNavImpl* impl = Impl(MakeCube());
  SetView(QORMathVector(1, 1, -1), QORMathVector(0, 0, 1));
  const QORMathVector start = Sight();
  Click(impl, QOR3DAppCtlVNavImpl::Top);
  ASSERT_NE(QOR3DAppViewAnimationServices::GetAnimateData(), nullptr);
  EXPECT_EQ(QOR3DAppViewAnimationServices::GetAnimateData()->GetAnimationStep(), 1);
  EXPECT_FALSE(Sight() == start);  // the first step ran inside the click
  RunAnimation();
  EXPECT_EQ(QOR3DAppViewAnimationServices::GetAnimateData(), nullptr);
  ExpectVector(Sight(), QORMathVector(0, 0, -1));
  // For a horizontal unit vector the two absolute values add up to 1 only on an axis; at 45
  // degrees they would give about 1.41. The check accepts any of the four axis directions.
  EXPECT_NEAR(std::fabs(Up().GetX()) + std::fabs(Up().GetY()), 1.0, 1e-6);  // up on a principal axis
  EXPECT_EQ(impl->GetQuarter(), 12);
}

// Asks for the target sight directly, so no view has to be set and no animation runs.
TEST_F(QOR3DAppCtlVNavClickTest, TargetsOfEachFaceInSlidingModeZero) {
  QOR3DAppCtlVNavImpl* impl = Impl(MakeCube());
  ASSERT_EQ(impl->GetSlidingMode(), QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::SlidingMode));
  struct Row {
    const char* name;
    int face;
    QORMathVector sight;
  };
  // Each sight is the reverse of the face's outward normal: Front faces +Y and is seen along -Y,
  // Left faces +X and is seen along -X.
  const Row rows[] = {{"Front", 0, {0, -1, 0}}, {"Back", 1, {0, 1, 0}},  {"Top", 2, {0, 0, -1}},
                      {"Bottom", 3, {0, 0, 1}}, {"Left", 4, {-1, 0, 0}}, {"Right", 5, {1, 0, 0}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ExpectVector(impl->ComputeTargetSight(row.face, 0, QORMathDirection(0, 0, 1)), row.sight);
  }
}

// When the turned up vector is as close to one axis as to another, the choice must still be
// definite: x wins over z here, and the sign of the up vector's own component is kept.
TEST_F(QOR3DAppCtlVNavClickTest, AnUpEquallyNearTwoAxesSettlesOnTheFirstOfXYZ) {
  // Written and committed before the cube is made, so the cube starts in this mode.
  QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::SlidingMode, 0);
  QOR3DAppVNavSettings::GetRepository()->Commit();
  QOR3DAppCtlVNavImpl* impl = Impl(MakeCube());
  ASSERT_EQ(impl->GetSlidingMode(), 0);
  // Turned onto the Front face, this up lies exactly between the x and z axes.
  SetView(QORMathVector(-1, -1, -1), QORMathVector(-1, 2, -1));
  ClickInViewer(impl, QORMathVector(0, 1, 0));  // the Front face
  RunAnimation();
  ExpectVector(Sight(), QORMathVector(0, -1, 0));
  ExpectVector(Up(), QORMathVector(-1, 0, 0));
}

// Two different rules lead to one result. Back is simply the target of its own click, while Front
// is already shown upright, so clicking it again turns to the opposite side.
TEST_F(QOR3DAppCtlVNavClickTest, FrontAndBackClicksOnTheUprightFrontViewBothTurnToTheOppositeSide) {
  QOR3DAppCtlVNavImpl* impl = Impl(MakeCube());
  for (int face : {QOR3DAppCtlVNavImpl::Front, QOR3DAppCtlVNavImpl::Back}) {
    SCOPED_TRACE(face);
    // Set again on each pass, because the previous one left the view on the Back side.
    SetView(QORMathVector(0, -1, 0), QORMathVector(0, 0, 1));
    ASSERT_EQ(impl->GetQuarter(), 10);
    Click(impl, face);
    RunAnimation();
    ExpectVector(Sight(), QORMathVector(0, 1, 0));
    ExpectVector(Up(), QORMathVector(0, 0, 1));
  }
}

// In this mode a second click on Top goes over the edge to the Bottom view. The turn is half a
// revolution about X: the sight goes from -Z to +Z and the up from +Y to -Y, while the screen's
// right stays +X.
TEST_F(QOR3DAppCtlVNavClickTest, SlidingModeTwoTurnsTheUprightTopViewOverToTheBottom) {
  QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::SlidingMode, 2);
  QOR3DAppVNavSettings::GetRepository()->Commit();
  QOR3DAppCtlVNavImpl* impl = Impl(MakeCube());
  ASSERT_EQ(impl->GetSlidingMode(), 2);
  SetView(QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
  ASSERT_EQ(impl->GetQuarter(), 12);
  Click(impl, QOR3DAppCtlVNavImpl::Top);
  RunAnimation();
  ExpectVector(Sight(), QORMathVector(0, 0, 1));
  ExpectVector(Up(), QORMathVector(0, -1, 0));
}

// A live cube picks up new values on the commit, not on the write, so several settings can be
// written first and take effect together.
TEST_F(QOR3DAppCtlVNavClickTest, TheCubeFollowsTheNavigationSettingsWhenTheyAreCommitted) {
  QOR3DAppCtlVNavImpl* impl = Impl(MakeCube());
  QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::SlidingMode, 1);
  QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::NavigationMode, 1);
  EXPECT_NE(impl->GetSlidingMode(), 1);  // not before the commit
  QOR3DAppVNavSettings::GetRepository()->Commit();
  EXPECT_EQ(impl->GetSlidingMode(), 1);
  EXPECT_TRUE(impl->GetRotateAboutCentre());
}

// Whether a click on the face already shown does nothing or flips to the far side depends on the
// quarter, not on the sight alone.
TEST_F(QOR3DAppCtlVNavClickTest, AClickOnTheViewAlreadyShownStartsNoAnimation) {
  QOR3DAppCtlVNavImpl* impl = Impl(MakeCube());
  // The Left view, upright, with a quarter the template set: Left is already shown as it asks.
  SetView(QORMathVector(-1, 0, 0), QORMathVector(0, 0, 1));
  // Has to follow SetView, which sets the quarter itself; called earlier, the forced value would
  // be lost.
  impl->SetQuarter(0);
  // The draw count shows that the ignored click does not even cause a redraw.
  const int draws = viewer->GetDrawCount();
  Click(impl, QOR3DAppCtlVNavImpl::Left);
  EXPECT_EQ(QOR3DAppViewAnimationServices::GetAnimateData(), nullptr);
  ExpectVector(Sight(), QORMathVector(-1, 0, 0));
  EXPECT_EQ(viewer->GetDrawCount(), draws);
  // Seen head-on and upright (quarter 8), the same click turns to the opposite side.
  impl->SetQuarter(8);
  Click(impl, QOR3DAppCtlVNavImpl::Left);
  RunAnimation();
  ExpectVector(Sight(), QORMathVector(1, 0, 0));
}

// Opposite faces share a plane: Left and Right both give 2, Front gives 3. A click on either cube
// reaches both, and each cube notifies its own followers once per actual change.
TEST_F(QOR3DAppCtlVNavClickTest, ASecondButtonClickMakesTheFacesPlaneCurrentOnEveryCube) {
  QOR3DAppCtlVNav* a = MakeCube();
  QOR3DAppCtlVNav* b = MakeCube(0, 1);
  QOR3DAppVNavRecorder ra, rb;
  ra.Follow(a);
  rb.Follow(b);
  Click(Impl(a), QOR3DAppCtlVNavImpl::Left, 2);
  EXPECT_EQ(a->GetCurrentWorkPlane(), 2);
  EXPECT_EQ(b->GetCurrentWorkPlane(), 2);
  EXPECT_EQ(ra.events, (std::vector<std::string>{"plane 2"}));
  EXPECT_EQ(rb.events, (std::vector<std::string>{"plane 2"}));
  // The second button must leave the view alone, so no animation may have been started.
  EXPECT_EQ(QOR3DAppViewAnimationServices::GetAnimateData(), nullptr);
  Click(Impl(a), QOR3DAppCtlVNavImpl::Right, 2);  // the same plane: nothing
  EXPECT_EQ(ra.events.size(), 1u);
  // Clicked on the other cube this time, to show that the plane is passed on in both directions.
  Click(Impl(b), QOR3DAppCtlVNavImpl::Front, 2);
  EXPECT_EQ(a->GetCurrentWorkPlane(), 3);
  EXPECT_EQ(ra.events.back(), "plane 3");
}

// A host that lets a cube go from inside its plane-activation callback, once.
class QOR3DAppVNavEnder : public QOREventSubscriber {
 public:
  // Keeps the address of the caller's pointer rather than a reference to the cube, so that
  // resetting it gives up the caller's own hold. That pointer must stay in place until the
  // callback has run.
  void Follow(QOR3DAppCtlVNav* cube, QORSmartPtr<QOR3DAppCtlVNav>& victim) {
    _victim = &victim;
    AddCallback(cube, cube->GetPlaneActivationNotification()->GetNotificationName(), &QOR3DAppVNavEnder::Received);
  }
  void Received(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback) {
    if (_victim) _victim->Reset();
    // Clearing this makes later activations do nothing, since the callback stays registered.
    _victim = nullptr;
  }

 private:
  QORSmartPtr<QOR3DAppCtlVNav>* _victim = nullptr;
};

// The walk over the live cubes runs host callbacks, and these may destroy a cube that the walk has
// not reached yet. It must skip that cube without touching it and still reach the ones after it.
TEST_F(QOR3DAppCtlVNavClickTest, ACubeEndedByThePlaneActivationOfAnotherIsPassedOverAndTheRestAreReached) {
  QOR3DAppCtlVNav* a = MakeCube();
  MakeCube(0, 1);
  QOR3DAppCtlVNav* c = MakeCube(1, 0);
  QOR3DAppVNavEnder ender;
  // Follows the first cube but ends the second, so the cube is lost between two steps of the walk.
  ender.Follow(a, cubes[1]);
  QOR3DAppVNavRecorder rc;
  rc.Follow(c);
  // The last cube lies over the others where they share a corner: the user clicks its Top face,
  // and the walk over the live cubes reaches the first, whose callback ends the second.
  SetView(QORMathVector(1, 1, -1), QORMathVector(0, 0, 1));
  ClickInViewer(Impl(c), QORMathVector(0, 0, 1), QORMouseDevice::MiddleButton);
  EXPECT_FALSE(cubes[1]);
  // The ended cube has left the list, and the survivors keep their order of creation.
  EXPECT_EQ(QOR3DAppCtlVNavImpl::GetLiveCubes(), (std::vector<QOR3DAppCtlVNavImpl*>{Impl(a), Impl(c)}));
  EXPECT_EQ(a->GetCurrentWorkPlane(), 1);
  EXPECT_EQ(c->GetCurrentWorkPlane(), 1);
  EXPECT_EQ(rc.events, (std::vector<std::string>{"plane 1"}));
}

// Covers the same hazard when the plane is set by a call rather than a click, with a property
// listener in place of the notification callback.
TEST_F(QOR3DAppCtlVNavClickTest, ACubeEndedWhileAWorkPlaneIsPassedOnIsPassedOver) {
  QOR3DAppCtlVNav* a = MakeCube();
  QOR3DAppCtlVNav* b = MakeCube(0, 1);
  MakeCube(0, 1);
  // The host lets the third cube go when the second announces its new plane.
  QORISYPIntrospectable_var introspectable(Impl(b));
  ASSERT_TRUE(introspectable);
  // Runs while the second cube is still announcing its plane, so the third is gone before its turn
  // comes.
  auto endThird = [this](QORISYPIntrospectable*, const QORUnicodeString&, int) { cubes[2].Reset(); };
  introspectable->AddPropertyListener(QORUnicodeString("CurrentWorkPlane"), endThird);
  a->SetCurrentWorkPlane(3);
  EXPECT_FALSE(cubes[2]);
  EXPECT_EQ(QOR3DAppCtlVNavImpl::GetLiveCubes(), (std::vector<QOR3DAppCtlVNavImpl*>{Impl(a), Impl(b)}));
  EXPECT_EQ(b->GetCurrentWorkPlane(), 3);
}

// A free drag is measured from the point where it began, and the view turns about its target,
// which stays where it is.
TEST_F(QOR3DAppCtlVNavClickTest, AFreeDragTurnsTheCubeAndTheViewTheOtherWay) {
  QOR3DAppCtlVNavImpl* impl = Impl(MakeCube());
  SetView(QORMathVector(1, 0, 0), QORMathVector(0, 0, 1));
  const QORMathPoint target = main->GetTargetPosition();
  // Arms a click, so the release at the end could have switched the view if no drag were under
  // way.
  impl->HandlePress(nullptr, Mouse(1).Get());
  impl->HandleBeginDrag(nullptr, Mouse(1, QORMathPoint2Df(10, 10)).Get());
  EXPECT_EQ(impl->GetDragState(), 1);
  EXPECT_FALSE(impl->GetDisplayBackgrounds());
  // A move of 0.4 in each direction is too small to turn anything.
  impl->HandleRotate(nullptr, Manipulation({}, QORMathPoint2Df(10.4f, 10.4f)).Get());
  ExpectVector(Sight(), QORMathVector(1, 0, 0));
  // From x = 10 to x = 13 is a travel of 3, which gives 1.5 rad. The cube's X axis goes to about
  // (0.07, 1.0, 0) and the sight to about (0.07, -1.0, 0).
  impl->HandleRotate(nullptr, Manipulation({}, QORMathPoint2Df(13, 10)).Get());
  // 1.5 rad about the start up (+Z): the cube turns by it, the view by its inverse.
  const QORMathTransformation expected(1.5, QORMathLine(QORMathPoint(0, 0, 0), QORMathVector(0, 0, 1)));
  const QORMathTransformation cubeTurn = impl->GetLay3DConstraints().GetTransformation();
  ExpectVector(cubeTurn * QORMathVector(1, 0, 0), expected * QORMathVector(1, 0, 0));
  ExpectVector(Sight(), expected.GetInverse() * QORMathVector(1, 0, 0));
  EXPECT_NEAR(main->GetTargetPosition().DistanceTo(target), 0.0, 1e-6);

  // A face release while dragging only ends the drag.
  impl->HandleFrontFaceRelease(nullptr, Mouse(1).Get());
  EXPECT_EQ(impl->GetDragState(), 0);
  EXPECT_TRUE(impl->GetDisplayBackgrounds());
  // The cube's own turn lasts only as long as the drag; afterwards it shows the view's orientation
  // again without any offset.
  EXPECT_TRUE(impl->GetLay3DConstraints().GetTransformation().IsIdentity());
  EXPECT_EQ(QOR3DAppViewAnimationServices::GetAnimateData(), nullptr);
}

// Unlike the free drag, each event here brings its own rotation and the view adds them up: two
// steps of 0.2 rad turn the sight by -0.4 rad, to about (0.92, -0.39, 0).
TEST_F(QOR3DAppCtlVNavClickTest, ABackgroundDragRotatesTheViewByEachStepsRotation) {
  QOR3DAppCtlVNavImpl* impl = Impl(MakeCube());
  SetView(QORMathVector(1, 0, 0), QORMathVector(0, 0, 1));
  impl->HandleBeginBGDrag(nullptr, Mouse(1).Get());
  ASSERT_EQ(impl->GetDragState(), 2);
  // The axis passes through (5, 5, 5) on purpose: where it lies must not matter to the sight, only
  // its direction and the angle.
  const QORMathTransformation step(0.2, QORMathLine(QORMathPoint(5, 5, 5), QORMathVector(0, 0, 1)));
  impl->HandleRotate(nullptr, Manipulation(step).Get());
  impl->HandleRotate(nullptr, Manipulation(step).Get());
  const QORMathTransformation back(-0.4, QORMathLine(QORMathPoint(0, 0, 0), QORMathVector(0, 0, 1)));
  ExpectVector(Sight(), back * QORMathVector(1, 0, 0));
  impl->HandleRotate(nullptr, Manipulation(QORMathTransformation(QORMathVector(1, 0, 0))).Get());  // no rotation
  ExpectVector(Sight(), back * QORMathVector(1, 0, 0));
  impl->HandleBackFaceRelease(nullptr, Mouse(1).Get());
  EXPECT_EQ(impl->GetDragState(), 0);
}

// The ring shares drag state 2 with the background drag, but it also turns the cube itself.
TEST_F(QOR3DAppCtlVNavClickTest, ARingDragTurnsTheCubeWithTheViewAndItsReleaseEndsTheDrag) {
  QOR3DAppCtlVNavImpl* impl = Impl(MakeCube());
  SetView(QORMathVector(1, 0, 0), QORMathVector(0, 0, 1));
  QORBaseUnknown* ring = impl->TryRetrieveSypNamedObject(QORUnicodeString("VPRotate"));
  ASSERT_NE(QORSysDynamicCast<QORV3DCtlHandleRotation>(ring), nullptr);
  impl->HandleVPPress(ring, Mouse(1).Get());
  impl->HandleBeginVPDrag(ring, Mouse(1).Get());
  ASSERT_EQ(impl->GetDragState(), 2);
  // The axis is the sight, so only the up can change: by the inverse step it goes from (0, 0, 1)
  // to about (0, 0.30, 0.96), while the cube's Z axis goes to about (0, -0.30, 0.96).
  const QORMathTransformation step(0.3, QORMathLine(QORMathPoint(0, 0, 0), QORMathVector(1, 0, 0)));
  impl->HandleRotate(ring, Manipulation(step).Get());
  // The ring turns the cube by the step and the view the other way about the sight.
  const QORMathTransformation cubeTurn = impl->GetLay3DConstraints().GetTransformation();
  ExpectVector(cubeTurn * QORMathVector(0, 0, 1), step * QORMathVector(0, 0, 1));
  ExpectVector(Sight(), QORMathVector(1, 0, 0));
  ExpectVector(Up(), step.GetInverse() * QORMathVector(0, 0, 1));
  impl->HandleVPRelease(ring, Mouse(1).Get());
  EXPECT_EQ(impl->GetDragState(), 0);
  EXPECT_EQ(impl->GetLockMode(), QOR3DAppCtlVNav::NoLock);  // a drag's release does not lock
  EXPECT_TRUE(impl->GetLay3DConstraints().GetTransformation().IsIdentity());
}

// The first toggle gives the view lock and the second the rotation lock. Under the view lock a
// free drag does not begin and a press leaves the click unarmed, so the face release that follows
// has no effect.
TEST_F(QOR3DAppCtlVNavClickTest, LocksRefuseDragsAndDisarmTheNextRelease) {
  QOR3DAppCtlVNav* cube = MakeCube();
  QOR3DAppCtlVNavImpl* impl = Impl(cube);
  cube->ToggleLockMode(false);
  impl->HandleBeginDrag(nullptr, Mouse(1).Get());
  EXPECT_EQ(impl->GetDragState(), 0);
  impl->HandlePress(nullptr, Mouse(1).Get());
  EXPECT_FALSE(impl->IsClickArmed());
  const QORMathVector sight = Sight();
  impl->HandleTopFaceRelease(nullptr, Mouse(1).Get());
  ExpectVector(Sight(), sight);
  EXPECT_EQ(QOR3DAppViewAnimationServices::GetAnimateData(), nullptr);
  // The view lock still lets the ring be dragged; the rotation lock does not.
  impl->HandleVPPress(nullptr, Mouse(1).Get());
  impl->HandleBeginVPDrag(nullptr, Mouse(1).Get());
  EXPECT_EQ(impl->GetDragState(), 2);
  impl->HandleVPRelease(nullptr, Mouse(1).Get());
  EXPECT_EQ(impl->GetDragState(), 0);
  // The release above ended a drag and so did not move the lock on; this toggle goes from the view
  // lock to the rotation lock.
  cube->ToggleLockMode(false);
  impl->HandleVPPress(nullptr, Mouse(1).Get());
  impl->HandleBeginVPDrag(nullptr, Mouse(1).Get());
  EXPECT_EQ(impl->GetDragState(), 0);
}

// A ring click is a press and release with no drag between them, and each one moves the lock a
// step: 0, 1, 2 and back to 0, with one notification per step.
TEST_F(QOR3DAppCtlVNavClickTest, RingClicksCycleTheLockExceptOnTheSecondaryCube) {
  QOR3DAppCtlVNav* cube = MakeCube();
  QOR3DAppCtlVNav* secondary = MakeCube(0, 1);
  QOR3DAppVNavRecorder recorder;
  recorder.Follow(cube);
  for (int expected : {1, 2, 0}) {
    SCOPED_TRACE(expected);
    Impl(cube)->HandleVPPress(nullptr, Mouse(1).Get());
    Impl(cube)->HandleVPRelease(nullptr, Mouse(1).Get());
    EXPECT_EQ(static_cast<int>(cube->GetLockMode()), expected);
  }
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"lock 1", "lock 2", "lock 0"}));
  // A second-button press disarms: the release only re-arms.
  Impl(cube)->HandleVPPress(nullptr, Mouse(2).Get());
  Impl(cube)->HandleVPRelease(nullptr, Mouse(2).Get());
  EXPECT_EQ(cube->GetLockMode(), QOR3DAppCtlVNav::NoLock);
  EXPECT_TRUE(Impl(cube)->IsClickArmed());
  // The secondary cube gets the same press and release that moved the first one on, yet its lock
  // stays off.
  Impl(secondary)->HandleVPPress(nullptr, Mouse(1).Get());
  Impl(secondary)->HandleVPRelease(nullptr, Mouse(1).Get());
  EXPECT_EQ(secondary->GetLockMode(), QOR3DAppCtlVNav::NoLock);
}

// A repeated entry or leave is dropped because the cube remembers whether the pointer is inside.
TEST_F(QOR3DAppCtlVNavClickTest, EntryAndLeaveAreReportedOnceAndAReleaseInsideReportsTheLeave) {
  QOR3DAppCtlVNav* cube = MakeCube();
  QOR3DAppVNavRecorder recorder;
  recorder.Follow(cube);
  Impl(cube)->HandleEntry(nullptr, nullptr);
  Impl(cube)->HandleEntry(nullptr, nullptr);
  Impl(cube)->HandleLeave(nullptr, nullptr);
  Impl(cube)->HandleLeave(nullptr, nullptr);
  Impl(cube)->HandleEntry(nullptr, nullptr);
  // The plane is announced before the leave. The leave is then already reported, so the move that
  // follows adds no event.
  Impl(cube)->HandleLeftFaceRelease(nullptr, Mouse(2).Get());
  Impl(cube)->HandleMoveOver(nullptr, nullptr);
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"inside 1", "inside 0", "inside 1", "plane 2", "inside 0"}));
}

// The handler finds the face from the sender, so a null sender or an object that is not a side
// handle must be ignored.
TEST_F(QOR3DAppCtlVNavClickTest, ASideHandleReleaseSwitchesToTheFaceOfItsAxis) {
  QOR3DAppCtlVNavImpl* impl = Impl(MakeCube());
  // Three degrees off the Left view, so the sight is about (-0.999, -0.052, 0).
  SetView(-Turned3(), QORMathVector(0, 0, 1));
  ASSERT_EQ(impl->GetSideHandleAxis(0), 1);  // Y
  QORBaseUnknown* positive1 = impl->GetSideHandle(0);
  ASSERT_NE(positive1, nullptr);
  impl->HandleReleaseSideHandle(nullptr, Mouse(1).Get());  // no sender: nothing
  impl->HandleReleaseSideHandle(impl, Mouse(1).Get());     // not a side handle: nothing
  EXPECT_EQ(QOR3DAppViewAnimationServices::GetAnimateData(), nullptr);
  impl->HandleReleaseSideHandle(positive1, Mouse(1).Get());
  RunAnimation();
  ExpectVector(Sight(), QORMathVector(0, -1, 0));  // positive Y: the Front face
}

// Goes the whole way from the pixel through picking to the face's release, which the tests that
// call the handlers directly leave out.
TEST_F(QOR3DAppCtlVNavClickTest, ASimulatedClickOnAFaceInTheViewerSwitchesTheView) {
  QOR3DAppCtlVNavImpl* impl = Impl(MakeCube());
  SetView(QORMathVector(1, 1, -1), QORMathVector(0, 0, 1));  // the Top face in view
  ClickInViewer(impl, QORMathVector(0, 0, 1));
  RunAnimation();
  ExpectVector(Sight(), QORMathVector(0, 0, -1));
}
}  // namespace
