// How synchronised widgets follow their own viewer: a replaced main viewpoint, several viewers, points changed by the client, subscriptions ended, and synchronisations changed while a view change is announced.
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QOREventSubscriber.h"
#include "QORMathVectorf.h"
#include "QORTransaction.h"
#include "QORVidWidgetSyncWithViewpoint.h"
#include "QORVizViewer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The object's first reference is adopted, so the smart pointer is its only owner and setting it
// to null releases the object.
template <class T, class... A>
QORSmartPtr<T> Make(A&&... args) {
  return QORSmartPtr<T>::Adopt(new T(std::forward<A>(args)...));
}

// The position is the translation of the widget's matrix relative to no other widget. It is read
// afresh on each call, so a copy taken before a change can be compared with the value after it.
QORMathPoint2Df Position(QORVidWidget* widget) {
  const QORMathVectorf t = widget->GetRelativeToAbsoluteMatrix(nullptr).GetTranslation();
  return QORMathPoint2Df(t.GetX(), t.GetY());
}

// Where a widget connected at its corner to anchor is placed when seen through viewpoint.
QORMathPoint2Df Seen(QOR3DViewpoint* viewpoint, QORViewer* viewer, const QORMathPointf& anchor) {
  // The expected pixel is computed from the viewpoint and the viewer's size as they are at the
  // time of the call, so it has to be asked for after the change under test.
  float width = 0.0f, height = 0.0f;
  viewer->GetGraphicSize(width, height);
  QORMathPoint2Df pixel(-1.0f, -1.0f);
  EXPECT_EQ(viewpoint->ComputePixelFromModel(QORMathPoint(anchor.GetX(), anchor.GetY(), anchor.GetZ()), pixel,
                                             width, height, viewer->GetMMInSupportUnit(),
                                             viewer->GetSupport().GetRatioWH()),
            S_OK);
  return pixel;
}

// Only the origin moves, in x and y; the depth and both directions are kept. Closing the
// modification is what lets the followers hear of the change.
void Shift(QOR3DViewpoint* viewpoint, double dx, double dy) {
  const QORMathPoint o = viewpoint->GetOrigin();
  viewpoint->BeginModification();
  viewpoint->SetOrigin(QORMathPoint(o.GetX() + dx, o.GetY() + dy, o.GetZ()));
  viewpoint->EndModification(1);
}

// A widget synchronised with its connection point at its own corner.
struct Synced {
  // The anchor is set before the synchronisation begins, so the first placement already uses it.
  // The two members below are built before this body runs.
  Synced(QOR3DViewer* viewer, const QORMathPointf& anchor) {
    constraints->SetAnchorPoint(anchor);
    EXPECT_EQ(QORVidAddWidgetSyncWithViewpoint(widget, constraints, viewer->GetVizViewer()), S_OK);
  }
  // Destroying this struct only releases the widget and its constraints. It does not ask for the
  // synchronisation to be removed, and some tests depend on that difference.
  QORSmartPtr<QORVidWidget> widget = Make<QORVidWidget>();
  QORSmartPtr<QORVidLay2DSyncToViewpointConstraints> constraints = Make<QORVidLay2DSyncToViewpointConstraints>();
};

class QORVidWidgetSyncFollowsViewersTest : public ::testing::Test {
 protected:
  void TearDown() override { QORTransaction::End(); }
  QORSmartPtr<QOR3DViewer> viewer = Make<QOR3DViewer>(800.0f, 600.0f);
  // The second viewer has another size, so the same anchor falls on different pixels in the two.
  QORSmartPtr<QOR3DViewer> other = Make<QOR3DViewer>(640.0f, 480.0f);
  const QORMathPointf anchor{10.0f, 20.0f, 0.0f};
};

TEST_F(QORVidWidgetSyncFollowsViewersTest, AReplacedMainViewpointIsFollowedAtOnceAndTheOldOneNoLonger) {
  QOR3DViewpoint* old = viewer->GetMain3DViewpoint();
  // Counts are taken before any widget is synchronised, so a return to them means that no
  // subscription is left behind.
  const int oldBaseline = old->GetSubscriptionCount();
  Synced a(viewer, anchor), b(viewer, QORMathPointf(-30.0f, 5.0f, 0.0f));
  QORSmartPtr<QOR3DViewpoint> replacement = Make<QOR3DViewpoint>();
  const QORMathPoint o = old->GetOrigin();
  // The new view keeps both directions of the old one and differs only in its origin, by 4 and
  // -2.5.
  ASSERT_EQ(replacement->Set(QORMathPoint(o.GetX() + 4, o.GetY() - 2.5, o.GetZ()), old->GetSightDirection(),
                             old->GetUpDirection()),
            S_OK);
  // If both views saw the anchor at the same pixel, the checks below could not tell which one had
  // placed the widget.
  ASSERT_NE(Seen(old, viewer, anchor), Seen(replacement, viewer, anchor)) << "the two views see the anchor apart";
  ASSERT_EQ(viewer->SetMain3DViewpoint(replacement), S_OK);

  for (Synced* s : {&a, &b}) {
    EXPECT_EQ(Position(s->widget), Seen(replacement, viewer, s->constraints->GetAnchorPoint()))
        << "placed in the new view as soon as it is the main one";
  }
  EXPECT_EQ(old->GetSubscriptionCount(), oldBaseline) << "the old view is no longer followed";
  const QORMathPoint2Df placed = Position(a.widget);
  // The old view is still alive and still announces its changes; the widget must stay put because
  // nothing listens on its behalf any more.
  Shift(old, 15, 15);
  EXPECT_EQ(Position(a.widget), placed) << "a change of the old view moves nothing";
  Shift(replacement, -20, 10);
  EXPECT_NE(Position(a.widget), placed);
  for (Synced* s : {&a, &b})
    EXPECT_EQ(Position(s->widget), Seen(replacement, viewer, s->constraints->GetAnchorPoint()))
        << "a change of the new view is followed";
}

TEST_F(QORVidWidgetSyncFollowsViewersTest, EachViewerPlacesItsOwnWidgetsAndAWidgetMovedToAnotherFollowsOnlyIt) {
  const int viewerBaseline = viewer->GetSubscriptionCount();
  const int viewpointBaseline = viewer->GetMain3DViewpoint()->GetSubscriptionCount();
  Synced here(viewer, anchor), there(other, anchor);
  struct Row {
    const char* name;
    QOR3DViewer* changed;
    bool hereMoves, thereMoves;
  };
  const Row before[] = {{"this viewer's view", viewer, true, false}, {"the other viewer's view", other, false, true}};
  for (const Row& row : before) {
    SCOPED_TRACE(row.name);
    // Both positions are taken before the shift, so each row checks that one widget moved and that
    // the other did not.
    const QORMathPoint2Df h = Position(here.widget), t = Position(there.widget);
    Shift(row.changed->GetMain3DViewpoint(), 7, -3);
    EXPECT_EQ(Position(here.widget) != h, row.hereMoves);
    EXPECT_EQ(Position(there.widget) != t, row.thereMoves);
    EXPECT_EQ(Position(here.widget), Seen(viewer->GetMain3DViewpoint(), viewer, anchor));
    EXPECT_EQ(Position(there.widget), Seen(other->GetMain3DViewpoint(), other, anchor));
  }

  // Synchronising a widget a second time with another viewer moves it there. It was the only one
  // in the first viewer, so that viewer's counts must fall back to where they began.
  ASSERT_EQ(QORVidAddWidgetSyncWithViewpoint(here.widget, here.constraints, other->GetVizViewer()), S_OK);
  EXPECT_EQ(here.widget->GetViewer(), other.Get());
  EXPECT_EQ(Position(here.widget), Seen(other->GetMain3DViewpoint(), other, anchor)) << "placed in its new viewer";
  EXPECT_EQ(viewer->GetSubscriptionCount(), viewerBaseline) << "the viewer it left has nothing left to follow";
  EXPECT_EQ(viewer->GetMain3DViewpoint()->GetSubscriptionCount(), viewpointBaseline);
  const QORMathPoint2Df moved = Position(here.widget);
  // The viewer left behind is changed in both ways that can lead to a placement, a shift of its
  // view and an update.
  Shift(viewer->GetMain3DViewpoint(), 5, 5);
  viewer->Update();
  EXPECT_EQ(Position(here.widget), moved) << "the viewer it left moves it no more";
  Shift(other->GetMain3DViewpoint(), 5, 5);
  EXPECT_EQ(Position(here.widget), Seen(other->GetMain3DViewpoint(), other, anchor));
  // Naming a viewer limits the removal to that viewer: the widget is synchronised elsewhere, so
  // the answer is S_FALSE and the synchronisation stays for the next line to end.
  EXPECT_EQ(QORVidRemoveWidgetSyncWithViewpoint(here.widget, nullptr, viewer), S_FALSE) << "not synchronised there";
  EXPECT_EQ(QORVidRemoveWidgetSyncWithViewpoint(here.widget, nullptr, other), S_OK);
}

// Points a client changes are taken at the next change of any viewer when it marks them
// changed, and at the next change of their own viewer in any case.
TEST_F(QORVidWidgetSyncFollowsViewersTest, PointsMarkedChangedArePlacedAtTheNextChangeOfAnyViewer) {
  // The first widget is there so that this viewer has a synchronisation and its changes are
  // listened to; the one under test belongs to the other viewer.
  Synced here(viewer, anchor), s(other, anchor);
  const QORMathPointf moved(-50.0f, -40.0f, 0.0f);
  struct Row {
    const char* name;
    bool marked;
  };
  for (const Row& row : {Row{"marked changed", true}, Row{"not marked", false}}) {
    SCOPED_TRACE(row.name);
    // The anchor alternates, so the point really changes in each pass: to the moved one in the
    // first row and back in the second.
    s.constraints->SetAnchorPoint(s.constraints->GetAnchorPoint() == moved ? anchor : moved);
    // The mark is added to the flags already there, so other state of the constraints is kept.
    if (row.marked)
      s.constraints->SetStateFlags(s.constraints->GetStateFlags() | QORVidLay2DSyncToViewpointConstraints::PointsChanged);
    // This changes the view of the viewer the tested widget does not belong to. Only the marked
    // row is checked straight after it.
    Shift(viewer->GetMain3DViewpoint(), 1, 1);
    if (row.marked) {
      EXPECT_EQ(Position(s.widget), Seen(other->GetMain3DViewpoint(), other, s.constraints->GetAnchorPoint()));
      // Placing the widget takes the mark away again, so a client has to set it anew for each
      // later change of points.
      EXPECT_EQ(s.constraints->GetStateFlags() & QORVidLay2DSyncToViewpointConstraints::PointsChanged, 0u)
          << "placed as they are now";
    }
    // This update involves no change of the view, and is still enough to place the widget at its
    // new anchor.
    other->Update();
    EXPECT_EQ(Position(s.widget), Seen(other->GetMain3DViewpoint(), other, s.constraints->GetAnchorPoint()))
        << "its own viewer places it either way";
  }
}

TEST_F(QORVidWidgetSyncFollowsViewersTest, TheLastSyncOfAViewerEndedLeavesNoSubscriptionOnItOrItsView) {
  QOR3DViewpoint* viewpoint = viewer->GetMain3DViewpoint();
  const int viewerBaseline = viewer->GetSubscriptionCount();
  const int viewpointBaseline = viewpoint->GetSubscriptionCount();
  struct Row {
    const char* name;
    std::function<void(Synced&)> end;
  };
  // The first way ends the synchronisation outright. The other two only release the widget, and
  // the subscriptions are checked after the viewer's next update or the next change of its view.
  const Row rows[] = {
      {"removed", [](Synced& s) { EXPECT_EQ(QORVidRemoveWidgetSyncWithViewpoint(s.widget, nullptr, nullptr), S_OK); }},
      {"widget released, then the viewer updates", [this](Synced& s) {
         s.widget = nullptr;
         viewer->Update();
       }},
      {"widget released, then the view changes", [viewpoint](Synced& s) {
         s.widget = nullptr;
         Shift(viewpoint, 1, 0);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    {
      Synced first(viewer, anchor), last(viewer, anchor);
      // With one of two synchronisations removed, the viewer and its view must still be subscribed
      // to for the sake of the other, so both counts stay above their baselines.
      EXPECT_EQ(QORVidRemoveWidgetSyncWithViewpoint(first.widget, first.constraints, viewer), S_OK);
      EXPECT_GT(viewer->GetSubscriptionCount(), viewerBaseline);
      EXPECT_GT(viewpoint->GetSubscriptionCount(), viewpointBaseline);
      row.end(last);
    }
    // The counts are read after the inner block has closed, so neither pair of widget and
    // constraints is alive any more.
    EXPECT_EQ(viewer->GetSubscriptionCount(), viewerBaseline);
    EXPECT_EQ(viewpoint->GetSubscriptionCount(), viewpointBaseline);
  }
}

// Changes the synchronisations from inside an announcement of a view change, before the
// synchronisation hears of it.
class QORVidSyncChanger : public QOREventSubscriber {
 public:
  std::function<void()> change;
  // The function is cleared only after it has returned, since clearing it during the call would
  // destroy the code being run. It therefore runs once, and an empty function afterwards shows
  // that it ran.
  void OnChange(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback) {
    if (change) change();
    change = nullptr;
  }
};

TEST_F(QORVidWidgetSyncFollowsViewersTest, SyncsEndedOrBegunWhileAViewChangeIsAnnouncedStaySound) {
  QOR3DViewpoint* viewpoint = viewer->GetMain3DViewpoint();
  QORVidSyncChanger changer;
  // The changer subscribes to both announcements ahead of the loop, before this test has made any
  // synchronisation, so that it is called first.
  changer.AddCallback(viewpoint, QORViewpoint::VIEWPOINT_MODIFIED(), &QORVidSyncChanger::OnChange);
  changer.AddCallback(viewer, QORViewer::VIEWER_UPDATE(), &QORVidSyncChanger::OnChange);
  struct Row {
    const char* name;
    bool update;  // announced as the viewer's update, else as the change of its view
    bool releaseKept;
  };
  // The rows pair two announcements with two ways of ending a synchronisation while that
  // announcement is still going round.
  const Row rows[] = {{"view change, the synchronised widget released", false, true},
                      {"view change, its synchronisation removed", false, false},
                      {"viewer update, the synchronised widget released", true, true},
                      {"viewer update, its synchronisation removed", true, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A unique pointer lets the change below destroy the pair in the middle of the announcement.
    auto kept = std::make_unique<Synced>(viewer, anchor);
    // This one starts in the other viewer and is moved into the announcing viewer by the same
    // change, so one synchronisation ends there while another begins.
    Synced fresh(other, anchor);
    // The captured references are to locals of this pass, so the function must run and be cleared
    // before the pass ends.
    changer.change = [&] {
      if (row.releaseKept)
        kept.reset();
      else
        EXPECT_EQ(QORVidRemoveWidgetSyncWithViewpoint(kept->widget, nullptr, viewer), S_OK);
      EXPECT_EQ(QORVidAddWidgetSyncWithViewpoint(fresh.widget, fresh.constraints, viewer->GetVizViewer()), S_OK);
    };
    if (row.update) {
      viewer->Update();
    } else {
      Shift(viewpoint, 3, 2);
    }
    EXPECT_FALSE(changer.change) << "the change ran";
    EXPECT_TRUE(QORVidIsWidgetSyncWithViewpoint(fresh.widget));
    // The widget joined while the announcement was under way, and must already stand where the
    // view as it is now sees the anchor.
    EXPECT_EQ(Position(fresh.widget), Seen(viewpoint, viewer, anchor)) << "placed in the view of now";
    Shift(viewpoint, -2, 1);
    EXPECT_EQ(Position(fresh.widget), Seen(viewpoint, viewer, anchor)) << "and following it from then on";
    // In the rows that release the widget, kept is null by now and there is no position to read.
    if (kept) {
      const QORMathPoint2Df left = Position(kept->widget);
      Shift(viewpoint, 4, 4);
      EXPECT_EQ(Position(kept->widget), left) << "a removed synchronisation is not followed";
    }
    // Ending this one leaves the viewer without synchronisations from this pass, so the next row
    // starts as the first did.
    EXPECT_EQ(QORVidRemoveWidgetSyncWithViewpoint(fresh.widget, nullptr, viewer), S_OK);
  }
}

}  // namespace
