// The viewer picks 3D widgets by the shapes of their primitives: where their layouts place them, what the pointer grabs, and what a drag passes over.
#include "QOR3DCustomRep.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORCommand.h"
#include "QORBoxingOf.h"
#include "QORCheck.h"
#include "QORHeadlessSession.h"
#include "QORISYPIntrospectable.h"
#include "QORManipulator.h"
#include "QORMath3x3Matrix.h"
#include "QORMathTransformation.h"
#include "QORPathElement.h"
#include "QORPickPath.h"
#include "QORPicker.h"
#include "QORSYPWRefMethEventHandler.h"
#include "QORV3DCtl.h"
#include "QORV3DCtlHandleTranslation.h"
#include "QORV3DGPEmbeddedVid.h"
#include "QORV3DGraphicPrimitive.h"
#include "QORV3DLay3D.h"
#include "QORVidColor.h"

#include "../scenegraph/QORPixelOfModelPoint.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// Writes down each event the handle raises: its name, the leaf of the path element and the picked
// point, at the same index in three vectors. The leaves are bare pointers, kept for comparison
// with widgets the test itself holds. With keepElements set, the path elements are kept too,
// including an empty entry for an event without one, so that their indices match as well.
class QORV3DPickRecorder : public QORBaseUnknown {
 public:
  void On(QORBaseUnknown*, QORV3DMouseEventArgs* args) {
    events.push_back(args->GetEvent() ? args->GetEvent()->GetName() : "");
    QORPathElement* element = args->GetPathElement();
    // An event over nothing carries no path element and is recorded as a null leaf, which the
    // tests compare like any other.
    leaves.push_back(element ? element->GetLeaf() : nullptr);
    points.push_back(args->GetPickedElementIntersectionPoint());
    // As a client that keeps what the arguments carry.
    if (keepElements) elements.emplace_back(element);
  }
  // Drag has a wider argument type and needs a handler with that signature; the recording itself
  // is shared with the other events.
  void OnDrag(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args) { On(sender, args); }
  std::vector<std::string> events;
  std::vector<QORBaseUnknown*> leaves;
  std::vector<QORMathPoint> points;
  bool keepElements = false;
  std::vector<QORSmartPtr<QORPathElement>> elements;
};

// Counts the picks that ask the viewpoint it is a pick source of.
class QORV3DPickCounter : public QORBaseUnknown {
 public:
  // The cast holds because the counter is registered together with itself as the owner. It adds
  // nothing to the picker, so counting leaves the result of a pick as it was.
  static void Count(QORBaseUnknown* owner, QORPicker&) { ++static_cast<QORV3DPickCounter*>(owner)->picks; }
  int picks = 0;
};

// A control holding a 3D layout that places one translation handle at (10, 0, 0); the handle's
// grab area is a disc primitive of radius 3 (model units), 5 above the model plane.
class QORV3DWidgetPickingTest : public ::testing::Test {
 protected:
  // Builds the tree from the control down to the grab, and attaches the control to the viewpoint
  // last, when all of it is in place. The layout moves the handle's frame to x = 10, so the grab
  // covers x from 7 to 13 at z = 5.
  void SetUp() override {
    _quiet = QORCheckLog::SetQuiet(true);
    viewer = session.CreateViewer(400.0f, 300.0f);
    vp()->Set(QORMathPoint(0, 0, 100), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
    control = QORSmartPtr<QORV3DCtl>::Adopt(new QORV3DCtl());
    layout = QORSmartPtr<QORV3DLay3D>::Adopt(new QORV3DLay3D());
    control->AddChild(layout.Get());
    handle = QORSmartPtr<QORV3DCtlHandleTranslation>::Adopt(new QORV3DCtlHandleTranslation());
    layout->AddChild(handle.Get());
    QORV3DLay3DConstraints placed;
    placed.SetAxis(QORMathAxis(QORMathPoint(10, 0, 0), {1, 0, 0}, {0, 1, 0}, {0, 0, 1}));
    layout->SetChildConstraints(handle.Get(), placed);
    grab = QORSmartPtr<QORV3DGraphicPrimitive>::Adopt(new QORV3DGraphicPrimitive("Disc"));
    // A copy of the primitive's shape: the changes take effect when SetShape hands it back. Other
    // tests change the grab in the same three steps.
    QORShape disc = grab->GetShape();
    disc.SetOrigin({0, 0, 5});
    disc.SetRadius(3);
    grab->SetShape(disc);
    handle->AddChild(grab.Get());
    // The line of motion runs through (10, 0, 0), where the layout puts the handle, along x.
    handle->SetManipulatorParameters(
        QORV3DManipulatorParameters(QORV3DManipulatorParameters::Line, QORMathPoint(10, 0, 0), QORMathVector(1, 0, 0)));
    control->SetViewpoint(vp());
  }
  // The control leaves the viewpoint while its tree is still whole; then the widgets are released
  // from the leaf up.
  void TearDown() override {
    control->SetViewpoint(nullptr);
    grab = nullptr;
    handle = nullptr;
    layout = nullptr;
    control = nullptr;
    QORCheckLog::SetQuiet(_quiet);
  }
  QOR3DViewpoint* vp() const { return viewer->GetMain3DViewpoint(); }
  QORMathPoint2Df Pixel(const QORMathPoint& p) const { return QORPixelOfModelPoint(*viewer, p); }
  // Picks at the pixel the point falls on, so the result is whatever the viewer finds there, not
  // necessarily at that depth. It is empty when nothing is hit, and the returned path is owned by
  // the caller.
  QORSmartPtr<QORPickPath> PickAt(const QORMathPoint& p) {
    const QORMathPoint2Df px = Pixel(p);
    return QORSmartPtr<QORPickPath>::Adopt(viewer->Pick(px.GetX(), px.GetY()));
  }
  template <class Args>
  void Listen(QORSYPEvent* event, void (QORV3DPickRecorder::*member)(QORBaseUnknown*, Args*)) {
    // Binds one recorder method to one event of the handle. The argument type follows from the
    // method passed, so Drag takes OnDrag and the plain mouse events take On.
    QORSYPEventHandler* h =
        QORSYPWRefMethEventHandler<QORV3DPickRecorder, Args>::CreateHandler(recorder.Get(), member, __FILE__, __LINE__);
    handle->AddHandler(event, h, 0);
    h->Release();
  }

  // Declared first and so destroyed last, after the widgets and the recorder below. The viewer is
  // a plain pointer that the session handed out, and TearDown relies on it still being there.
  QORHeadlessSession session;
  QOR3DViewer* viewer = nullptr;
  QORSmartPtr<QORV3DCtl> control;
  QORSmartPtr<QORV3DLay3D> layout;
  QORSmartPtr<QORV3DCtlHandleTranslation> handle;
  QORSmartPtr<QORV3DGraphicPrimitive> grab;
  QORSmartPtr<QORV3DPickRecorder> recorder = QORSmartPtr<QORV3DPickRecorder>::Adopt(new QORV3DPickRecorder());
  bool _quiet = false;
};

}  // namespace

// The point (12, 1, 5) is (2, 1) from the centre of the placed disc, about 2.24 away and inside
// its radius of 3. The path must lead through the whole tree, and the manipulator must be that of
// the handle above the primitive hit.
TEST_F(QORV3DWidgetPickingTest, AHandleIsPickedByItsPrimitiveWhereItsLayoutPlacesIt) {
  QORSmartPtr<QORPickPath> pick = PickAt({12, 1, 5});
  ASSERT_TRUE(pick);
  EXPECT_EQ(pick->GetManipulator(), handle->GetManipulator());
  QORPathElement* path = pick->GetPathElement();
  // Control, layout, handle and primitive, with no further entry for the viewpoint or the viewer.
  ASSERT_EQ(path->GetSize(), 4);
  EXPECT_EQ(path->GetElement(1), control.Get());
  EXPECT_EQ(path->GetElement(2), layout.Get());
  EXPECT_EQ(path->GetElement(3), handle.Get());
  EXPECT_EQ(path->GetLeaf(), grab.Get());
  EXPECT_NEAR(pick->GetPickedPoint().GetX(), 12.0, 1e-6);
  // The height of the disc, 5 above the model plane: the pick reports the point on the shape
  // itself.
  EXPECT_NEAR(pick->GetPickedPoint().GetZ(), 5.0, 1e-6);
  // Where the disc would be without its layout, there is nothing.
  EXPECT_FALSE(PickAt({1, 1, 5}));

  // Hiding the handle is enough to hide its primitive from the pick. The handle is shown again
  // before the primitive is hidden, so each flag is tested by itself.
  handle->SetVisibleFlag(0);
  EXPECT_FALSE(PickAt({12, 1, 5}));
  handle->SetVisibleFlag(1);
  grab->SetVisibleFlag(0);
  EXPECT_FALSE(PickAt({12, 1, 5}));
}

// The same box is picked with its flag at the initial 1 and then at 0. It stays the leaf both
// times; what changes is that the pick no longer offers the handle's manipulator, so a press there
// has nothing to drag.
TEST_F(QORV3DWidgetPickingTest, AnEmbeddedWidgetThatMustNotBeDraggedIsPickedWithoutItsHandle) {
  QORSmartPtr<QORV3DGPEmbeddedVid> embedded = QORSmartPtr<QORV3DGPEmbeddedVid>::Adopt(new QORV3DGPEmbeddedVid());
  EXPECT_EQ(embedded->GetShape().GetKind(), QORShape::EmbeddedWidget);
  QORShape box = embedded->GetShape();
  // The origin is the box's lower left corner in the handle's frame: from there it extends 8 to
  // the right and 4 up.
  box.SetOrigin({-20, 0, 0});
  box.SetWidth(8);
  box.SetHeight(4);
  embedded->SetShape(box);
  handle->AddPrimitive(embedded.Get());
  // The handle's frame starts at x = 10: the box spans x from -10 to -2, y from 0 to 4.
  QORSmartPtr<QORPickPath> pick = PickAt({-6, 2, 0});
  ASSERT_TRUE(pick);
  EXPECT_EQ(pick->GetPathElement()->GetLeaf(), embedded.Get());
  EXPECT_EQ(pick->GetManipulator(), handle->GetManipulator());
  embedded->SetUseManipulatorFlag(0);
  pick = PickAt({-4, 3, 0});
  ASSERT_TRUE(pick);
  EXPECT_EQ(pick->GetPathElement()->GetLeaf(), embedded.Get());
  // The path still runs to the embedded widget; only the manipulator is left out.
  EXPECT_EQ(pick->GetManipulator(), nullptr);
}

// The line runs from y = -10 to y = -30 at the handle's x, which is x = 10 in the model. The pick
// halfway finds it, while 5 beyond the far end and 4 short of the near one find nothing.
TEST_F(QORV3DWidgetPickingTest, ALinePrimitiveIsPickedBetweenTheTwoPointsItWasGiven) {
  QORSmartPtr<QORV3DGraphicPrimitive> line = QORSmartPtr<QORV3DGraphicPrimitive>::Adopt(new QORV3DGraphicPrimitive("Line"));
  line->AddPoint({0, -10, 0});
  line->AddPoint({0, -30, 0});
  handle->AddPrimitive(line.Get());
  QORSmartPtr<QORPickPath> pick = PickAt({10, -20, 0});  // in the handle's frame, (0, -20, 0)
  ASSERT_TRUE(pick);
  EXPECT_EQ(pick->GetPathElement()->GetLeaf(), line.Get());
  EXPECT_FALSE(PickAt({10, -35, 0}));
  // This point also keeps clear of the grab, whose edge is at y = -3, so a hit here could come
  // from the line alone.
  EXPECT_FALSE(PickAt({10, -6, 0}));
}

// Plays one pointer story through the session: onto the handle, off, on again, press, drag in two
// steps and release. Each call returns how many of its events a manipulator took, and the recorder
// shows which events they became and what each one saw under the pointer.
TEST_F(QORV3DWidgetPickingTest, TheSessionMouseEntersPressesAndDragsTheHandleUnderThePointer) {
  // The element the handle is dropped on: a large disc in the model plane, under the handle.
  QORSmartPtr<QOR3DCustomRep> target = QORSmartPtr<QOR3DCustomRep>::Adopt(QOR3DCustomRep::CreateRep());
  // Its radius of 40 reaches under both pointer positions, so there is something below the handle
  // for the drag to find.
  QORShape floor(QORShape::Disc, QORShape::Model);
  floor.SetRadius(40);
  target->AddShape(floor);
  vp()->AddRep(target.Get());
  Listen<QORV3DMouseEventArgs>(QORV3DCtlHandle::Entry(), &QORV3DPickRecorder::On);
  Listen<QORV3DMouseEventArgs>(QORV3DCtlHandle::Leave(), &QORV3DPickRecorder::On);
  Listen<QORV3DMouseEventArgs>(QORV3DCtlHandle::Press(), &QORV3DPickRecorder::On);
  Listen<QORV3DManipulationEventArgs>(QORV3DCtlHandle::Drag(), &QORV3DPickRecorder::OnDrag);
  Listen<QORV3DMouseEventArgs>(QORV3DCtlHandle::EndDrag(), &QORV3DPickRecorder::On);

  const QORMathPoint2Df on = Pixel({10, 0, 5}), off = Pixel({-20, 0, 0});
  // The target lies here, but it has no manipulator, so the move is taken by none and the answer
  // is 0.
  ASSERT_EQ(session.MoveMouse(off.GetX(), off.GetY()), 0);
  EXPECT_EQ(session.MoveMouse(on.GetX(), on.GetY()), 1);
  EXPECT_EQ(session.MoveMouse(off.GetX(), off.GetY()), 1);
  EXPECT_EQ(session.MoveMouse(on.GetX(), on.GetY()), 1);
  ASSERT_EQ(session.PressMouse(on.GetX(), on.GetY()), 1);
  // Two moves of 2 pixels each, both taken by the handle: one Drag event for each.
  EXPECT_EQ(session.DragMouse(on.GetX() + 4, on.GetY(), 2), 2);
  EXPECT_EQ(session.ReleaseMouse(on.GetX() + 4, on.GetY()), 1);

  // Just the events listened to above. Release and BeginDrag have no listener here and so don't
  // appear.
  const std::vector<std::string> expected = {"Entry", "Leave", "Entry", "Press", "Drag", "Drag", "EndDrag"};
  ASSERT_EQ(recorder->events, expected);
  // Hovering and pressing see the handle's own primitive; the drag sees what lies under the
  // handle being dragged.
  EXPECT_EQ(recorder->leaves[0], grab.Get());
  EXPECT_EQ(recorder->leaves[3], grab.Get());
  // From the first Drag to the EndDrag, the handle's own tree is passed over and the target below
  // it is found. The release still counts as part of the drag.
  for (size_t i = 4; i < recorder->leaves.size(); ++i) {
    SCOPED_TRACE(recorder->events[i]);
    EXPECT_EQ(recorder->leaves[i], target.Get());
  }
  // The target is local to this test while the viewpoint belongs to the fixture, so it is taken
  // out before it goes.
  vp()->RemoveRep(target.Get());
}

// Runs a sequence of pointer events and checks for each that the viewpoint was asked once, that
// one event was raised, and that it carries the expected leaf. A handle that picked again for
// itself, after the session had already done so, would show up as a second count.
TEST_F(QORV3DWidgetPickingTest, EachPointerEventOnAHandleIsPickedOnceForTheSessionAndTheEditor) {
  QORSmartPtr<QORV3DPickCounter> counter = QORSmartPtr<QORV3DPickCounter>::Adopt(new QORV3DPickCounter());
  // From here on each pick of the viewpoint asks the counter too.
  ASSERT_EQ(vp()->AddPickSource(counter.Get(), &QORV3DPickCounter::Count), S_OK);
  Listen<QORV3DMouseEventArgs>(QORV3DCtlHandle::Entry(), &QORV3DPickRecorder::On);
  Listen<QORV3DMouseEventArgs>(QORV3DCtlHandle::Leave(), &QORV3DPickRecorder::On);
  Listen<QORV3DMouseEventArgs>(QORV3DCtlHandle::Press(), &QORV3DPickRecorder::On);
  Listen<QORV3DManipulationEventArgs>(QORV3DCtlHandle::Drag(), &QORV3DPickRecorder::OnDrag);
  Listen<QORV3DMouseEventArgs>(QORV3DCtlHandle::ReleaseEvent(), &QORV3DPickRecorder::On);
  // Off the handle, and above it where nothing lies: a drag along x from the handle to there
  // leaves the pointer over nothing. Under the grab, in the model plane, a plate that is no
  // part of the handle's tree: a drag that stays on the handle passes over it.
  QORSmartPtr<QOR3DCustomRep> plate = QORSmartPtr<QOR3DCustomRep>::Adopt(QOR3DCustomRep::CreateRep());
  // The plate has its centre right under the grab and a radius of 5 against the grab's 3, so it is
  // also under the pointer at x = 11. It is hidden behind the grab until a drag makes the pick
  // pass over the handle.
  QORShape disc(QORShape::Disc, QORShape::Model);
  disc.SetOrigin({10, 0, 0});
  disc.SetRadius(5);
  plate->AddShape(disc);
  vp()->AddRep(plate.Get());
  const QORMathPoint2Df on = Pixel({10, 0, 5}), off = Pixel({-20, 0, 0}), empty = Pixel({10, 40, 0});
  const QORMathPoint2Df onAside = Pixel({11, 0, 5});
  // Keeps every path element until the end of the sequence, to show that later events don't change
  // what an earlier one carried.
  recorder->keepElements = true;
  struct Row {
    const char* event;
    std::function<int()> act;
    QORBaseUnknown* leaf;
  };
  // The order matters, as each row starts where the previous one left the pointer and the button.
  // A release on the handle sees the grab after a mere press, but the plate after a drag, because
  // the handle's tree is still passed over. Pressing on the handle after a release over nothing
  // raises just the Press, without an Entry that was listened to.
  const Row rows[] = {
      {"Entry", [&] { return session.MoveMouse(on.GetX(), on.GetY()); }, grab.Get()},
      {"Leave", [&] { return session.MoveMouse(off.GetX(), off.GetY()); }, nullptr},
      {"Entry", [&] { return session.MoveMouse(on.GetX(), on.GetY()); }, grab.Get()},
      {"Press", [&] { return session.PressMouse(on.GetX(), on.GetY()); }, grab.Get()},
      {"Release", [&] { return session.ReleaseMouse(on.GetX(), on.GetY()); }, grab.Get()},
      {"Press", [&] { return session.PressMouse(on.GetX(), on.GetY()); }, grab.Get()},
      {"Drag", [&] { return session.MoveMouse(empty.GetX(), empty.GetY()); }, nullptr},
      {"Release", [&] { return session.ReleaseMouse(empty.GetX(), empty.GetY()); }, nullptr},
      {"Press", [&] { return session.PressMouse(on.GetX(), on.GetY()); }, grab.Get()},
      {"Drag", [&] { return session.MoveMouse(onAside.GetX(), onAside.GetY()); }, plate.Get()},
      {"Drag", [&] { return session.MoveMouse(on.GetX(), on.GetY()); }, plate.Get()},
      {"Release", [&] { return session.ReleaseMouse(on.GetX(), on.GetY()); }, plate.Get()},
      // The drag has ended: the pointer over the handle is over the handle again.
      {"Press", [&] { return session.PressMouse(on.GetX(), on.GetY()); }, grab.Get()},
      {"Release", [&] { return session.ReleaseMouse(on.GetX(), on.GetY()); }, grab.Get()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.event);
    // Both counts are taken before the action, so the checks concern this event alone and not the
    // sum so far.
    const int before = counter->picks;
    const size_t raised = recorder->events.size();
    EXPECT_EQ(row.act(), 1);
    EXPECT_EQ(counter->picks - before, 1);
    // Asserted before back() is read, as otherwise a missing event would be compared through the
    // previous row's record.
    ASSERT_EQ(recorder->events.size(), raised + 1);
    EXPECT_EQ(recorder->events.back(), row.event);
    // What the session found under the pointer, besides the handle's tree while it is dragged,
    // is what the handle's arguments carry.
    EXPECT_EQ(recorder->leaves.back(), row.leaf);
  }
  // The path elements kept from each event still tell what lay under the pointer then.
  ASSERT_EQ(recorder->elements.size(), recorder->leaves.size());
  for (size_t i = 0; i < recorder->elements.size(); ++i) {
    SCOPED_TRACE(i);
    // Events over nothing were kept as empty elements and recorded as null leaves, and they must
    // agree too.
    EXPECT_EQ(recorder->elements[i] ? recorder->elements[i]->GetLeaf() : nullptr, recorder->leaves[i]);
  }
  // The recorder belongs to the fixture and outlives the plate; the kept paths are dropped before
  // the plate is taken out.
  recorder->elements.clear();
  // The counter is local, so the viewpoint must forget it before the test returns.
  vp()->RemovePickSource(counter.Get());
  vp()->RemoveRep(plate.Get());
}

// Visits the same pixel twice with the grab raised in between. A result remembered by pixel alone
// would still give the old height of 5 the second time.
TEST_F(QORV3DWidgetPickingTest, TheHandleMovedBetweenTwoEventsAtOnePixelIsSeenWhereItIsNow) {
  Listen<QORV3DMouseEventArgs>(QORV3DCtlHandle::Entry(), &QORV3DPickRecorder::On);
  Listen<QORV3DMouseEventArgs>(QORV3DCtlHandle::Press(), &QORV3DPickRecorder::On);
  const QORMathPoint2Df on = Pixel({10, 0, 5}), off = Pixel({-20, 0, 0});
  ASSERT_EQ(session.MoveMouse(on.GetX(), on.GetY()), 1);
  ASSERT_EQ(session.PressMouse(on.GetX(), on.GetY()), 1);
  ASSERT_EQ(session.ReleaseMouse(on.GetX(), on.GetY()), 1);
  // The pointer has to leave first, or the return would not raise a second Entry.
  ASSERT_EQ(session.MoveMouse(off.GetX(), off.GetY()), 1);
  // The grab rises by 3 under the still pixel: the next entry and press pick it there.
  QORShape disc = grab->GetShape();
  // Only the height changes, from 5 to 8, and the disc stays under the pixel used before.
  disc.SetOrigin({0, 0, 8});
  grab->SetShape(disc);
  ASSERT_EQ(session.MoveMouse(on.GetX(), on.GetY()), 1);
  ASSERT_EQ(session.PressMouse(on.GetX(), on.GetY()), 1);
  ASSERT_EQ(session.ReleaseMouse(on.GetX(), on.GetY()), 1);

  const std::vector<std::string> expected = {"Entry", "Press", "Entry", "Press"};
  ASSERT_EQ(recorder->events, expected);
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(recorder->leaves[i], grab.Get());
    // The first two records come from before the change, the last two from after it.
    EXPECT_NEAR(recorder->points[i].GetZ(), i < 2 ? 5.0 : 8.0, 1e-6);
  }
}

// Sets properties one after another through the introspection interface with boxed values, and
// watches which changes the listeners hear of. The rows build on each other: a refused value must
// leave the one accepted earlier in place, which the checks after the loop confirm.
TEST_F(QORV3DWidgetPickingTest, ShapePropertiesAreSetByNameAsABindingSetsThem) {
  QORISYPIntrospectable_var intro(grab.Get());
  ASSERT_TRUE(intro);
  std::vector<std::string> heard;
  for (const char* name : {"Color", "Opacity", "TextureName", "Size", "SizeUnit", "ShapeKind"})
    intro->AddPropertyListener(name, [&heard](QORISYPIntrospectable*, const QORUnicodeString& n, int) {
      heard.push_back(n.str());
    });
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A row is not announced for one of two reasons: the value equals the present one, like the
  // second colour, or it is refused, like an opacity of 256 or a negative size.
  const struct {
    const char* name;
    const char* property;
    QORBaseUnknown* value;
    bool announced;
  } rows[] = {
      {"colour", "Color", QORBoxingOf<QORVidColor>::Box(QORVidColor(QORVidRGB(0x10, 0x20, 0x30), 0x40)), true},
      {"the same colour", "Color", QORBoxingOf<QORVidColor>::Box(QORVidColor(QORVidRGB(0x10, 0x20, 0x30), 0x40)),
       false},
      {"opacity", "Opacity", QORBoxingOfint::Box(51), true},
      {"opacity above 255", "Opacity", QORBoxingOfint::Box(256), false},
      {"negative opacity", "Opacity", QORBoxingOfint::Box(-1), false},
      {"size not a number", "Size", QORBoxingOfdouble::Box(nan), false},
      {"texture", "TextureName", QORBoxingOfQORUnicodeString::Box(QORUnicodeString("Grid.png")), true},
      {"size", "Size", QORBoxingOfdouble::Box(6.0), true},
      {"negative size", "Size", QORBoxingOfdouble::Box(-1.0), false},
      {"size unit: screen millimetres", "SizeUnit", QORBoxingOfint::Box(0), true},
      {"unknown size unit", "SizeUnit", QORBoxingOfint::Box(7), false},
      {"kind", "ShapeKind", QORBoxingOfQORUnicodeString::Box(QORUnicodeString("Square")), true},
      {"unknown kind", "ShapeKind", QORBoxingOfQORUnicodeString::Box(QORUnicodeString("Cube")), false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Takes over the boxed value made in the table, so it is released at the end of this round.
    QORBaseUnknown_var value = QORBaseUnknown_var::Adopt(row.value);
    const size_t before = heard.size();
    // S_OK is returned for refused values as well, so a caller can't tell from the result whether
    // the value was taken; the announcement below tells it.
    EXPECT_EQ(intro->SetProperty(row.property, value.Get()), S_OK);
    EXPECT_EQ(heard.size(), before + (row.announced ? 1 : 0));
  }
  const QORShape& shape = grab->GetShape();
  // Red, green, blue and then alpha, from the highest byte down: 0x10, 0x20, 0x30, 0x40.
  EXPECT_EQ(shape.GetColor(), 0x10203040u);
  // Opacity is set as 0 to 255 and read back as a fraction. The later 256 and -1 left the 51 in
  // place, and the colour's alpha of 0x40 is a separate value.
  EXPECT_DOUBLE_EQ(shape.GetOpacity(), 0.2) << "51 of 255";
  EXPECT_EQ(shape.GetTextureName().str(), "Grid.png");
  EXPECT_EQ(shape.GetUnit(), QORShape::ScreenMM);
  EXPECT_EQ(shape.GetKind(), QORShape::Square);
  // The disc's radius was its size; a square's is its side, untouched since.
  EXPECT_EQ(shape.GetRadius(), 6.0);
  // Reading a property hands back a new box with a reference for the caller, which is why it is
  // released at the end.
  QORBaseUnknown* read = nullptr;
  ASSERT_EQ(intro->GetProperty("ShapeKind", read), S_OK);
  QORUnicodeString kind;
  EXPECT_EQ(QORBoxingOfQORUnicodeString::Unbox(read, kind), S_OK);
  EXPECT_EQ(kind.str(), "Square");
  read->Release();
}

// With the pixel flag set, the axis origin (60, -30) is read as pixels from the anchor and not as
// model units. Model y points up and pixel rows count downwards, so -30 becomes 30 added to the
// pixel's y.
TEST_F(QORV3DWidgetPickingTest, AWidgetPlacedByAPixelOffsetIsPickedThatFarOnScreenFromItsAnchorAtAnyZoom) {
  QORShape disc = grab->GetShape();
  disc.SetOrigin(QORMathO);
  // A radius in screen millimetres keeps the grab's size on screen the same, so that zooming tests
  // the placement alone.
  disc.SetUnit(QORShape::ScreenMM);
  disc.SetRadius(2);
  grab->SetShape(disc);
  QORV3DLay3DConstraints placed;
  placed.SetAnchorPoint(QORMathPoint(5, 0, 0));
  placed.SetAxis(QORMathAxis(QORMathPoint(60, -30, 0), {1, 0, 0}, {0, 1, 0}, {0, 0, 1}));
  placed.SetPxFlag(1);
  layout->SetChildConstraints(handle.Get(), placed);
  for (double zoom : {1.0, 3.0}) {
    SCOPED_TRACE(zoom);
    // The anchor's pixel is worked out again after each zoom. At 3 an offset in model units would
    // be three times as long on screen, while this one must still be 60 and 30 pixels.
    ASSERT_EQ(vp()->SetZoom(zoom), S_OK);
    // Right is +x and up +y on screen: the offset is 60 pixels right of the anchor, 30 down.
    const QORMathPoint2Df anchor = Pixel({5, 0, 0});
    QORSmartPtr<QORPickPath> pick =
        QORSmartPtr<QORPickPath>::Adopt(viewer->Pick(anchor.GetX() + 60.0f, anchor.GetY() + 30.0f));
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->GetPathElement()->GetLeaf(), grab.Get());
    // The pixel on the other side of the anchor, 60 above the widget, must be empty. It would be
    // hit if the sign of the vertical offset were taken the wrong way round.
    EXPECT_FALSE(QORSmartPtr<QORPickPath>::Adopt(viewer->Pick(anchor.GetX() + 60.0f, anchor.GetY() - 30.0f)));
  }
}

// Each change made between two picks at the handle's pixel: the second pick sees the tree as it
// is now, and as it was once the change is undone.
TEST_F(QORV3DWidgetPickingTest, APickSeesTheHandleAsTheLastChangeBetweenTwoPicksLeftIt) {
  // In the handle's frame this is (2, 1, 5), a point on the grab off its centre. The positions
  // expected in the rows are this same point after each change.
  const QORMathPoint was(12, 1, 5);
  // A command without a father, which serves as a parent that leads to no viewpoint.
  QORSmartPtr<QORCommand> stranger = QORSmartPtr<QORCommand>::Adopt(new QORCommand(nullptr, QORString("Stranger")));
  QORSmartPtr<QORV3DLay3D> second = QORSmartPtr<QORV3DLay3D>::Adopt(new QORV3DLay3D());
  control->AddChild(second.Get());
  QORSmartPtr<QOR3DViewpoint> elsewhere = QORSmartPtr<QOR3DViewpoint>::Adopt(new QOR3DViewpoint());
  // The constraints as SetUp gave them, read back from the layout so that the undo steps restore
  // exactly these.
  const QORV3DLay3DConstraints placed = [&] {
    QORV3DLay3DConstraints c;
    layout->GetChildConstraints(handle.Get(), c);
    return c;
  }();
  auto placeAt = [](QORV3DLay3D* in, QORV3DWidget* child, const QORMathPoint& origin) {
    QORV3DLay3DConstraints c;
    c.SetAxis(QORMathAxis(origin, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}));
    in->SetChildConstraints(child, c);
  };
  // Takes the handle out of whichever layout holds it and puts it into the given one. Its
  // constraints don't come along, not even when it returns to the same layout.
  auto moveTo = [&](QORV3DLay3D* to) {
    // A reference across the move, so the handle can't be destroyed between leaving one layout and
    // joining the other.
    handle->AddRef();
    // The handle is in one of the two, so the other call is a removal of something that isn't
    // there and has to be harmless.
    for (QORV3DLay3D* from : {layout.Get(), second.Get()}) from->RemoveChild(handle.Get());
    to->AddChild(handle.Get());
    handle->Release();
  };
  // One change with its undo. Both act on the shared tree, so an undo must restore it completely
  // for the rows that follow.
  struct Row {
    const char* change;
    std::function<void()> make, undo;
    bool seen;
    QORMathPoint at;  // where the grab is picked after the change, when it is seen
  };
  // Placed at x = -10, the point (2, 1, 5) comes to (-8, 1, 5). The quarter turn takes x to y and
  // y to -x and applies after the axis: (12, 1) becomes (-1, 12). Turning first and placing
  // afterwards would give (9, 2) instead. Without constraints the handle sits at the origin and
  // the point stays (2, 1, 5).
  const Row rows[] = {
      {"its constraints changed", [&] { placeAt(layout.Get(), handle.Get(), {-10, 0, 0}); },
       [&] { layout->SetChildConstraints(handle.Get(), placed); }, true, {-8, 1, 5}},
      {"a turn set over its axis",
       [&] {
         QORV3DLay3DConstraints turned = placed;
         turned.SetTransformation(QORMathTransformation(QORMath3x3Matrix({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}), {}));
         layout->SetChildConstraints(handle.Get(), turned);
       },
       [&] { layout->SetChildConstraints(handle.Get(), placed); }, true, {-1, 12, 5}},
      {"hidden", [&] { handle->SetVisibleFlag(0); }, [&] { handle->SetVisibleFlag(1); }, false, {}},
      {"its layout hidden", [&] { layout->SetVisibleFlag(0); }, [&] { layout->SetVisibleFlag(1); }, false, {}},
      {"moved to another layout that places it elsewhere",
       [&] {
         // The handle must be a child of the second layout before that layout is given constraints
         // for it.
         moveTo(second.Get());
         placeAt(second.Get(), handle.Get(), {0, -20, 0});
       },
       [&] {
         moveTo(layout.Get());
         layout->SetChildConstraints(handle.Get(), placed);
       },
       true, {2, -19, 5}},
      {"taken out and put back without constraints", [&] { moveTo(layout.Get()); },
       [&] { layout->SetChildConstraints(handle.Get(), placed); }, true, {2, 1, 5}},
      {"given a father outside every viewpoint while its layout still holds it",
       [&] { ASSERT_TRUE(handle->SetFather(stranger.Get())); }, [&] { ASSERT_TRUE(handle->SetFather(layout.Get())); },
       false, {}},
      {"attached to another viewpoint", [&] { handle->SetViewpoint(elsewhere.Get()); },
       [&] { handle->SetViewpoint(nullptr); }, false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.change);
    // Picked afresh in each row, which confirms the previous undo and makes sure that a result
    // from before the change exists.
    QORSmartPtr<QORPickPath> before = PickAt(was);
    ASSERT_TRUE(before);
    ASSERT_EQ(before->GetPathElement()->GetLeaf(), grab.Get());
    row.make();
    // Every change takes the grab away from this pixel, whether by moving or by hiding it, so a
    // hit here would come from the state before the change.
    EXPECT_FALSE(PickAt(was));
    if (row.seen) {
      QORSmartPtr<QORPickPath> now = PickAt(row.at);
      ASSERT_TRUE(now);
      EXPECT_EQ(now->GetPathElement()->GetLeaf(), grab.Get());
      // The pick must still lead to the handle's manipulator after the move, also when another
      // layout holds it.
      EXPECT_EQ(now->GetManipulator(), handle->GetManipulator());
      EXPECT_NEAR(now->GetPickedPoint().GetX(), row.at.GetX(), 1e-4);
      EXPECT_NEAR(now->GetPickedPoint().GetY(), row.at.GetY(), 1e-4);
    }
    row.undo();
    // The same pixel for the third time: the miss in between must not stick once the change is
    // undone.
    QORSmartPtr<QORPickPath> after = PickAt(was);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->GetPathElement()->GetLeaf(), grab.Get());
  }
  // The second layout was added for this test alone; without it the control is back as SetUp built
  // it.
  control->RemoveChild(second.Get());
}
