// What a user does with indicator flags over the viewer, pixel by pixel: hovering, clicking and dragging flags made as a client makes them, reading a macro-input flag's content and clicking a group's rows.
#include "QOR3DAppIndicatorFixture.h"
#include "QOR3DAppIndicatorGroup.h"
#include "QOR3DAppMacroInputFlag.h"
#include "QOR3DViewpoint.h"
#include "QORMathBox2D.h"
#include "QORVidCtlRect.h"
#include "QORVidGPLabel.h"
#include "QORVidGPSquare.h"
#include "QORVidLayGrid.h"
#include "QORVidImage.h"
#include "QORVidLine.h"
#include "QORVidPointerEditor.h"
#include "QORVidPresenter.h"
#include "QORWeakRef.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The user's hand over the viewer: every move, press and release at a pixel goes through the
// session's mouse, and the platform hands them to the 2D control drawn there. Gestures are a
// second apart, as a user's are, so that only a double click is one.
class QOR3DAppOverlayPointer {
 public:
  // Neither the session nor the viewer is owned here. The session is held by reference, so the
  // pointer has to go before the session does.
  QOR3DAppOverlayPointer(QORHeadlessSession& session, QORViewer* viewer) : _session(session), _viewer(viewer) {}

  // A bare move lets no session time pass. The gestures below pause first, so hovering can be
  // mixed with them without changing their spacing.
  void MoveTo(float x, float y) { _session.MoveMouse(x, y); }
  void Click(float x, float y) {
    Pause();
    // The pointer arrives at the pixel before the button goes down, so the control there has been
    // hovered by the time it is pressed.
    MoveTo(x, y);
    _session.PressMouse(x, y);
    _session.ReleaseMouse(x, y);
  }
  void DoubleClick(float x, float y) {
    Pause();
    MoveTo(x, y);
    _session.DoubleClickMouse(x, y);
  }
  // Press at (x, y), move in steps to (x + dx, y + dy), release there.
  void Drag(float x, float y, float dx, float dy, int steps = 4) {
    Pause();
    MoveTo(x, y);
    _session.PressMouse(x, y);
    // Counting starts at 1, so the first move already leaves the pressed pixel. With dx 40, dy 24
    // and 4 steps the offsets are (10, 6), (20, 12), (30, 18) and (40, 24). The last one is the
    // pixel of the release, which therefore adds no distance of its own.
    for (int i = 1; i <= steps; ++i) _session.MoveMouse(x + dx * i / steps, y + dy * i / steps);
    _session.ReleaseMouse(x + dx, y + dy);
  }
  // The hit test asks what lies at a pixel without moving the mouse or changing any hover state.
  // It gives null where no control answers, for instance over a text label.
  QORVidWidget* ControlAt(float x, float y) const {
    return QORVidPointerEditor::ControlAt(_viewer, QORMathPoint2Df(x, y));
  }

 private:
  void Pause() { _session.AdvanceTime(1000); }
  QORHeadlessSession& _session;
  QORViewer* _viewer;
};

// Viewer coordinates, kept as floats because halving an odd size in Centre gives half pixels.
struct QOR3DAppPixel {
  float x, y;
};

// Anchored flags follow the model point and sit in the overlay; flags placed on the screen live in
// dialogs of their own. A user sees no difference.
struct Placement {
  // Serves as the trace label, as the flag's name and, on macro-input rows, as the content text.
  const char* name;
  bool anchored;
  // Its meaning depends on the kind: for an anchored flag it is the connection point measured
  // inside the flag, otherwise the position on the screen.
  QORMathPoint2Df where;
  // The default lets the rows of kPlacements leave this field out.
  bool macroInput = false;
};
// This table must stay above kGestured, which copies its two rows. Objects of one source file are
// initialised in the order they are defined, so a later table would be copied before it is filled.
const Placement kPlacements[] = {
    {"anchored", true, QORMathPoint2Df(16, 16)},
    {"on screen", false, QORMathPoint2Df(120, 90)},
};
// The gestures are the same on a macro-input flag, whose icon leads a row with its text.
const Placement kGestured[] = {
    kPlacements[0],
    kPlacements[1],
    {"macro-input, anchored", true, QORMathPoint2Df(16, 16), true},
    {"macro-input, on screen", false, QORMathPoint2Df(120, 90), true},
};

// The client, the viewer, the session and the list of flags come from the base fixture. This class
// adds the making of flags, the measuring of widgets in viewer pixels and the pointer, so the
// tests can state what they expect in the pixels a user would see.
class QOR3DAppIndicatorUserTest : public QOR3DAppIndicatorFixture {
 protected:
  // As a client command makes a flag: its father, an icon, a place, connected; no size given.
  template <class Flag = QOR3DAppIndicatorFlag>
  Flag* ClientFlag(const char* name, bool anchored, const QORMathPoint2Df& where) {
    // The list in the fixture holds a smart pointer to the flag as its base type, while the test
    // works with the plain pointer of the real type returned below.
    Flag* flag = new Flag(client, QORString(name));
    flags.push_back(QORSmartPtr<QOR3DAppIndicatorFlag>(flag));
    flag->SetIcon(QORUnicodeString("I_QOR3DAppGroup.png"));
    // Anchored flags share the model origin as their anchor, so two with the same connection point
    // would fall on the same pixels.
    if (anchored) flag->SetAnchorAndConnectionPoint(QORMathPointf(0, 0, 0), where);
    else flag->SetPositionOnScreen(where);
    // Connected last, once the icon and the place are known.
    flag->ConnectToFrame();
    return flag;
  }
  // Gives a row of kGestured the flag type it asks for. The return type is the common base, so the
  // gesture tests need not know which kind they hold.
  QOR3DAppIndicatorFlag* ClientFlagOfKind(const Placement& row) {
    if (!row.macroInput) return ClientFlag(row.name, row.anchored, row.where);
    auto* flag = ClientFlag<QOR3DAppMacroInputFlag>(row.name, row.anchored, row.where);
    // With content beside it the icon is no longer the middle of the flag, which is why the
    // gesture tests aim with Target and not with Centre(flag).
    flag->SetContent(QORUnicodeString(row.name));
    return flag;
  }
  // Where the user points at a flag: the middle of its background button.
  static QOR3DAppPixel Target(QOR3DAppIndicatorFlag* flag) {
    // PanRect has to exist and be a widget, as the result goes straight into Centre.
    return Centre(QORSysDynamicCast<QORVidWidget>(flag->TryRetrieveSypNamedObject("PanRect")));
  }
  static QOR3DAppPixel Centre(QORVidWidget* w) {
    // The layout is brought up to date first, since the size and position read below may be left
    // from before the last change to the flag.
    w->UpdateLayout();
    float x = 0, y = 0;
    w->GetPositionInViewer(x, y);
    // The position is the corner with the lowest x and y, so half the size is added. A control of
    // 32 by 32 at (120, 90) gives (136, 106).
    return {x + w->GetDimension().GetX() / 2, y + w->GetDimension().GetY() / 2};
  }
  static QOR3DAppPixel Corner(QORVidWidget* w) {
    w->UpdateLayout();
    QOR3DAppPixel p{0, 0};
    w->GetPositionInViewer(p.x, p.y);
    return p;
  }
  // Looks a piece up by its name inside the flag and casts it to the type the test needs. A piece
  // that is absent or of another type gives null, so tests assert on the result before relying on
  // it.
  template <class T>
  static T* Part(QOR3DAppIndicatorFlag* flag, const char* name) {
    return QORSysDynamicCast<T>(flag->TryRetrieveSypNamedObject(name));
  }
  static QORMathBox2D Rectangle(QORVidWidget* w) {
    const QOR3DAppPixel p = Corner(w);
    QORMathBox2D box;
    // Spans from the laid-out corner to the corner plus the size, in the viewer pixels that
    // Overlap compares.
    box.Set(p.x, p.y, p.x + w->GetDimension().GetX(), p.y + w->GetDimension().GetY());
    return box;
  }
  static bool Overlap(const QORMathBox2D& a, const QORMathBox2D& b) {
    // The comparisons are strict, so rectangles that merely share an edge count as apart: spans 0
    // to 10 and 10 to 20 fail at 10 < 10. Both axes must overlap for the rectangles to do so.
    return a.GetLowX() < b.GetHighX() && b.GetLowX() < a.GetHighX() && a.GetLowY() < b.GetHighY() &&
           b.GetLowY() < a.GetHighY();
  }

  void SetUp() override {
    QOR3DAppIndicatorFixture::SetUp();
    // Made after the base set-up, which provides the session and the viewer it needs.
    pointer = std::make_unique<QOR3DAppOverlayPointer>(*session, viewer);
  }
  void TearDown() override {
    // Released before the base fixture tears down, because it refers to the session.
    pointer.reset();
    QOR3DAppIndicatorFixture::TearDown();
  }

  std::unique_ptr<QOR3DAppOverlayPointer> pointer;
};

TEST_F(QOR3DAppIndicatorUserTest, AFlagNoClientSizedTakesItsIconContainersSizeAndShowsItsLeaderOnlyWhileAnchored) {
  for (const Placement& row : kPlacements) {
    SCOPED_TRACE(row.name);
    QOR3DAppIndicatorFlag* flag = ClientFlag(row.name, row.anchored, row.where);
    // The expected size is asked for at the flag's own density, so the comparison holds on a
    // scaled display too.
    const QORMathVector2Df circle =
        QORVidImage::GetSize(QORUnicodeString("I_QOR3DAppIndicatorCircle.png"), flag->GetDensity());
    // No size was given, so the dimension is meaningful once the layout has worked it out.
    flag->UpdateLayout();
    EXPECT_EQ(flag->GetDimension(), circle) << "the shipped container's own size";
    EXPECT_GT(circle.GetX(), 0.0f);
    // A size different from the default is taken as the sign that the image was really found and
    // measured.
    EXPECT_NE(circle.GetX(), QORVidImage::DefaultIconSize) << "the container's image ships with the library";

    QORVidLine* leader = Part<QORVidLine>(flag, "VisibilityLine");
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->GetVisibleFlag() != 0, row.anchored);
    // Both ends are checked on the unanchored flag too: its leader is hidden, yet still runs
    // between the two attachment points.
    EXPECT_EQ(leader->GetStartPoint(), flag->GetAttachmentOn3D());
    EXPECT_EQ(leader->GetEndPoint(), flag->GetAttachmentOnFrame());
    QORVidCtlButton* pan = Part<QORVidCtlButton>(flag, "PanRect");
    ASSERT_NE(pan, nullptr);
    EXPECT_EQ(pan->GetIcon(), QORUnicodeString("I_QOR3DAppGroup.png"));
    // This starting value of 125 differs from the 100 a flag falls to when the pointer leaves it,
    // which the hover test checks.
    EXPECT_EQ(pan->GetOpacity(), 125) << "translucent until first hovered";

    // A client greys the icon out: the veil shows over it and the flag still answers the pointer.
    QORVidGPSquare* veil = Part<QORVidGPSquare>(flag, "DesaturationVeil");
    ASSERT_NE(veil, nullptr);
    EXPECT_EQ(veil->GetVisibleFlag(), 0);
    flag->SetDesaturatedIcon(1);
    EXPECT_EQ(veil->GetVisibleFlag(), 1);
    // The centre of the whole flag will do here, as a plain flag has its button in the middle.
    const QOR3DAppPixel at = Centre(flag);
    // The veil is drawn over the button but must not take the pointer from it, or a greyed flag
    // could no longer be clicked.
    EXPECT_EQ(pointer->ControlAt(at.x, at.y), pan);
    flag->SetDesaturatedIcon(0);
    EXPECT_EQ(veil->GetVisibleFlag(), 0);
    flag->RequestDelayedDestruction();
  }
}

TEST_F(QOR3DAppIndicatorUserTest, HoveringAFlagsPixelMakesItOpaqueAndLeavingMakesItTranslucent) {
  for (const Placement& row : kGestured) {
    SCOPED_TRACE(row.name);
    // The client lives through the whole loop, so its record is emptied to let the counts of this
    // row start at zero.
    client->received.clear();
    QOR3DAppIndicatorFlag* flag = ClientFlagOfKind(row);
    QORVidCtlButton* pan = Part<QORVidCtlButton>(flag, "PanRect");
    QORVidGPSquare* circle = Part<QORVidGPSquare>(flag, "CircleGP");
    ASSERT_TRUE(pan && circle);
    const QOR3DAppPixel at = Target(flag);
    // Checked before any move, so that a missing hover further down cannot come from aiming beside
    // the button.
    ASSERT_EQ(pointer->ControlAt(at.x, at.y), pan) << "the background button is drawn at the flag's pixel";

    QORVidGPSquare* halo = Part<QORVidGPSquare>(flag, "HoverHalo");
    ASSERT_NE(halo, nullptr);
    EXPECT_EQ(halo->GetVisibleFlag(), 0);

    // The value of over, 0 or 1, is expected both as the hover state and as the visibility of the
    // halo, so the two must change together. The container stays at 255 while the button's opacity
    // varies.
    auto expectLook = [&](int over, int alpha) {
      EXPECT_EQ(flag->GetMouseOver(), over);
      EXPECT_EQ(pan->GetOpacity(), alpha);
      EXPECT_EQ(circle->GetOpacity(), 255) << "the button's opacity is the flag's: the container takes it once";
      EXPECT_EQ(halo->GetVisibleFlag(), over);
    };
    pointer->MoveTo(at.x, at.y);
    expectLook(1, 255);
    EXPECT_EQ(Count("QOR3DAppIndicatorMouseOver"), 1);

    // A pixel near the viewer's corner, away from the flag, stands for leaving it.
    pointer->MoveTo(5, 5);
    expectLook(0, 100);
    // Entering and leaving send the same class of notification, hence the second one here.
    EXPECT_EQ(Count("QOR3DAppIndicatorMouseOver"), 2);
    // The flag is asked to go before the next row makes its own. Rows 0 and 2 of kGestured use the
    // same anchor and connection point, and flags on one point are moved apart.
    flag->RequestDelayedDestruction();
  }
}

TEST_F(QOR3DAppIndicatorUserTest, ClicksOnAFlagsPixelReachItsClientAndADragMovesItWithoutActivating) {
  for (const Placement& row : kGestured) {
    SCOPED_TRACE(row.name);
    client->received.clear();
    QOR3DAppIndicatorFlag* flag = ClientFlagOfKind(row);
    // Measured once, before anything moves. The pixels used after the drag are this one plus the
    // distance dragged.
    const QOR3DAppPixel at = Target(flag);

    pointer->Click(at.x, at.y);
    EXPECT_EQ(Count("QOR3DAppIndicatorActivation"), 1);
    pointer->DoubleClick(at.x, at.y);
    EXPECT_EQ(Count("QOR3DAppIndicatorDoubleClick"), 1);

    // Corners are compared, not target pixels, so the check covers the position of the whole flag.
    // The same shift is expected of anchored and screen flags.
    const QOR3DAppPixel before = Corner(flag);
    pointer->Drag(at.x, at.y, 40, 24);
    const QOR3DAppPixel after = Corner(flag);
    EXPECT_FLOAT_EQ(after.x - before.x, 40);
    EXPECT_FLOAT_EQ(after.y - before.y, 24);
    // The total of 2 is one activation from the single click and one that comes with the double
    // click. An activation by the drag would have made it 3.
    EXPECT_EQ(Count("QOR3DAppIndicatorActivation"), 2) << "the release ending a drag does not activate";
    // The flag was gripped at the middle of its button, so that middle must now lie under the
    // pixel of the release.
    EXPECT_EQ(pointer->ControlAt(at.x + 40, at.y + 24), Part<QORVidCtlButton>(flag, "PanRect"))
        << "the flag is drawn where it was dropped";

    // The pause inside Click keeps this press from pairing with the one that began the drag.
    pointer->Click(at.x + 40, at.y + 24);
    EXPECT_EQ(Count("QOR3DAppIndicatorActivation"), 3) << "a click after the drag activates again";
    flag->RequestDelayedDestruction();
  }
}

// Both flags ask for the same model point and the same connection point, so they would cover each
// other if neither gave way.
TEST_F(QOR3DAppIndicatorUserTest, TwoFlagsOnOnePointAreKeptApartAndTheHoveredOneIsTheOneUnderThePointer) {
  QOR3DAppIndicatorFlag* first = ClientFlag("First", true, QORMathPoint2Df(16, 16));
  QOR3DAppIndicatorFlag* second = ClientFlag("Second", true, QORMathPoint2Df(16, 16));
  EXPECT_FALSE(Overlap(Rectangle(first), Rectangle(second))) << "laid-out rectangles apart";

  // The centres are read once both flags exist, since placing the second may change where a flag
  // lies.
  const QOR3DAppPixel a = Centre(first), b = Centre(second);
  pointer->MoveTo(a.x, a.y);
  EXPECT_EQ(first->GetMouseOver(), 1);
  EXPECT_EQ(second->GetMouseOver(), 0);
  // One move takes the pointer straight from the first flag to the second, so the first has to
  // give up its hover at the moment the second gains it.
  pointer->MoveTo(b.x, b.y);
  EXPECT_EQ(first->GetMouseOver(), 0);
  EXPECT_EQ(second->GetMouseOver(), 1);

  // The user drags the second one further away by its pixel; both stay where a user can reach them.
  pointer->Drag(b.x, b.y, b.x - a.x, b.y - a.y);
  // The drag was by b minus a, straight away from the first flag, which doubles the distance: with
  // a at 100 and b at 140 the drop is at 180.
  EXPECT_FALSE(Overlap(Rectangle(first), Rectangle(second)));
  // Read back from the layout and not computed from b and the drag, because the point is where the
  // flag is really drawn.
  const QOR3DAppPixel moved = Centre(second);
  EXPECT_EQ(pointer->ControlAt(moved.x, moved.y), Part<QORVidCtlButton>(second, "PanRect"));
  // The old pixel of the first flag is still used, so this also checks that dragging the second
  // did not push the first aside.
  EXPECT_EQ(pointer->ControlAt(a.x, a.y), Part<QORVidCtlButton>(first, "PanRect"));
}

TEST_F(QOR3DAppIndicatorUserTest, AMacroInputFlagShowsItsContentTextWhereItIsDrawnAndIsClickedThere) {
  auto* flag = ClientFlag<QOR3DAppMacroInputFlag>("Hole", false, QORMathPoint2Df(200, 120));
  flag->SetContent(QORUnicodeString("Depth 12 mm"));
  auto* label = QORSysDynamicCast<QORVidGPLabel>(flag->GetContentWidget());
  ASSERT_NE(label, nullptr);
  ASSERT_NE(Part<QORVidPresenter>(flag, "ContentPresenter"), nullptr);
  // The flag turned the string into a label of its own and put it into the presenter that holds
  // the content.
  EXPECT_EQ(label->GetFatherWidget(), Part<QORVidPresenter>(flag, "ContentPresenter"));
  EXPECT_EQ(label->GetText(), QORUnicodeString("Depth 12 mm"));
  EXPECT_EQ(Part<QORVidPresenter>(flag, "ExpanderPresenter")->GetVisibleFlag(), 0) << "no expander yet";

  const QOR3DAppPixel text = Centre(label);
  EXPECT_GT(label->GetDimension().GetX(), 0.0f) << "the text takes room";
  bool shownByTheFlag = false;
  // Climbs from the label through its fathers until there are none left. Meeting the flag on the
  // way proves that the text belongs to it.
  for (QORVidWidget* w = label; w; w = w->GetFatherWidget()) shownByTheFlag |= w == flag;
  EXPECT_TRUE(shownByTheFlag) << "the text is in the flag's widget tree";
  // A label alone gives no control to the hit test. This is different inside a group, where a row
  // lies under the text and answers for it.
  EXPECT_EQ(pointer->ControlAt(text.x, text.y), nullptr) << "the text only shows";
  const QOR3DAppPixel icon = Centre(Part<QORVidCtlButton>(flag, "PanRect"));
  EXPECT_LT(icon.x, text.x) << "the icon leads the row";
  pointer->Click(icon.x, icon.y);
  EXPECT_EQ(Count("QOR3DAppIndicatorActivation"), 1);

  // The client gives the flag a bar and an expander: both are drawn in the flag, the bar's
  // button answers its pixel, and an open expander keeps the flag opaque once the pointer left.
  QORSmartPtr<QORVidCtlButton> apply = QORSmartPtr<QORVidCtlButton>::Adopt(new QORVidCtlButton(client, "Apply"));
  apply->SetLabel(QORUnicodeString("Apply"));
  flag->SetBarWidget(apply.Get());
  EXPECT_EQ(apply->GetFatherWidget(), Part<QORVidPresenter>(flag, "BarPresenter"));
  // Centre lays the flag out again, so this pixel already takes the added bar into account.
  const QOR3DAppPixel bar = Centre(apply.Get());
  EXPECT_GT(bar.x, text.x) << "the bar follows the text";
  EXPECT_EQ(pointer->ControlAt(bar.x, bar.y), apply.Get());

  // Adopt takes over the object made by new, and the test keeps this reference while the flag is
  // handed the plain pointer.
  QORSmartPtr<QORVidCtlButton> option = QORSmartPtr<QORVidCtlButton>::Adopt(new QORVidCtlButton(client, "Option"));
  option->SetLabel(QORUnicodeString("Through all"));
  flag->SetExpanderWidget(option.Get());
  EXPECT_EQ(Part<QORVidPresenter>(flag, "ExpanderPresenter")->GetVisibleFlag(), 1);
  const QOR3DAppPixel below = Centre(option.Get());
  // The icon was measured before the bar and the expander were added. This comparison and the move
  // below count on the icon staying in place while the flag grows.
  EXPECT_GT(below.y, icon.y) << "the expander opens below the row";
  EXPECT_EQ(pointer->ControlAt(below.x, below.y), option.Get());
  pointer->MoveTo(icon.x, icon.y);
  pointer->MoveTo(5, 5);
  // Makes sure the leave was noticed. Otherwise the 255 below could simply be the opacity of a
  // flag still hovered.
  EXPECT_EQ(flag->GetMouseOver(), 0);
  EXPECT_EQ(flag->GetAlphaValue(), 255) << "the open expander keeps it opaque";
}

TEST_F(QOR3DAppIndicatorUserTest, AGroupShowsItsMembersTextsAsRowsAndAClickedRowActsForItsMember) {
  auto* first = ClientFlag<QOR3DAppMacroInputFlag>("Hole1", false, QORMathPoint2Df(100, 100));
  first->SetContent(QORUnicodeString("Hole 1"));
  auto* second = ClientFlag<QOR3DAppMacroInputFlag>("Hole2", false, QORMathPoint2Df(400, 100));
  second->SetContent(QORUnicodeString("Hole 2"));
  // The group is a flag too, so it is kept in the same list, but it is not made through ClientFlag
  // and gets neither an icon nor a place from the test.
  auto* group = new QOR3DAppIndicatorGroup(QORUnicodeString("Holes"), 0);
  flags.push_back(QORSmartPtr<QOR3DAppIndicatorFlag>(group));
  // Joining a group does not yet hide the members. They collapse when a group button is pressed.
  first->SetGroup(group);
  second->SetGroup(group);

  // The user presses the first member's group button: both collapse into rows of the group.
  const QOR3DAppPixel groupButton = Centre(Part<QORVidCtlButton>(first, "GroupButton"));
  // The click below proves nothing unless it lands on the button, so the test stops here if
  // something else is on top.
  ASSERT_EQ(pointer->ControlAt(groupButton.x, groupButton.y), Part<QORVidCtlButton>(first, "GroupButton"));
  pointer->Click(groupButton.x, groupButton.y);
  ASSERT_TRUE(group->GetVisibleFlag());
  EXPECT_FALSE(first->GetVisibleFlag());
  EXPECT_FALSE(second->GetVisibleFlag());
  EXPECT_EQ(Part<QORVidPresenter>(group, "ExpanderPresenter")->GetVisibleFlag(), 1);

  struct Row {
    const char* text;
    QOR3DAppMacroInputFlag* member;
  };
  for (const Row& row : {Row{"Hole 1", first}, Row{"Hole 2", second}}) {
    SCOPED_TRACE(row.text);
    // Drops the records of the group button and of the previous row, so the count and the last
    // entry below belong to this row alone.
    client->received.clear();
    // The member still hands out its label although the member itself is hidden. The label is
    // drawn inside the group's row in the meantime.
    auto* label = QORSysDynamicCast<QORVidGPLabel>(row.member->GetContentWidget());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), QORUnicodeString(row.text));
    const QOR3DAppPixel at = Centre(label);
    QORVidWidget* rect = pointer->ControlAt(at.x, at.y);
    ASSERT_NE(QORSysDynamicCast<QORVidCtlRect>(rect), nullptr) << "a row is drawn under its member's text";
    // Sharing one father ties the rectangle that was hit to this very text, so hitting the other
    // member's row would fail.
    EXPECT_EQ(rect->GetFatherWidget(), label->GetFatherWidget()) << "the row of this member";

    pointer->MoveTo(at.x, at.y);
    // The hover is passed on to the hidden member, not kept by the row.
    EXPECT_EQ(row.member->GetMouseOver(), 1);
    pointer->Click(at.x, at.y);
    ASSERT_EQ(Count("QOR3DAppIndicatorActivation"), 1);
    // Both members send the same class of notification, so the object itself is compared to tell
    // them apart. The count asserted above guarantees that the record is not empty.
    EXPECT_EQ(client->received.back().notification, row.member->GetActivateNotification());
  }

  // The group's own button ungroups: the members are shown again, each at its place.
  const QOR3DAppPixel ungroup = Centre(Part<QORVidCtlButton>(group, "GroupButton"));
  pointer->Click(ungroup.x, ungroup.y);
  EXPECT_FALSE(group->GetVisibleFlag());
  EXPECT_TRUE(first->GetVisibleFlag());
  EXPECT_TRUE(second->GetVisibleFlag());
  auto* label = QORSysDynamicCast<QORVidGPLabel>(first->GetContentWidget());
  ASSERT_NE(label, nullptr);
  // The label was lent to the row and must return to the member's own presenter, or the flag would
  // come back without its text.
  EXPECT_EQ(label->GetFatherWidget(), Part<QORVidPresenter>(first, "ContentPresenter")) << "its text with it";
  const QOR3DAppPixel back = Centre(Part<QORVidCtlButton>(first, "PanRect"));
  EXPECT_EQ(pointer->ControlAt(back.x, back.y), Part<QORVidCtlButton>(first, "PanRect"));
}

}  // namespace

namespace {

// Every image the flags' looks and the group show is one the library ships, taken from the
// widgets as made, so that a look naming an image nobody ships is caught.
TEST_F(QOR3DAppIndicatorUserTest, EveryImageTheFlagsShowShipsWithTheLibrary) {
  auto* first = ClientFlag<QOR3DAppMacroInputFlag>("Hole1", false, QORMathPoint2Df(100, 100));
  first->SetContent(QORUnicodeString("Hole 1"));
  auto* group = new QOR3DAppIndicatorGroup(QORUnicodeString("Holes"), 0);
  flags.push_back(QORSmartPtr<QOR3DAppIndicatorFlag>(group));
  first->SetGroup(group);
  // Groups directly, without a click, so that the rows and their background exist when they are
  // read next.
  group->Group(first);
  auto* rows = QORSysDynamicCast<QORVidLayGrid>(group->GetExpanderWidget());
  ASSERT_NE(rows, nullptr);

  struct Shown {
    const char* what;
    QORUnicodeString image;
  };
  // The round container has to be the first entry, as the last check compares it with the square
  // one at the end.
  std::vector<Shown> shown = {
      {"icon container", Part<QORVidGPSquare>(first, "CircleGP")->GetTexture()},
      {"hover halo", Part<QORVidGPSquare>(first, "HoverHalo")->GetTexture()},
      {"desaturation veil", Part<QORVidGPSquare>(first, "DesaturationVeil")->GetTexture()},
      {"group button", Part<QORVidCtlButton>(first, "GroupButton")->GetIcon()},
      {"group's own icon", Part<QORVidCtlButton>(group, "PanRect")->GetIcon()},
      {"rows' background", rows->GetBackgroundTexture()},
  };
  // The new look replaces the texture of the same widget, so the round image had to be read before
  // this call.
  first->SetIconContainerLook(QOR3DAppIconContainerRectangle);
  shown.push_back({"square icon container", Part<QORVidGPSquare>(first, "CircleGP")->GetTexture()});
  for (const Shown& s : shown) {
    SCOPED_TRACE(s.what);
    // An empty name ends the test at once, while a missing file is noted and the remaining images
    // are still checked.
    ASSERT_FALSE(s.image.IsEmpty());
    // The name is looked up on disk in the source tree, and a directory of that name would not
    // pass. No image is loaded.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(QOR3DAPP_SOURCE_DIR) / "resources" / "icons" /
                                                 s.image.ConvertToChar()))
        << s.image.ConvertToChar();
  }
  EXPECT_NE(shown.back().image, shown.front().image) << "the square look is an image of its own";
}


// The host shows the model through another viewpoint: the anchored flag is at once where the new
// view shows its point, under the user's pointer there, and the view the viewer left moves it no more.
TEST_F(QOR3DAppIndicatorUserTest, AFlagIsPointedAtWhereANewMainViewShowsItsPointAndTheOldViewNoLongerMovesIt) {
  QOR3DAppIndicatorFlag* flag = ClientFlag("Followed", true, QORMathPoint2Df(16, 16));
  QORVidCtlButton* pan = Part<QORVidCtlButton>(flag, "PanRect");
  ASSERT_NE(pan, nullptr);
  const QOR3DAppPixel before = Target(flag);
  ASSERT_EQ(pointer->ControlAt(before.x, before.y), pan);

  // Kept so that this view can be changed at the end, when the viewer shows another one.
  QOR3DViewpoint* old = viewer->GetMain3DViewpoint();
  QORSmartPtr<QOR3DViewpoint> view = QORSmartPtr<QOR3DViewpoint>::Adopt(new QOR3DViewpoint());
  // The eye steps to its left: the point is seen to the right.
  const QORMathVectorf right = old->GetSightDirection() ^ old->GetUpDirection();
  // With sight (0, 0, -1) and up (0, 1, 0) the cross product above is (1, 0, 0), so an eye at (0,
  // 0, 100) steps to (-20, 0, 100). Sight and up are passed on unchanged, so the view shifts
  // without turning.
  const QORMathPoint eye = old->GetOrigin();
  ASSERT_EQ(view->Set(QORMathPoint(eye.GetX() - 20 * right.GetX(), eye.GetY() - 20 * right.GetY(),
                                   eye.GetZ() - 20 * right.GetZ()),
                      old->GetSightDirection(), old->GetUpDirection()),
            S_OK);
  ASSERT_EQ(viewer->SetMain3DViewpoint(view), S_OK);

  QORMathPoint2Df anchorPixel;
  float width = 0, height = 0;
  viewer->GetGraphicSize(width, height);
  // The expected pixel comes from the new view itself, for the model origin that ClientFlag uses
  // as the anchor. It does not depend on what the flag computed.
  ASSERT_EQ(view->ComputePixelFromModel(QORMathPoint(0, 0, 0), anchorPixel, width, height,
                                        viewer->GetMMInSupportUnit(), viewer->GetSupport().GetRatioWH()),
            S_OK);
  float x = 0, y = 0;
  // Read without asking for a layout first, since the flag has to be in place as soon as the view
  // was switched.
  flag->GetPositionInViewer(x, y);
  // The connection point lies 16 pixels inside the flag on both axes, so an anchor at pixel (500,
  // 300) puts the corner at (484, 284).
  EXPECT_FLOAT_EQ(x + 16, anchorPixel.GetX()) << "its connection point lies on the anchor's pixel in the new view";
  EXPECT_FLOAT_EQ(y + 16, anchorPixel.GetY());
  const QOR3DAppPixel after = Target(flag);
  // The shift must exceed the button's width. With less, the button could still cover the old
  // pixel and the next check would say nothing.
  ASSERT_GT(after.x - before.x, pan->GetDimension().GetX()) << "the new view shows the point well aside";
  EXPECT_NE(pointer->ControlAt(before.x, before.y), pan) << "nothing of the flag is left where it was";
  pointer->MoveTo(after.x, after.y);
  EXPECT_EQ(flag->GetMouseOver(), 1) << "hovered where it is seen now";

  // Changes the view that was left. A flag still listening to it would be placed again when the
  // modification ends.
  old->BeginModification();
  old->SetZoom(old->GetZoom() * 2);
  old->EndModification(1);
  // Compared exactly, without tolerance, because the flag should not have been touched at all.
  EXPECT_EQ(Target(flag).x, after.x);
  EXPECT_EQ(Target(flag).y, after.y);
  EXPECT_EQ(pointer->ControlAt(after.x, after.y), pan);
}

}  // namespace
