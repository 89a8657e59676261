// Viewers: their viewpoints and back-links, the announced destruction, the visualisation viewer
// sharing the viewer's callback manager, graphic size, usable area and background events,
// recorded requests and reframing on what they show.
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORCheck.h"
#include "QORMathTestHelpers.h"
#include "QORMouseDevice.h"
#include "QORPathElement.h"
#include "QORSceneGraphTestRecorder.h"
#include "QORVizViewer.h"
#include "QORWeakRef.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {
typedef QORSmartPtr<QORViewer> Viewer;
// Adopt takes over the reference that new created. The returned base-class pointer takes its own
// reference before the temporary releases the first, so the viewer survives the conversion.
Viewer New3DViewer(float w = 800, float h = 600) { return Viewer(QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(w, h)).Get()); }
QORSmartPtr<QOR3DViewpoint> NewViewpoint() { return QORSmartPtr<QOR3DViewpoint>::Adopt(new QOR3DViewpoint()); }
// The box is set explicitly because a new element has none, and reframing passes over elements
// without one.
QORSmartPtr<QORPathElement> Boxed(const QORMathPoint& a, const QORMathPoint& b) {
  auto e = QORSmartPtr<QORPathElement>::Adopt(new QORPathElement());
  e->SetBoundingBox(a, b);
  return e;
}
}  // namespace

TEST(QORViewer, A3DViewerDrawsThroughItsOwnMainViewpoint) {
  Viewer viewer = New3DViewer(1024, 768);
  EXPECT_TRUE(viewer->IsAKindOf(QOR3DViewer::ClassName()));
  QOR3DViewpoint* main = viewer->GetMain3DViewpoint();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(viewer->GetMainViewpoint(), main);
  EXPECT_EQ(main->GetViewer(), viewer.Get());
  EXPECT_EQ(viewer->GetViewpointCount(), 1);
  EXPECT_EQ(viewer->GetViewpointPlacement(main), 0);
  float w = 0, h = 0;
  viewer->GetGraphicSize(w, h);
  EXPECT_EQ(w, 1024.0f);
  EXPECT_EQ(h, 768.0f);
  viewer->GetSupport().GetWidthAndHeight(w, h);
  EXPECT_EQ(w, 1024.0f);
  EXPECT_EQ(viewer->GetMMInSupportUnit(), QORSupport::DefaultMMInSupportUnit);
  // The ratio stays 1 although 1024 / 768 is about 1.33, so it is a separate setting and is not
  // derived from the size.
  EXPECT_EQ(viewer->GetSupport().GetRatioWH(), 1.0f);
  // A plain viewer has no main viewpoint.
  Viewer plain = Viewer::Adopt(new QORViewer(10, 10));
  EXPECT_EQ(plain->GetMain3DViewpoint(), nullptr);
  EXPECT_EQ(plain->GetMainViewpoint(), nullptr);
  EXPECT_FALSE(plain->IsAKindOf(QOR3DViewer::ClassName()));
}

// Follows three viewpoints through the viewer's destruction: main and kept are also held by the
// test and must survive it detached, while overlay is held by the viewer alone and must die when
// removed.
TEST(QORViewer, DestroyedBeforeItsViewpointsItAnnouncesItThenLetsThemGo) {
  QORCheckLog::SetQuiet(true);
  Viewer viewer = New3DViewer();
  // This second reference lets the main viewpoint outlive the viewer, so its back-link can be
  // examined afterwards.
  QORSmartPtr<QOR3DViewpoint> main = viewer->GetMain3DViewpoint();
  QORSmartPtr<QOR3DViewpoint> overlay = NewViewpoint();
  QORSmartPtr<QOR3DViewpoint> kept = NewViewpoint();
  ASSERT_EQ(viewer->AddViewpoint(overlay, 1), S_OK);
  ASSERT_EQ(viewer->AddViewpoint(kept, 1), S_OK);
  QORSysWeakRef<QOR3DViewpoint> overlayWeak(overlay.Get());
  overlay.Reset();  // the viewer holds the only reference now
  QORSmartPtr<QORVizViewer> viz = viewer->GetVizViewer();
  // Weak references do not keep the viewer alive, so the later Reset still drops its last
  // reference.
  QORSysWeakRef<QORViewer> weakViewer(viewer.Get());

  QORSceneGraphTestRecorder recorder;
  bool wasWhole = false, removed = false;
  // Runs inside viewer.Reset(), while the destruction event is being dispatched. It stores its
  // findings in flags that are checked once the viewer is gone.
  recorder.action = [&](QORCallbackEvent, QORCallbackManager* publisher) {
    // The viewer is whole during the announcement: still a 3D viewer with its viewpoints, and it
    // takes the removal of a viewpoint a follower had attached.
    QORViewer* v = QORSysDynamicCast<QORViewer>(publisher);
    // A fatal assertion in a lambda leaves just the lambda, not the test. The flags would then
    // stay false and the checks after Reset would fail too.
    ASSERT_NE(v, nullptr);
    wasWhole = v->IsAKindOf("QOR3DViewer") && v->GetMain3DViewpoint() == main.Get() &&
               main->GetViewer() == v && v->GetVizViewer() == viz.Get();
    // The viewer has the last reference to overlay, so a successful removal destroys it here, and
    // overlayWeak must be null afterwards.
    removed = v->RemoveViewpoint(overlayWeak.Peek()) == S_OK;
    // Holding it for a moment must not destroy it a second time.
    { QORSmartPtr<QORViewer> hold(v); }
    // It is already unreachable through weak references.
    EXPECT_TRUE(weakViewer.IsNull());
  };
  // The recorder has to follow the event before the Reset below, since the announcement is made
  // during that call.
  recorder.Follow(viewer, QORViewer::VIEWER_DESTROYED());
  viewer.Reset();

  EXPECT_EQ(recorder.Count(QORViewer::VIEWER_DESTROYED()), 1);
  EXPECT_TRUE(wasWhole);
  EXPECT_TRUE(removed);
  EXPECT_TRUE(overlayWeak.IsNull());  // removed during the announcement, and released
  // The viewpoints that outlive the viewer no longer point at it.
  EXPECT_EQ(main->GetViewer(), nullptr);
  // Nobody removed this viewpoint explicitly, so it is the viewer's own destruction that clears
  // the back-link.
  EXPECT_EQ(kept->GetViewer(), nullptr);
  // Nor does the visualisation viewer, which keeps what it knew.
  EXPECT_EQ(viz->GetViewer(), nullptr);
  EXPECT_EQ(viz->GetCallbackManager(), nullptr);
  EXPECT_EQ(viz->GetMouseDevice(), nullptr);
  float x = -1, y = -1, w = -1, h = -1;
  viz->GetUsableArea(x, y, w, h);
  // The usable area was never set and so followed the graphic size. The last known 800 by 600 is
  // retained after the viewer has gone, whereas the graphic size itself reads as 0.
  EXPECT_EQ(w, 800.0f);
  EXPECT_EQ(h, 600.0f);
  viz->GetGraphicSize(w, h);
  EXPECT_EQ(w, 0.0f);
  // A viewpoint freed from its viewer can join another one.
  Viewer other = New3DViewer();
  // Joining succeeds because the back-link was cleared. A viewpoint still attached elsewhere would
  // be refused with E_FAIL.
  EXPECT_EQ(other->AddViewpoint(main, 1), S_OK);
  EXPECT_EQ(main->GetViewer(), other.Get());
}

// The return codes separate three cases: S_OK for a change, S_FALSE for a request that is already
// fulfilled, and E_FAIL for one that is refused.
TEST(QORViewer, AttachesAndDetachesViewpointsByTheRules) {
  Viewer viewer = New3DViewer(), other = New3DViewer();
  QORSmartPtr<QOR3DViewpoint> vp = NewViewpoint();
  EXPECT_EQ(viewer->AddViewpoint(nullptr), E_FAIL);
  EXPECT_EQ(viewer->RemoveViewpoint(vp), E_FAIL);  // not attached
  // A placement of -1 means not attached. The main viewpoint reports 0, and an added one reports
  // the placement it was given.
  EXPECT_EQ(viewer->GetViewpointPlacement(vp), -1);
  EXPECT_EQ(viewer->AddViewpoint(vp, 1), S_OK);
  EXPECT_EQ(viewer->AddViewpoint(vp, 1), S_FALSE);
  EXPECT_EQ(other->AddViewpoint(vp, 1), E_FAIL);   // belongs to viewer
  // Making a viewpoint the main one would also attach it, so the rule of one viewer at a time
  // applies here too.
  EXPECT_EQ(other->SetMain3DViewpoint(vp), E_FAIL);
  // The main viewpoint counts as well, so adding one makes two.
  EXPECT_EQ(viewer->GetViewpointCount(), 2);
  EXPECT_EQ(viewer->GetViewpointPlacement(vp), 1);
  // The main viewpoint cannot be removed while it has that role; another one must take over first.
  EXPECT_EQ(viewer->RemoveViewpoint(viewer->GetMain3DViewpoint()), E_FAIL);
  EXPECT_EQ(viewer->RemoveViewpoint(vp), S_OK);
  EXPECT_EQ(vp->GetViewer(), nullptr);
  EXPECT_EQ(viewer->GetViewpointCount(), 1);
  // The viewer held a reference while the viewpoint was attached.
  QORSysWeakRef<QOR3DViewpoint> weak(vp.Get());
  ASSERT_EQ(viewer->AddViewpoint(vp, 1), S_OK);
  vp.Reset();
  EXPECT_FALSE(weak.IsNull());
  // Peek gives a raw pointer without adding a reference. The viewer's reference is the last, so
  // removal destroys the viewpoint and the weak reference turns null.
  EXPECT_EQ(viewer->RemoveViewpoint(weak.Peek()), S_OK);
  EXPECT_TRUE(weak.IsNull());
}

TEST(QORViewer, ChangingTheMainViewpointIsAnnounced) {
  Viewer viewer = New3DViewer();
  QORSceneGraphTestRecorder recorder;
  recorder.Follow(viewer, QORViewer::VIEWER_MAINVIEWPOINT_CHANGED());
  QOR3DViewpoint* old = viewer->GetMain3DViewpoint();
  QORSmartPtr<QOR3DViewpoint> vp = NewViewpoint();
  QOR3DViewpoint* seen = nullptr;
  // Reads the main viewpoint from inside the callback, which proves that the switch is complete
  // before followers hear of it.
  recorder.action = [&](QORCallbackEvent, QORCallbackManager*) { seen = viewer->GetMain3DViewpoint(); };
  EXPECT_EQ(viewer->SetMain3DViewpoint(vp), S_OK);
  EXPECT_EQ(seen, vp.Get());
  EXPECT_EQ(vp->GetViewer(), viewer.Get());
  // The viewpoint was never added beforehand: becoming the main one attaches it and gives it
  // placement 0.
  EXPECT_EQ(viewer->GetViewpointPlacement(vp), 0);
  EXPECT_EQ(old->GetViewer(), viewer.Get());  // still drawn through, no longer the main one
  EXPECT_EQ(viewer->SetMain3DViewpoint(vp), S_FALSE);
  EXPECT_EQ(viewer->SetMain3DViewpoint(nullptr), E_FAIL);
  // Neither the repeated call nor the refused null adds an announcement.
  EXPECT_EQ(recorder.Count(QORViewer::VIEWER_MAINVIEWPOINT_CHANGED()), 1);
  // Allowed now because the old viewpoint has lost the main role.
  EXPECT_EQ(viewer->RemoveViewpoint(old), S_OK);
}

TEST(QORViewer, AViewerAndItsVisualisationViewerPublishOnOneManager) {
  Viewer viewer = New3DViewer();
  QORVizViewer* viz = viewer->GetVizViewer();
  ASSERT_NE(viz, nullptr);
  EXPECT_EQ(viz->GetViewer(), viewer.Get());
  EXPECT_EQ(viz->GetCallbackManager(), viewer->GetCallbackManager());
  EXPECT_EQ(viz->GetMouseDevice(), viewer->GetMouseDevice());
  QORSceneGraphTestRecorder recorder;
  for (QORCallbackEvent e : {QORVizViewer::VIEWER_BEGIN_VIEWPOINT_ANIMATION(), QORVizViewer::VIEWER_END_VIEWPOINT_ANIMATION(),
                             QORVizViewer::VIEWER_BEGIN_VIEWPOINT_MANIPULATION(),
                             QORVizViewer::VIEWER_END_VIEWPOINT_MANIPULATION()})
    recorder.Follow(viewer->GetCallbackManager(), e);
  viz->GetCallbackManager()->DispatchCallbacks(QORVizViewer::VIEWER_BEGIN_VIEWPOINT_ANIMATION());
  viz->GetCallbackManager()->DispatchCallbacks(QORVizViewer::VIEWER_END_VIEWPOINT_MANIPULATION());
  // Fatal on purpose, as the lines below index the list and would read past its end if an event
  // were missing.
  ASSERT_EQ(recorder.heard.size(), 2u);
  EXPECT_EQ(recorder.heard[0].event, QORVizViewer::VIEWER_BEGIN_VIEWPOINT_ANIMATION());
  EXPECT_EQ(recorder.heard[1].event, QORVizViewer::VIEWER_END_VIEWPOINT_MANIPULATION());
  // The events were dispatched through the visualisation viewer, yet the publisher is the viewer,
  // because both share one manager.
  EXPECT_EQ(recorder.heard[1].publisher, viewer.Get());
  // Every event name is its own text.
  std::string names[] = {QORViewer::VIEWER_UPDATE(), QORViewer::VIEWER_DESTROYED(), QORViewer::VIEWER_BACKGROUND_CHANGED(),
                         QORViewer::VIEWER_MAINVIEWPOINT_CHANGED(), QORVizViewer::VIEWER_BEGIN_VIEWPOINT_ANIMATION(),
                         QORVizViewer::VIEWER_END_VIEWPOINT_ANIMATION(), QORVizViewer::VIEWER_BEGIN_VIEWPOINT_MANIPULATION(),
                         QORVizViewer::VIEWER_END_VIEWPOINT_MANIPULATION(), QORVizViewer::VIEWER_USABLE_AREA_CHANGED(),
                         QORViewpoint::VIEWPOINT_MODIFIED(), QORViewpoint::VIEWPOINT_ACTION_ENDED()};
  // Compares each pair once, 55 pairs for the 11 names. Holding them as std::string makes the
  // comparison one of text and not of addresses. Two equal names would deliver one event to the
  // followers of the other.
  for (size_t i = 0; i < std::size(names); ++i)
    for (size_t j = i + 1; j < std::size(names); ++j) EXPECT_NE(names[i], names[j]);
}

TEST(QORViewer, ResizingUpdatesAndTheUsableAreaFollowsUntilSet) {
  Viewer viewer = New3DViewer(800, 600);
  QORVizViewer* viz = viewer->GetVizViewer();
  QORSceneGraphTestRecorder recorder;
  recorder.Follow(viewer, QORViewer::VIEWER_UPDATE());
  recorder.Follow(viewer, QORVizViewer::VIEWER_USABLE_AREA_CHANGED());
  EXPECT_EQ(viewer->SetGraphicSize(800, 600), S_OK);  // unchanged: no update
  EXPECT_EQ(recorder.Count(QORViewer::VIEWER_UPDATE()), 0);
  float seenWidth = 0;
  // Reads the size during the announcement, to show that the new size is stored before followers
  // are told.
  recorder.action = [&](QORCallbackEvent, QORCallbackManager*) {
    float h = 0;
    viewer->GetGraphicSize(seenWidth, h);
  };
  EXPECT_EQ(viewer->SetGraphicSize(1000, 700), S_OK);
  EXPECT_EQ(recorder.Count(QORViewer::VIEWER_UPDATE()), 1);
  EXPECT_EQ(seenWidth, 1000.0f);
  // Negative and infinite sizes are refused without an update. The count of 2 below comes from the
  // resize and the explicit Update alone.
  EXPECT_EQ(viewer->SetGraphicSize(-1, 700), E_FAIL);
  EXPECT_EQ(viewer->SetGraphicSize(std::numeric_limits<float>::infinity(), 700), E_FAIL);
  viewer->Update();
  EXPECT_EQ(recorder.Count(QORViewer::VIEWER_UPDATE()), 2);
  float x = -1, y = -1, w = -1, h = -1;
  // No usable area has been set yet, so it starts at the origin and covers the whole resized
  // viewer.
  viz->GetUsableArea(x, y, w, h, 0);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(w, 1000.0f);
  EXPECT_EQ(h, 700.0f);
  EXPECT_EQ(viz->SetUsableArea(0, 40, 1000, 660), S_OK);
  EXPECT_EQ(viz->SetUsableArea(0, 40, 1000, 660), S_OK);  // unchanged: not announced again
  EXPECT_EQ(viz->SetUsableArea(0, 0, -5, 10), E_FAIL);
  // The recorder has followed this event from the start, so a count of 1 also shows that the
  // resize to 1000 by 700 did not announce a usable area change, although the reported area grew
  // with it.
  EXPECT_EQ(recorder.Count(QORVizViewer::VIEWER_USABLE_AREA_CHANGED()), 1);
  EXPECT_EQ(viewer->SetGraphicSize(1200, 900), S_OK);
  viz->GetUsableArea(x, y, w, h, 1);
  EXPECT_EQ(y, 40.0f);
  // Without the explicit setting the height would now be 900.
  EXPECT_EQ(h, 660.0f);  // set areas stay as set
}

TEST(QORViewer, BackgroundChangesAreAnnouncedOnTheViewer) {
  Viewer viewer = New3DViewer();
  QORVizViewer* viz = viewer->GetVizViewer();
  QORSceneGraphTestRecorder recorder;
  recorder.Follow(viewer, QORViewer::VIEWER_BACKGROUND_CHANGED());
  float r = -1, g = -1, b = -1;
  viz->GetBackgroundColor(r, g, b);
  EXPECT_LE(b, 0.5f);  // dark by default
  EXPECT_EQ(viz->SetBackgroundColor(0.9f, 0.9f, 1.0f), S_OK);
  // Repeating the colour succeeds with S_OK but is not announced, which the count of 1 below
  // confirms.
  EXPECT_EQ(viz->SetBackgroundColor(0.9f, 0.9f, 1.0f), S_OK);
  // One component above 1 refuses the whole colour; the values read back below are still those of
  // the accepted call.
  EXPECT_EQ(viz->SetBackgroundColor(0.5f, 1.5f, 0.0f), E_FAIL);
  // NaN compares false with everything, so a test such as "below 0 or above 1" would let it
  // through. It has to be refused explicitly or by a check that the value lies inside the range.
  EXPECT_EQ(viz->SetBackgroundColor(std::nanf(""), 0.5f, 0.0f), E_FAIL);
  EXPECT_EQ(recorder.Count(QORViewer::VIEWER_BACKGROUND_CHANGED()), 1);
  viz->GetBackgroundColor(r, g, b);
  EXPECT_EQ(r, 0.9f);
  EXPECT_EQ(b, 1.0f);
}

TEST(QORViewer, RecordsTheRequestsItCannotCarryOut) {
  Viewer viewer = New3DViewer();
  viewer->Draw();
  viewer->Draw();
  viewer->DoPickNextTime();
  // The device is reached through the visualisation viewer and its count is read through the
  // viewer, which works because both return the same device.
  viewer->GetVizViewer()->GetMouseDevice()->ElectionManipulator();
  EXPECT_EQ(viewer->GetDrawCount(), 2);
  EXPECT_EQ(viewer->GetPickNextTimeCount(), 1);
  EXPECT_EQ(viewer->GetMouseDevice()->GetElectionCount(), 1);
}

TEST(QORViewer, ReframesOnEverythingItShows) {
  Viewer viewer = New3DViewer(800, 600);
  QOR3DViewpoint* vp = viewer->GetMain3DViewpoint();
  QORSceneGraphTestRecorder recorder;
  recorder.Follow(vp, QORViewpoint::VIEWPOINT_MODIFIED());
  // Nothing with a box shown: counted, nothing moves.
  auto unboxed = QORSmartPtr<QORPathElement>::Adopt(new QORPathElement());
  EXPECT_EQ(viewer->AddShownElement(unboxed), S_OK);
  QORMathPoint before = vp->GetOrigin();
  // S_FALSE tells the caller that the request was valid but there was nothing to frame. It neither
  // modifies the viewpoint nor asks for a draw.
  EXPECT_EQ(viewer->Reframe(), S_FALSE);
  EXPECT_TRUE(QORMathNear(vp->GetOrigin(), before, 0.0));
  EXPECT_EQ(recorder.Count(QORViewpoint::VIEWPOINT_MODIFIED()), 0);
  EXPECT_EQ(viewer->GetDrawCount(), 0);

  auto a = Boxed(QORMathPoint(0, 0, 0), QORMathPoint(10, 10, 10));
  auto b = Boxed(QORMathPoint(30, -10, 0), QORMathPoint(40, 0, 4));
  EXPECT_EQ(viewer->AddShownElement(a), S_OK);
  EXPECT_EQ(viewer->AddShownElement(b), S_OK);
  EXPECT_EQ(viewer->AddShownElement(a), S_FALSE);
  EXPECT_EQ(viewer->AddShownElement(nullptr), E_FAIL);
  // The three are unboxed, a and b. The second a and the null were not added.
  EXPECT_EQ(viewer->GetShownElementCount(), 3);
  EXPECT_EQ(viewer->Reframe(), S_OK);
  // The target is the centre of the union of the boxes. Together a and b span x 0 to 40, y -10 to
  // 10 and z 0 to 10, which gives (20, 0, 5). The element without a box does not affect it.
  EXPECT_TRUE(QORMathNear(vp->GetTargetPosition(), QORMathPoint(20, 0, 5), 1e-5));
  EXPECT_EQ(recorder.Count(QORViewpoint::VIEWPOINT_MODIFIED()), 1);
  // A successful reframe requests one draw itself, so callers need not add their own.
  EXPECT_EQ(viewer->GetDrawCount(), 1);
  EXPECT_EQ(viewer->RemoveShownElement(b), S_OK);
  EXPECT_EQ(viewer->RemoveShownElement(b), E_FAIL);
  EXPECT_EQ(viewer->Reframe(), S_OK);
  // With b removed the union is a alone, from 0 to 10 on each axis, so the centre moves to (5, 5,
  // 5).
  EXPECT_TRUE(QORMathNear(vp->GetTargetPosition(), QORMathPoint(5, 5, 5), 1e-5));
  // Counts the attempt that returned S_FALSE along with the two that succeeded.
  EXPECT_EQ(viewer->GetReframeCount(), 3);
  // Without a main viewpoint there is nothing to frame.
  Viewer plain = Viewer::Adopt(new QORViewer(10, 10));
  plain->AddShownElement(a);
  EXPECT_EQ(plain->Reframe(), E_FAIL);
}

// Refused values must leave the support as it was, which is why the defaults are read back before
// valid values are set.
TEST(QORSupport, RefusesUnusableValues) {
  QORSupport support;
  // An empty size is valid, unlike a zero length per support unit, which is refused below.
  EXPECT_EQ(support.SetWidthAndHeight(0, 0), S_OK);
  EXPECT_EQ(support.SetWidthAndHeight(-1, 5), E_FAIL);
  EXPECT_EQ(support.SetMMInSupportUnit(0), E_FAIL);
  EXPECT_EQ(support.SetMMInSupportUnit(std::nanf("")), E_FAIL);
  EXPECT_EQ(support.SetRatioWH(-1), E_FAIL);
  EXPECT_EQ(support.GetMMInSupportUnit(), QORSupport::DefaultMMInSupportUnit);
  EXPECT_EQ(support.GetRatioWH(), 1.0f);
  EXPECT_EQ(support.SetMMInSupportUnit(5), S_OK);
  EXPECT_EQ(support.SetRatioWH(0.5f), S_OK);
  EXPECT_EQ(support.GetMMInSupportUnit(), 5.0f);
  EXPECT_EQ(support.GetRatioWH(), 0.5f);
}

TEST(QORPathElement, HoldsItsObjectsAndItsBox) {
  auto root = QORSmartPtr<QORPathElement>::Adopt(new QORPathElement());  // any object will do
  auto leaf = QORSmartPtr<QORPathElement>::Adopt(new QORPathElement());
  QORSysWeakRef<QORPathElement> weakLeaf(leaf.Get());
  auto path = QORSmartPtr<QORPathElement>::Adopt(new QORPathElement(root));
  path->AddChildElement(leaf);
  // A null child is ignored without an error, so the size below is 2 and not 3.
  path->AddChildElement(nullptr);
  leaf.Reset();
  EXPECT_FALSE(weakLeaf.IsNull());  // held by the path
  EXPECT_EQ(path->GetSize(), 2);
  // Elements are numbered from 1, with the constructor's object first. Index 0 and an index past
  // the size return null.
  EXPECT_EQ(path->GetElement(1), root.Get());
  EXPECT_EQ(path->GetElement(2), weakLeaf.Peek());
  EXPECT_EQ(path->GetLeaf(), weakLeaf.Peek());
  EXPECT_EQ(path->GetElement(0), nullptr);
  EXPECT_EQ(path->GetElement(3), nullptr);
  auto same = QORSmartPtr<QORPathElement>::Adopt(new QORPathElement(root));
  // Equality needs the same objects over the full length; here one path is just the beginning of
  // the other.
  EXPECT_FALSE(path->IsEqual(same));
  // From here the second path holds the leaf too, so both paths must be released before the leaf
  // can go.
  same->AddChildElement(weakLeaf.Peek());
  EXPECT_TRUE(path->IsEqual(same));
  EXPECT_FALSE(path->IsEqual(nullptr));
  auto empty = QORSmartPtr<QORPathElement>::Adopt(new QORPathElement());
  auto otherEmpty = QORSmartPtr<QORPathElement>::Adopt(new QORPathElement(nullptr));
  EXPECT_TRUE(empty->IsEqual(empty));
  // Two distinct empty paths are not equal, though an empty path equals itself. Code that compares
  // paths cannot treat "both empty" as a match.
  EXPECT_FALSE(empty->IsEqual(otherEmpty));

  // The starting values of 9 reveal whether a failed call writes to its outputs; it must leave
  // them alone.
  QORMathPoint low(9, 9, 9), high(9, 9, 9);
  EXPECT_EQ(path->GetBoundingBox(low, high), E_FAIL);
  EXPECT_TRUE(QORMathNear(low, QORMathPoint(9, 9, 9), 0.0));
  // The corners may come in any order, as they are sorted on each axis: x 5 and -2 become low -2
  // and high 5, y stays -1 to 4, and the equal z values give a flat box that is still accepted.
  EXPECT_EQ(path->SetBoundingBox(QORMathPoint(5, -1, 3), QORMathPoint(-2, 4, 3)), S_OK);
  ASSERT_EQ(path->GetBoundingBox(low, high), S_OK);
  EXPECT_TRUE(QORMathNear(low, QORMathPoint(-2, -1, 3), 0.0));
  EXPECT_TRUE(QORMathNear(high, QORMathPoint(5, 4, 3), 0.0));
  // A corner with NaN is refused and the previous box stays in force, as the next read shows.
  EXPECT_EQ(path->SetBoundingBox(QORMathPoint(std::nan(""), 0, 0), QORMathPoint(1, 1, 1)), E_FAIL);
  ASSERT_EQ(path->GetBoundingBox(low, high), S_OK);
  EXPECT_TRUE(QORMathNear(low, QORMathPoint(-2, -1, 3), 0.0));
  path.Reset();
  same.Reset();
  EXPECT_TRUE(weakLeaf.IsNull());
}
