// Tests of the navigation cube's view tracking: quarter, side handles, needle labels, halos, placement, colours and lock modes.
#include "QOR3DAppVNavTest.h"
#include "QOR3DAppViewpointData.h"
#include "QORMathConstants.h"
#include "QORV3DCtlHandle.h"
#include "QORV3DGPEmbeddedVid.h"
#include "QORVidFraDialogBox.h"
#include "QORVidGPSquare.h"
#include "QORVidLaySideAttachConstraints.h"
#include "QORVizViewer.h"

#include <cmath>

namespace {
using QOR3DAppCtlVNavViewTest = QOR3DAppVNavTest;

// Gives the unit vector in the XY plane at this angle from +X, so Turned(90) is +Y. Negated, it
// serves as a sight for an eye near an axis: -Turned(3) puts the eye at about (0.999, 0.052, 0),
// three degrees off +X towards +Y.
QORMathVector Turned(double degreesAboutZ) {
  const double a = degreesAboutZ * QORDegreeToRadian;
  return QORMathVector(std::cos(a), std::sin(a), 0.0);
}

// The eye lies opposite to the sight, so sight (1, -1, 1) means octant - + -. The octant rows fit
// a code adding 4 for negative x, 2 for negative y and 1 for negative z: that octant gives 4 + 1 =
// 5. Values from 8 up stand for views along an axis.
TEST_F(QOR3DAppCtlVNavViewTest, TheQuarterTellsFromWhichAxisOrOctantTheEyeLooks) {
  QOR3DAppCtlVNavImpl* impl = Impl(MakeCube());
  struct Row {
    const char* name;
    QORMathVector sight, up;
    int quarter;
  };
  // The last row sets two limits: three degrees is already too far from X to count as an axis
  // view, and the eye's z of exactly 0 counts as positive, so the result is octant 0 and not 8.
  const Row rows[] = {
      {"eye on +X", {-1, 0, 0}, {0, 0, 1}, 8},  {"eye on -X", {1, 0, 0}, {0, 0, 1}, 9},
      {"eye on +Y", {0, -1, 0}, {0, 0, 1}, 10}, {"eye on -Y", {0, 1, 0}, {0, 0, 1}, 11},
      {"eye on +Z", {0, 0, -1}, {0, 1, 0}, 12}, {"eye on -Z", {0, 0, 1}, {0, 1, 0}, 13},
      {"octant + + +", {-1, -1, -1}, {0, 0, 1}, 0}, {"octant + + -", {-1, -1, 1}, {0, 0, 1}, 1},
      {"octant - + -", {1, -1, 1}, {0, 0, 1}, 5},   {"octant - - -", {1, 1, 1}, {0, 0, 1}, 7},
      {"3 degrees off X", -Turned(3), {0, 0, 1}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetView(row.sight, row.up);
    // The stored quarter must equal a fresh computation, which shows that the view change reached
    // the cube. One cube serves all rows, so a missed update would leave the previous row's value
    // here.
    EXPECT_EQ(impl->GetQuarter(), row.quarter);
    EXPECT_EQ(impl->ComputeQuarter(), row.quarter);
  }
}

TEST_F(QOR3DAppCtlVNavViewTest, SideHandlesGoToTheAxesLyingNearlyInTheScreenPlane) {
  QOR3DAppCtlVNavImpl* impl = Impl(MakeCube());
  struct Row {
    const char* name;
    QORMathVector sight, up;
    int axis1, axis2;
  };
  // An axis' angle to the screen plane comes from its share of the sight. For (1, 1, 0.05), Z has
  // 0.05 / 1.415, about 2 degrees, while X and Y are at 45 degrees, so one slot is filled. Looking
  // straight along -Z fills none, although X and Y lie exactly in the screen plane. -1 marks an
  // empty slot, and Y comes before Z.
  const Row rows[] = {
      {"along -Z: none", {0, 0, -1}, {0, 1, 0}, -1, -1},
      {"3 degrees off X: Y then Z", -Turned(3), {0, 0, 1}, 1, 2},
      {"octant: none", {1, 1, 1}, {0, 0, 1}, -1, -1},
      {"nearly flat: only Z", {1, 1, 0.05}, {0, 0, 1}, 2, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetView(row.sight, row.up);
    EXPECT_EQ(impl->GetSideHandleAxis(0), row.axis1);
    EXPECT_EQ(impl->GetSideHandleAxis(1), row.axis2);
    EXPECT_EQ(impl->GetDisplaySideHandles1(), row.axis1 >= 0);
    EXPECT_EQ(impl->GetDisplaySideHandles2(), row.axis2 >= 0);
  }
  // Each shown handle takes a copy of its axis' direction colour, not the half-alpha one.
  SetView(-Turned(3), QORMathVector(0, 0, 1));
  // Without this difference the colour comparisons below could not tell the full colour from the
  // half-alpha one.
  ASSERT_FALSE(impl->GetYDirectionColor() == impl->GetYDirectionColorHalfAlpha());
  EXPECT_TRUE(impl->GetSideHandleColor1() == impl->GetYDirectionColor());
  EXPECT_TRUE(impl->GetSideHandleColor2() == impl->GetZDirectionColor());
  // A hidden slot gives default constraints; a shown one a pixel offset along its axis.
  EXPECT_EQ(impl->GetPositiveSideHandleConstraints1().GetPxFlag(), 1);
  // Slot 1 holds Y in this view, so the positive and negative handles are told apart by the sign
  // of the Y offset.
  EXPECT_GT(impl->GetPositiveSideHandleConstraints1().GetAxis().GetOrigin().GetY(), 0.0);
  EXPECT_LT(impl->GetNegativeSideHandleConstraints1().GetAxis().GetOrigin().GetY(), 0.0);
  // Going back to an axis view empties the slot that was just in use, so the Y offset must be
  // cleared and not left over.
  SetView(QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
  EXPECT_EQ(impl->GetPositiveSideHandleConstraints1().GetPxFlag(), 0);
  EXPECT_TRUE(impl->GetPositiveSideHandleConstraints1().GetAxis() == QORMathAxis());
}

TEST_F(QOR3DAppCtlVNavViewTest, NeedleLabelsShowRingsOnTheAxesTheViewIsAlignedWith) {
  QOR3DAppCtlVNavImpl* impl = Impl(MakeCube());
  // Here right is sight x up = (-1, 0, 0), so right, up and sight each run along an axis and all
  // three labels get a ring. The direction along the axis does not matter: X is matched by its
  // negative side.
  SetView(QORMathVector(0, 0, 1), QORMathVector(0, 1, 0));  // along +Z, up +Y: eye on -Z
  EXPECT_EQ(impl->GetNeedleLabelX(), "QOR3DApp_VNav_XRing.png");
  EXPECT_EQ(impl->GetNeedleLabelY(), "QOR3DApp_VNav_YRing.png");
  EXPECT_EQ(impl->GetNeedleLabelZ(), "QOR3DApp_VNav_ZRing.png");
  // An octant view whose right runs along X: only X.
  const QORMathVector up(0, 0.6, 0.8);
  // The product gives sight (0, 0.8, -0.6), already of unit length. Y and Z each have a share in
  // both sight and up, so neither is aligned, while right is exactly X. The eye has x = 0, yet the
  // quarter still counts as an octant.
  const QORMathVector sight = up ^ QORMathVector(1, 0, 0);  // sight x up = right = +X
  SetView(sight, up);
  EXPECT_LT(impl->GetQuarter(), 8);
  EXPECT_EQ(impl->GetNeedleLabelX(), "QOR3DApp_VNav_XRing.png");
  EXPECT_EQ(impl->GetNeedleLabelY(), "QOR3DApp_VNav_Y.png");
  EXPECT_EQ(impl->GetNeedleLabelZ(), "QOR3DApp_VNav_Z.png");
}

// The halo has one texture for the current plane seen face on and another for the same plane seen
// from elsewhere. The pairs used here are plane 3 with quarter 10, plane 1 with quarter 12 and
// plane 2 with quarter 9.
TEST_F(QOR3DAppCtlVNavViewTest, TheCurrentPlaneHaloFollowsTheQuarterAndAnUnchangedQuarterAnnouncesNothing) {
  QOR3DAppCtlVNavImpl* impl = Impl(MakeCube());
  impl->SetCurrentWorkPlane(3);
  Listen(impl);
  impl->SetQuarter(10);
  EXPECT_EQ(impl->GetFrontHaloTexturePlane(), "QOR3DApp_FrontFaceHaloTextureCurPlaneView.png");
  impl->SetQuarter(0);
  EXPECT_EQ(impl->GetFrontHaloTexturePlane(), "QOR3DApp_FrontFaceHaloTextureCurPlane.png");
  const int before = announced["Quarter"];
  // Planting a wrong texture shows that setting the same quarter again still refreshes the halos,
  // although it announces no change. Without it, the texture check below would pass even if the
  // repeated call did nothing.
  impl->SetFrontHaloTexturePlane(QORUnicodeString("stale.png"));
  impl->SetQuarter(0);
  EXPECT_EQ(announced["Quarter"], before);
  EXPECT_EQ(impl->GetFrontHaloTexturePlane(), "QOR3DApp_FrontFaceHaloTextureCurPlane.png");
  impl->SetCurrentWorkPlane(1);
  impl->SetQuarter(12);
  EXPECT_EQ(impl->GetTopHaloTexturePlane(), "QOR3DApp_TopFaceHaloTextureCurPlaneView.png");
  impl->SetCurrentWorkPlane(2);
  impl->SetQuarter(9);
  EXPECT_EQ(impl->GetLeftHaloTexturePlane(), "QOR3DApp_LeftFaceHaloTextureCurPlaneView.png");
}

// The first plane set on b reaches a and c as well. The second change stays with b, so the others
// keep 2 while b moves to 1.
TEST_F(QOR3DAppCtlVNavViewTest, APrimaryCubePassesItsFirstWorkPlaneToEveryCubeOnce) {
  QOR3DAppCtlVNav* a = MakeCube();
  QOR3DAppCtlVNav* b = MakeCube();
  QOR3DAppCtlVNav* c = MakeCube();
  b->SetCurrentWorkPlane(2);
  EXPECT_EQ(a->GetCurrentWorkPlane(), 2);
  EXPECT_EQ(c->GetCurrentWorkPlane(), 2);
  b->SetCurrentWorkPlane(1);
  EXPECT_EQ(b->GetCurrentWorkPlane(), 1);
  EXPECT_EQ(a->GetCurrentWorkPlane(), 2);
  EXPECT_EQ(c->GetCurrentWorkPlane(), 2);
}

// Passing false steps from no lock to view lock, rotation lock and back to none; passing true
// steps the other way, so from no lock it lands on rotation lock. Each step sends one event
// carrying the mode's number: 1, 2, 0, then 2.
TEST_F(QOR3DAppCtlVNavViewTest, ToggleLockModeCyclesRecordsTheEyeAndEndsWhenTheViewTurns) {
  QOR3DAppCtlVNav* cube = MakeCube();
  QOR3DAppVNavRecorder recorder;
  recorder.Follow(cube);
  cube->ToggleLockMode(false);
  EXPECT_EQ(cube->GetLockMode(), QOR3DAppCtlVNav::ViewLock);
  // The reference is the direction of the eye, the opposite of the sight, taken when the lock
  // starts. Later views are held against the lock from that state.
  ExpectVector(Impl(cube)->GetLockReference(), -Sight());
  cube->ToggleLockMode(false);
  EXPECT_EQ(cube->GetLockMode(), QOR3DAppCtlVNav::RotationLock);
  cube->ToggleLockMode(false);
  EXPECT_EQ(cube->GetLockMode(), QOR3DAppCtlVNav::NoLock);
  cube->ToggleLockMode(true);
  EXPECT_EQ(cube->GetLockMode(), QOR3DAppCtlVNav::RotationLock);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"lock 1", "lock 2", "lock 0", "lock 2"}));
  ASSERT_NE(Impl(cube)->GetLockIcon(), nullptr);
  EXPECT_EQ(Impl(cube)->GetLockIcon()->GetTexture(), "QOR3DApp_RotationLock.png");
  EXPECT_EQ(Impl(cube)->GetLockIcon()->GetVisibleFlag(), 1);
  EXPECT_EQ(Impl(cube)->GetLockIcon()->GetPickingFlag(), 0);
  EXPECT_EQ(Impl(cube)->GetLockIcon()->GetTextureAlpha(), 150);
  EXPECT_TRUE(Impl(cube)->GetLockIcon()->GetColorizeWithAlpha());
  EXPECT_TRUE(Impl(cube)->GetLockIcon()->GetColorizeBlackPixelTo() == Impl(cube)->GetViewAlignedColor());
  EXPECT_FLOAT_EQ(Impl(cube)->GetLockIcon()->GetRequestedMinimumDimension().GetX(), 160.0f);

  // A view turned by one degree releases the lock at once; constraints were frozen meanwhile.
  Listen(Impl(cube));
  // The starting sight is +Y, that is Turned(90), so this is one degree away and beyond what the
  // lock tolerates. Listening began while the lock was on, so the single constraint announcement
  // expected below comes from this release.
  SetView(Turned(91), QORMathVector(0, 0, 1));
  EXPECT_EQ(cube->GetLockMode(), QOR3DAppCtlVNav::NoLock);
  EXPECT_EQ(recorder.events.back(), "lock 0");
  EXPECT_EQ(Impl(cube)->GetLockIcon()->GetVisibleFlag(), 0);
  EXPECT_EQ(announced["ScreenPlaneConstraints"], 1);
}

TEST_F(QOR3DAppCtlVNavViewTest, TheLockDisplayDisablesTheBackgroundGrabAreasAndHighlightsTheRing) {
  QOR3DAppCtlVNav* cube = MakeCube();
  QOR3DAppCtlVNavImpl* impl = Impl(cube);
  // Finds a handle by name and returns its first child that is an embedded vid. The result is null
  // both when the handle is missing and when it has no such child, so callers check it before use.
  auto grabOf = [impl](const char* name) -> QORV3DGPEmbeddedVid* {
    auto* handle = QORSysDynamicCast<QORV3DCtlHandle>(impl->TryRetrieveSypNamedObject(QORUnicodeString(name)));
    if (!handle) return nullptr;
    for (int i = 0; i < handle->GetChildWidgetCount(); ++i)
      if (auto* grab = QORSysDynamicCast<QORV3DGPEmbeddedVid>(handle->GetChildWidget(i))) return grab;
    return nullptr;
  };
  // Both widgets are fetched once, before any toggle, and read again after each change, so the
  // lock display has to update these same objects and not replace them.
  auto* ring = QORSysDynamicCast<QORVidGPSquare>(impl->TryRetrieveSypNamedObject(QORUnicodeString("Face")));
  auto* lockRing = QORSysDynamicCast<QORV3DWidget>(impl->TryRetrieveSypNamedObject(QORUnicodeString("VPLockRing")));
  ASSERT_TRUE(ring && lockRing);
  cube->ToggleLockMode(false);
  for (const char* name : {"BackBG", "RightBG", "BottomBG", "FrontBG", "LeftBG", "TopBG"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(grabOf(name), nullptr);
    EXPECT_EQ(grabOf(name)->GetUseManipulatorFlag(), 0);
  }
  EXPECT_EQ(ring->GetTexture(), "QOR3DApp_RotationRingHighlight.png");
  EXPECT_EQ(lockRing->GetVisibleFlag(), 1);
  // Two more steps pass through rotation lock and end at no lock, which must undo the grab areas,
  // the ring texture and the lock ring together.
  cube->ToggleLockMode(false);
  cube->ToggleLockMode(false);
  EXPECT_EQ(grabOf("TopBG")->GetUseManipulatorFlag(), 1);
  EXPECT_EQ(ring->GetTexture(), "QOR3DApp_RotationRing.png");
  EXPECT_EQ(lockRing->GetVisibleFlag(), 0);
  // The lock dialog sits in the corner: its float constraint carries the dialog's placement.
  ASSERT_NE(impl->GetLockDialog(), nullptr);
  ASSERT_NE(impl->GetLockDialog()->GetFloatConstraint(), nullptr);
  double x = 0, y = 0;
  // The first argument selects what is placed: 1 for the lock dialog here, 0 for the cube in the
  // other tests. The doubles are narrowed because the constraint is compared at float precision.
  impl->ComputePlacement(1, x, y);
  EXPECT_FLOAT_EQ(impl->GetLockDialog()->GetFloatConstraint()->GetX(), static_cast<float>(x));
  EXPECT_FLOAT_EQ(impl->GetLockDialog()->GetFloatConstraint()->GetY(), static_cast<float>(y));
}

TEST_F(QOR3DAppCtlVNavViewTest, WhileLockedTheConstraintsStayAndTheSecondaryCubeNeverLocks) {
  QOR3DAppCtlVNav* cube = MakeCube();
  cube->ToggleLockMode(false);
  Listen(Impl(cube));
  // Sending an identical view still runs the update, so this shows that the lock ends on a real
  // turn and not on any view message.
  SetView(Sight(), Up());  // the same view: the lock holds
  EXPECT_EQ(cube->GetLockMode(), QOR3DAppCtlVNav::ViewLock);
  EXPECT_EQ(announced["ScreenPlaneConstraints"], 0);
  QOR3DAppCtlVNav* secondary = MakeCube(0, 1);
  secondary->ToggleLockMode(true);
  EXPECT_EQ(secondary->GetLockMode(), QOR3DAppCtlVNav::NoLock);
}

TEST_F(QOR3DAppCtlVNavViewTest, ViewChangesWaitForTheViewerSizeAndAnUnchangedSizeMovesNothing) {
  // The third argument leaves the cube without a viewer size, so the first viewer update in the
  // test is what sizes it.
  QOR3DAppCtlVNav* cube = MakeCube(0, 0, false);
  QOR3DAppCtlVNavImpl* impl = Impl(cube);
  EXPECT_FALSE(impl->IsSized());
  SetView(QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
  // Quarter 11 is the eye on -Y, from the starting view. The view along -Z would give 12, but the
  // cube ignores it until it is sized.
  EXPECT_EQ(impl->GetQuarter(), 11);  // not followed yet
  const int draws = viewer->GetDrawCount();
  viewer->Update();
  EXPECT_TRUE(impl->IsSized());
  // Taking the size costs one redraw. The second update finds the same size and must add none, or
  // each update would ask for another draw.
  EXPECT_EQ(viewer->GetDrawCount(), draws + 1);
  viewer->Update();
  EXPECT_EQ(viewer->GetDrawCount(), draws + 1);
  SetView(QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
  EXPECT_EQ(impl->GetQuarter(), 12);
  // The cube viewpoint looks like the main one, through the origin shifted to the corner.
  ExpectVector(impl->GetCubeViewpoint()->GetSightDirection().GetValue(), Sight());
  ExpectVector(impl->GetCubeViewpoint()->GetUpDirection().GetValue(), Up());
  double x = 0, y = 0;
  impl->ComputePlacement(0, x, y);
  double px = 0, py = 0;
  // Projects the model origin through the cube's own viewpoint to find where the cube lands. The
  // placement counts x from the right edge and y from the top, so x is subtracted from the width
  // of 800 while y is used as it is.
  ASSERT_TRUE(SUCCEEDED(impl->GetCubeViewpoint()->ComputePixelFromModel(
      QORMathPoint(0, 0, 0), px, py, 800, 600, viewer->GetSupport().GetMMInSupportUnit(),
      viewer->GetSupport().GetRatioWH())));
  EXPECT_NEAR(px, 800 - x, 1e-3);
  EXPECT_NEAR(py, y, 1e-3);
}

TEST_F(QOR3DAppCtlVNavViewTest, PlacementMarginsInTheUpperRightCorner) {
  const double mm = viewer->GetSupport().GetMMInSupportUnit();
  const double ratio = viewer->GetSupport().GetRatioWH();
  struct Row {
    const char* name;
    unsigned char lower, secondary;
    double mx, my;
  };
  // Margins are millimetres turned into support units, with the vertical one also scaled by the
  // ratio. The lower position adds 10 to the vertical margin, 22.5 to 32.5. A secondary cube has
  // its own smaller margins, and its row sets the lower flag to show that it has no effect.
  const Row rows[] = {
      {"main", 0, 0, 22.5 * mm, 22.5 * mm * ratio},
      {"lower", 1, 0, 22.5 * mm, 32.5 * mm * ratio},
      {"secondary ignores lower", 1, 1, 9.0 * mm, 15.5 * mm * ratio},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QOR3DAppCtlVNav* cube = MakeCube(row.lower, row.secondary);
    double x = 0, y = 0;
    Impl(cube)->ComputePlacement(0, x, y);
    EXPECT_NEAR(x, row.mx, 1e-9);
    EXPECT_NEAR(y, row.my, 1e-9);
  }
  // A usable area narrower than twice the margin: the last clamp's upper bound wins.
  viewer->GetVizViewer()->SetUsableArea(0, 0, 50, 600);
  double x = 0, y = 0;
  viewer->SetGraphicSize(60, 600);
  // The first cube is the main one, with a margin of 22.5. The usable area leaves a gap of 10 on
  // the right, which asks for at least 10 plus the margin, but the upper bound of 60 minus the
  // margin is applied last. The cube's centre thus stays one margin from the left edge.
  Impl(cubes.front().Get())->ComputePlacement(0, x, y);
  EXPECT_NEAR(x, 60 - 22.5 * mm, 1e-9);
}

TEST_F(QOR3DAppCtlVNavViewTest, AGLViewportMovesTheCubeIntoItsCornerWithinTheUsableArea) {
  const double mm = viewer->GetSupport().GetMMInSupportUnit();
  QOR3DAppCtlVNavImpl* impl = Impl(MakeCube());
  main->SetGLViewport(0, 0, 400, 300);  // the lower-left quarter of the viewer
  double x = 0, y = 0;
  impl->ComputePlacement(0, x, y);
  // The viewport's right edge is at 400 of 800 and its top at 300 of 600, so 400 and 300 are added
  // to the margins, which count from the viewer's upper right corner.
  EXPECT_NEAR(x, 22.5 * mm + 400, 1e-9);
  EXPECT_NEAR(y, 22.5 * mm + 300, 1e-9);
  // A panel covering the right half: the cube stays inside the usable area and the viewport.
  viewer->GetVizViewer()->SetUsableArea(0, 0, 300, 600);
  impl->ComputePlacement(0, x, y);
  // The usable area ends at 300, leaving 500 on the right against the viewport's 400. The larger
  // distance wins, so the cube satisfies both limits.
  EXPECT_NEAR(x, 800 - 300 + 22.5 * mm, 1e-6);
}

TEST_F(QOR3DAppCtlVNavViewTest, BordersAndFaceTexturesFollowTheBackgroundsBlue) {
  QOR3DAppCtlVNavImpl* impl = Impl(MakeCube());
  struct Row {
    float blue;
    int border;
    const char* front;
  };
  // The switch lies just above 0.5: exactly 0.5 still gives the dark set and 0.51 the white one.
  // The rows alternate between the two, so each has to change what the row before it left. Red and
  // green stay fixed, which leaves blue as the cause.
  const Row rows[] = {{0.9f, 255, "QOR3DApp_FrontFaceTextureWhite.png"},
                      {0.5f, 120, "QOR3DApp_FrontFaceTexture.png"},
                      {0.51f, 255, "QOR3DApp_FrontFaceTextureWhite.png"},
                      {0.1f, 120, "QOR3DApp_FrontFaceTexture.png"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.blue);
    ASSERT_TRUE(SUCCEEDED(viewer->GetVizViewer()->SetBackgroundColor(0.2f, 0.3f, row.blue)));
    EXPECT_EQ(impl->GetBordersColor().GetRed(), row.border);
    EXPECT_EQ(impl->GetBordersColor().GetAlpha(), 255);
    EXPECT_EQ(impl->GetFrontTexture(), row.front);
  }
}

TEST_F(QOR3DAppCtlVNavViewTest, DirectionColoursFollowTheirRolesAndTheHalfAlphaOnesHalveIt) {
  QOR3DAppCtlVNavImpl* impl = Impl(MakeCube());
  const QORVidColor x = impl->GetXDirectionColor();
  const QORVidColor xHalf = impl->GetXDirectionColorHalfAlpha();
  EXPECT_EQ(xHalf.GetRGB(), x.GetRGB());
  EXPECT_EQ(xHalf.GetAlpha(), x.GetAlpha() / 2);
  QORVidRGBA full(1, 2, 3, 255), one(1, 2, 3, 1);
  // Works in place with whole-number division, so 255 becomes 127 and 1 becomes 0, fully
  // transparent. Halving the result again would not keep the colour half as opaque as its source.
  QOR3DAppCtlVNavImpl::HalveAlpha(full);
  QOR3DAppCtlVNavImpl::HalveAlpha(one);
  EXPECT_EQ(full.GetAlpha(), 127);
  EXPECT_EQ(one.GetAlpha(), 0);
}

TEST_F(QOR3DAppCtlVNavViewTest, TheSecondaryCubesBoundingSphereShrinksWithItsTemplate) {
  QOR3DAppCtlVNav* secondary = MakeCube(0, 1);
  // The second argument makes the cube secondary. The smaller template must still provide side
  // handles, which are probed at indices 0 and 3.
  EXPECT_FLOAT_EQ(Impl(secondary)->GetLay3DConstraints().GetBoundingSphereRadius(), 12.8f);
  EXPECT_NE(Impl(secondary)->GetSideHandle(0), nullptr);
  EXPECT_NE(Impl(secondary)->GetSideHandle(3), nullptr);
}

TEST_F(QOR3DAppCtlVNavViewTest, TheRotationCentreKeepsItsPointWhenItIsNoLongerUsed) {
  // Setting the point also marks the centre as defined. This state is static and outlives the
  // test: it ends with the mark cleared but the point still at (1, 2, 3), so readers must check
  // the mark before using the point.
  QOR3DAppViewpointData::SetRotationCenter(QORMathPoint(1, 2, 3));
  EXPECT_EQ(QOR3DAppViewpointData::IsRotationCenterDefined(), 1);
  QOR3DAppViewpointData::SetRotationCenterDefined(0);
  EXPECT_EQ(QOR3DAppViewpointData::IsRotationCenterDefined(), 0);
  EXPECT_TRUE(QOR3DAppViewpointData::GetRotationCenter() == QORMathPoint(1, 2, 3));
}
}  // namespace
