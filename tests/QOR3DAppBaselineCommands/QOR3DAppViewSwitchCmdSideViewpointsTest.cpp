// The reframe of the view-switch command in a viewer with side viewpoints: the side 3D viewpoints
// follow the main one when the viewer asks for it, with its synchronisation state off meanwhile,
// and stay where they are otherwise or in a plain viewer.
#include "QOR3DAppViewAnimationTest.h"

#include "QOR3DMultiViewpointViewer.h"
#include "QORCheck.h"
#include "QORFrmEditor.h"
#include "QORI3DMultiViewpointViewer.h"
#include "QORPathElement.h"
#include "QORSO.h"
#include "QORWeakRef.h"

#include <functional>
#include <map>

namespace {
// A viewpoint that is not in 3D space, as a pane may show.
class QOR3DAppTestFlatViewpoint : public QORViewpoint {};

// The viewpoints the entries give, in order.
std::vector<QORViewpoint*> Shown(const QORListVal<QORViewpointEntry>& entries) {
  std::vector<QORViewpoint*> shown;
  for (int i = 1; i <= entries.Size(); ++i) shown.push_back(entries[i].GetViewpoint());
  return shown;
}

QORSmartPtr<QORPathElement> ElementWithBox(const QORMathPoint& low, const QORMathPoint& high) {
  QORSmartPtr<QORPathElement> e = QORSmartPtr<QORPathElement>::Adopt(new QORPathElement());
  e->SetBoundingBox(low, high);
  return e;
}

// Counts the modifications each followed viewpoint announces, with the viewer's synchronisation
// state at that moment; an optional action runs inside the announcement.
class QOR3DAppSideRecorder : public QOREventSubscriber {
 public:
  void Follow(QORViewpoint* viewpoint, QOR3DMultiViewpointViewer* viewer) {
    _viewer = viewer;
    AddCallback(viewpoint, QORViewpoint::VIEWPOINT_MODIFIED(), &QOR3DAppSideRecorder::On);
  }
  std::map<const QORCallbackManager*, int> modified;
  std::vector<int> statesSeen;
  std::function<void(QORCallbackManager*)> action;

 private:
  void On(QORCallbackEvent, QORCallbackManager* publisher, QORNotification*, void*, QORCallback) {
    ++modified[publisher];
    if (QORI3DMultiViewpointViewer_var itf = QORQueryInterface<QORI3DMultiViewpointViewer>(_viewer))
      statesSeen.push_back(itf->GetSynchronizationState());
    if (action) action(publisher);
  }
  QOR3DMultiViewpointViewer* _viewer = nullptr;
};
}  // namespace

// The fixture's viewer is a multi-viewpoint viewer of the current window; the plain viewer the
// base made stays in the window before it. Panes: main, side A, an empty pane, a flat viewpoint,
// side B.
class QOR3DAppViewSwitchCmdSideViewpointsTest : public QOR3DAppViewAnimationTest {
 protected:
  void SetUp() override {
    QOR3DAppViewAnimationTest::SetUp();
    plainViewer = viewer;
    viewer = session->CreateViewer(800.0f, 600.0f, QORHeadlessSession::ViewerKind::MultiViewpoint);
    multi = QORSysDynamicCast<QOR3DMultiViewpointViewer>(viewer);
    ASSERT_NE(multi, nullptr);
    ASSERT_EQ(session->GetCurrentViewer(), viewer);
    viewpoint = viewer->GetMain3DViewpoint();
    sideA = QORSmartPtr<QOR3DViewpoint>::Adopt(new QOR3DViewpoint());
    sideB = QORSmartPtr<QOR3DViewpoint>::Adopt(new QOR3DViewpoint());
    flat = QORSmartPtr<QOR3DAppTestFlatViewpoint>::Adopt(new QOR3DAppTestFlatViewpoint());
    ASSERT_EQ(multi->AddViewpointEntry(sideA), S_OK);
    ASSERT_EQ(multi->AddViewpointEntry(nullptr), S_OK);
    ASSERT_EQ(multi->AddViewpointEntry(flat), S_OK);
    ASSERT_EQ(multi->AddViewpointEntry(sideB), S_OK);
    ASSERT_EQ(viewer->AddShownElement(shown), S_OK);
    SetSideViews();
    for (QORViewpoint* v : {static_cast<QORViewpoint*>(viewpoint), static_cast<QORViewpoint*>(sideA.Get()),
                            static_cast<QORViewpoint*>(flat.Get()), static_cast<QORViewpoint*>(sideB.Get())})
      sides.Follow(v, multi);
  }
  void TearDown() override {
    sides.RemoveSubscriberCallbacks();
    QOR3DAppViewAnimationTest::TearDown();
  }

  // Side A looks along +y from (51, -49, 1) at 50; side B down from above (0, 0, 80) at 80.
  void SetSideViews() {
    ASSERT_EQ(sideA->SetFocusDistance(50.0f), S_OK);
    ASSERT_EQ(sideA->Set(QORMathPoint(51, -49, 1), QORMathVector(0, 1, 0), QORMathVector(0, 0, 1)), S_OK);
    ASSERT_EQ(sideB->SetFocusDistance(80.0f), S_OK);
    ASSERT_EQ(sideB->Set(QORMathPoint(0, 0, 80), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0)), S_OK);
  }

  void Reframe(const char* name) {
    QORSmartPtr<QORCommandHeader> header = ViewSwitchHeader(name, {"Reframe"});
    ASSERT_EQ(header->StartCommand(), S_OK);
    session->EndTransaction();
  }

  static void ExpectSameFrame(const QOR3DViewpoint* actual, const QOR3DViewpoint* expected, const char* what) {
    SCOPED_TRACE(what);
    ExpectNear(actual->GetOrigin(), expected->GetOrigin(), 0.0, "eye");
    ExpectNear(actual->GetTarget(), expected->GetTarget(), 1e-4, "target");
    EXPECT_NEAR(actual->GetFocusDistance(), expected->GetFocusDistance(), 1e-4);
    EXPECT_LE(Degrees(actual->GetSightDirection().GetValue(), expected->GetSightDirection().GetValue()), 1e-4);
  }

  QOR3DViewer* plainViewer = nullptr;
  QOR3DMultiViewpointViewer* multi = nullptr;
  QORSmartPtr<QOR3DViewpoint> sideA, sideB;
  QORSmartPtr<QOR3DAppTestFlatViewpoint> flat;
  QORSmartPtr<QORPathElement> shown = ElementWithBox({50, 0, 0}, {52, 2, 2});
  QOR3DAppSideRecorder sides;
};

TEST_F(QOR3DAppViewSwitchCmdSideViewpointsTest, TheSideViewpointsFollowTheReframeOnlyWhenTheViewerAsksForIt) {
  struct Row {
    const char* what;
    int state;
    bool highlighted, preselected;
    QORMathPoint centre;  // of the main view afterwards
  };
  const QORMathPoint everything(51, 1, 1), hso(11, 12, 13), pso(-3, -3, -3);
  const Row rows[] = {
      {"following, everything", 1, false, false, everything},
      {"following, highlighted", 1, true, false, hso},
      {"following with a negative state, preselected", -2, false, true, pso},
      {"following with another state", 5, false, false, everything},
      {"independent, everything", 0, false, false, everything},
      {"independent, highlighted", 0, true, false, hso},
  };
  QORFrmEditor* editor = session->GetEditor();
  QORSmartPtr<QORPathElement> hsoElement = ElementWithBox({10, 10, 10}, {12, 14, 16});
  QORSmartPtr<QORPathElement> psoElement = ElementWithBox({-4, -4, -4}, {-2, -2, -2});
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SetFrontView();
    SetSideViews();
    const QORSmartPtr<QOR3DViewpoint> aBefore = QORSmartPtr<QOR3DViewpoint>::Adopt(new QOR3DViewpoint());
    const QORSmartPtr<QOR3DViewpoint> bBefore = QORSmartPtr<QOR3DViewpoint>::Adopt(new QOR3DViewpoint());
    ASSERT_EQ(aBefore->SetFocusDistance(sideA->GetFocusDistance()), S_OK);
    ASSERT_EQ(aBefore->Set(sideA->GetOrigin(), sideA->GetSightDirection(), sideA->GetUpDirection()), S_OK);
    ASSERT_EQ(bBefore->SetFocusDistance(sideB->GetFocusDistance()), S_OK);
    ASSERT_EQ(bBefore->Set(sideB->GetOrigin(), sideB->GetSightDirection(), sideB->GetUpDirection()), S_OK);
    editor->GetHSO()->Empty(0);
    editor->GetPSO()->Empty(0);
    if (row.highlighted) editor->GetHSO()->AddElement(hsoElement);
    if (row.preselected) editor->GetPSO()->AddElement(psoElement);
    multi->SetSynchronizationState(row.state);
    sides.modified.clear();
    sides.statesSeen.clear();

    Reframe(("Reframe" + std::to_string(++n)).c_str());

    ExpectNear(viewpoint->GetTargetPosition(), row.centre, 1e-4, "main view centre");
    ExpectView(QORMathVector(1, 0, 0), QORMathVector(0, 0, 1));
    // The state is given back, and the main viewpoint was reframed once.
    EXPECT_EQ(multi->GetSynchronizationState(), row.state);
    EXPECT_EQ(sides.modified[viewpoint], 1);
    const int announced = row.state != 0 ? 1 : 0;
    EXPECT_EQ(sides.modified[sideA.Get()], announced);
    EXPECT_EQ(sides.modified[flat.Get()], announced);
    EXPECT_EQ(sides.modified[sideB.Get()], announced);
    if (row.state != 0) {
      // Eye and target of the main viewpoint; the ups keep what is orthogonal to the new sight.
      ExpectSameFrame(sideA, viewpoint, "side A");
      ExpectSameFrame(sideB, viewpoint, "side B");
      ExpectExactly(sideA->GetUpDirection().GetValue(), QORMathVector(0, 0, 1), "side A up");
      ExpectExactly(sideB->GetUpDirection().GetValue(), QORMathVector(0, 1, 0), "side B up");
      // The main reframe runs with the state as it was; each side moves with it off.
      EXPECT_EQ(sides.statesSeen, (std::vector<int>{row.state, 0, 0, 0}));
    } else {
      ExpectSameFrame(sideA, aBefore, "side A");
      ExpectSameFrame(sideB, bBefore, "side B");
      EXPECT_EQ(sides.statesSeen, (std::vector<int>{0}));
    }
  }
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppViewSwitchCmdSideViewpointsTest, APaneShowingTheMainViewpointMovesItNoFurther) {
  // The main viewpoint has its pane (the first); a second pane for it cannot be added, so the
  // skip is seen on a viewer whose main viewpoint became a side pane's viewpoint.
  ASSERT_EQ(viewer->SetMain3DViewpoint(sideA), S_OK);
  viewpoint = sideA;
  multi->SetSynchronizationState(1);
  SetFrontView();
  const QORMathPoint eye = sideA->GetOrigin();
  sides.modified.clear();
  Reframe("Reframe");
  // Reframed once by the reframe, not announced again by the walk.
  EXPECT_EQ(sides.modified[sideA.Get()], 1);
  EXPECT_FALSE(sideA->GetOrigin() == eye);
  // The former main viewpoint, now in a side pane, follows the new main one.
  ExpectSameFrame(QORSysDynamicCast<QOR3DViewpoint>(multi->GetViewpointEntries()[1].GetViewpoint()), sideA,
                  "former main");
  ExpectSameFrame(sideB, sideA, "side B");
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppViewSwitchCmdSideViewpointsTest, FollowersThatTakeThePanesOrTheViewerAwayDoNotBreakTheWalk) {
  struct Row {
    const char* what;
    bool tearDownFrame;  // last: the viewer goes
  };
  const Row rows[] = {{"the later panes taken away", false}, {"the frame torn down", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    QORSysWeakRef<QOR3DMultiViewpointViewer> weakViewer(multi);
    // A last side viewpoint held by its pane alone.
    QORSmartPtr<QOR3DViewpoint> b = QORSmartPtr<QOR3DViewpoint>::Adopt(new QOR3DViewpoint());
    ASSERT_EQ(b->Set(QORMathPoint(0, 0, 80), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0)), S_OK);
    ASSERT_EQ(multi->AddViewpointEntry(b), S_OK);
    QORSysWeakRef<QOR3DViewpoint> weakB(b.Get());
    b.Reset();
    QOR3DAppSideRecorder followB;
    followB.Follow(weakB.Peek(), multi);
    multi->SetSynchronizationState(1);
    SetFrontView();

    // Side A, the first to move, takes away every pane after its own, or the whole frame.
    bool acted = false;
    sides.action = [&](QORCallbackManager* publisher) {
      if (acted || publisher != sideA.Get()) return;
      acted = true;
      if (row.tearDownFrame) {
        session->DestroyFrame();
      } else {
        QOR3DMultiViewpointViewer* v = weakViewer.Peek();
        while (v->GetViewpointEntryCount() > 2) v->RemoveViewpointEntry(v->GetViewpointEntryCount());
      }
    };
    Reframe(row.tearDownFrame ? "ReframeTornDown" : "ReframeTakenAway");
    sides.action = nullptr;

    EXPECT_TRUE(acted);
    // The last side viewpoint, out of its pane or out of its viewer, still took the walk's move,
    // then went with the list that held it.
    EXPECT_EQ(followB.modified.size(), 1u);
    EXPECT_TRUE(weakB.IsNull());
    followB.RemoveSubscriberCallbacks();
    if (row.tearDownFrame) {
      // The viewer outlived its window until the walk ended, then went.
      EXPECT_TRUE(weakViewer.IsNull());
    } else {
      ASSERT_FALSE(weakViewer.IsNull());
      EXPECT_EQ(Shown(multi->GetViewpointEntries()), (std::vector<QORViewpoint*>{viewpoint, sideA.Get()}));
      EXPECT_EQ(multi->GetSynchronizationState(), 1);
      ExpectSameFrame(sideB, viewpoint, "side B, out of its pane");
    }
  }
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppViewSwitchCmdSideViewpointsTest, APlainViewerMovesNoOtherViewpoint) {
  // The plain viewer's window becomes current again; it draws through a second 3D viewpoint.
  sides.RemoveSubscriberCallbacks();
  session->GetLayout()->SetCurrentWindow(session->GetLayout()->GetWindow(1));
  ASSERT_EQ(session->GetCurrentViewer(), plainViewer);
  viewer = plainViewer;
  viewpoint = viewer->GetMain3DViewpoint();
  ASSERT_EQ(QORQueryInterface<QORI3DMultiViewpointViewer>(viewer).Get(), nullptr);
  QORSmartPtr<QOR3DViewpoint> other = QORSmartPtr<QOR3DViewpoint>::Adopt(new QOR3DViewpoint());
  ASSERT_EQ(other->Set(QORMathPoint(51, -49, 1), QORMathVector(0, 1, 0), QORMathVector(0, 0, 1)), S_OK);
  ASSERT_EQ(viewer->AddViewpoint(other), S_OK);
  ASSERT_EQ(viewer->AddShownElement(shown), S_OK);
  sides.Follow(other, nullptr);
  SetFrontView();

  Reframe("Reframe");
  ExpectNear(viewpoint->GetTargetPosition(), QORMathPoint(51, 1, 1), 1e-4, "main view centre");
  EXPECT_TRUE(other->GetOrigin() == QORMathPoint(51, -49, 1));
  EXPECT_TRUE(other->GetSightDirection().GetValue() == QORMathVector(0, 1, 0));
  EXPECT_EQ(sides.modified[other.Get()], 0);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}
