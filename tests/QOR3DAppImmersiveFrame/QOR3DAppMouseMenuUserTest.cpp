// The crown menu as the user has it: popped with the right button in the shipped mouse-menu component, tracked and chosen near each edge of the window, its chosen starter's command started, a rebuilt container shown, a key or a modifier change ending the gesture.
#include "QOR3DAppMouseMenuUserFrame.h"

#include <gtest/gtest.h>

namespace {
using QOR3DAppMouseMenuUserTest = QOR3DAppMouseMenuUserFrame;
}  // namespace

// A press near an edge moves the pop point inwards and takes the cursor along. Selection is
// measured from the pop point, so the same hand movements must choose the same slots in every row.
TEST_F(QOR3DAppMouseMenuUserTest, NearEachEdgeTheCursorGoesWithTheMenuSoThatTheChoiceStartsFromItsCentre) {
  ASSERT_EQ(RingButtons(), (std::vector<std::string>{"ReframeStarterView", "MeasureStarterView"}));
  // The distance kept from each edge. At a density of 1 it is 150, so a press at x = 10 shows the
  // menu at 150 and one at x = 790 shows it at 650.
  const float margin = crown->GetDensity() * 150.0f;
  float ax = 0.0f, top = 0.0f, aw = 0.0f, ah = 0.0f;
  // Only the top of the usable area enters the expected values; the other three edges are those of
  // the 800 x 600 viewer.
  session->GetCurrentViewer()->GetVizViewer()->GetUsableArea(ax, top, aw, ah);
  const struct {
    const char* name;
    float x, y;
    float shownX, shownY;
  } rows[] = {
      {"left edge", 10.0f, 300.0f, margin, 300.0f},
      {"right edge", 790.0f, 300.0f, 800.0f - margin, 300.0f},
      {"top edge", 400.0f, 10.0f, 400.0f, top + margin},
      {"bottom edge", 400.0f, 590.0f, 400.0f, 600.0f - margin},
      {"middle", 400.0f, 300.0f, 400.0f, 300.0f},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Ran().clear();
    PopAt(row.x, row.y);
    const QORMathPoint2Df shown = Pointer();
    // The cursor stands on whole pixels, so the expected value is cut the same way: a margin of
    // 187.5 would give 187.
    EXPECT_FLOAT_EQ(shown.GetX(), static_cast<float>(static_cast<int>(row.shownX)));
    EXPECT_FLOAT_EQ(shown.GetY(), static_cast<float>(static_cast<int>(row.shownY)));
    EXPECT_FLOAT_EQ(crown->GetPopPoint().GetX(), shown.GetX());
    EXPECT_FLOAT_EQ(crown->GetPopPoint().GetY(), shown.GetY());

    // The hand's first small move stays in the dead zone around the centre.
    session->MoveMouseBy(2.0f, 0.0f);
    EXPECT_EQ(crown->GetSelectedIndex(), -1);
    // Straight right is the first starter, straight left the second.
    session->MoveMouseBy(60.0f, 0.0f, 3);
    EXPECT_EQ(crown->GetSelectedIndex(), 1);
    // The pointer is 62 right of the centre by now, so moving by -124 puts it 62 to the left. The
    // second starter has index 3, not 2, because indices count slots and blank ones lie between
    // the two starters.
    session->MoveMouseBy(-124.0f, 0.0f, 4);
    EXPECT_EQ(crown->GetSelectedIndex(), 3);
    ReleaseHere();
    EXPECT_EQ(Ran(), (std::vector<std::string>{"Measure"}));
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(crown->IsPopped());
    session->EndTransaction();
  }
}

// The first row stays about 1.4 from the centre. The second goes well past the dead zone but
// downwards, where neither starter lies. Both releases still hide the menu.
TEST_F(QOR3DAppMouseMenuUserTest, AReleaseInTheDeadZoneOrOverABlankSlotStartsNothing) {
  const struct {
    const char* name;
    float dx, dy;
  } rows[] = {{"the centre", 1.0f, 1.0f}, {"a blank slot below", 0.0f, 60.0f}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    PopAt(400.0f, 300.0f);
    session->MoveMouseBy(row.dx, row.dy, 3);
    ReleaseHere();
    EXPECT_TRUE(Ran().empty());
    EXPECT_FALSE(Shown());
  }
}

TEST_F(QOR3DAppMouseMenuUserTest, ARebuiltCrownContainerIsWhatTheNextPopShows) {
  // The component from SetUp is kept, so the new buttons must reach the existing menu through the
  // synchronisation alone.
  ShowCrownHeaders({"", "Section"});
  // The empty header still takes a ring button, which keeps Section in second place, on the left.
  EXPECT_EQ(RingButtons(), (std::vector<std::string>{"CrownId1StarterView", "SectionStarterView"}));
  PopAt(400.0f, 300.0f);
  session->MoveMouseBy(-60.0f, 0.0f, 3);
  ReleaseHere();
  EXPECT_EQ(Ran(), (std::vector<std::string>{"Section"}));

  // The empty place holds no command to start.
  Ran().clear();
  PopAt(400.0f, 300.0f);
  session->MoveMouseBy(60.0f, 0.0f, 3);
  // The placeholder can be selected like any other button; only the release shows that nothing is
  // started.
  EXPECT_EQ(crown->GetSelectedIndex(), 1);
  ReleaseHere();
  EXPECT_TRUE(Ran().empty());
}

// A key starts the selected command at once, before the right button is released. Shift closes the
// menu without starting anything.
TEST_F(QOR3DAppMouseMenuUserTest, AKeyChoosesWhileTheButtonIsHeldAndAModifierChangeCancels) {
  const struct {
    const char* name;
    bool key;
    std::vector<std::string> ran;
  } rows[] = {{"a key", true, {"Reframe"}}, {"shift", false, {}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Ran().clear();
    PopAt(400.0f, 300.0f);
    session->MoveMouseBy(60.0f, 0.0f, 3);
    ASSERT_EQ(crown->GetSelectedIndex(), 1);
    if (row.key)
      session->PressKey('A');
    else
      session->SetModifierKeys(QORDeviceEvent::ShiftMask);
    EXPECT_EQ(Ran(), row.ran);
    EXPECT_FALSE(crown->IsPopped());
    EXPECT_FALSE(Shown());
    // The rest of the hand's gesture reaches no menu.
    session->MoveMouseBy(-120.0f, 0.0f, 3);
    // The pointer is now 60 left of the centre, where an open menu would select 3. The index stays
    // as the gesture's end left it: 1 after the key, -1 after the modifier change.
    EXPECT_EQ(crown->GetSelectedIndex(), row.key ? 1 : -1);
    if (row.key)
      session->ReleaseKey('A');
    else
      session->SetModifierKeys(0);
    ReleaseHere();
    // Checked again because the late release of the right button must not start the command a
    // second time.
    EXPECT_EQ(Ran(), row.ran);
  }
}

// The rows depend on their order, as the viewer's state carries over. The first sets the hold, the
// next two must leave it alone, and only the last, the right kind with a boxed integer 0, ends it.
TEST_F(QOR3DAppMouseMenuUserTest, AFrameWindowTunnelsToTheMenuWhetherAWidgetHoldsItsQUVViewer) {
  QORViewer* viewer = session->GetCurrentViewer();
  viewer->SetQUVViewer(true);
  // The frame's window that shows the menu in the viewer.
  QORSmartPtr<QORVidCtl> window = QORSmartPtr<QORVidCtl>::Adopt(new QORVidCtl(nullptr, QORString("FrameWindow")));
  window->SetViewer(viewer);
  ASSERT_EQ(window->AddChild(crown), S_OK);
  const struct {
    const char* name;
    int kind;
    QORBaseUnknown_var information;
    bool held;
  } rows[] = {
      {"held", QORVidCtl::TunnelPointerHeld, QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(1)), true},
      {"another kind", 3, QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(0)), true},
      {"no flag", QORVidCtl::TunnelPointerHeld, QORBaseUnknown_var::Adopt(QORBoxingOfQORString::Box(QORString("0"))), true},
      {"let go", QORVidCtl::TunnelPointerHeld, QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(0)), false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    window->TunnelInformation(row.kind, row.information.Get());
    EXPECT_EQ(viewer->IsHeldByWidgetEvent(), row.held);
    EXPECT_EQ(viewer->GetQUVInteractionState(), row.held ? 1 : 0);
  }
  // The menu belongs to the component and outlives this local window, so it is detached before the
  // window goes.
  window->RemoveChild(crown);
}

TEST_F(QOR3DAppMouseMenuUserTest, TheHoveredButtonHearsWhereWhenAndWithWhichButtonThePointerIs) {
  QORVidWidget* reframe = crown->GetItemAt(1);
  ASSERT_NE(reframe, nullptr);
  QORSmartPtr<QOR3DAppPointerWatcher> watcher = QORSmartPtr<QOR3DAppPointerWatcher>::Adopt(new QOR3DAppPointerWatcher());
  ASSERT_EQ(reframe->AddHandler(QORVidGP::Entry(), watcher.Get(), 0), 1);
  PopAt(400.0f, 300.0f);
  // Moves the clock on after the pop, so a time stamp left over from the press would differ from
  // the one expected below.
  session->AdvanceTime(40);
  // One single step, so the button is entered once and exactly one event is recorded.
  session->MoveMouseBy(60.0f, 0.0f);
  ASSERT_EQ(watcher->seen.size(), 1u);
  QORVidMouseEventArgs* args = watcher->seen[0].Get();
  // The watcher stores the result of its cast, so arguments of another type would be counted above
  // but be null here.
  ASSERT_NE(args, nullptr) << "the pointer's own arguments";
  EXPECT_FLOAT_EQ(args->GetPosition().GetX(), 460.0f);
  EXPECT_FLOAT_EQ(args->GetPosition().GetY(), 300.0f);
  EXPECT_EQ(args->GetButton(), 3) << "the right button is held";
  EXPECT_EQ(args->GetModifiers(), 0u);
  EXPECT_FALSE(args->IsTouch());
  EXPECT_EQ(args->GetVizViewer(), session->GetCurrentViewer()->GetVizViewer());
  EXPECT_EQ(args->GetTimeStamp(), static_cast<unsigned int>(session->GetCurrentTime()));
  ReleaseHere();
  // The button outlives the local watcher, so the handler is taken off before the test ends.
  reframe->RemoveHandler(QORVidGP::Entry(), watcher.Get());
}
