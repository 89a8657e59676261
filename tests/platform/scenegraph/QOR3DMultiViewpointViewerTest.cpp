// Multi-viewpoint viewers: the interface they serve through a tie, their panes and the viewpoints
// the panes attach, the states they keep, and their announced destruction.
#include "QOR3DMultiViewpointViewer.h"
#include "QOR3DViewpoint.h"
#include "QORCheck.h"
#include "QORFillDictionary.h"
#include "QORI3DMultiViewpointViewer.h"
#include "QORSceneGraphTestRecorder.h"
#include "QORWeakRef.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Exercises the panes of a multi-viewpoint viewer, directly and through its interface. A pane is
// an entry in an ordered list, apart from the viewer's list of attached viewpoints: a pane can be
// empty, and a viewpoint can be attached without a pane. The tests follow that difference through
// adding, removing, reattaching and destruction, and use weak references to see who keeps an
// object alive. Most of them compare the whole pane list through one helper, so order and empty
// panes count too.
typedef QORSmartPtr<QOR3DMultiViewpointViewer> MultiViewer;
typedef QORSmartPtr<QOR3DViewpoint> Viewpoint3D;

MultiViewer NewMultiViewer() { return MultiViewer::Adopt(new QOR3DMultiViewpointViewer(800, 600)); }
Viewpoint3D NewViewpoint() { return Viewpoint3D::Adopt(new QOR3DViewpoint()); }

// A viewpoint that is not in 3D space, as a pane may show.
class QORTestFlatViewpoint : public QORViewpoint {};

// The viewpoints the entries give, in order.
std::vector<QORViewpoint*> Shown(const QORListVal<QORViewpointEntry>& entries) {
  std::vector<QORViewpoint*> shown;
  // Entries are numbered from 1. An empty pane yields a null pointer, which is kept so that
  // positions in the result match the panes.
  for (int i = 1; i <= entries.Size(); ++i) shown.push_back(entries[i].GetViewpoint());
  return shown;
}
}  // namespace

TEST(QORI3DMultiViewpointViewer, AMultiViewpointViewerServesItThroughOneTieThatHoldsTheViewer) {
  EXPECT_EQ(QORObjectDictionary::FindInterface(QORI3DMultiViewpointViewer::GetIID()),
            QORI3DMultiViewpointViewer::MetaObject());
  MultiViewer viewer = NewMultiViewer();
  // The weak reference watches the viewer's lifetime without prolonging it, which the two checks
  // at the end of this test rely on.
  QORSysWeakRef<QOR3DMultiViewpointViewer> weak(viewer.Get());
  QORI3DMultiViewpointViewer_var itf = QORQueryInterface<QORI3DMultiViewpointViewer>(viewer.Get());
  ASSERT_NE(itf.Get(), nullptr);
  // The tie is made once and answers every later query.
  EXPECT_EQ(QORQueryInterface<QORI3DMultiViewpointViewer>(viewer.Get()).Get(), itf.Get());
  EXPECT_EQ(itf->GetImpl(), static_cast<QORBaseUnknown*>(viewer.Get()));

  // Each operation reaches the viewer, both ways.
  viewer->SetMultiViewpointActive(true);
  EXPECT_TRUE(itf->IsMultiViewpointActive());
  viewer->SetMultiViewpointActive(false);
  EXPECT_FALSE(itf->IsMultiViewpointActive());
  // The state goes through as a plain number: 7 and -1 come back unchanged, neither clamped nor
  // reduced to on and off.
  itf->SetSynchronizationState(7);
  EXPECT_EQ(viewer->GetSynchronizationState(), 7);
  viewer->SetSynchronizationState(-1);
  EXPECT_EQ(itf->GetSynchronizationState(), -1);
  Viewpoint3D side = NewViewpoint();
  ASSERT_EQ(viewer->AddViewpointEntry(side), S_OK);
  EXPECT_EQ(Shown(itf->GetViewpointEntries()),
            (std::vector<QORViewpoint*>{viewer->GetMain3DViewpoint(), side.Get()}));

  // The interface holds the viewer: it lives on after its own pointer goes.
  viewer.Reset();
  EXPECT_FALSE(weak.IsNull());
  EXPECT_EQ(itf->GetViewpointEntries().Size(), 2);
  // This releases the last holder, so the viewer must go now. If the viewer and its tie kept each
  // other alive, the weak reference would stay set.
  itf.Reset();
  EXPECT_TRUE(weak.IsNull());
}

TEST(QORI3DMultiViewpointViewer, ViewersWithoutSideViewpointsDoNotServeIt) {
  QORSmartPtr<QOR3DViewer> plain3D = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(10, 10));
  QORSmartPtr<QORViewer> plain = QORSmartPtr<QORViewer>::Adopt(new QORViewer(10, 10));
  Viewpoint3D viewpoint = NewViewpoint();
  // The multi-viewpoint viewer is a kind of QOR3DViewer, but the interface belongs to the derived
  // class alone, so a query on the base class answers null.
  EXPECT_EQ(QORQueryInterface<QORI3DMultiViewpointViewer>(plain3D.Get()).Get(), nullptr);
  EXPECT_EQ(QORQueryInterface<QORI3DMultiViewpointViewer>(plain.Get()).Get(), nullptr);
  EXPECT_EQ(QORQueryInterface<QORI3DMultiViewpointViewer>(viewpoint.Get()).Get(), nullptr);
}

TEST(QOR3DMultiViewpointViewer, ANewViewerHasOnePaneForItsMainViewpointAndKeepsItsStatesOff) {
  MultiViewer viewer = NewMultiViewer();
  EXPECT_TRUE(viewer->IsAKindOf(QOR3DViewer::ClassName()));
  ASSERT_NE(viewer->GetMain3DViewpoint(), nullptr);
  EXPECT_EQ(viewer->GetViewpointEntryCount(), 1);
  EXPECT_EQ(Shown(viewer->GetViewpointEntries()), (std::vector<QORViewpoint*>{viewer->GetMain3DViewpoint()}));
  EXPECT_FALSE(viewer->IsMultiViewpointActive());
  EXPECT_EQ(viewer->GetSynchronizationState(), 0);
}

TEST(QOR3DMultiViewpointViewer, AddingAPaneAttachesItsViewpointOnceAndRefusesAnotherViewersOne) {
  QORCheckLog::SetQuiet(true);
  // The log is emptied first so that the count at the end covers this test alone: refusing a
  // viewpoint is reported by the return code and must log nothing.
  QORCheckLog::Clear();
  MultiViewer viewer = NewMultiViewer();
  MultiViewer other = NewMultiViewer();
  Viewpoint3D side = NewViewpoint();
  Viewpoint3D elsewhere = NewViewpoint();
  ASSERT_EQ(other->AddViewpoint(elsewhere), S_OK);
  QORSmartPtr<QORTestFlatViewpoint> overlay = QORSmartPtr<QORTestFlatViewpoint>::Adopt(new QORTestFlatViewpoint());
  // Attached with placement 1 and without a pane, so that the last row can show that giving it a
  // pane does not reset the placement to 0.
  ASSERT_EQ(viewer->AddViewpoint(overlay, 1), S_OK);

  struct Row {
    const char* what;
    QORViewpoint* viewpoint;
    HRESULT hr;
    int panes;  // afterwards
  };
  // The rows run in order on the same viewer, so each pane count builds on the row before: from 1
  // for the main pane up to 5. Reordering or dropping a row changes the later counts. S_FALSE
  // marks a viewpoint that already has its pane, while null may be added repeatedly, each time as
  // a new empty pane.
  const Row rows[] = {
      {"a new viewpoint", side.Get(), S_OK, 2},
      {"the same again", side.Get(), S_FALSE, 2},
      {"the main one, which has its pane", viewer->GetMain3DViewpoint(), S_FALSE, 2},
      {"an empty pane", nullptr, S_OK, 3},
      {"another empty pane", nullptr, S_OK, 4},
      {"another viewer's viewpoint", elsewhere.Get(), E_FAIL, 4},
      {"a viewpoint attached here already", overlay.Get(), S_OK, 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(viewer->AddViewpointEntry(row.viewpoint), row.hr);
    EXPECT_EQ(viewer->GetViewpointEntryCount(), row.panes);
  }
  EXPECT_EQ(Shown(viewer->GetViewpointEntries()),
            (std::vector<QORViewpoint*>{viewer->GetMain3DViewpoint(), side.Get(), nullptr, nullptr, overlay.Get()}));
  // The new viewpoint is drawn with the model; the one attached before keeps its placement; the
  // refused one stays where it was.
  EXPECT_EQ(side->GetViewer(), viewer.Get());
  EXPECT_EQ(viewer->GetViewpointPlacement(side), 0);
  EXPECT_EQ(viewer->GetViewpointPlacement(overlay), 1);
  // Main, side and overlay are attached; the two empty panes add nothing here although there are
  // five panes.
  EXPECT_EQ(viewer->GetViewpointCount(), 3);
  EXPECT_EQ(elsewhere->GetViewer(), other.Get());
  // Attaching a viewpoint with AddViewpoint makes no pane, so the other viewer still has just the
  // one for its main viewpoint.
  EXPECT_EQ(other->GetViewpointEntryCount(), 1);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST(QOR3DMultiViewpointViewer, TakingAPaneAwayDetachesOnlyWhatThePaneAttached) {
  MultiViewer viewer = NewMultiViewer();
  QOR3DViewpoint* main = viewer->GetMain3DViewpoint();
  Viewpoint3D side = NewViewpoint();
  Viewpoint3D overlay = NewViewpoint();
  ASSERT_EQ(viewer->AddViewpoint(overlay, 1), S_OK);
  ASSERT_EQ(viewer->AddViewpointEntry(side), S_OK);
  ASSERT_EQ(viewer->AddViewpointEntry(overlay), S_OK);
  ASSERT_EQ(viewer->AddViewpointEntry(nullptr), S_OK);
  // Panes: main, side, overlay, empty.
  for (int position : {0, -1, 5}) {
    // Valid positions run from 1 to 4 here, so 0 and 5 are the nearest ones outside.
    SCOPED_TRACE(position);
    EXPECT_EQ(viewer->RemoveViewpointEntry(position), E_FAIL);
    EXPECT_EQ(viewer->GetViewpointEntryCount(), 4);
  }

  // Later panes move up by one: the overlay, third until now, becomes second, which is why the
  // next removal uses position 2 again.
  EXPECT_EQ(viewer->RemoveViewpointEntry(2), S_OK);
  EXPECT_EQ(side->GetViewer(), nullptr);
  // A placement of -1 means the viewpoint is not attached to this viewer.
  EXPECT_EQ(viewer->GetViewpointPlacement(side), -1);
  // Attached by its owner, not by the pane: it stays.
  EXPECT_EQ(viewer->RemoveViewpointEntry(2), S_OK);
  EXPECT_EQ(overlay->GetViewer(), viewer.Get());
  EXPECT_EQ(viewer->GetViewpointPlacement(overlay), 1);
  // The main viewpoint stays the main one without a pane.
  EXPECT_EQ(viewer->RemoveViewpointEntry(1), S_OK);
  EXPECT_EQ(viewer->GetMain3DViewpoint(), main);
  EXPECT_EQ(main->GetViewer(), viewer.Get());
  EXPECT_EQ(Shown(viewer->GetViewpointEntries()), (std::vector<QORViewpoint*>{nullptr}));
  EXPECT_EQ(viewer->RemoveViewpointEntry(1), S_OK);
  EXPECT_EQ(viewer->GetViewpointEntryCount(), 0);
  // Main and overlay stay attached although no pane is left.
  EXPECT_EQ(viewer->GetViewpointCount(), 2);

  // A taken pane's viewpoint may be shown again, in a pane of its own.
  ASSERT_EQ(viewer->AddViewpointEntry(side), S_OK);
  EXPECT_EQ(side->GetViewer(), viewer.Get());
  // The main viewpoint does not get its pane back by itself, so the side viewpoint now has the
  // first and only one.
  EXPECT_EQ(Shown(viewer->GetViewpointEntries()), (std::vector<QORViewpoint*>{side.Get()}));
}

TEST(QOR3DMultiViewpointViewer, APaneShowsItsViewpointOnlyWhileTheViewerDrawsThroughIt) {
  MultiViewer viewer = NewMultiViewer();
  Viewpoint3D side = NewViewpoint();
  ASSERT_EQ(viewer->AddViewpointEntry(side), S_OK);
  ASSERT_EQ(viewer->RemoveViewpoint(side), S_OK);
  // Detaching the viewpoint directly keeps its pane, which merely shows nothing for now; only
  // RemoveViewpointEntry shortens the list.
  EXPECT_EQ(viewer->GetViewpointEntryCount(), 2);
  EXPECT_EQ(Shown(viewer->GetViewpointEntries()), (std::vector<QORViewpoint*>{viewer->GetMain3DViewpoint(), nullptr}));
  // Attached again, the pane shows it again.
  ASSERT_EQ(viewer->AddViewpoint(side), S_OK);
  EXPECT_EQ(Shown(viewer->GetViewpointEntries()),
            (std::vector<QORViewpoint*>{viewer->GetMain3DViewpoint(), side.Get()}));
  // Attached to another viewer meanwhile, it is not this viewer's to show.
  ASSERT_EQ(viewer->RemoveViewpoint(side), S_OK);
  MultiViewer other = NewMultiViewer();
  ASSERT_EQ(other->AddViewpoint(side), S_OK);
  EXPECT_EQ(Shown(viewer->GetViewpointEntries()), (std::vector<QORViewpoint*>{viewer->GetMain3DViewpoint(), nullptr}));
  // Taking that pane away leaves the other viewer's viewpoint alone.
  EXPECT_EQ(viewer->RemoveViewpointEntry(2), S_OK);
  // The pane attached this viewpoint once, but it has since moved to another viewer. Removal must
  // therefore look at the current viewer before detaching.
  EXPECT_EQ(side->GetViewer(), other.Get());
}

TEST(QOR3DMultiViewpointViewer, ATakenListHoldsItsViewpointsWhateverTheViewerDoes) {
  MultiViewer viewer = NewMultiViewer();
  Viewpoint3D side = NewViewpoint();
  QORSysWeakRef<QOR3DViewpoint> weak(side.Get());
  ASSERT_EQ(viewer->AddViewpointEntry(side), S_OK);
  // From here on the viewer, not the test, keeps the viewpoint alive.
  side.Reset();
  {
    // The inner scope bounds the life of this list. Once the pane and then the viewer are gone,
    // its entries alone hold the viewpoint, so leaving the scope must free it.
    const QORListVal<QORViewpointEntry> entries = viewer->GetViewpointEntries();
    ASSERT_EQ(viewer->RemoveViewpointEntry(2), S_OK);
    viewer.Reset();
    ASSERT_FALSE(weak.IsNull());
    EXPECT_EQ(entries[2].GetViewpoint(), weak.Peek());
    EXPECT_EQ(weak.Peek()->GetViewer(), nullptr);
  }
  EXPECT_TRUE(weak.IsNull());
}

TEST(QOR3DMultiViewpointViewer, ItsStatesMoveNoViewpointAndAMainChangeKeepsThePanes) {
  MultiViewer viewer = NewMultiViewer();
  QOR3DViewpoint* main = viewer->GetMain3DViewpoint();
  Viewpoint3D side = NewViewpoint();
  // The eye and sight differ from the main viewpoint's, so any alignment of one with the other
  // would show in the checks below.
  ASSERT_EQ(side->Set(QORMathPoint(0, -30, 0), QORMathVector(0, 1, 0), QORMathVector(0, 0, 1)), S_OK);
  ASSERT_EQ(viewer->AddViewpointEntry(side), S_OK);
  QORSceneGraphTestRecorder recorder;
  recorder.Follow(main, QORViewpoint::VIEWPOINT_MODIFIED());
  recorder.Follow(side, QORViewpoint::VIEWPOINT_MODIFIED());

  viewer->SetSynchronizationState(1);
  viewer->SetMultiViewpointActive(true);
  main->BeginModification();
  ASSERT_EQ(main->SetTarget(QORMathPoint(10, 10, 10)), S_OK);
  main->EndModification(1);
  // Both viewpoints are followed, so a single event means that the main one announced its change
  // once and the side one stayed silent.
  EXPECT_EQ(recorder.heard.size(), 1u);
  EXPECT_TRUE(side->GetOrigin() == QORMathPoint(0, -30, 0));
  EXPECT_TRUE(side->GetSightDirection().GetValue() == QORMathVector(0, 1, 0));

  ASSERT_EQ(viewer->SetMain3DViewpoint(side), S_OK);
  // A pane stays with its viewpoint, not with the role of main: the former main viewpoint keeps
  // the first pane.
  EXPECT_EQ(Shown(viewer->GetViewpointEntries()), (std::vector<QORViewpoint*>{main, side.Get()}));
  EXPECT_EQ(viewer->GetSynchronizationState(), 1);
  EXPECT_TRUE(viewer->IsMultiViewpointActive());
  // The recorder was declared last and goes out of scope before the viewpoints it follows, so its
  // callbacks are removed while both sides still exist.
  recorder.RemoveSubscriberCallbacks();
}

TEST(QOR3DMultiViewpointViewer, DestroyedItAnnouncesItWithItsPanesThenLetsTheirViewpointsGo) {
  MultiViewer viewer = NewMultiViewer();
  Viewpoint3D side = NewViewpoint();
  ASSERT_EQ(viewer->AddViewpointEntry(side), S_OK);
  QORSceneGraphTestRecorder recorder;
  recorder.Follow(viewer, QORViewer::VIEWER_DESTROYED());
  std::string seen;
  // The action captures locals by reference and runs inside viewer.Reset() below, while they are
  // all still in scope.
  recorder.action = [&](QORCallbackEvent, QORCallbackManager* publisher) {
    // Still whole: a multi-viewpoint viewer with its panes, their viewpoints attached.
    auto* v = QORSysDynamicCast<QOR3DMultiViewpointViewer>(publisher);
    // If the announcement came only once the derived part was destroyed, the cast would not find
    // this class; the text would stay empty and the comparison after the reset would fail.
    if (!v) return;
    seen = std::string(v->IsA()) + " " + std::to_string(v->GetViewpointEntryCount()) + " " +
           (side->GetViewer() == v ? "attached" : "detached");
  };
  viewer.Reset();
  EXPECT_EQ(recorder.heard.size(), 1u);
  EXPECT_EQ(seen, "QOR3DMultiViewpointViewer 2 attached");
  // The test still holds the side viewpoint, so it outlives the viewer and must no longer point to
  // it.
  EXPECT_EQ(side->GetViewer(), nullptr);
  recorder.RemoveSubscriberCallbacks();
}
