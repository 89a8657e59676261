// The indicator manager: viewpoint sync and dialogs, overlap avoidance, the single hovered flag, moves and the end of the leader line.
#include "QOR3DAppIndicatorFixture.h"
#include "QOR3DViewpoint.h"
#include "QORGetEnv.h"
#include "QORVidFraDialogBox.h"
#include "QORVidWidgetSyncWithViewpoint.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class QOR3DAppIndicatorManagerTest : public QOR3DAppIndicatorFixture {
 protected:
  static QORMathPoint2Df Connection(QOR3DAppIndicatorFlag* flag) {
    QORMathPointf anchor;
    QORMathPoint2Df connection;
    flag->GetAnchorAndConnectionPoint(anchor, connection);
    return connection;
  }
};

TEST_F(QOR3DAppIndicatorManagerTest, AnchoredFlagFollowsItsPointAndTheView) {
  QOR3DAppIndicatorFlag* flag = Anchored("Flag", QORMathPoint2Df(-60, 40));
  flag->ConnectToFrame();
  EXPECT_TRUE(QORVidIsWidgetSyncWithViewpoint(flag));
  EXPECT_EQ(flag->GetViewer(), viewer);
  QORMathVectorf p = Position(flag);
  EXPECT_FLOAT_EQ(p.GetX(), 460.0f) << "the connection point lies on the anchor's pixel (400, 300)";
  EXPECT_FLOAT_EQ(p.GetY(), 260.0f);
  EXPECT_EQ(flag->GetAttachmentOn3D(), QORMathPoint2Df(-60, 40));

  QOR3DViewpoint* viewpoint = viewer->GetMain3DViewpoint();
  viewpoint->BeginModification();
  viewpoint->SetZoom(2.0);
  viewpoint->EndModification(1);
  EXPECT_FLOAT_EQ(Position(flag).GetX(), 460.0f) << "the origin stays at the centre when zooming";

  flag->SetAnchorAndConnectionPoint(QORMathPointf(0, 0, 10), QORMathPoint2Df(-60, 40));
  flag->ConnectToFrame();
  EXPECT_LT(Position(flag).GetY(), 260.0f) << "a point above the origin is drawn higher";
}

TEST_F(QOR3DAppIndicatorManagerTest, SecondFlagAtTheSamePlaceIsMirrored) {
  QOR3DAppIndicatorFlag* first = Anchored("First", QORMathPoint2Df(-60, 40));
  first->ConnectToFrame();
  QOR3DAppIndicatorFlag* second = Anchored("Second", QORMathPoint2Df(-60, 40));
  second->ConnectToFrame();
  EXPECT_EQ(Connection(first), QORMathPoint2Df(-60, 40)) << "a flag without overlap does not move";
  EXPECT_EQ(Connection(second), QORMathPoint2Df(60, 40)) << "offset (-2x, 0): the other side of the anchor";
  EXPECT_FLOAT_EQ(Position(second).GetX(), 340.0f);
}

TEST_F(QOR3DAppIndicatorManagerTest, WhenBothSidesOverlapTheFlagGoesOneBoxHeightAway) {
  QOR3DAppIndicatorFlag* first = Anchored("First", QORMathPoint2Df(-60, 40));
  first->ConnectToFrame();
  // At (380, 260) it overlaps the first a little, mirrored at (420, 260) more; (0, h) is free.
  QOR3DAppIndicatorFlag* second = Anchored("Second", QORMathPoint2Df(20, 40));
  second->ConnectToFrame();
  EXPECT_FLOAT_EQ(Connection(second).GetX(), 20.0f);
  EXPECT_FLOAT_EQ(Connection(second).GetY() - 40.0f, 36.0f) << "one box height (48 - 12)";
  EXPECT_FLOAT_EQ(Position(second).GetY(), Position(first).GetY() - 36.0f) << "just above the first";
}

TEST_F(QOR3DAppIndicatorManagerTest, FlagsThatCannotMoveStay) {
  struct Row {
    const char* name;
    QORMathVector2Df size;
    QORMathPoint2Df connection;
  };
  // A flag taller than the viewer has no candidate inside it; a flag of height 12 has an empty
  // box (no candidates at all). Such a flag is smaller than its template's parts, which are
  // hidden so that it takes the size asked.
  const Row rows[] = {{"taller than the viewer", QORMathVector2Df(100, 700), QORMathPoint2Df(-60, 40)},
                      {"outside on both sides", QORMathVector2Df(100, 48), QORMathPoint2Df(450, 40)},
                      {"zero box height", QORMathVector2Df(100, 12), QORMathPoint2Df(-60, 40)}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto sized = [&](const char* name) {
      QOR3DAppIndicatorFlag* flag = Anchored(name, row.connection);
      for (const char* part : {"PanRect", "CircleGP"})
        if (auto* w = QORSysDynamicCast<QORVidWidget>(flag->TryRetrieveSypNamedObject(part))) w->SetVisibleFlag(0);
      flag->UpdateLayout();
      flag->SetMinimumDimension(row.size);
      flag->ConnectToFrame();
      return flag;
    };
    QOR3DAppIndicatorFlag* first = sized("First");
    QOR3DAppIndicatorFlag* second = sized("Second");
    EXPECT_EQ(Connection(second), row.connection);
    first->RequestDelayedDestruction();
    second->RequestDelayedDestruction();
  }
}

// A flag just over 12 pixels tall has a box a millionth of a pixel high at the top edge of the
// viewer, where the pixel rows are finest: the search must stay bounded and in range there.
TEST_F(QOR3DAppIndicatorManagerTest, HairlineFlagsAtTheTopEdgeArePlaced) {
  struct Row {
    const char* name;
    QORMathVector2Df otherSize;
    QORMathPoint2Df otherConnection;
    QORMathPoint2Df expected;
  };
  // The hairline flag lies at (460, 0): its box is x 466..554, y 6..6 + 1e-6.
  const Row rows[] = {{"beside another hairline flag: mirrored", QORMathVector2Df(100, 12.000001f),
                       QORMathPoint2Df(-60, 300), QORMathPoint2Df(60, 300)},
                      // Every candidate overlaps it equally: the first, staying, wins.
                      {"over a flag covering its column: stays", QORMathVector2Df(300, 612),
                       QORMathPoint2Df(100, 306), QORMathPoint2Df(-60, 300)}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QOR3DAppIndicatorFlag* other = Anchored("Other", row.otherConnection);
    other->SetMinimumDimension(row.otherSize);
    other->ConnectToFrame();
    QOR3DAppIndicatorFlag* hairline = Anchored("Hairline", QORMathPoint2Df(-60, 300));
    hairline->SetMinimumDimension(QORMathVector2Df(100, 12.000001f));
    hairline->ConnectToFrame();
    EXPECT_EQ(Connection(other), row.otherConnection);
    EXPECT_EQ(Connection(hairline), row.expected);
    other->RequestDelayedDestruction();
    hairline->RequestDelayedDestruction();
  }
}

TEST_F(QOR3DAppIndicatorManagerTest, InvisibleFlagsAreIgnoredByVisibleOnes) {
  QOR3DAppIndicatorFlag* hidden = Anchored("Hidden", QORMathPoint2Df(-60, 40));
  hidden->SetVisibleFlag(0);
  hidden->ConnectToFrame();
  QOR3DAppIndicatorFlag* shown = Anchored("Shown", QORMathPoint2Df(-60, 40));
  shown->ConnectToFrame();
  EXPECT_EQ(Connection(shown), QORMathPoint2Df(-60, 40));
  QOR3DAppIndicatorFlag* hidden2 = Anchored("Hidden2", QORMathPoint2Df(-60, 40));
  hidden2->SetVisibleFlag(0);
  hidden2->ConnectToFrame();
  EXPECT_EQ(Connection(hidden2), QORMathPoint2Df(60, 40)) << "it avoids the other invisible flag only";
}

// Two overlapping flags: the second is mirrored away when connected, then dragged back over
// the first (a move connects without overlap avoidance). First box: x 466..554; second: 456..544.
TEST_F(QOR3DAppIndicatorManagerTest, AtMostOneFlagIsHovered) {
  QOR3DAppIndicatorFlag* first = Anchored("First", QORMathPoint2Df(-60, 40));
  first->ConnectToFrame();
  QOR3DAppIndicatorFlag* second = Anchored("Second", QORMathPoint2Df(-60, 40));
  second->ConnectToFrame();
  PanButton(second)->PerformDrag(110, 0);
  PanButton(second)->PerformClick();
  ASSERT_FLOAT_EQ(Position(second).GetX(), 450.0f);

  // Inside both boxes: the pointer enters the box in front.
  MoveMouse(480, 290);
  ASSERT_NE(first->GetMouseOver(), second->GetMouseOver()) << "exactly one flag is hovered";
  QOR3DAppIndicatorFlag* front = first->GetMouseOver() ? first : second;
  QOR3DAppIndicatorFlag* back = front == first ? second : first;
  // The box behind may hear the pointer too: the sender wins while the mouse is over it.
  PanButton(back)->PerformEntry();
  EXPECT_EQ(back->GetMouseOver(), 1) << "the sender wins when the mouse is over it";
  EXPECT_EQ(front->GetMouseOver(), 0);

  client->received.clear();
  PanButton(back)->PerformEntry();
  EXPECT_TRUE(client->received.empty()) << "nothing changes, nothing is sent";

  client->received.clear();
  MoveMouse(5, 5);
  PanButton(back)->PerformLeave();
  EXPECT_EQ(first->GetMouseOver(), 0);
  EXPECT_EQ(second->GetMouseOver(), 0);
  EXPECT_EQ(client->received.size(), 1u) << "one notification per flag whose state changed";
}

TEST_F(QOR3DAppIndicatorManagerTest, LastConnectedWinsWhenTheSenderIsNotUnderTheMouse) {
  QOR3DAppIndicatorFlag* first = Anchored("First", QORMathPoint2Df(-60, 40));
  first->ConnectToFrame();
  QOR3DAppIndicatorFlag* second = Anchored("Second", QORMathPoint2Df(-60, 40));
  second->ConnectToFrame();
  PanButton(second)->PerformDrag(110, 0);
  PanButton(second)->PerformClick();
  QOR3DAppIndicatorFlag* away = Anchored("Away", QORMathPoint2Df(300, 200));
  away->ConnectToFrame();
  MoveMouse(480, 290);
  PanButton(away)->PerformLeave();
  EXPECT_EQ(second->GetMouseOver(), 1);
  EXPECT_EQ(first->GetMouseOver(), 0);
  EXPECT_EQ(away->GetMouseOver(), 0);
  MoveMouse(550, 290);  // the first's box only
  PanButton(away)->PerformLeave();
  EXPECT_EQ(first->GetMouseOver(), 1);
  EXPECT_EQ(second->GetMouseOver(), 0);
}

TEST_F(QOR3DAppIndicatorManagerTest, LeaderLineEndsOnTheFlagBody) {
  struct Row {
    const char* name;
    QORMathPoint2Df connection;
    QORMathPoint2Df expected;
  };
  // The flag is 100 x 48: centre (50, 24), body x in [8, 92], y in [14, 34].
  const Row rows[] = {{"inside the band: the centre", QORMathPoint2Df(60, 20), QORMathPoint2Df(50, 24)},
                      {"to the right: the right edge", QORMathPoint2Df(150, 24), QORMathPoint2Df(92, 24)},
                      {"above: the top edge", QORMathPoint2Df(50, -40), QORMathPoint2Df(50, 14)},
                      {"below left: the bottom edge first", QORMathPoint2Df(20, 84), QORMathPoint2Df(45, 34)}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QOR3DAppIndicatorFlag* flag = Anchored("Flag", row.connection);
    flag->ConnectToFrame();
    EXPECT_FLOAT_EQ(flag->GetAttachmentOnFrame().GetX(), row.expected.GetX());
    EXPECT_FLOAT_EQ(flag->GetAttachmentOnFrame().GetY(), row.expected.GetY());
    flag->RequestDelayedDestruction();
  }
}

TEST_F(QOR3DAppIndicatorManagerTest, FlagOnTheScreenGetsOneDialog) {
  QOR3DAppIndicatorFlag* flag = MakeFlag("OnScreen");
  flag->SetPositionOnScreen(QORMathPoint2Df(30, 40));
  flag->ConnectToFrame();
  QORVidFraDialogBox* dialog = flag->GetDialogBox();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->GetName(), QORString("DialogOnScreen"));
  EXPECT_EQ(dialog->GetProperties().GetDialogStyle(), 32);
  EXPECT_EQ(dialog->GetProperties().GetDialogLifeCycle(), 2);
  EXPECT_EQ(dialog->GetProperties().GetDiscretionLevel(), 1);
  EXPECT_EQ(dialog->GetVisibleFlag(), 1);
  EXPECT_EQ(dialog->GetCompactFlag(), 1);
  EXPECT_EQ(dialog->GetExtractableFlag() + dialog->GetExtractedFlag() + dialog->GetExtractButtonFlag(), 0);
  EXPECT_EQ(flag->GetViewer(), viewer);
  EXPECT_FLOAT_EQ(Position(flag).GetX(), 30.0f);
  EXPECT_FLOAT_EQ(Position(flag).GetY(), 40.0f);

  flag->SetPositionOnScreen(QORMathPoint2Df(200, 100));
  flag->ConnectToFrame();
  EXPECT_EQ(flag->GetDialogBox(), dialog) << "connecting again only moves the dialog";
  EXPECT_FLOAT_EQ(Position(flag).GetX(), 200.0f);

  PanButton(flag)->PerformDrag(10, 5);
  EXPECT_FLOAT_EQ(Position(flag).GetX(), 210.0f) << "a flag on the screen follows the drag too";
  EXPECT_FLOAT_EQ(Position(flag).GetY(), 105.0f);
  PanButton(flag)->PerformClick();
  PanButton(flag)->PerformClick();
  EXPECT_EQ(Count("QOR3DAppIndicatorActivation"), 1) << "the notifications still reach the client";
}

// The environment is read once per process, on the first dialog: the dialog is made in a fresh
// process of its own (the binary started again for this test alone), so that the answer holds
// whichever dialogs the tests before it made, and the variable stays out of theirs. The child
// reports through its exit status and leaves at once, its session still open.
TEST_F(QOR3DAppIndicatorManagerTest, ExtractedDialogsAllowedByTheEnvironment) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        QORSetEnv("QOR3DAPP_ALLOW_EXTRACTED_DIALOG", "1");
        QOR3DAppIndicatorFlag* flag = MakeFlag("OnScreen");
        flag->SetPositionOnScreen(QORMathPoint2Df(30, 40));
        flag->ConnectToFrame();
        QORVidFraDialogBox* dialog = flag->GetDialogBox();
        if (!dialog) {
          std::fprintf(stderr, "no dialog\n");
          std::_Exit(2);
        }
        std::fprintf(stderr, "extractable %d, extract button %d\n", dialog->GetExtractableFlag(),
                     dialog->GetExtractButtonFlag());
        std::_Exit(dialog->GetExtractableFlag() == 1 && dialog->GetExtractButtonFlag() == 1 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "extractable 1, extract button 1");
}

TEST_F(QOR3DAppIndicatorManagerTest, NothingWithoutACurrent3DViewer) {
  session->DestroyFrame();
  QOR3DAppIndicatorFlag* flag = MakeFlag("Lonely");
  flag->SetPositionOnScreen(QORMathPoint2Df(30, 40));
  flag->ConnectToFrame();
  EXPECT_EQ(flag->GetDialogBox(), nullptr);
  EXPECT_EQ(flag->GetViewer(), nullptr);
}

}  // namespace
