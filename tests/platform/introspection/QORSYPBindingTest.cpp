// Property bindings: modes, replacement of a binding connected again, fan-in and fan-out, two-way
// links, objects that go away, refusals.
#include "QORIntrospectionTestClasses.h"
#include "QORSYP.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Connects properties of live gadgets through QORSYP and checks what arrives at the target. A
// change on the source reaches the binding as a property announcement, and the binding writes the
// target, whose own announcement can feed further bindings. Tests judge this by the target's
// value, by the listener count on the source property and by counted announcements. The fixture
// owns the objects listed in _owned, one reference each, and the test classes must be registered
// before a gadget is connected.
class QORSYPBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QORRegisterIntrospectionTestClasses();
    QORCheckLog::SetQuiet(true);
    // Starts the log empty, so that the zero count demanded in TearDown speaks for this test
    // alone.
    QORCheckLog::Clear();
  }
  void TearDown() override {
    // Objects go in the order they were listed, often a source before its target. The log is read
    // only afterwards, so reports raised while objects and bindings are torn down fail the test
    // too.
    for (QORBaseUnknown* o : _owned) o->Release();
    EXPECT_EQ(QORCheckLog::Count(), 0);
  }
  // The pointer returned is borrowed: the reference from new belongs to _owned. A test that wants
  // the object gone earlier calls Drop, because a plain Release would be followed by a second one
  // in TearDown.
  QORTestGadget* Gadget() {
    QORTestGadget* g = new QORTestGadget();
    _owned.push_back(g);
    return g;
  }
  QORTestDerivedGadget* Derived() {
    QORTestDerivedGadget* g = new QORTestDerivedGadget();
    _owned.push_back(g);
    return g;
  }
  // Releases an object of the fixture before the end of the test.
  void Drop(QORBaseUnknown* object) {
    // Taken off the list first, or TearDown would release it again. The object must be in _owned,
    // since erasing the end iterator is undefined.
    _owned.erase(std::find(_owned.begin(), _owned.end(), object));
    object->Release();
  }
  // A binding shows up as one listener on its source property, so this tells how many bindings
  // follow it. Listeners added by CountAnnouncements on the same property count as well.
  static int Listeners(QORBaseUnknown* object, const char* property) {
    return QORSYPIntrospectableAdapter::GetAdapter(object)->GetPropertyListenerCount(property);
  }
  // Counts the announcements of property on object.
  static void CountAnnouncements(QORBaseUnknown* object, const char* property, int& count) {
    // The listener captures count by reference and is not removed here, so the property must not
    // be announced once the caller's counter is out of scope.
    QORSYPIntrospectableAdapter::GetAdapter(object)->AddPropertyListener(
        property, [&count](QORISYPIntrospectable*, const QORUnicodeString&, int) { ++count; });
  }
  std::vector<QORBaseUnknown*> _owned;
};
}  // namespace

TEST_F(QORSYPBindingTest, ModeOneCopiesAtOnceModeZeroOnlyFollows) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    // A new pair for each mode, so the binding made with mode 0 has no part in the pass with mode
    // 1.
    QORTestGadget* source = Gadget();
    QORTestGadget* target = Gadget();
    source->SetCount(5);
    EXPECT_EQ(QORSYP::Connect(source, "Count", target, "Count", mode), S_OK);
    // With mode 0 the target still has its initial 0 although the source holds 5; the next change,
    // to 7, is the first value it receives.
    EXPECT_EQ(target->GetCount(), mode ? 5 : 0);
    source->SetCount(7);
    EXPECT_EQ(target->GetCount(), 7);
    // Changing the target does not go back to the source: bindings go one way.
    target->SetCount(9);
    EXPECT_EQ(source->GetCount(), 7);
  }
  // Any non-zero mode copies, as a bool true does.
  QORTestGadget* source = Gadget();
  QORTestGadget* target = Gadget();
  source->SetCount(3);
  EXPECT_EQ(QORSYP::Connect(source, "Count", target, "Count", true), S_OK);
  EXPECT_EQ(target->GetCount(), 3);
}

TEST_F(QORSYPBindingTest, ValuesOfEveryPropertyListCrossTheBinding) {
  QORTestDerivedGadget* source = Derived();
  QORTestDerivedGadget* target = Derived();
  // The two property names need not match: Count feeds Extra. All five bindings are made before
  // the source is changed, so the values checked below arrive by following and not by the copy at
  // connection.
  ASSERT_EQ(QORSYP::Connect(source, "Count", target, "Extra", 1), S_OK);       // int rows
  ASSERT_EQ(QORSYP::Connect(source, "VisibleFlag", target, "VisibleFlag", 1), S_OK);  // bool int rows
  ASSERT_EQ(QORSYP::Connect(source, "Label", target, "Label", 1), S_OK);       // string rows
  ASSERT_EQ(QORSYP::Connect(source, "Speed", target, "Speed", 1), S_OK);       // boxed double
  ASSERT_EQ(QORSYP::Connect(source, "Partner", target, "Partner", 1), S_OK);   // object reference
  QORTestGadget* partner = Gadget();
  source->SetCount(4);
  source->SetVisibleFlag(1);
  source->SetLabel("Handle TX");
  source->SetSpeed(2.5);
  source->SetPartner(partner);
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(source, "Partner");  // its setter does not announce
  EXPECT_EQ(target->GetExtra(), 4);
  EXPECT_EQ(target->GetVisibleFlag(), 1);
  EXPECT_EQ(target->GetLabel(), "Handle TX");
  EXPECT_EQ(target->GetSpeed(), 2.5);
  EXPECT_EQ(target->GetPartner(), partner);
}

TEST_F(QORSYPBindingTest, ConnectingTheSameBindingAgainReplacesIt) {
  QORTestGadget* source = Gadget();
  QORTestGadget* target = Gadget();
  int targetAnnouncements = 0;
  // This listener sits on the target, so it does not add to the source's listener count checked
  // below.
  CountAnnouncements(target, "Count", targetAnnouncements);
  ASSERT_EQ(QORSYP::Connect(source, "Count", target, "Count", 0), S_OK);
  ASSERT_EQ(QORSYP::Connect(source, "Count", target, "Count", 0), S_OK);
  source->SetCount(5);
  // The replacing call decides the mode: this one copies at once.
  target->SetCount(0);
  targetAnnouncements = 0;
  ASSERT_EQ(QORSYP::Connect(source, "Count", target, "Count", 1), S_OK);
  EXPECT_EQ(target->GetCount(), 5);
  // The counter was zeroed after the target was set to 0, so the one announcement is the write
  // from 0 to 5.
  EXPECT_EQ(targetAnnouncements, 1);
  EXPECT_EQ(Listeners(source, "Count"), 1);

  // One Disconnect ends it for good: nothing was left behind by the earlier connections.
  EXPECT_EQ(QORSYP::Disconnect(source, "Count", target, "Count"), S_OK);
  EXPECT_EQ(Listeners(source, "Count"), 0);
  source->SetCount(6);
  EXPECT_EQ(target->GetCount(), 5);
  // Nothing is left to end, which is reported as S_FALSE and not as an error.
  EXPECT_EQ(QORSYP::Disconnect(source, "Count", target, "Count"), S_FALSE);
}

TEST_F(QORSYPBindingTest, ManyTargetsFollowOneSourceAndManySourcesFeedOneTarget) {
  QORTestGadget* first = Gadget();
  QORTestGadget* second = Gadget();
  QORTestDerivedGadget* a = Derived();
  QORTestDerivedGadget* b = Derived();
  // Fan-out: one source property, two targets and two properties of one target.
  ASSERT_EQ(QORSYP::Connect(first, "Count", a, "Count", 0), S_OK);
  ASSERT_EQ(QORSYP::Connect(first, "Count", a, "Extra", 0), S_OK);
  ASSERT_EQ(QORSYP::Connect(first, "Count", b, "Count", 0), S_OK);
  // Fan-in: a second source feeds a property that the first one feeds too (window groups
  // reaching one controller flag).
  ASSERT_EQ(QORSYP::Connect(second, "Count", a, "Count", 0), S_OK);
  first->SetCount(3);
  EXPECT_EQ(a->GetCount(), 3);
  EXPECT_EQ(a->GetExtra(), 3);
  EXPECT_EQ(b->GetCount(), 3);
  second->SetCount(8);
  // The last change wins: second's 8 replaces the 3 that came from first. Object b follows only
  // first and stays at 3.
  EXPECT_EQ(a->GetCount(), 8);
  EXPECT_EQ(b->GetCount(), 3);
  // Ending one binding leaves the others.
  EXPECT_EQ(QORSYP::Disconnect(first, "Count", a, "Count"), S_OK);
  first->SetCount(4);
  EXPECT_EQ(a->GetCount(), 8);
  EXPECT_EQ(a->GetExtra(), 4);
  EXPECT_EQ(b->GetCount(), 4);
  second->SetCount(9);
  EXPECT_EQ(a->GetCount(), 9);
}

TEST_F(QORSYPBindingTest, TwoWayLinkAndChainsSettle) {
  QORTestGadget* robot = Gadget();
  QORTestGadget* widget = Gadget();
  QORTestGadget* label = Gadget();
  robot->SetSpeed(1.5);
  widget->SetSpeed(9.0);
  // The copying mode decides which side wins at the start: robot's 1.5 replaces widget's 9.0. The
  // link back only follows, so it copies nothing when made.
  ASSERT_EQ(QORSYP::Connect(robot, "Speed", widget, "Speed", true), S_OK);
  ASSERT_EQ(QORSYP::Connect(widget, "Speed", robot, "Speed", false), S_OK);
  ASSERT_EQ(QORSYP::Connect(widget, "Speed", label, "Speed", 1), S_OK);  // a chain beyond the widget
  EXPECT_EQ(widget->GetSpeed(), 1.5);
  EXPECT_EQ(robot->GetSpeed(), 1.5);
  EXPECT_EQ(label->GetSpeed(), 1.5);
  int robotAnnouncements = 0, widgetAnnouncements = 0;
  // Counted only from here, so the copies made while connecting are left out.
  CountAnnouncements(robot, "Speed", robotAnnouncements);
  CountAnnouncements(widget, "Speed", widgetAnnouncements);
  widget->SetSpeed(4.0);
  EXPECT_EQ(robot->GetSpeed(), 4.0);
  EXPECT_EQ(label->GetSpeed(), 4.0);
  robot->SetSpeed(6.0);
  EXPECT_EQ(widget->GetSpeed(), 6.0);
  EXPECT_EQ(label->GetSpeed(), 6.0);
  // Two changes, two announcements on each side. Setting widget to 4.0 announces widget, then
  // robot; the value coming back to widget is already there and is not announced again, which is
  // what ends the loop.
  EXPECT_EQ(robotAnnouncements, 2);
  EXPECT_EQ(widgetAnnouncements, 2);
}

TEST_F(QORSYPBindingTest, ObjectMayBindItsOwnProperties) {
  QORTestGadget* menu = Gadget();
  menu->SetVisibleFlag(1);
  ASSERT_EQ(QORSYP::Connect(menu, "VisibleFlag", menu, "Count", 1), S_OK);
  EXPECT_EQ(menu->GetCount(), 1);
  menu->SetVisibleFlag(0);
  EXPECT_EQ(menu->GetCount(), 0);
}

TEST_F(QORSYPBindingTest, ObjectAndItsIntrospectionExtensionAreOneObject) {
  QORTestGadget* source = Gadget();
  QORTestHandlerObject* handler = new QORTestHandlerObject();
  _owned.push_back(handler);
  QORISYPIntrospectable_var intro(handler);
  ASSERT_TRUE(intro);
  // The interface must be a separate extension object here, otherwise connecting through it would
  // prove nothing about the two pointers meaning one object.
  ASSERT_NE(static_cast<QORBaseUnknown*>(intro.Get()), static_cast<QORBaseUnknown*>(handler));  // an extension
  source->SetLabel("first");
  ASSERT_EQ(QORSYP::Connect(QORISYPIntrospectable_var(source).Get(), "Label", intro.Get(), "Name", 1), S_OK);
  EXPECT_EQ(handler->GetName(), "first");
  // Connected again through the objects themselves: the same binding, replaced.
  ASSERT_EQ(QORSYP::Connect(source, "Label", handler, "Name", 0), S_OK);
  // Still one listener: the binding made through the interfaces and the one made through the
  // objects were recognised as the same. Mixing the two forms in the Disconnect below works for
  // the same reason.
  EXPECT_EQ(Listeners(source, "Label"), 1);
  EXPECT_EQ(QORSYP::Disconnect(source, "Label", intro, "Name"), S_OK);  // a _var passes as it is
  source->SetLabel("second");
  EXPECT_EQ(handler->GetName(), "first");
}

TEST_F(QORSYPBindingTest, TargetThatWentAwayIsLeftAlone) {
  QORTestGadget* source = Gadget();
  QORTestGadget* target = Gadget();
  ASSERT_EQ(QORSYP::Connect(source, "Count", target, "Count", 1), S_OK);
  Drop(target);
  // The target's end is not noticed at once; its binding stays listed until the source next
  // changes.
  EXPECT_EQ(Listeners(source, "Count"), 1);
  source->SetCount(2);  // the binding finds no target and leaves
  EXPECT_EQ(Listeners(source, "Count"), 0);
  source->SetCount(3);
  // A new target binds as usual.
  QORTestGadget* next = Gadget();
  ASSERT_EQ(QORSYP::Connect(source, "Count", next, "Count", 1), S_OK);
  // The 3 was set while nothing was bound, so it comes from the copy at connection.
  EXPECT_EQ(next->GetCount(), 3);
}

TEST_F(QORSYPBindingTest, BindingGoesWithItsSource) {
  QORTestGadget* target = Gadget();
  // Made without Gadget() because the test releases it itself, and TearDown must not do so again.
  QORTestGadget* source = new QORTestGadget();
  ASSERT_EQ(QORSYP::Connect(source, "Count", target, "Count", 1), S_OK);
  source->SetCount(4);
  ASSERT_EQ(target->GetCount(), 4);
  source->Release();  // neither the binding nor the target keeps it
  target->SetCount(5);
  QORTestGadget* other = Gadget();
  ASSERT_EQ(QORSYP::Connect(other, "Count", target, "Count", 0), S_OK);
  other->SetCount(6);
  EXPECT_EQ(target->GetCount(), 6);
  EXPECT_EQ(QORSYP::Disconnect(other, "Count", target, "Count"), S_OK);
}

TEST_F(QORSYPBindingTest, BindingHoldsNoReferenceOnEitherObject) {
  QORTestGadget* source = Gadget();
  QORTestGadget* target = Gadget();
  // Read before connecting, as the baseline. Both directions are then bound and a value is sent
  // across, so a reference kept by the connection or by carrying a value would show.
  const unsigned long sourceRefs = source->GetRefCount(), targetRefs = target->GetRefCount();
  ASSERT_EQ(QORSYP::Connect(source, "Count", target, "Count", 1), S_OK);
  ASSERT_EQ(QORSYP::Connect(target, "Count", source, "Count", 1), S_OK);
  source->SetCount(1);
  EXPECT_EQ(source->GetRefCount(), sourceRefs);
  EXPECT_EQ(target->GetRefCount(), targetRefs);
}

TEST_F(QORSYPBindingTest, RefusedConnectionsBindNothing) {
  QORTestGadget* source = Gadget();
  QORTestGadget* target = Gadget();
  // This class has no meta-class builder, so it can be neither source nor target of a binding.
  QORTestPlain* plain = new QORTestPlain();
  _owned.push_back(plain);
  struct Row {
    const char* what;
    QORBaseUnknown* source;
    const char* sourceProperty;
    QORBaseUnknown* target;
    const char* targetProperty;
    HRESULT expected;
  };
  const Row rows[] = {
      {"null source", nullptr, "Count", target, "Count", E_INVALIDARG},
      {"null target", source, "Count", nullptr, "Count", E_INVALIDARG},
      {"empty source property", source, "", target, "Count", E_INVALIDARG},
      {"empty target property", source, "Count", target, "", E_INVALIDARG},
      {"unknown source property", source, "Colour", target, "Count", E_FAIL},
      {"unknown target property", source, "Count", target, "Colour", E_FAIL},
      {"source without introspection", plain, "Value", target, "Count", E_FAIL},
      {"target without introspection", source, "Count", plain, "Value", E_FAIL},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(QORSYP::Connect(r.source, r.sourceProperty, r.target, r.targetProperty, 1), r.expected);
    // Disconnect does not repeat E_FAIL: an unknown property or a class without introspection just
    // has no binding to end, hence S_FALSE. Null objects and empty names stay E_INVALIDARG.
    EXPECT_EQ(QORSYP::Disconnect(r.source, r.sourceProperty, r.target, r.targetProperty),
              r.expected == E_INVALIDARG ? E_INVALIDARG : S_FALSE);
  }
  // Some refused rows name a valid source and Count and fail only on the target side, so a
  // listener left by a half-made binding would be seen here.
  EXPECT_EQ(Listeners(source, "Count"), 0);
  EXPECT_EQ(Listeners(source, "Colour"), 0);
}

TEST_F(QORSYPBindingTest, ValueThatDoesNotFitTheTargetIsBoundButNotWritten) {
  QORTestGadget* source = Gadget();
  QORTestGadget* target = Gadget();
  source->SetLabel("text");
  target->SetCount(2);
  // A text into an integer, an integer into a read-only property.
  EXPECT_EQ(QORSYP::Connect(source, "Label", target, "Count", 1), S_FALSE);
  EXPECT_EQ(QORSYP::Connect(source, "Count", target, "Serial", 1), S_FALSE);
  // The same binding with mode 0 gives S_OK, as no write is tried while connecting.
  EXPECT_EQ(QORSYP::Connect(source, "Count", target, "Serial", 0), S_OK);
  source->SetLabel("more text");
  source->SetCount(7);
  // Both source changes were announced to bindings that cannot write them. The target keeps its 2,
  // and TearDown also requires that the attempts left no report in the log.
  EXPECT_EQ(target->GetCount(), 2);
  EXPECT_EQ(target->GetSerial(), 42);
}
