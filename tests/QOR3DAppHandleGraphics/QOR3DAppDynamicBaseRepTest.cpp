// The dynamic base representation: rebuilt with the right kind on viewpoint changes, the end of motions, viewer
// activation and view-mode changes, through one shared subscriber that follows the current viewer.
#include "QOR3DAppDynamicBaseRep.h"

#include "QOR3DAppHandleGraphicsTestView.h"
#include "QORVizViewer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A client representation: it records the kinds it is rebuilt for.
class QOR3DAppTestDynamicRep : public QOR3DAppDynamicBaseRep {
 public:
  static QOR3DAppTestDynamicRep* Create() { return new QOR3DAppTestDynamicRep(); }
  void RebuildFromView(const int& kind) override { kinds.push_back(kind); }
  void ClearRep() override { ++cleared; }
  using QOR3DAppDynamicBaseRep::AddZModeFilter;
  using QOR3DAppDynamicBaseRep::SubscribeToViewerEvents;
  using QOR3DAppDynamicBaseRep::SubscribeToViewModeChange;
  std::vector<int> kinds;
  int cleared = 0;
};

class QOR3DAppDynamicBaseRepTest : public QOR3DAppHandleGraphicsViewTest {
 protected:
  void Move() {
    vp->BeginModification();
    vp->SetZoom(vp->GetZoom() * 1.5);
    vp->EndModification(1);
  }
  void EndMotion() { viewer->DispatchCallbacks(QORVizViewer::VIEWER_END_VIEWPOINT_MANIPULATION()); }
  // Whether the shared subscriber currently listens to the viewer's end of motions.
  int Listening(QORViewer* v) const { return v->GetSubscriptionCount(QORVizViewer::VIEWER_END_VIEWPOINT_MANIPULATION()); }
};

TEST_F(QOR3DAppDynamicBaseRepTest, ContinuousAndEndUpdateRepresentationsGetTheirKinds) {
  auto* continuous = QOR3DAppTestDynamicRep::Create();
  auto* settled = QOR3DAppTestDynamicRep::Create();
  EXPECT_EQ(continuous->GetCurrentViewpoint(), vp);
  EXPECT_NE(continuous->GetId(), settled->GetId());
  continuous->SubscribeToViewerEvents(0);
  settled->SubscribeToViewerEvents(1);
  Move();
  EndMotion();
  EXPECT_EQ(continuous->kinds, (std::vector<int>{0, 0}));
  EXPECT_EQ(settled->kinds, (std::vector<int>{1}));
  continuous->UpdateRep();
  EXPECT_EQ(continuous->kinds.back(), -1);
  continuous->AddRef();  // kept a moment to see its geometry released
  continuous->Destroy();
  EXPECT_EQ(continuous->cleared, 1);
  continuous->Release();
  EXPECT_EQ(Listening(viewer), 1);  // the other one still listens
  settled->Destroy();
  EXPECT_EQ(Listening(viewer), 0);  // the last one gone, the subscriber goes
}

TEST_F(QOR3DAppDynamicBaseRepTest, ARepresentationGoneWithoutDestroyIsDropped) {
  auto* kept = QOR3DAppTestDynamicRep::Create();
  auto* lost = QOR3DAppTestDynamicRep::Create();
  kept->SubscribeToViewerEvents(0);
  lost->SubscribeToViewerEvents(0);
  lost->Release();  // deleted, never destroyed
  Move();
  EXPECT_EQ(kept->kinds, (std::vector<int>{0}));
  kept->Destroy();
  EXPECT_EQ(Listening(viewer), 0);
  // A later registration gets a new subscriber on the current viewer.
  auto* later = QOR3DAppTestDynamicRep::Create();
  later->SubscribeToViewerEvents(1);
  EXPECT_EQ(Listening(viewer), 1);
  later->SubscribeToViewerEvents(1);  // once per registry
  EndMotion();
  EXPECT_EQ(later->kinds, (std::vector<int>{1}));
  later->Destroy();
}

TEST_F(QOR3DAppDynamicBaseRepTest, DestroyLeavesOnlyTheRegistryOfTheLastSubscription) {
  auto* rep = QOR3DAppTestDynamicRep::Create();
  auto* other = QOR3DAppTestDynamicRep::Create();
  other->SubscribeToViewModeChange();
  rep->SubscribeToViewerEvents(1);
  rep->SubscribeToViewerEvents(0);  // now in both registries
  Move();
  EndMotion();
  EXPECT_EQ(rep->kinds, (std::vector<int>{0, 1, 0}));
  rep->AddRef();
  rep->Destroy();  // leaves the continuous registry; the end-update entry stays until it is gone
  rep->kinds.clear();
  EndMotion();
  EXPECT_TRUE(rep->kinds.empty());  // destroyed: its weak reference no longer resolves
  rep->Release();
  viewer->GetVizViewer()->SetViewMode(2);
  EXPECT_EQ(other->kinds, (std::vector<int>{-1}));
  other->Destroy();
}

TEST_F(QOR3DAppDynamicBaseRepTest, FollowsTheActivatedViewerAndStopsWhenItsViewerDies) {
  auto* rep = QOR3DAppTestDynamicRep::Create();
  rep->SubscribeToViewerEvents(0);
  QOR3DViewer* second = session->CreateViewer(400.0f, 300.0f);  // becomes the current window's viewer
  EXPECT_EQ(rep->kinds, (std::vector<int>{1}));
  EXPECT_EQ(rep->GetCurrentViewpoint(), second->GetMain3DViewpoint());
  EXPECT_EQ(Listening(viewer), 0);
  EXPECT_EQ(Listening(second), 1);
  Move();  // the first viewer's viewpoint: no longer followed
  EXPECT_EQ(rep->kinds.size(), 1u);
  // The second window leaves: the first becomes current again, and is followed again; the second
  // viewer's death then means nothing to the subscriber.
  session->GetLayout()->RemoveWindow(session->GetCurrentWindow());
  EXPECT_EQ(rep->kinds, (std::vector<int>{1, 1}));
  EXPECT_EQ(Listening(viewer), 1);
  // The last viewer dies: the registries are emptied and nothing follows any more, not even a new viewer.
  session->GetLayout()->RemoveWindow(session->GetCurrentWindow());
  rep->kinds.clear();
  QOR3DViewer* third = session->CreateViewer(200.0f, 100.0f);
  third->GetMain3DViewpoint()->BeginModification();
  third->GetMain3DViewpoint()->EndModification(1);
  EXPECT_TRUE(rep->kinds.empty());
  EXPECT_EQ(Listening(third), 0);
  rep->Destroy();
}

TEST_F(QOR3DAppDynamicBaseRepTest, KeepsItsLocalTransformationAndAddsZModeFilters) {
  auto* rep = QOR3DAppTestDynamicRep::Create();
  QORMathTransformation t(QORMathVector(1, 2, 3)), out;
  rep->GetLocalTranformation(out);
  EXPECT_TRUE(out.IsIdentity());  // none set: untouched
  rep->SetLocalTranformation(t);
  rep->GetLocalTranformation(out);
  EXPECT_EQ(out, t);
  rep->AddZModeFilter(0);
  EXPECT_EQ(rep->GetFilterCount(), 1);
  rep->Destroy();
}

}  // namespace
