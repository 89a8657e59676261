// Tests of the navigation cube's creation, live-cube list, notifications, destruction and introspection tables.
#include "QOR3DAppVNavTest.h"
#include "QORCleaner.h"
#include "QORFillDictionary.h"
#include "QORSYPMetaClass.h"
#include "QORVidFraDialogBox.h"

#include <algorithm>

namespace {
using QOR3DAppCtlVNavTest = QOR3DAppVNavTest;

// Checks everything a fresh cube must have before a user touches it: its style sheet, both
// viewpoints, its display flags and its starting quarter. The cube draws through a viewpoint of
// its own added to the viewer, so the main viewpoint and the cube viewpoint are different objects
// on the same viewer.
TEST_F(QOR3DAppCtlVNavTest, ACubeOnAViewerIsStyledShownAndListed) {
  QOR3DAppCtlVNav* cube = MakeCube();
  ASSERT_NE(cube, nullptr);
  QOR3DAppCtlVNavImpl* impl = Impl(cube);
  ASSERT_NE(impl, nullptr);
  EXPECT_EQ(impl->GetStyleFile(), "QOR3DAppCtlVNavImpl.QORSYPStyle");
  EXPECT_EQ(impl->GetViewer(), viewer);
  EXPECT_EQ(impl->GetMainViewpoint(), main);
  ASSERT_NE(impl->GetCubeViewpoint(), nullptr);
  EXPECT_EQ(impl->GetCubeViewpoint()->GetViewer(), viewer);
  EXPECT_EQ(viewer->GetViewpointPlacement(impl->GetCubeViewpoint()), 1);
  EXPECT_EQ(impl->GetViewpoint(), impl->GetCubeViewpoint());
  EXPECT_TRUE(impl->GetDisplayBackgrounds() && impl->GetDisplayFaces() && impl->GetDisplayNeedles());
  EXPECT_FLOAT_EQ(impl->GetLay3DConstraints().GetBoundingSphereRadius(), 32.0f);
  EXPECT_EQ(impl->GetFrontHaloTexture(), "QOR3DApp_FrontFaceHaloTexture.png");
  EXPECT_EQ(impl->GetQuarter(), 11);  // looking along +Y, the eye lies on the -Y side
  // The live-cube list is static, so a count of one also shows that no cube from an earlier test
  // is still registered.
  EXPECT_EQ(QOR3DAppCtlVNavImpl::GetLiveCubes().size(), 1u);
  // Every template element found its class and every binding its property.
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

// The creation flags are plain integers. Code that compared them with 1 instead of testing for
// non-zero would treat 2 and 7 as unset, and the two placements or the secondary scale below would
// differ.
TEST_F(QOR3DAppCtlVNavTest, AnyNonZeroFlagCountsAsSet) {
  QOR3DAppCtlVNav* one = MakeCube(1, 0);
  QOR3DAppCtlVNav* two = MakeCube(2, 0);
  double x1, y1, x2, y2;
  Impl(one)->ComputePlacement(0, x1, y1);
  Impl(two)->ComputePlacement(0, x2, y2);
  EXPECT_DOUBLE_EQ(x1, x2);
  EXPECT_DOUBLE_EQ(y1, y2);
  // The second argument makes a cube secondary. Both the flag and the reduced scale are read,
  // since the value 7 has to take effect on each.
  QOR3DAppCtlVNav* secondary = MakeCube(0, 7);
  EXPECT_TRUE(Impl(secondary)->IsSecondary());
  EXPECT_DOUBLE_EQ(Impl(secondary)->GetScale(), 0.4);
}

// Follows the work plane through four cubes. A new secondary cube copies it once, at creation,
// from the most recently created cube still alive; a primary cube pushes its plane to the others
// on its first change only.
TEST_F(QOR3DAppCtlVNavTest, ASecondaryCubeTakesTheWorkPlaneOfTheLastCubeStillAlive) {
  // With no other cube alive there is nothing to copy, so even a secondary cube starts at plane 0.
  QOR3DAppCtlVNav* first = MakeCube(0, 1);
  EXPECT_EQ(first->GetCurrentWorkPlane(), 0);
  QOR3DAppCtlVNav* primary = MakeCube();
  primary->SetCurrentWorkPlane(2);
  QOR3DAppCtlVNav* secondary = MakeCube(0, 1);
  EXPECT_EQ(secondary->GetCurrentWorkPlane(), 2);

  EXPECT_EQ(first->GetCurrentWorkPlane(), 2);  // the primary's first change reached every cube

  // Once it is gone, the next secondary cube copies from the cube created before it.
  cubes.pop_back();
  // This second change separates the two sources: the first cube stays at 2 while the primary
  // holds 3. The next secondary cube therefore reads 3 only if it copies from the primary, the
  // last one created that is still alive.
  primary->SetCurrentWorkPlane(3);
  EXPECT_EQ(first->GetCurrentWorkPlane(), 2);  // a primary passes a plane on only once
  QOR3DAppCtlVNav* next = MakeCube(0, 1);
  EXPECT_EQ(next->GetCurrentWorkPlane(), 3);
  // Four cubes were made and one was removed, which leaves the first, the primary and the newest.
  EXPECT_EQ(QOR3DAppCtlVNavImpl::GetLiveCubes().size(), 3u);
}

// Subscribers may hold these notifications as raw pointers, so a cube must hand out the same three
// objects throughout and must not destroy them on the spot when it dies.
TEST_F(QOR3DAppCtlVNavTest, TheNotificationsAreTheSameObjectsForLifeAndGoAtTheEndOfTheTransaction) {
  QOR3DAppCtlVNav* cube = MakeCube();
  QORNotification* plane = cube->GetPlaneActivationNotification();
  QORNotification* lock = cube->GetLockedToCurrentViewNotification();
  QORNotification* entry = cube->GetEntryLeaveNotification();
  ASSERT_TRUE(plane && lock && entry);
  // The lock change and the entry each send a notification; the checks after them show that
  // sending neither replaces the object nor queues it for cleaning.
  cube->ToggleLockMode(false);
  Impl(cube)->HandleEntry(nullptr, nullptr);
  EXPECT_EQ(cube->GetPlaneActivationNotification(), plane);
  EXPECT_EQ(cube->GetLockedToCurrentViewNotification(), lock);
  EXPECT_EQ(cube->GetEntryLeaveNotification(), entry);
  EXPECT_FALSE(QORCleaner::IsPending(plane));
  cubes.clear();
  // Pending means queued for deletion, not yet deleted. Comparing the pointers here is valid
  // because the cleaner only needs their addresses.
  EXPECT_TRUE(QORCleaner::IsPending(plane) && QORCleaner::IsPending(lock) && QORCleaner::IsPending(entry));
  EXPECT_TRUE(QOR3DAppCtlVNavImpl::GetLiveCubes().empty());
  EXPECT_EQ(viewer->GetViewpointCount(), 1);  // the cube viewpoint left the viewer
}

TEST_F(QOR3DAppCtlVNavTest, ALockDialogIsHiddenAndDestroyedWithItsCube) {
  QOR3DAppCtlVNav* cube = MakeCube();
  cube->ToggleLockMode(false);
  QORVidFraDialogBox* dialog = Impl(cube)->GetLockDialog();
  ASSERT_NE(dialog, nullptr);
  // This extra reference keeps the dialog alive after the cube lets go of it; without it the
  // visibility check at the end could read a destroyed object.
  QORSmartPtr<QORVidFraDialogBox> keep(dialog);
  cubes.clear();
  EXPECT_EQ(dialog->GetVisibleFlag(), 0);
}

// The cube outlives its viewer here, because the fixture still holds it. All three viewer-related
// pointers must be null afterwards, or the later calls would use destroyed objects.
TEST_F(QOR3DAppCtlVNavTest, AViewerThatDiesDetachesTheCubeWhichThenPlacesNothing) {
  QOR3DAppCtlVNav* cube = MakeCube();
  session->DestroyFrame();
  QOR3DAppCtlVNavImpl* impl = Impl(cube);
  EXPECT_EQ(impl->GetViewer(), nullptr);
  EXPECT_EQ(impl->GetMainViewpoint(), nullptr);
  EXPECT_EQ(impl->GetCubeViewpoint(), nullptr);
  // Starting from 1 shows that the placement really writes zeros, rather than leaving its output
  // arguments untouched.
  double x = 1, y = 1;
  impl->ComputePlacement(0, x, y);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
  // Has no result to check: the call only has to return normally with no viewpoint to update.
  impl->UpdateCubeViewpoint();
  // The lock mode belongs to the cube and not to its viewer, so it still advances from unlocked to
  // the view lock.
  cube->ToggleLockMode(false);
  EXPECT_EQ(cube->GetLockMode(), QOR3DAppCtlVNav::ViewLock);
}

TEST_F(QOR3DAppCtlVNavTest, InitMovesTheCubeToAnotherViewerWithoutRestyling) {
  QOR3DAppCtlVNav* cube = MakeCube();
  QOR3DAppCtlVNavImpl* impl = Impl(cube);
  // The count is taken before the move, so the comparison after it catches a sheet applied a
  // second time, whatever the number was.
  const int applied = impl->GetStyleApplyCount();
  QOR3DViewer* other = session->CreateViewer(400.0f, 300.0f);
  cube->Init(other);
  EXPECT_EQ(impl->GetViewer(), other);
  EXPECT_EQ(impl->GetMainViewpoint(), other->GetMain3DViewpoint());
  // Only the main viewpoint is left on the old viewer, so the cube took its own viewpoint away
  // when it moved.
  EXPECT_EQ(viewer->GetViewpointCount(), 1);
  ASSERT_NE(impl->GetCubeViewpoint(), nullptr);
  EXPECT_EQ(impl->GetCubeViewpoint()->GetViewer(), other);
  EXPECT_EQ(impl->GetStyleApplyCount(), applied);
  // A null viewer is reported once and otherwise ignored: the cube stays on the viewer it had.
  cube->Init(nullptr);
  EXPECT_EQ(QORCheckLog::Count("ipViewer"), 1);
  EXPECT_EQ(impl->GetViewer(), other);
  cube->ResetViewpoint();
  EXPECT_EQ(impl->GetViewpoint(), nullptr);
}

TEST_F(QOR3DAppCtlVNavTest, ANewMainViewpointIsFollowedAtOnce) {
  QOR3DAppCtlVNav* cube = MakeCube();
  // Adopt takes over the reference that new created, without adding another, so the object is not
  // leaked when the pointer goes out of scope.
  QORSmartPtr<QOR3DViewpoint> other = QORSmartPtr<QOR3DViewpoint>::Adopt(new QOR3DViewpoint());
  other->Set(QORMathPoint(0, 0, 100), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
  ASSERT_TRUE(SUCCEEDED(viewer->SetMain3DViewpoint(other.Get())));
  EXPECT_EQ(Impl(cube)->GetMainViewpoint(), other.Get());
  // The quarter changes with no view event sent in between, so replacing the viewpoint alone must
  // trigger the update. Looking along -Z gives 12 and, below, looking along +Z gives 13.
  EXPECT_EQ(Impl(cube)->GetQuarter(), 12);
  // The fixture's view helper works on this member; without the reassignment it would turn the
  // viewpoint that was just replaced.
  main = other.Get();
  SetView(QORMathVector(0, 0, 1), QORMathVector(0, 1, 0));
  EXPECT_EQ(Impl(cube)->GetQuarter(), 13);
}

TEST_F(QOR3DAppCtlVNavTest, TheIntrospectionCreationFunctionGivesADetachedCubeAndOneReport) {
  ASSERT_TRUE(QORObjectDictionary::IsRegistered("QOR3DAppCtlVNavImplSYPMetaClassBuilder"));
  ASSERT_TRUE(QORObjectDictionary::IsRegistered("QOR3DAppCtlVNavFaceSYPMetaClassBuilder"));
  // Creating by name runs the default constructor, which leaves the cube without a viewer and
  // outside the live-cube list, and reports that it is not the intended way to make one.
  QORSmartPtr<QOR3DAppCtlVNavImpl> cube = QORSmartPtr<QOR3DAppCtlVNavImpl>::Adopt(
      QORSysDynamicCast<QOR3DAppCtlVNavImpl>(QORSYPMetaClass::InstantiateByName("QOR3DAppCtlVNavImpl")));
  ASSERT_TRUE(cube);
  const std::vector<QORCheckReport> reports = QORCheckLog::Reports();
  // Asserted rather than expected, because the lines after it index the first report.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].message, "FALSE");
  EXPECT_EQ(reports[0].detail,
            "VNav has to be launched with the parameterized constructor. Default constructor only required for SYP.");
  EXPECT_EQ(cube->GetViewer(), nullptr);
  EXPECT_EQ(cube->GetQuarter(), 14);
  EXPECT_EQ(cube->GetCurrentWorkPlane(), 0);
  EXPECT_TRUE(QOR3DAppCtlVNavImpl::GetLiveCubes().empty());
}

// The totals guard the introspection table as a whole: adding or removing a property or handler
// means changing these numbers too. The rows then sample both writable and read-only properties.
TEST_F(QOR3DAppCtlVNavTest, TheBuilderDeclaresThirtySevenPropertiesAndNineteenHandlers) {
  QORSYPMetaClass* meta = QORSYPMetaClass::ForName("QOR3DAppCtlVNavImpl");
  ASSERT_NE(meta, nullptr);
  EXPECT_EQ(meta->GetPropertyCount(), 37);
  EXPECT_EQ(meta->GetEventHandlerCount(), 19);
  EXPECT_EQ(meta->GetEventCount(), 0);
  QOR3DAppCtlVNav* cube = MakeCube();
  QORISYPIntrospectable_var introspectable(static_cast<QORBaseUnknown*>(Impl(cube)));
  ASSERT_TRUE(introspectable);
  struct Row {
    const char* name;
    bool writable;
  };
  const Row rows[] = {{"BordersColor", true},           {"ViewAlignedColor", true},
                      {"ScreenPlaneConstraints", false}, {"NegativeSideHandleConstraints2", false},
                      {"CurrentWorkPlane", true},        {"Quarter", true},
                      {"DisplayBackgrounds", false},     {"DisplaySideHandles2", false},
                      {"FrontTexture", true},            {"NeedleLabelZ", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QORBaseUnknown* value = nullptr;
    ASSERT_TRUE(SUCCEEDED(introspectable->GetProperty(QORUnicodeString(row.name), value)));
    ASSERT_NE(value, nullptr);
    // Each property is given back the very value just read, so its type and range are right and a
    // refusal can only mean that it is read-only.
    const HRESULT set = introspectable->SetProperty(QORUnicodeString(row.name), value);
    EXPECT_EQ(SUCCEEDED(set), row.writable);
    // The caller owns the box it gets from a property read and has to release it, as it does the
    // handler created further down.
    value->Release();
  }
  for (const char* handler : {"HandlePress", "HandlePressSideHandle", "HandleRotate", "HandleMoveOver",
                              "HandleVPRelease", "HandleReleaseSideHandle"}) {
    SCOPED_TRACE(handler);
    QORSYPEventHandler* h = introspectable->CreateEventHandler(QORUnicodeString(handler));
    ASSERT_NE(h, nullptr);
    h->Release();
  }
}

TEST_F(QOR3DAppCtlVNavTest, ConstraintsAreComputedAnewOnEachRead) {
  QOR3DAppCtlVNav* cube = MakeCube();
  QORISYPIntrospectable_var introspectable(static_cast<QORBaseUnknown*>(Impl(cube)));
  auto read = [&]() {
    QORBaseUnknown* value = nullptr;
    introspectable->GetProperty(QORUnicodeString("ScreenPlaneConstraints"), value);
    QORV3DLay3DConstraints c;
    EXPECT_EQ(QORBoxingOf<QORV3DLay3DConstraints>::Unbox(value, c), S_OK);
    if (value) value->Release();
    return c;
  };
  // The third direction of the axis follows the line of sight: +Y in the starting view, then -Z
  // after the turn. A value stored at the first read would still give +Y the second time.
  ExpectVector(read().GetAxis().GetThirdDirection(), QORMathVector(0, 1, 0));
  SetView(QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
  ExpectVector(read().GetAxis().GetThirdDirection(), QORMathVector(0, 0, -1));
}
}  // namespace
