// The 3D toolkit's widget tree, handles and the viewer's editor: events raised from simulated mouse input, drag steps
// computed from the pixels along a line, in a plane and about an axis, and hovering.
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORCheck.h"
#include "QORManipulator.h"
#include "QORMathLine.h"
#include "QORMouseDevice.h"
#include "QORSYPWRefMethEventHandler.h"
#include "QORTransaction.h"
#include "QORV3DCtlHandleRotation.h"
#include "QORV3DCtlHandleScale.h"
#include "QORV3DCtlHandleTranslation.h"
#include "QORV3DGraphicPrimitive.h"
#include "QORV3DHandleScene.h"
#include "QORV3DViewerEditor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Records the events that reach it, with the step transformation of manipulation events.
class QORV3DTestListener : public QORBaseUnknown {
 public:
  // One entry per event heard. The step keeps its default value for plain mouse events, so it
  // means something for manipulation events alone.
  struct Heard {
    std::string event;
    QORBaseUnknown* sender;
    QORMathTransformation step;
    int button;
  };
  // The name is taken from the arguments, so one method can serve many events and the list keeps
  // them in the order they were raised.
  void OnMouse(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) {
    heard.push_back({args->GetEvent()->GetName(), sender, QORMathTransformation(), args->GetPressedButton()});
  }
  void OnStep(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args) {
    heard.push_back({args->GetEvent()->GetName(), sender, args->GetTransformation(), args->GetPressedButton()});
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Heard& h : heard) names.push_back(h.event);
    return names;
  }
  // The flag must match the argument type of the event: true for those that carry a
  // transformation, such as Drag, Translate and Rotate, false for the mouse events. It picks the
  // method whose parameter type the handler passes on.
  void Listen(QORV3DWidget* widget, QORSYPEvent* event, bool step) {
    QORSYPEventHandler* h =
        step ? QORSYPWRefMethEventHandler<QORV3DTestListener, QORV3DManipulationEventArgs>::CreateHandler(
                   this, &QORV3DTestListener::OnStep, __FILE__, __LINE__)
             : QORSYPWRefMethEventHandler<QORV3DTestListener, QORV3DMouseEventArgs>::CreateHandler(
                   this, &QORV3DTestListener::OnMouse, __FILE__, __LINE__);
    widget->AddHandler(event, h, 0);
    // The widget keeps the handler by its own reference, so the creation reference is given back.
    h->Release();
  }
  std::vector<Heard> heard;
};

class QORV3DCtlHandleTest : public ::testing::Test, protected QORV3DHandleScene {
 protected:
  void SetUp() override {
    _quiet = QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();
    listener = QORSmartPtr<QORV3DTestListener>::Adopt(new QORV3DTestListener());
  }
  void TearDown() override {
    // The widget tree is let go first, so that destructions it leaves waiting are carried out by
    // the end of the transaction, while the log is still quiet.
    top = nullptr;
    QORTransaction::End();
    QORCheckLog::SetQuiet(_quiet);
  }
  // The handle added under the top widget, listened to for every event.
  template <class Handle>
  QORSmartPtr<Handle> AddHandle(int type, const QORMathVector& direction, QORSYPEvent* own) {
    QORSmartPtr<Handle> h = QORSmartPtr<Handle>::Adopt(new Handle());
    // A fatal assertion needs a function that returns void, so a failed add is noted and the
    // handle is still returned.
    EXPECT_EQ(top->AddChild(h.Get()), S_OK);
    h->SetManipulatorParameters(QORV3DManipulatorParameters(type, QORMathPoint(0, 0, 0), direction));
    // Drag is left out of this list because its arguments carry a step. It is listened to
    // separately below.
    for (QORSYPEvent* e : {QORV3DCtlHandle::Press(), QORV3DCtlHandle::BeginDrag(), QORV3DCtlHandle::EndDrag(),
                           QORV3DCtlHandle::ReleaseEvent(), QORV3DCtlHandle::Entry(), QORV3DCtlHandle::Leave()})
      listener->Listen(h.Get(), e, false);
    listener->Listen(h.Get(), QORV3DCtlHandle::Drag(), true);
    // The event that belongs to the kind of handle, such as Translate, is heard on request. This
    // changes the number of entries, so a test that picks an entry by index depends on whether it
    // passed null here.
    if (own) listener->Listen(h.Get(), own, true);
    return h;
  }
  QORSmartPtr<QORV3DTestListener> listener;
  bool _quiet = false;
};

}  // namespace

TEST_F(QORV3DCtlHandleTest, AttachingATopWidgetSharesOneEditorPerViewer) {
  // No editor is plugged in until a top widget is attached to a viewpoint of the viewer.
  EXPECT_EQ(viewer->GetMouseDeviceEditorCount(0), 0);
  top->SetViewpoint(viewer->GetMain3DViewpoint());
  EXPECT_EQ(top->GetViewpoint(), viewer->GetMain3DViewpoint());
  EXPECT_EQ(top->GetAttachCount(), 1);
  EXPECT_EQ(viewer->GetMouseDeviceEditorCount(0), 1);
  QORSmartPtr<QORV3DCtl> other = QORSmartPtr<QORV3DCtl>::Adopt(new QORV3DCtl());
  other->SetViewpoint(viewer->GetMain3DViewpoint());
  // The second top widget uses the editor that the first one brought, so the count stays at 1.
  EXPECT_EQ(viewer->GetMouseDeviceEditorCount(0), 1);
  // A child finds the viewpoint of the top widget above it.
  QORSmartPtr<QORV3DCtlHandle> h = QORSmartPtr<QORV3DCtlHandle>::Adopt(new QORV3DCtlHandle());
  // Without a father there is no top widget to ask, so the answer is null instead of an error.
  EXPECT_EQ(h->GetViewpoint(), nullptr);
  top->AddChild(h.Get());
  EXPECT_EQ(h->GetViewpoint(), viewer->GetMain3DViewpoint());
  // The manipulator leads back to its handle, which is how a manipulator under the mouse can be
  // turned into the widget to notify. Null gives null.
  EXPECT_EQ(QORV3DCtlHandle::FromManipulator(h->GetManipulator()), h.Get());
  EXPECT_EQ(QORV3DCtlHandle::FromManipulator(nullptr), nullptr);
  // Detaching the last one unplugs the editor.
  top->SetViewpoint(nullptr);
  // The other top widget still uses the editor, so it has to stay until that one is detached too.
  EXPECT_EQ(viewer->GetMouseDeviceEditorCount(0), 1);
  other->SetViewpoint(nullptr);
  EXPECT_EQ(viewer->GetMouseDeviceEditorCount(0), 0);
  EXPECT_EQ(h->GetViewpoint(), nullptr);
}

TEST_F(QORV3DCtlHandleTest, ContainersHoldTheirChildrenAndRefuseLoops) {
  QORSmartPtr<QORV3DLayContainer> c = QORSmartPtr<QORV3DLayContainer>::Adopt(new QORV3DLayContainer());
  QORSmartPtr<QORV3DLayContainer> inner = QORSmartPtr<QORV3DLayContainer>::Adopt(new QORV3DLayContainer());
  EXPECT_EQ(c->AddChild(nullptr), E_INVALIDARG);
  EXPECT_EQ(c->AddChild(c.Get()), E_INVALIDARG);
  EXPECT_EQ(c->AddChild(inner.Get()), S_OK);
  EXPECT_EQ(c->AddChild(inner.Get()), S_FALSE);
  EXPECT_EQ(inner->GetFatherWidget(), c.Get());
  // c is already above inner, so this would close a loop in the tree. It is refused with E_FAIL,
  // unlike a null or the container itself, which are invalid arguments.
  EXPECT_EQ(inner->AddChild(c.Get()), E_FAIL);
  // The weak reference shows when the widget dies without keeping it alive.
  QORBaseUnknown_WR innerLife(inner.Get());
  inner = nullptr;
  EXPECT_FALSE(innerLife.IsNull());  // the container holds it
  // The container held the last reference, so taking the child out destroys it.
  EXPECT_EQ(c->RemoveChild(c->GetChildWidget(0)), S_OK);
  EXPECT_TRUE(innerLife.IsNull());
  // An index with no child behind it gives null.
  EXPECT_EQ(c->GetChildWidget(0), nullptr);
  // Recorded primitives.
  QORSmartPtr<QORV3DGraphicPrimitive> line = QORSmartPtr<QORV3DGraphicPrimitive>::Adopt(new QORV3DGraphicPrimitive("Line"));
  line->AddPoint(QORMathPoint(0, 0, 0));
  line->AddPoint(QORMathPoint(1, 0, 0));
  line->SetColorRGBA(255, 0, 0, 300);
  c->AddPrimitive(line.Get());
  ASSERT_EQ(c->GetPrimitiveCount(), 1);
  EXPECT_EQ(c->GetPrimitive(0)->GetKind(), "Line");
  EXPECT_EQ(c->GetPrimitive(0)->GetPoint(1), QORMathPoint(1, 0, 0));
  unsigned int r, g, b, a;
  line->GetColorRGBA(r, g, b, a);
  // Only the low eight bits of a colour part are kept: 300 - 256 = 44.
  EXPECT_EQ(a, 300u & 0xFF);
}

TEST_F(QORV3DCtlHandleTest, APressDragAndReleaseRaiseTheHandleEventsWithStepsAlongItsLine) {
  top->SetViewpoint(viewer->GetMain3DViewpoint());
  QORSmartPtr<QORV3DCtlHandleTranslation> h = AddHandle<QORV3DCtlHandleTranslation>(
      QORV3DManipulatorParameters::Line, QORMathVector(1, 0, 0), QORV3DCtlHandleTranslation::Translate());
  QORManipulator* m = h->GetManipulator();
  const QORMathPoint2Df at = Pixel(QORMathPoint(0, 0, 0));
  const QORMathPoint2Df to = Pixel(QORMathPoint(10, 5, 0));  // the part across the line is lost
  // The manipulator under the mouse is passed in by the test, so no picking is involved. The
  // number before it is the time of the input.
  EXPECT_EQ(Mouse()->PressButton(at, QORMouseDevice::LeftButton, 0, 1, m), 1);
  EXPECT_EQ(Mouse()->Move(to, 0, 2, m), 1);
  EXPECT_EQ(Mouse()->ReleaseButton(to, QORMouseDevice::LeftButton, 0, 3, m), 1);

  // The drag begins with the first move and not with the press. In each step the handle's own
  // Translate comes before the general Drag, and EndDrag comes before Release.
  const std::vector<std::string> expected = {"Press", "BeginDrag", "Translate", "Drag", "EndDrag", "Release"};
  EXPECT_EQ(listener->Names(), expected);
  for (const auto& heard : listener->heard) {
    EXPECT_EQ(heard.sender, h.Get());
    // The left button is reported as 1 in all six events, also in those raised by the move and the
    // release.
    EXPECT_EQ(heard.button, 1);
  }
  // Entry 2 is Translate, after Press and BeginDrag.
  const QORMathVector step = listener->heard[2].step.GetVector();
  EXPECT_NEAR(step.GetX(), 10.0, 1e-3);
  // The step lies on the handle's line, so the 5 across it must vanish. The tolerance is much
  // tighter than for x, which takes rounding from the way through pixels.
  EXPECT_NEAR(step.GetY(), 0.0, 1e-9);
  EXPECT_NEAR(h->GetDistance(), 10.0, 1e-3);
  EXPECT_NEAR(h->GetAbsDistance(), 10.0, 1e-3);
  // The next press starts the drag's distance again; the absolute one goes on.
  EXPECT_EQ(Mouse()->PressButton(to, QORMouseDevice::LeftButton, 0, 4, m), 1);
  // The press itself sets the distance back to zero, before any move. The absolute distance keeps
  // the 10 of the first drag.
  EXPECT_EQ(h->GetDistance(), 0.0);
  EXPECT_NEAR(h->GetAbsDistance(), 10.0, 1e-3);
}

TEST_F(QORV3DCtlHandleTest, TheSecondPressOfADoubleClickRaisesDoubleClickAfterItsPress) {
  top->SetViewpoint(viewer->GetMain3DViewpoint());
  QORSmartPtr<QORV3DCtlHandleTranslation> h = AddHandle<QORV3DCtlHandleTranslation>(
      QORV3DManipulatorParameters::Line, QORMathVector(1, 0, 0), nullptr);
  listener->Listen(h.Get(), QORV3DCtlHandle::DoubleClick(), false);
  QORManipulator* m = h->GetManipulator();
  const QORMathPoint2Df at = Pixel(QORMathPoint(0, 0, 0));
  // The two presses are 10 apart in time and at the same pixel, which makes the second one a
  // double click. Its DoubleClick comes on top of the ordinary Press, so a handler of Press hears
  // both clicks.
  for (unsigned int time : {10u, 20u}) {
    EXPECT_EQ(Mouse()->PressButton(at, QORMouseDevice::LeftButton, 0, time, m), 1);
    EXPECT_EQ(Mouse()->ReleaseButton(at, QORMouseDevice::LeftButton, 0, time, m), 1);
  }
  const std::vector<std::string> expected = {"Press", "Release", "Press", "DoubleClick", "Release"};
  EXPECT_EQ(listener->Names(), expected);
  // Clicks far apart in time are two single clicks.
  listener->heard.clear();
  // These times are far from each other and also from the last click at 20, so not even the first
  // of them can pair up with the clicks above.
  for (unsigned int time : {2000u, 4000u}) {
    EXPECT_EQ(Mouse()->PressButton(at, QORMouseDevice::LeftButton, 0, time, m), 1);
    EXPECT_EQ(Mouse()->ReleaseButton(at, QORMouseDevice::LeftButton, 0, time, m), 1);
  }
  EXPECT_EQ(listener->Names(), (std::vector<std::string>{"Press", "Release", "Press", "Release"}));
}

TEST_F(QORV3DCtlHandleTest, StepsFollowTheKindOfMove) {
  top->SetViewpoint(viewer->GetMain3DViewpoint());
  // The line along y keeps just the y part of the move, -4. The plane gives the difference of the
  // two points, (3 - 1, -4 - 1) = (2, -5). Going from the x axis to the y axis is a quarter turn,
  // positive about z and negative about -z.
  const struct {
    const char* name;
    int type;
    QORMathVector direction;
    QORMathPoint from, to;
    QORMathVector translation;  // expected, for lines and planes
    double angle;               // expected, for rotations (radians about the direction)
  } rows[] = {
      {"line along y", QORV3DManipulatorParameters::Line, {0, 1, 0}, {0, 0, 0}, {3, -4, 0}, {0, -4, 0}, 0},
      {"plane facing the eye", QORV3DManipulatorParameters::Plane, {0, 0, 1}, {1, 1, 0}, {3, -4, 0}, {2, -5, 0}, 0},
      {"quarter turn about z", QORV3DManipulatorParameters::Rotation, {0, 0, 1}, {10, 0, 0}, {0, 10, 0}, {}, M_PI / 2},
      {"quarter turn about -z", QORV3DManipulatorParameters::Rotation, {0, 0, -1}, {10, 0, 0}, {0, 10, 0}, {}, -M_PI / 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    listener->heard.clear();
    QORSmartPtr<QORV3DCtlHandle> h = AddHandle<QORV3DCtlHandle>(row.type, row.direction, nullptr);
    EXPECT_EQ(Mouse()->PressButton(Pixel(row.from), QORMouseDevice::LeftButton, 0, 1, h->GetManipulator()), 1);
    EXPECT_EQ(Mouse()->Move(Pixel(row.to), 0, 2, h->GetManipulator()), 1);
    EXPECT_EQ(Mouse()->ReleaseButton(Pixel(row.to), QORMouseDevice::LeftButton, 0, 3, h->GetManipulator()), 1);
    // No event of its own was asked for, so the five are Press, BeginDrag, Drag, EndDrag and
    // Release, and entry 2 below is the Drag with its step.
    ASSERT_EQ(listener->heard.size(), 5u);
    const QORMathTransformation& t = listener->heard[2].step;
    if (row.type == QORV3DManipulatorParameters::Rotation) {
      double angle = 0;
      QORMathLine line;
      ASSERT_TRUE(t.IsRotation(angle, line, 0.0));
      // The same turn can be described by the opposite axis with the opposite angle. The sign is
      // changed when the axis found points against the row's direction: a turn of pi / 2 about z
      // then reads as -pi / 2 about -z.
      if (line.GetDirection() * row.direction < 0) angle = -angle;
      EXPECT_NEAR(angle, row.angle, 1e-4);
    } else {
      // Compares the vectors as a whole, so a stray part along z would be noticed too.
      EXPECT_NEAR((t.GetVector() - row.translation).Norm(), 0.0, 1e-3);
    }
    // Taken out so that the next row works with its own handle alone under the top widget.
    top->RemoveChild(h.Get());
  }
}

TEST_F(QORV3DCtlHandleTest, TheEditorLeavesAloneWhatIsNoUsableHandle) {
  top->SetViewpoint(viewer->GetMain3DViewpoint());
  QORSmartPtr<QORV3DCtlHandleRotation> h = AddHandle<QORV3DCtlHandleRotation>(
      QORV3DManipulatorParameters::Rotation, QORMathVector(0, 0, 1), QORV3DCtlHandleRotation::Rotate());
  // A manipulator that belongs to no handle, so the editor has no widget to find for it.
  QORSmartPtr<QORManipulator> other = QORSmartPtr<QORManipulator>::Adopt(new QORManipulator());
  const QORMathPoint2Df at = Pixel(QORMathPoint(10, 0, 0));
  const struct {
    const char* name;
    int visible, enable;
    QORManipulator* pointed;
    int taken;
  } rows[] = {
      {"empty view", 1, 1, nullptr, 0},
      {"another manipulator", 1, 1, other.Get(), 0},
      {"hidden handle", 0, 1, h->GetManipulator(), 0},
      {"disabled handle", 1, 0, h->GetManipulator(), 0},
      {"usable handle", 1, 1, h->GetManipulator(), 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Both flags are set in each row, so nothing carries over from the one before. The last row
    // makes the handle usable again.
    h->SetVisibleFlag(row.visible);
    h->SetEnableFlag(row.enable);
    // The answer tells whether the editor took the input. An input that is not taken raises
    // nothing, and the release after a refused press is refused as well.
    EXPECT_EQ(Mouse()->PressButton(at, QORMouseDevice::RightButton, 0, 1, row.pointed), row.taken);
    EXPECT_EQ(Mouse()->ReleaseButton(at, QORMouseDevice::RightButton, 0, 2, row.pointed), row.taken);
  }
  // A press and release without a move: no drag, button 3.
  const std::vector<std::string> expected = {"Press", "Release"};
  // One list for all five rows: the four refused ones added nothing, and the usable one gave the
  // pair.
  EXPECT_EQ(listener->Names(), expected);
  // The right button is reported as 3.
  EXPECT_EQ(listener->heard[0].button, 3);
  // The angle is exactly zero, since without a move no step was computed.
  EXPECT_EQ(h->GetAngle(), 0.0);
}

TEST_F(QORV3DCtlHandleTest, HoveringEntersAndLeavesHandles) {
  top->SetViewpoint(viewer->GetMain3DViewpoint());
  QORSmartPtr<QORV3DCtlHandleScale> a =
      AddHandle<QORV3DCtlHandleScale>(QORV3DManipulatorParameters::Line, QORMathVector(1, 0, 0), nullptr);
  QORSmartPtr<QORV3DCtlHandleScale> b =
      AddHandle<QORV3DCtlHandleScale>(QORV3DManipulatorParameters::Line, QORMathVector(0, 1, 0), nullptr);
  // The pixel stays the same throughout: which handle is hovered depends on the manipulator passed
  // with the move and not on the position.
  const QORMathPoint2Df at(200, 150);
  EXPECT_EQ(Mouse()->Move(at, 0, 1, a->GetManipulator()), 1);
  EXPECT_EQ(Mouse()->Move(at, 0, 2, a->GetManipulator()), 0);  // still over a: nothing new
  // Going straight from one handle to the other raises two events in one move, first Leave on a
  // and then Entry on b, so at no time are both entered.
  EXPECT_EQ(Mouse()->Move(at, 0, 3, b->GetManipulator()), 1);
  // Moving onto the empty view leaves b. The next such move finds nothing to leave and answers 0.
  EXPECT_EQ(Mouse()->Move(at, 0, 4, nullptr), 1);
  EXPECT_EQ(Mouse()->Move(at, 0, 5, nullptr), 0);
  const std::vector<std::string> expected = {"Entry", "Leave", "Entry", "Leave"};
  EXPECT_EQ(listener->Names(), expected);
  ASSERT_EQ(listener->heard.size(), 4u);
  EXPECT_EQ(listener->heard[0].sender, a.Get());
  EXPECT_EQ(listener->heard[1].sender, a.Get());
  EXPECT_EQ(listener->heard[2].sender, b.Get());
  EXPECT_EQ(listener->heard[3].sender, b.Get());
}

TEST_F(QORV3DCtlHandleTest, EventsBubbleToTheWidgetsAboveAndAreMadeOnce) {
  // The same pointer comes back on each call. Handlers are added for an event object, so a new one
  // per call would never match those added before.
  EXPECT_EQ(QORV3DCtlHandle::Drag(), QORV3DCtlHandle::Drag());
  // The method has a longer name than its event because Release already gives back a reference on
  // these objects.
  EXPECT_STREQ(QORV3DCtlHandle::ReleaseEvent()->GetName(), "Release");
  // An event knows the type of its arguments and the class that owns it.
  EXPECT_EQ(QORV3DCtlHandle::Drag()->GetArgsMetaObject(), QORV3DManipulationEventArgs::MetaObject());
  EXPECT_EQ(QORV3DCtlHandleTranslation::Translate()->GetOwnerMetaObject(), QORV3DCtlHandleTranslation::MetaObject());
  QORSmartPtr<QORV3DCtlHandle> h = QORSmartPtr<QORV3DCtlHandle>::Adopt(new QORV3DCtlHandle());
  top->AddChild(h.Get());
  // Listens on the top widget alone, so what is heard must have climbed there from the handle.
  listener->Listen(top.Get(), QORV3DCtlHandle::Entry(), false);
  // Called directly, without mouse arguments and without a viewpoint, so the bubbling is checked
  // apart from the editor.
  h->HandleEntry(h.Get(), nullptr);
  ASSERT_EQ(listener->heard.size(), 1u);
  // The sender is the widget whose handler runs, the top one here, and not the handle where the
  // event began.
  EXPECT_EQ(listener->heard[0].sender, top.Get());
  EXPECT_EQ(h->Dispatch(nullptr), 0);
}

TEST_F(QORV3DCtlHandleTest, HandlesAreDraggedWhateverModifierKeysAreHeld) {
  top->SetViewpoint(viewer->GetMain3DViewpoint());
  QORSmartPtr<QORV3DCtlHandleTranslation> h = AddHandle<QORV3DCtlHandleTranslation>(
      QORV3DManipulatorParameters::Line, QORMathVector(1, 0, 0), QORV3DCtlHandleTranslation::Translate());
  // No modifier, three single bits, and all three together: 1 + 4 + 8 = 13.
  const unsigned int masks[] = {0u, 1u, 4u, 8u, 13u};
  for (unsigned int mask : masks) {
    SCOPED_TRACE(mask);
    EXPECT_EQ(Mouse()->PressButton(Pixel({0, 0, 0}), QORMouseDevice::LeftButton, mask, 1, h->GetManipulator()), 1);
    // The release carries the same mask as its press and must be taken too, or the next press
    // would begin with the button still down.
    EXPECT_EQ(Mouse()->ReleaseButton(Pixel({0, 0, 0}), QORMouseDevice::LeftButton, mask, 2, h->GetManipulator()), 1);
  }
  // A press and a release for each mask, 2 * 5 = 10 entries. Nothing is moved, so no drag events
  // are added.
  EXPECT_EQ(listener->heard.size(), 2 * std::size(masks));
}
