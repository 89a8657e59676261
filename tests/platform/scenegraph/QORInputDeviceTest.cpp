// Input devices of a viewer: the events the mouse device makes and keeps current, the keys and
// general modifiers of the keyboard device with their events, and the default editor's work on
// the manipulators.
#include "QOR3DViewer.h"
#include "QORGraphicWindow.h"
#include "QORIndicator.h"
#include "QORKeybdEvent.h"
#include "QORKeyboardDevice.h"
#include "QORMotionEvent.h"
#include "QORMouseDevice.h"
#include "QORMouseDeviceEditor.h"
#include "QORPressEvent.h"
#include "QORReleaseEvent.h"
#include "QORSelector.h"
#include "QORViewerEvent.h"
#include "QORVizViewer.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {
// Feeds mouse, keyboard and editor calls to a viewer and checks the state they leave behind. A
// test takes a device from its viewer, gives it inputs with time stamps chosen by hand, then reads
// the current event or the notifications that a KeyListener recorded. Resetting the viewer's smart
// pointer in mid-test shows what events, devices and editors answer once the viewer is gone. Adopt
// takes over the reference that new created, whereas the plain QORSmartPtr constructor used
// further down adds one of its own, so swapping the two would leak an object or release it too
// often.
QORSmartPtr<QOR3DViewer> NewViewer() { return QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(400, 300)); }

// Records the key events and modifier changes of a keyboard device.
class KeyListener : public QOREventSubscriber {
 public:
  struct Heard {
    // Has no default because both callbacks set it first in the braces. For a modifier change,
    // type and key stay 0 and carry no meaning.
    bool modifiers;  // a GENERAL_MODIFIERS_MODIFIED, else a KEYBOARD_EVENT
    int type = 0;
    int key = 0;
    unsigned int state = 0;
    unsigned int time = 0;
  };
  explicit KeyListener(QORKeyboardDevice* keyboard) {
    AddCallback(keyboard, QORKeyboardDevice::KEYBOARD_EVENT(), &KeyListener::OnKey);
    AddCallback(keyboard, QORKeyboardDevice::GENERAL_MODIFIERS_MODIFIED(), &KeyListener::OnModifiers);
  }
  std::vector<Heard> heard;

 private:
  void OnKey(QORCallbackEvent, QORCallbackManager*, QORNotification* n, void*, QORCallback) {
    QORKeybdEvent* e = QORSysDynamicCast<QORKeybdEvent>(n);
    // ASSERT_NE returns from this callback alone, not from the test. A notification of the wrong
    // class is thus reported as a failure and leaves no entry, and the test's own size checks
    // still run.
    ASSERT_NE(e, nullptr);
    heard.push_back(Heard{false, e->GetEventType(), e->GetKeyCode(), e->GetModifierState(), e->GetTimeStamp()});
  }
  void OnModifiers(QORCallbackEvent, QORCallbackManager*, QORNotification* n, void*, QORCallback) {
    // A modifier change is read through the general device event class, which has a mask and a
    // time but no key.
    QORDeviceEvent* e = QORSysDynamicCast<QORDeviceEvent>(n);
    ASSERT_NE(e, nullptr);
    heard.push_back(Heard{true, 0, 0, e->GetModifierState(), e->GetTimeStamp()});
  }
};
}  // namespace

TEST(QORMouseDevice, EachInputBecomesTheCurrentEventOfItsKindWithTheButtonsHeld) {
  auto viewer = NewViewer();
  QORMouseDevice* mouse = viewer->GetMouseDevice();
  EXPECT_EQ(mouse->GetViewer(), viewer.Get());
  // Before the first input there is no current event, so callers have to expect null here.
  EXPECT_EQ(mouse->GetCurrentMouseEvent(), nullptr);
  struct Step {
    char op;  // p press, m move, r release
    int button;
    const char* eventClass;
    int eventButton;
    // One bit for each held button, 1 << button: button 0 gives 1, button 2 gives 4, both together
    // 5. Press and release events already show the state after the change.
    int state;
  };
  // The steps build on each other and must stay in this order. A motion event names the lowest
  // held button, or -1 when none is held: with 0 and 2 down (state 5) it says 0, and once 0 is
  // released (state 4) it says 2. A release event names the button let go, although its bit is no
  // longer in the state.
  const Step steps[] = {
      {'m', -1, "QORMotionEvent", -1, 0}, {'p', 0, "QORPressEvent", 0, 1},  {'p', 2, "QORPressEvent", 2, 5},
      {'m', -1, "QORMotionEvent", 0, 5},  {'r', 0, "QORReleaseEvent", 0, 4}, {'m', -1, "QORMotionEvent", 2, 4},
      {'r', 2, "QORReleaseEvent", 2, 0},
  };
  unsigned int time = 10;
  for (const Step& s : steps) {
    SCOPED_TRACE(time);
    // The time doubles as the x coordinate, so an event left over from an earlier step would show
    // a wrong position as well as a wrong time.
    QORMathPoint2Df at(static_cast<float>(time), 7);
    int r = s.op == 'p' ? mouse->PressButton(at, s.button, 8, time)
            : s.op == 'r' ? mouse->ReleaseButton(at, s.button, 8, time)
                          : mouse->Move(at, 8, time);
    // 0 means the input was accepted but no plugged editor took it; this viewer has none plugged.
    // A refused input gives -1.
    EXPECT_EQ(r, 0);
    QORMouseEvent* e = mouse->GetCurrentMouseEvent();
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->IsA(), s.eventClass);
    EXPECT_EQ(e->GetButton(), s.eventButton);
    EXPECT_EQ(e->GetState(), s.state);
    EXPECT_EQ(mouse->GetButtonState(), s.state);
    EXPECT_EQ(e->GetTimeStamp(), time);
    EXPECT_EQ(e->GetModifierState(), 8u);
    EXPECT_FLOAT_EQ(e->GetPosition().GetX(), static_cast<float>(time));
    EXPECT_EQ(e->GetDevice(), mouse);
    // The viewer event wraps the very same device event, not a copy, and repeats its time stamp.
    // Both have to be replaced together at each input.
    QORViewerEvent* ve = mouse->GetCurrentViewerEvent();
    ASSERT_NE(ve, nullptr);
    EXPECT_EQ(ve->GetDeviceEvent(), e);
    EXPECT_EQ(ve->GetViewer(), viewer.Get());
    EXPECT_EQ(ve->GetTimeStamp(), time);
    time += 10;
  }
}

TEST(QORMouseDevice, InputsThatCannotHappenAreRefused) {
  auto viewer = NewViewer();
  QORMouseDevice* mouse = viewer->GetMouseDevice();
  // The order of these calls matters: the refused ones come first and must leave no trace, since
  // the button state after the one good press is exactly 2, which is 1 << 1.
  EXPECT_EQ(mouse->ReleaseButton(QORMathPoint2Df(), 0, 0, 1), -1) << "not held";
  EXPECT_EQ(mouse->PressButton(QORMathPoint2Df(), 5, 0, 1), -1) << "no such button";
  EXPECT_EQ(mouse->PressButton(QORMathPoint2Df(), -1, 0, 1), -1);
  EXPECT_EQ(mouse->PressButton(QORMathPoint2Df(), 1, 0, 1), 0);
  // A second press without a release between them is refused rather than counted as another click.
  EXPECT_EQ(mouse->PressButton(QORMathPoint2Df(), 1, 0, 2), -1) << "held already";
  EXPECT_EQ(mouse->GetButtonState(), 2);
  // Takes a reference of its own before the viewer goes, otherwise the device could die with the
  // viewer and the next calls would use a dangling pointer.
  QORSmartPtr<QORMouseDevice> kept(mouse);
  viewer.Reset();
  EXPECT_EQ(kept->GetViewer(), nullptr);
  EXPECT_EQ(kept->Move(QORMathPoint2Df(), 0, 3), -1) << "a device without viewer takes no input";
}

TEST(QORMouseDevice, APressIsTheSecondOfADoubleClickOnlyCloseInTimeAndPlaceToTheFirst) {
  struct Row {
    const char* name;
    int button;
    unsigned int time;  // after the first press, at time 1000
    float dx, dy;
    int clicks;
  };
  // Both limits are inclusive. Distance is measured on each axis by itself: an offset of (4, -4)
  // is about 5.7 long in a straight line and still counts, while 4.5 on one axis alone does not.
  // The button must also match that of the first press.
  const Row rows[] = {
      {"same place at once", 0, 0, 0, 0, 2},
      {"at the time limit", 0, QORMouseDevice::DefaultDoubleClickTime, 0, 0, 2},
      {"just too late", 0, QORMouseDevice::DefaultDoubleClickTime + 1, 0, 0, 1},
      {"at the distance limit on both axes", 0, 10, 4, -4, 2},
      {"too far on one axis", 0, 10, 4.5f, 0, 1},
      {"another button", 2, 10, 0, 0, 1},
      {"a side button", 4, 10, 0, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new viewer for each row, so that no click of an earlier row can pair with this row's first
    // press.
    auto viewer = NewViewer();
    QORMouseDevice* mouse = viewer->GetMouseDevice();
    ASSERT_EQ(mouse->PressButton(QORMathPoint2Df(50, 60), 0, 0, 1000), 0);
    auto* first = QORSysDynamicCast<QORPressEvent>(mouse->GetCurrentMouseEvent());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetClickCount(), 1);
    // The release is needed even at the same time stamp, because pressing a held button is refused
    // and the current event would then still be the first press.
    ASSERT_EQ(mouse->ReleaseButton(QORMathPoint2Df(50, 60), 0, 0, 1000), 0);
    ASSERT_EQ(mouse->PressButton(QORMathPoint2Df(50 + row.dx, 60 + row.dy), row.button, 0, 1000 + row.time), 0);
    auto* second = QORSysDynamicCast<QORPressEvent>(mouse->GetCurrentMouseEvent());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetClickCount(), row.clicks);
    EXPECT_EQ(second->IsDoubleClick(), row.clicks == 2);
  }
}

TEST(QORMouseDevice, ADoubleClickCountsOnceAndTheHostsOwnLimitsHold) {
  auto viewer = NewViewer();
  QORMouseDevice* mouse = viewer->GetMouseDevice();
  // The click count is read between press and release, because the release puts its own event in
  // the place of the press event.
  auto clickAt = [&](unsigned int time) {
    mouse->PressButton(QORMathPoint2Df(5, 5), 0, 0, time);
    const int clicks = QORSysDynamicCast<QORPressEvent>(mouse->GetCurrentMouseEvent())->GetClickCount();
    mouse->ReleaseButton(QORMathPoint2Df(5, 5), 0, 0, time);
    return clicks;
  };
  EXPECT_EQ(clickAt(10), 1);
  EXPECT_EQ(clickAt(20), 2);
  // Only 10 ms after the last press, so time and place would both allow a pair. The count is 1
  // because a double click uses up its two presses; a third one begins a new pair.
  EXPECT_EQ(clickAt(30), 1) << "the press after a double click starts over";
  EXPECT_EQ(clickAt(40), 2);
  // Time stamps wrap at 32 bits; the interval across the wrap is still short.
  EXPECT_EQ(clickAt(0xFFFFFFF0u), 1);
  // In unsigned 32-bit arithmetic 0x10 - 0xFFFFFFF0 is 0x20, so 32 ms have passed. A signed or
  // widened subtraction would give a huge or negative interval instead.
  EXPECT_EQ(clickAt(0x10u), 2);

  EXPECT_EQ(mouse->SetDoubleClickTime(-1), E_FAIL);
  EXPECT_EQ(mouse->SetDoubleClickDistance(-1.0f), E_FAIL);
  // NaN compares false with everything, so a plain check for less than zero would let it through.
  // It has to be refused explicitly, and a refused value leaves the earlier limit in force.
  EXPECT_EQ(mouse->SetDoubleClickDistance(std::numeric_limits<float>::quiet_NaN()), E_FAIL);
  EXPECT_EQ(mouse->GetDoubleClickTime(), QORMouseDevice::DefaultDoubleClickTime);
  EXPECT_EQ(mouse->GetDoubleClickDistance(), QORMouseDevice::DefaultDoubleClickDistance);
  ASSERT_EQ(mouse->SetDoubleClickTime(50), S_OK);
  // The press at 40 closed a double click, so this one counts 1 whatever the limit is.
  EXPECT_EQ(clickAt(1000), 1);
  EXPECT_EQ(clickAt(1051), 1) << "later than the host's time";
  // Measured from the latest press, not from the first of the series: 1051 - 1000 is 51 and over
  // the limit of 50, but 1100 - 1051 is 49 and within it.
  EXPECT_EQ(clickAt(1100), 2);
}

TEST(QORMouseDevice, TheWindowMovesTheCursorAndTheNextMovesStartThere) {
  auto viewer = NewViewer();
  QORMouseDevice* mouse = viewer->GetMouseDevice();
  // The support is handed out as a more general type; only the window type has SetMousePosition,
  // hence the cast and the check before use.
  auto* window = dynamic_cast<QORGraphicWindow*>(&viewer->GetSupport());
  ASSERT_NE(window, nullptr) << "a viewer draws into a window";
  mouse->Move(QORMathPoint2Df(10, 20), 0, 1);
  EXPECT_EQ(mouse->GetPointerPosition(), QORMathPoint2Df(10, 20));
  // The window passes the position on to the mouse device unchanged, y included: 25 stays 25 and
  // is not flipped against the viewer's height.
  ASSERT_EQ(window->SetMousePosition(150, 25), S_OK);
  EXPECT_EQ(mouse->GetPointerPosition(), QORMathPoint2Df(150, 25));
  EXPECT_EQ(mouse->GetWarpCount(), 1);
  EXPECT_EQ(mouse->GetCurrentMouseEvent()->GetPosition(), QORMathPoint2Df(10, 20)) << "a warp sends no event";
  // A position that is not finite is refused whole. The pointer stays at (150, 25), although the y
  // coordinate alone would have been valid.
  EXPECT_EQ(mouse->WarpPointer(QORMathPoint2Df(std::numeric_limits<float>::infinity(), 0)), E_FAIL);
  EXPECT_EQ(mouse->GetPointerPosition(), QORMathPoint2Df(150, 25));
  mouse->Move(QORMathPoint2Df(3, 4), 0, 2);
  EXPECT_EQ(mouse->GetPointerPosition(), QORMathPoint2Df(3, 4));
}

TEST(QORMouseDevice, EventsOutlivingTheirDeviceAndViewerLoseThemSafely) {
  auto viewer = NewViewer();
  viewer->GetMouseDevice()->PressButton(QORMathPoint2Df(1, 2), 0, 0, 5);
  // References of the test's own keep both events alive after the device that made them is gone.
  QORSmartPtr<QORViewerEvent> ve(viewer->GetMouseDevice()->GetCurrentViewerEvent());
  QORSmartPtr<QORMouseEvent> e(viewer->GetMouseDevice()->GetCurrentMouseEvent());
  viewer.Reset();
  // The links upwards, to viewer and device, turn null instead of dangling, so code that keeps an
  // event must check them. The link between the two events stays intact.
  EXPECT_EQ(ve->GetViewer(), nullptr);
  EXPECT_EQ(e->GetDevice(), nullptr);
  EXPECT_EQ(ve->GetDeviceEvent(), e.Get());
}

TEST(QORMouseDevice, OnlyTheNextEventCarriesAGivenRecordedPosition) {
  auto viewer = NewViewer();
  QORMouseDevice* mouse = viewer->GetMouseDevice();
  // The position is armed for one event and used up by it. The live position of that event stays
  // separate, so x is 70 in the recorded one and 1 in the live one.
  mouse->SetNextRecordedPosition(QORMathPoint2Df(70, 80));
  mouse->Move(QORMathPoint2Df(1, 2), 0, 1);
  QORSmartPtr<QORMouseEvent> replayed(mouse->GetCurrentMouseEvent());
  EXPECT_TRUE(replayed->HasRecordedPosition());
  EXPECT_FLOAT_EQ(replayed->GetRecordedPosition().GetX(), 70.0f);
  EXPECT_FLOAT_EQ(replayed->GetPosition().GetX(), 1.0f);
  // A replay puts the recorded position in place of the live one.
  replayed->SetPosition(replayed->GetRecordedPosition());
  EXPECT_FLOAT_EQ(replayed->GetPosition().GetY(), 80.0f);
  mouse->Move(QORMathPoint2Df(3, 4), 0, 2);
  EXPECT_FALSE(mouse->GetCurrentMouseEvent()->HasRecordedPosition());
  // Without a recorded position the getter falls back to the live one, here x = 3.
  // HasRecordedPosition is therefore the way to tell the two cases apart.
  EXPECT_FLOAT_EQ(mouse->GetCurrentMouseEvent()->GetRecordedPosition().GetX(), 3.0f);
}

// The events of a move are what a listener was given: kept past the move, strongly or weakly, they never become
// those of the moves that follow. A move after one whose events nobody kept carries all its own values, none of
// the last one's.
TEST(QORMouseDevice, EventsKeptFromAMoveStayThoseOfThatMove) {
  enum Kept { Nothing, Event, ViewerEvent, EventWeakly, ViewerEventWeakly };
  const struct {
    const char* name;
    Kept kept;
  } rows[] = {{"nothing kept", Nothing},
              {"the event held", Event},
              {"the viewer event held", ViewerEvent},
              {"the event followed weakly", EventWeakly},
              {"the viewer event followed weakly", ViewerEventWeakly}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto viewer = NewViewer();
    QORMouseDevice* mouse = viewer->GetMouseDevice();
    // Held through all the moves, so their events must name the middle button and show state 2 (1
    // << 1).
    mouse->PressButton(QORMathPoint2Df(1, 1), QORMouseDevice::MiddleButton, 0, 1);
    mouse->SetNextRecordedPosition(QORMathPoint2Df(70, 80));
    mouse->Move(QORMathPoint2Df(5, 6), QORDeviceEvent::ShiftMask, 2);
    QORSmartPtr<QORMouseEvent> heldEvent;
    QORSmartPtr<QORViewerEvent> heldViewerEvent;
    QORBaseUnknown_WR followed;
    // At most one of these four lines applies to a row. The first two hold a strong reference and
    // keep the event alive; the last two only follow it and must not prolong its life.
    if (row.kept == Event) heldEvent = mouse->GetCurrentMouseEvent();
    if (row.kept == ViewerEvent) heldViewerEvent = mouse->GetCurrentViewerEvent();
    if (row.kept == EventWeakly) followed.Set(mouse->GetCurrentMouseEvent());
    if (row.kept == ViewerEventWeakly) followed.Set(mouse->GetCurrentViewerEvent());
    // Meant for the move at time 4 alone. The move at time 5 is the one examined below, so a
    // recorded position or Alt mask left over from the move before it would be noticed there.
    mouse->SetNextRecordedPosition(QORMathPoint2Df(60, 50));
    mouse->Move(QORMathPoint2Df(7, 8), QORDeviceEvent::AltMask, 4);
    mouse->Move(QORMathPoint2Df(9, 10), QORDeviceEvent::CtrlMask, 5);

    QORMouseEvent* now = mouse->GetCurrentMouseEvent();
    ASSERT_NE(now, nullptr);
    EXPECT_STREQ(now->IsA(), "QORMotionEvent");
    EXPECT_EQ(now->GetPosition(), QORMathPoint2Df(9, 10));
    EXPECT_FALSE(now->HasRecordedPosition());
    EXPECT_EQ(now->GetRecordedPosition(), QORMathPoint2Df(9, 10));
    EXPECT_EQ(now->GetModifierState(), static_cast<unsigned int>(QORDeviceEvent::CtrlMask));
    EXPECT_EQ(now->GetTimeStamp(), 5u);
    EXPECT_EQ(now->GetButton(), QORMouseDevice::MiddleButton);
    EXPECT_EQ(now->GetState(), 2);
    EXPECT_EQ(now->GetDevice(), mouse);
    ASSERT_NE(mouse->GetCurrentViewerEvent(), nullptr);
    EXPECT_EQ(mouse->GetCurrentViewerEvent()->GetDeviceEvent(), now);
    EXPECT_EQ(mouse->GetCurrentViewerEvent()->GetTimeStamp(), 5u);
    EXPECT_EQ(mouse->GetCurrentViewerEvent()->GetViewer(), viewer.Get());

    // When only the viewer event was held, the mouse event is reached through it. In the other
    // rows nothing strong was kept, kept stays null and the block below is skipped.
    QORMouseEvent* kept = heldEvent ? heldEvent.Get()
                          : heldViewerEvent ? QORSysDynamicCast<QORMouseEvent>(heldViewerEvent->GetDeviceEvent())
                                            : nullptr;
    if (kept) {
      // A different object from the current one, still with the values of the move at time 2:
      // position, recorded position, Shift mask and time.
      EXPECT_NE(kept, now);
      EXPECT_EQ(kept->GetPosition(), QORMathPoint2Df(5, 6));
      EXPECT_TRUE(kept->HasRecordedPosition());
      EXPECT_EQ(kept->GetRecordedPosition(), QORMathPoint2Df(70, 80));
      EXPECT_EQ(kept->GetModifierState(), static_cast<unsigned int>(QORDeviceEvent::ShiftMask));
      EXPECT_EQ(kept->GetTimeStamp(), 2u);
    }
    if (heldViewerEvent) {
      EXPECT_NE(heldViewerEvent.Get(), mouse->GetCurrentViewerEvent());
      EXPECT_EQ(heldViewerEvent->GetTimeStamp(), 2u);
    }
    if (row.kept == EventWeakly || row.kept == ViewerEventWeakly) {
      EXPECT_TRUE(followed.IsNull()) << "followed weakly, the events of the move died with it";
    }
  }
}

TEST(QORMouseDevice, GeneralModifiersUseTheDevicesOwnBits) {
  struct Row {
    unsigned int mask, general;
  };
  // The bits are rearranged, not passed through: 1 becomes 2, 4 becomes 1 and 8 stays with 4.
  // Combinations add up, so 5 (1 + 4) gives 3 and 13 (1 + 4 + 8) gives 7. Bit 2 of the mask has no
  // counterpart and is dropped.
  const Row rows[] = {{0, 0}, {1, 2}, {4, 1}, {8, 4}, {5, 3}, {13, 7}, {2, 0}};
  auto viewer = NewViewer();
  QORMouseDevice* mouse = viewer->GetMouseDevice();
  EXPECT_EQ(mouse->getGeneralModifiers(), 0u);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mask);
    EXPECT_EQ(QORMouseDevice::GeneralModifiersFromMask(row.mask), row.general);
    // The static function and the device must agree; the device takes its answer from the mask of
    // the latest input.
    mouse->Move(QORMathPoint2Df(), row.mask, 1);
    EXPECT_EQ(mouse->getGeneralModifiers(), row.general);
  }
}

TEST(QORMouseDevice, RecordsContextualMenusAndKnowsItsVisualisationViewer) {
  auto viewer = NewViewer();
  QORMouseDevice* mouse = viewer->GetMouseDevice();
  mouse->OpenContextualMenu(30, 40);
  mouse->OpenContextualMenu(31, 41);
  int x = 0, y = 0;
  mouse->GetContextualMenuPosition(x, y);
  // Every opening is counted, but the position kept is that of the last one.
  EXPECT_EQ(mouse->GetContextualMenuCount(), 2);
  EXPECT_EQ(x, 31);
  EXPECT_EQ(y, 41);
  EXPECT_EQ(viewer->GetVizViewer()->GetKeyboardDevice(), viewer->GetKeyboardDevice());
  EXPECT_EQ(viewer->GetKeyboardDevice()->GetViewer(), viewer.Get());
  EXPECT_TRUE(mouse->GetRightButtonManipulationFlag());
}

TEST(QORKeyboardDevice, KeysAreHeldUntilReleasedAndEachChangeIsAnEvent) {
  auto viewer = NewViewer();
  QORKeyboardDevice* keyboard = viewer->GetKeyboardDevice();
  KeyListener listener(keyboard);
  EXPECT_EQ(keyboard->GetKeyStatus('Q'), 0);
  EXPECT_EQ(keyboard->PressKey('Q', 10), 1);
  EXPECT_EQ(keyboard->GetKeyStatus('Q'), 1);
  EXPECT_EQ(keyboard->GetKeyStatus('R'), 0);
  EXPECT_EQ(keyboard->ReleaseKey('Q', 20), 1);
  EXPECT_EQ(keyboard->ReleaseKey('Q', 30), 0) << "not held: nothing";
  EXPECT_EQ(keyboard->GetKeyStatus('Q'), 0);
  // Three calls changed or tried to change the key, yet two events arrived: the release at time 30
  // found nothing held and stayed silent.
  ASSERT_EQ(listener.heard.size(), 2u);
  EXPECT_EQ(listener.heard[0].type, QORKeybdEvent::KeyPress);
  EXPECT_EQ(listener.heard[0].key, 'Q');
  EXPECT_EQ(listener.heard[0].time, 10u);
  EXPECT_EQ(listener.heard[1].type, QORKeybdEvent::KeyRelease);
  EXPECT_FALSE(listener.heard[0].modifiers || listener.heard[1].modifiers) << "Q is no modifier key";
}

TEST(QORKeyboardDevice, GeneralModifiersModifiedIsDispatchedOnlyWhenTheModifiersChange) {
  auto viewer = NewViewer();
  QORKeyboardDevice* keyboard = viewer->GetKeyboardDevice();
  KeyListener listener(keyboard);
  struct Row {
    const char* name;
    char op;  // p press key, r release key, s set modifiers
    int value;
    unsigned int expected;  // modifiers after the step
    bool announced;
  };
  // One keyboard serves all rows, so each starts from the modifiers the last one left: 4, 4, 4, 5,
  // 5, 8, 0, 0. Ctrl is 4, Shift 1 and Alt 8. Setting Alt only also lets go of Ctrl and Shift,
  // which is why the last row releases a Shift that is no longer held.
  const Row rows[] = {
      {"Ctrl down", 'p', QORKeyboardDevice::KeyControl, 4, true},
      {"Ctrl again (repeat)", 'p', QORKeyboardDevice::KeyControl, 4, false},
      {"a letter", 'p', 'A', 4, false},
      {"Shift down", 'p', QORKeyboardDevice::KeyShift, 5, true},
      {"set to the same", 's', 5, 5, false},
      {"set Alt only", 's', 8, 8, true},
      {"Alt up", 'r', QORKeyboardDevice::KeyAlt, 0, true},
      {"Shift up while not held", 'r', QORKeyboardDevice::KeyShift, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Clears the earlier rows' entries, so the count below covers this step alone.
    listener.heard.clear();
    if (row.op == 'p') keyboard->PressKey(row.value, 1);
    else if (row.op == 'r') keyboard->ReleaseKey(row.value, 1);
    else keyboard->SetGeneralModifiers(static_cast<unsigned int>(row.value), 1);
    EXPECT_EQ(keyboard->GetGeneralModifiers(), row.expected);
    int announcements = 0;
    for (const KeyListener::Heard& h : listener.heard) {
      // Key events arrive in the same list and are passed over; a repeated Ctrl may send one
      // without announcing a modifier change.
      if (!h.modifiers) continue;
      ++announcements;
      EXPECT_EQ(h.state, row.expected);
    }
    EXPECT_EQ(announcements, row.announced ? 1 : 0);
    // The modifier keys answer their status like any key.
    EXPECT_EQ(keyboard->GetKeyStatus(QORKeyboardDevice::KeyControl), (row.expected & 4) ? 1 : 0);
  }
}

TEST(QORMouseDeviceEditor, MovesTheManipulatorsOfItsDeviceThroughTheirStates) {
  // Without a visualisation viewer no editor is made, and the result is null rather than an
  // unattached editor.
  EXPECT_EQ(QORMouseDeviceEditor::CreateQORMouseDeviceEditor(nullptr), nullptr);
  auto viewer = NewViewer();
  QORMouseDevice* mouse = viewer->GetMouseDevice();
  auto editor = QORSmartPtr<QORMouseDeviceEditor>::Adopt(
      QORMouseDeviceEditor::CreateQORMouseDeviceEditor(viewer->GetVizViewer()));
  ASSERT_NE(editor.Get(), nullptr);
  EXPECT_NE(editor.Get(), viewer->GetDefaultMouseDeviceEditor()) << "each creation makes a new editor";
  auto a = QORSmartPtr<QORSelector>::Adopt(new QORSelector());
  auto b = QORSmartPtr<QORIndicator>::Adopt(new QORIndicator());

  EXPECT_EQ(editor->MoveMoveoverOrPreactivatePointedManip(nullptr, nullptr, a.Get(), nullptr), 1);
  EXPECT_EQ(a->GetDeviceState(), QORManipulator::Preactivated);
  // One manipulator at a time is preactivated: moving on to b first puts a back to Idle.
  EXPECT_EQ(editor->MoveMoveoverOrPreactivatePointedManip(nullptr, nullptr, b.Get(), nullptr), 1);
  EXPECT_EQ(a->GetDeviceState(), QORManipulator::Idle);
  EXPECT_EQ(b->GetDeviceState(), QORManipulator::Preactivated);
  // With no manipulator given there is nothing to activate, so the answer is 0, but the request is
  // still counted.
  EXPECT_EQ(editor->ActivateAndBeginManipulate(nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(editor->ActivateAndBeginManipulate(nullptr, nullptr, a.Get(), nullptr), 1);
  EXPECT_EQ(mouse->GetCurrentManipulator(), a.Get());
  EXPECT_EQ(a->GetDeviceState(), QORManipulator::Active);
  EXPECT_EQ(editor->MoveMoveoverOrPreactivatePointedManip(nullptr, nullptr, b.Get(), nullptr), 0)
      << "nothing is preactivated while a manipulator is active";
  EXPECT_EQ(editor->ContinueManipulate(nullptr, nullptr, nullptr, nullptr), 1);
  // The click's own manipulator is preactivated again once the action ends.
  EXPECT_EQ(editor->EndPlugedActionPreactivateNewManip(nullptr, nullptr, a.Get(), a.Get()), 1);
  EXPECT_EQ(mouse->GetCurrentManipulator(), nullptr);
  EXPECT_EQ(a->GetDeviceState(), QORManipulator::Preactivated);
  EXPECT_EQ(mouse->GetPreactivatedManipulator(), a.Get());
  // The end of the action cleared the current manipulator. A preactivated one does not count as
  // current, so there is nothing to continue.
  EXPECT_EQ(editor->ContinueManipulate(nullptr, nullptr, nullptr, nullptr), 0);

  // Requests are counted whether or not they had an effect: three moves including the one refused
  // while a was active, and two activations including the one with null. The mouse device sees the
  // same counts although this is not its default editor.
  EXPECT_EQ(editor->GetRequestCount(QORMouseDeviceEditor::MoveMoveoverOrPreactivateRequest), 3);
  EXPECT_EQ(mouse->GetEditorRequestCount(QORMouseDeviceEditor::ActivateAndBeginManipulateRequest), 2);
  EXPECT_EQ(mouse->GetEditorRequestCount(QORMouseDeviceEditor::EndPlugedActionRequest), 1);
  // Its visualisation viewer gone, it only counts.
  viewer.Reset();
  EXPECT_EQ(editor->GetVizViewer(), nullptr);
  EXPECT_EQ(editor->ActivateAndBeginManipulate(nullptr, nullptr, b.Get(), nullptr), 0);
  // The two activations from before plus the one just refused. The editor's own counter goes on
  // without a device.
  EXPECT_EQ(editor->GetRequestCount(QORMouseDeviceEditor::ActivateAndBeginManipulateRequest), 3);
}
