// The session's application frame: the layout, window and 3D viewer it builds and makes
// current, and the order in which it tears them down.
#include "QOR3DViewpoint.h"
#include "QORCallbackManager.h"
#include "QORGetViewpointAnimationMode.h"
#include "QORHeadlessSession.h"
#include "QORSO.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Records what the frame looked like each time a followed viewer died.
class QORViewerDeathWatch : public QOREventSubscriber {
 public:
  // A snapshot taken inside the notification, because the session goes on tearing down its frame
  // and the state can't be read afterwards.
  struct Seen {
    QORCallbackManager* viewer;
    bool layoutCurrent, editorCurrent, contextCurrent;
    int windows;
  };
  // The watch must outlive the viewers it follows, or it would miss their end.
  void Watch(QORViewer* viewer) { AddCallback(viewer, QORViewer::VIEWER_DESTROYED(), &QORViewerDeathWatch::OnDestroyed); }
  std::vector<Seen> seen;

 private:
  void OnDestroyed(QORCallbackEvent, QORCallbackManager* publisher, QORNotification*, void*, QORCallback) {
    QORFrmLayout* layout = QORFrmLayout::GetCurrentLayout();
    // A count of -1 stands for "no layout", which keeps it apart from a layout that has 0 windows
    // left.
    seen.push_back(Seen{publisher, layout != nullptr, QORFrmEditor::GetCurrentEditor() != nullptr,
                        QORFrmContext::GetContext() != nullptr, layout ? layout->GetWindowCount() : -1});
  }
};

// Counts the activations that a layout announces from the moment Follow is called; earlier ones
// are not included.
class QORActivationCount : public QOREventSubscriber {
 public:
  void Follow(QORFrmLayout* layout) {
    AddCallback(layout, QORFrmWindow::VIEWER_ACTIVATED(), &QORActivationCount::OnActivated);
  }
  int count = 0;

 private:
  void OnActivated(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback) { ++count; }
};
}  // namespace

// Constructing a session builds no frame. Layout, editor and context are all still null, both
// through the session and through the global accessors.
TEST(QORHeadlessFrame, NoFrameUntilAViewerIsAsked) {
  QORHeadlessSession session;
  EXPECT_EQ(session.GetLayout(), nullptr);
  EXPECT_EQ(session.GetCurrentWindow(), nullptr);
  EXPECT_EQ(session.GetCurrentViewer(), nullptr);
  EXPECT_EQ(QORFrmLayout::GetCurrentLayout(), nullptr);
  EXPECT_EQ(QORFrmEditor::GetCurrentEditor(), nullptr);
  EXPECT_EQ(QORFrmContext::GetContext(), nullptr);
  session.DestroyFrame();  // nothing to tear down
  EXPECT_EQ(session.GetLayout(), nullptr);
}

TEST(QORHeadlessFrame, CreateViewerMakesLayoutWindowAndViewerCurrent) {
  QORHeadlessSession session;
  QOR3DViewer* viewer = session.CreateViewer(800, 600);
  ASSERT_NE(viewer, nullptr);
  QORFrmLayout* layout = QORFrmLayout::GetCurrentLayout();
  ASSERT_NE(layout, nullptr);
  // The global accessor and the session must name the same object. The same pairing is checked
  // below for window, editor and context.
  EXPECT_EQ(layout, session.GetLayout());
  ASSERT_NE(layout->GetCurrentWindow(), nullptr);
  EXPECT_EQ(layout->GetCurrentWindow(), session.GetCurrentWindow());
  EXPECT_EQ(layout->GetCurrentWindow()->GetViewer(), viewer);
  EXPECT_EQ(session.GetCurrentViewer(), viewer);
  EXPECT_TRUE(viewer->IsAKindOf(QOR3DViewer::ClassName()));
  float w = 0, h = 0;
  viewer->GetGraphicSize(w, h);
  // Exact comparison is fine here, since 800 and 600 have exact float values.
  EXPECT_EQ(w, 800.0f);
  EXPECT_EQ(h, 600.0f);
  ASSERT_NE(viewer->GetMain3DViewpoint(), nullptr);
  EXPECT_EQ(viewer->GetMain3DViewpoint()->GetViewer(), viewer);
  ASSERT_NE(QORFrmEditor::GetCurrentEditor(), nullptr);
  EXPECT_EQ(QORFrmEditor::GetCurrentEditor(), session.GetEditor());
  EXPECT_NE(session.GetEditor()->GetHSO(), nullptr);
  ASSERT_NE(QORFrmContext::GetContext(), nullptr);
  EXPECT_EQ(QORFrmContext::GetContext(), session.GetContext());
}

TEST(QORHeadlessFrame, EachViewerComesInANewCurrentWindowOfTheSameLayout) {
  QORHeadlessSession session;
  QOR3DViewer* first = session.CreateViewer(800, 600);
  QORFrmLayout* layout = session.GetLayout();
  QORFrmEditor* editor = session.GetEditor();
  QORActivationCount activations;
  // Following starts after the first viewer was made, so the count of 1 below belongs to the
  // second viewer alone.
  activations.Follow(layout);
  QOR3DViewer* second = session.CreateViewer(320, 200);
  EXPECT_NE(second, first);
  EXPECT_EQ(session.GetLayout(), layout);
  EXPECT_EQ(session.GetEditor(), editor);
  // A second viewer adds a window and leaves the layout and editor as they were; it doesn't
  // replace the first window.
  EXPECT_EQ(layout->GetWindowCount(), 2);
  EXPECT_EQ(session.GetCurrentViewer(), second);
  EXPECT_EQ(activations.count, 1);
  EXPECT_EQ(layout->GetWindow(1)->GetViewer(), first);  // the first one still stands
}

TEST(QORHeadlessFrame, ViewersDieFirstWhileTheFrameStillStands) {
  // Declared outside the block so that it is still there when the session's destructor takes the
  // viewers down.
  QORViewerDeathWatch watch;
  // Held as the type that the notification hands over as publisher. After the block both viewers
  // are gone, and these pointers serve as addresses to compare, not to be followed.
  QORCallbackManager *first = nullptr, *second = nullptr;
  {
    QORHeadlessSession session;
    first = session.CreateViewer(800, 600);
    second = session.CreateViewer(800, 600);
    // The cast goes back down to the viewer type, which is valid because both pointers came from
    // CreateViewer.
    watch.Watch(static_cast<QORViewer*>(first));
    watch.Watch(static_cast<QORViewer*>(second));
  }
  // An assertion, not an expectation, because the lines below index both entries.
  ASSERT_EQ(watch.seen.size(), 2u);
  // The most recent first, each while layout, editor and context are current.
  EXPECT_EQ(watch.seen[0].viewer, second);
  EXPECT_EQ(watch.seen[1].viewer, first);
  for (const auto& s : watch.seen) {
    EXPECT_TRUE(s.layoutCurrent);
    EXPECT_TRUE(s.editorCurrent);
    EXPECT_TRUE(s.contextCurrent);
  }
  EXPECT_EQ(watch.seen[0].windows, 1);  // its window left the layout before the viewer died
  // Of two windows, one is left when the second viewer dies and none when the first does. The
  // layout itself is still current at that point, or the count would be -1.
  EXPECT_EQ(watch.seen[1].windows, 0);
  EXPECT_EQ(QORFrmLayout::GetCurrentLayout(), nullptr);
  EXPECT_EQ(QORFrmEditor::GetCurrentEditor(), nullptr);
  EXPECT_EQ(QORFrmContext::GetContext(), nullptr);
}

TEST(QORHeadlessFrame, AViewpointKeptBeyondTheSessionForgetsItsViewer) {
  // Holds a reference of its own, so the viewpoint survives the viewer and session that made it.
  QORSmartPtr<QOR3DViewpoint> kept;
  {
    QORHeadlessSession session;
    kept = session.CreateViewer(800, 600)->GetMain3DViewpoint();
  }
  // The viewpoint has to drop its back pointer when the viewer goes; otherwise this would return
  // the address of a destroyed viewer.
  EXPECT_EQ(kept->GetViewer(), nullptr);
}

TEST(QORHeadlessFrame, TheFrameCanBeBuiltAgainAfterItWasTornDown) {
  QORHeadlessSession session;
  session.CreateViewer(800, 600);
  // Tears down the frame while the session itself lives on, unlike the tests that leave this to
  // the destructor.
  session.DestroyFrame();
  EXPECT_EQ(session.GetLayout(), nullptr);
  EXPECT_EQ(QORFrmLayout::GetCurrentLayout(), nullptr);
  EXPECT_EQ(QORFrmEditor::GetCurrentEditor(), nullptr);
  QOR3DViewer* viewer = session.CreateViewer(100, 100);
  EXPECT_EQ(session.GetCurrentViewer(), viewer);
  // A count of 1 shows that the window from before the teardown was not carried over.
  EXPECT_EQ(QORFrmLayout::GetCurrentLayout()->GetWindowCount(), 1);
}

TEST(QORHeadlessFrame, GivesTheViewpointAnimationModeBack) {
  // The mode is global to the process. The test needs it to start at 1, because the session
  // changes it to 0 and the check at the end looks for the 1 again.
  ASSERT_EQ(QORGetViewpointAnimationMode(), 1);
  {
    QORHeadlessSession session;
    QORSetViewpointAnimationMode(0);
  }
  EXPECT_EQ(QORGetViewpointAnimationMode(), 1);
}
