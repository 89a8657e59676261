// Routed events made once, raised from an object to the handlers bound by name, and the
// weak-reference handlers with their reports.
#include "QORIntrospectionTestClasses.h"
#include "QORSYPEventPathBuilder.h"
#include "QORSYPEventSlot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Each test starts with an empty log, so the exact report counts below hold whatever ran before.
// References are released by hand in the tests.
class QORSYPEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QORRegisterIntrospectionTestClasses();
    QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();
  }
  typedef QORSYPWRefMethEventHandler<QORTestGadget, QORSYPEventArgs> PressHandler;
  static QORSYPEventHandler* MakePress(QORBaseUnknown* object) {
    // The name and the number take the place of file and line in the reports about the object
    // given. The caller owns the handler, which is null when the object does not fit.
    return PressHandler::CreateHandler(object, &QORTestGadget::OnPress, "QORTestGadgetSYPIntro", 11);
  }
};

TEST_F(QORSYPEventTest, AnEventIsMadeOnceEvenWhenManyThreadsAskAtOnce) {
  const int before = QORTestEventFactory()->GetEventCount();
  std::vector<std::thread> threads;
  // Sized in advance with one element per thread, so the threads write without a lock and the
  // vector does not move.
  std::vector<QORSYPEvent*> seen(8, nullptr);
  std::atomic<bool> go{false};
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      while (!go) std::this_thread::yield();
      seen[static_cast<size_t>(t)] = QORTestGadget::Changed();
    });
  // The threads wait for this flag so that their calls overlap as far as possible. They are joined
  // before seen is read.
  go = true;
  for (auto& th : threads) th.join();
  QORSYPEvent* event = QORTestGadget::Changed();
  ASSERT_NE(event, nullptr);
  // The set folds equal pointers together, so it equals {event} only when the eight threads got
  // the same object.
  EXPECT_EQ(std::set<QORSYPEvent*>(seen.begin(), seen.end()), std::set<QORSYPEvent*>{event});
  // One event at most: none when an earlier test of the same run made it already.
  EXPECT_LE(QORTestEventFactory()->GetEventCount(), before + 1);
  EXPECT_STREQ(event->GetName(), "Changed");
  EXPECT_STREQ(event->GetOwnerClassName(), "QORTestGadget");
  EXPECT_EQ(event->GetRoutingStrategy(), QORSYPRoutingBubble);
  EXPECT_EQ(event->GetArgsMetaObject(), QORSYPEventArgs::MetaObject());
  EXPECT_EQ(event->GetFactory(), QORTestEventFactory());
  EXPECT_NE(QORTestGadget::Pressed(), event);
}

TEST_F(QORSYPEventTest, WithoutFactoryTheGetterReportsAndTriesAgainLater) {
  // A slot of the test's own, so "Late" is certain to be unmade here.
  QORSYPEventSlot slot;
  // With no factory the result is null, and the report carries the file passed in by the caller.
  QORSYPEvent* none = slot.Get(nullptr, "Late", 1, QORSYPEventArgs::MetaObject(), nullptr, "caller.cpp", 5);
  EXPECT_EQ(none, nullptr);
  auto reports = QORCheckLog::Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].kind, QORCheckKind::Pointer);
  EXPECT_EQ(reports[0].message, "pEventFactory");
  EXPECT_EQ(reports[0].file, "caller.cpp");
  QORSYPEventFactory factory;
  // The failed call left the slot empty, so the same slot can still make the event once a factory
  // is there.
  QORSYPEvent* made = slot.Get(&factory, "Late", 1, QORSYPEventArgs::MetaObject(), nullptr, "caller.cpp", 5);
  ASSERT_NE(made, nullptr);
  // The event was made without an owner class; its name is then empty, not null.
  EXPECT_STREQ(made->GetOwnerClassName(), "");
  // Once the event is made, the slot returns it without needing the factory, so null brings no
  // second report here.
  EXPECT_EQ(slot.Get(nullptr, "Late", 1, nullptr, nullptr, "caller.cpp", 5), made);
  EXPECT_EQ(factory.GetEventCount(), 1);
  EXPECT_EQ(QORCheckLog::Count(), 1);
  // An empty event name is refused with null and a report of its own.
  EXPECT_EQ(factory.NewEvent("", 1, nullptr, nullptr), nullptr);
  EXPECT_EQ(QORCheckLog::Count("i_pName"), 1);
}

TEST_F(QORSYPEventTest, RaisingAnEventCallsTheHandlersBoundToItByName) {
  // Created by class name, so the path through the meta-classes is tested as well.
  QORBaseUnknown_var source = QORBaseUnknown_var::Adopt(QORSYPMetaClass::InstantiateByName("QORTestGadget"));
  QORBaseUnknown_var target = QORBaseUnknown_var::Adopt(QORSYPMetaClass::InstantiateByName("QORTestDerivedGadget"));
  ASSERT_TRUE(source && target);
  QORISYPIntrospectable_var from(source.Get()), to(target.Get());
  ASSERT_TRUE(from && to);
  QORSYPEvent* changed = from->FindEvent("Changed");
  // The search by name and the static getter must give the same object, since handlers are found
  // by the event they were added for.
  ASSERT_EQ(changed, QORTestGadget::Changed());
  EXPECT_EQ(from->FindEvent("NoSuchEvent"), nullptr);
  // One handler of the target's own class, one inherited from its base.
  QORSmartPtr<QORSYPEventHandler> release = QORSmartPtr<QORSYPEventHandler>::Adopt(to->CreateEventHandler("OnRelease"));
  QORSmartPtr<QORSYPEventHandler> press = QORSmartPtr<QORSYPEventHandler>::Adopt(to->CreateEventHandler("OnPress"));
  ASSERT_TRUE(release && press);
  EXPECT_EQ(to->CreateEventHandler("NoSuchHandler"), nullptr);
  // Without the flag given to press on the next line, release is left out once the arguments are
  // marked as handled.
  EXPECT_EQ(from->AddHandler(changed, release, QORSYPHandlerDefault), 1);
  EXPECT_EQ(from->AddHandler(changed, press, QORSYPHandledEventsToo), 1);
  // One reference is the test's, the other belongs to the source it was added to.
  EXPECT_EQ(release->GetRefCount(), 2u);

  auto* t = QORSysDynamicCast<QORTestDerivedGadget>(target.Get());
  QORSYPEventArgs* args = new QORSYPEventArgs(changed);
  // Two handlers run and the result is still 1, so it does not count calls.
  EXPECT_EQ(from->Dispatch(args), 1);
  EXPECT_EQ(t->GetReleaseCount(), 1);
  EXPECT_EQ(t->GetPressCount(), 1);
  EXPECT_EQ(t->GetLastSender(), source.Get());
  EXPECT_EQ(args->GetSource(), source.Get());
  EXPECT_EQ(args->GetOriginalSource(), source.Get());
  // Once handled, only the handler that asked for handled events too still sees it.
  args->SetHandled(true);
  // The same arguments are sent again: the release count stays at 1 and the press count goes to 2.
  EXPECT_EQ(from->Dispatch(args), 1);
  EXPECT_EQ(t->GetReleaseCount(), 1);
  EXPECT_EQ(t->GetPressCount(), 2);
  args->Release();

  EXPECT_EQ(from->RemoveHandler(changed, press), 1);
  // The handler is gone already, so the second removal finds nothing and returns 0.
  EXPECT_EQ(from->RemoveHandler(changed, press), 0);
  EXPECT_EQ(press->GetRefCount(), 1u);
  // New arguments are needed because the old ones stay marked as handled. This time release runs
  // and the removed press does not.
  args = new QORSYPEventArgs(changed);
  from->Dispatch(args);
  args->Release();
  EXPECT_EQ(t->GetReleaseCount(), 2);
  EXPECT_EQ(t->GetPressCount(), 2);
  // Null arguments give 0 and no report, as the count at the end confirms.
  EXPECT_EQ(from->Dispatch(nullptr), 0);
  // A class without entry points holds no handlers.
  QORTestHandlerObject* plain = new QORTestHandlerObject();
  QORISYPIntrospectable_var other(plain);
  ASSERT_TRUE(other);
  // The interface is there, but adding a handler returns 0.
  EXPECT_EQ(other->AddHandler(changed, press, 0), 0);
  other = nullptr;
  plain->Release();
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

// A route of three stops, inner to outer, each stop recording the order its handler runs in.
class QORTestChainPath : public QORSYPEventPathBuilder {
 public:
  // The route points into this array, so the path object has to outlive the dispatch.
  QORSYPEventHandlersSupport stops[3];
  // Not owned: the test creates these gadgets and releases them at the end.
  QORBaseUnknown* objects[3] = {nullptr, nullptr, nullptr};
  // Lists the stops the same way for each strategy and ignores the object it is given; the
  // dispatch puts them in order.
  void BuildPath(QORBaseUnknown*, QORSYPEventRoute& route) override {
    for (int i = 0; i < 3; ++i) route.push_back(QORSYPEventRouteItem{objects[i], &stops[i]});
  }
};

TEST_F(QORSYPEventTest, TheRoutingStrategyOrdersTheStopsOfTheRoute) {
  struct Recorder : QORSYPEventHandler {
    std::vector<QORBaseUnknown*>* seen;
    void HandleEvent(QORBaseUnknown* sender, QORSYPEventArgs* args) override {
      // The source moves along with the route: at each stop it is the object whose handlers are
      // running.
      EXPECT_EQ(args->GetSource(), sender);
      seen->push_back(sender);
    }
  };
  QORSYPEventFactory factory;
  QORTestChainPath path;
  std::vector<QORBaseUnknown*> seen;
  for (int i = 0; i < 3; ++i) path.objects[i] = new QORTestGadget();
  struct Row {
    int routing;
    std::vector<int> order;
  };
  // Bubble goes as the route is listed and tunnel goes backwards, while direct serves the first
  // stop alone.
  const Row rows[] = {{QORSYPRoutingBubble, {0, 1, 2}}, {QORSYPRoutingTunnel, {2, 1, 0}}, {QORSYPRoutingDirect, {0}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.routing);
    // The name is the same in each row, but the events must be separate: handlers of earlier rows
    // stay on the stops and would otherwise run again.
    QORSYPEvent* event = factory.NewEvent("Routed", r.routing, QORSYPEventArgs::MetaObject(), nullptr);
    for (int i = 0; i < 3; ++i) {
      auto* h = new Recorder();
      h->seen = &seen;
      path.stops[i].AddHandler(event, h, 0);
      // The stop has its own reference by now and becomes the sole holder.
      h->Release();
    }
    seen.clear();
    QORSYPEventArgs* args = new QORSYPEventArgs(event);
    EXPECT_EQ(path.Dispatch(path.objects[0], args), 1);
    // Unlike the source, the original source stays the object the event was raised on.
    EXPECT_EQ(args->GetOriginalSource(), path.objects[0]);
    args->Release();
    std::vector<QORBaseUnknown*> expected;
    // Turns the row's indexes into the objects the recorder should have seen.
    for (int i : r.order) expected.push_back(path.objects[i]);
    EXPECT_EQ(seen, expected);
  }
  // An event of another kind reaches none of them.
  QORSYPEventArgs* other = new QORSYPEventArgs(QORTestGadget::Changed());
  // No stop has a handler for Changed, so the list must stay empty.
  seen.clear();
  path.Dispatch(path.objects[0], other);
  EXPECT_TRUE(seen.empty());
  other->Release();
  for (QORBaseUnknown* o : path.objects) o->Release();
}

TEST_F(QORSYPEventTest, AHandlerReleasingAnObjectOfTheRouteDoesNotEndTheDispatch) {
  QORTestGadget* source = new QORTestGadget();
  // A weak reference, which shows when the gadget is gone without keeping it alive.
  QORBaseUnknown_WR watch(source);
  QORISYPIntrospectable_var from(source);
  ASSERT_TRUE(from);
  struct Dropper : QORSYPEventHandler {
    // Points to the test's own variable, so both handlers see when it has been emptied.
    QORTestGadget** source;
    int* calls;
    void HandleEvent(QORBaseUnknown*, QORSYPEventArgs*) override {
      ++*calls;
      // Empties the variable before releasing, so the second handler finds null and does not
      // release again.
      if (*source) std::exchange(*source, nullptr)->Release();
    }
  };
  int calls = 0;
  QORSYPEvent* changed = QORTestGadget::Changed();
  // The first handler drops the gadget; the second shows that the dispatch went on after that.
  for (int i = 0; i < 2; ++i) {
    auto* h = new Dropper();
    h->source = &source;
    h->calls = &calls;
    from->AddHandler(changed, h, 0);
    h->Release();
  }
  from = nullptr;  // the source's own reference is the last
  QORSYPEventArgs* args = new QORSYPEventArgs(changed);
  // A copy, since the handlers set source to null during the call.
  QORTestGadget* raiser = source;
  // The dispatch has to keep the gadget alive until both handlers have run. The gadget goes once
  // it ends, as the weak reference shows.
  EXPECT_EQ(raiser->Dispatch(args), 1);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(watch.IsNull());
  EXPECT_EQ(args->GetSource(), nullptr);  // held weakly: gone with the object
  args->Release();
}

TEST_F(QORSYPEventTest, AHandlerRemovingItselfWhileItRunsIsSafe) {
  QORSYPEventHandlersSupport support;
  QORSYPEvent* changed = QORTestGadget::Changed();
  struct SelfRemoving : QORSYPEventHandler {
    QORSYPEventHandlersSupport* support;
    QORSYPEvent* event;
    int* calls;
    void HandleEvent(QORBaseUnknown*, QORSYPEventArgs*) override {
      ++*calls;
      // From here on nothing but CallHandlers can keep this handler alive, so it must hold a
      // reference until HandleEvent returns.
      support->RemoveHandler(event, this);  // drops the support's, and last, reference
    }
  };
  int calls = 0;
  auto* h = new SelfRemoving();
  h->support = &support;
  h->event = changed;
  h->calls = &calls;
  support.AddHandler(changed, h, 0);
  // Leaves the support as the sole holder, so the removal inside the handler drops the last
  // lasting reference.
  h->Release();
  QORSYPEventArgs* args = new QORSYPEventArgs(changed);
  // The first call finds one handler and the second none, since the handler took itself out.
  EXPECT_EQ(support.CallHandlers(nullptr, args), 1);
  EXPECT_EQ(support.CallHandlers(nullptr, args), 0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(support.GetHandlerCount(), 0);
  args->Release();
}

TEST_F(QORSYPEventTest, AHandlerRoutedAfterItsTargetDiedDoesNothingAndReportsNothing) {
  QORTestGadget* target = new QORTestGadget();
  QORSYPEventHandler* handler = MakePress(target);
  ASSERT_NE(handler, nullptr);
  EXPECT_FALSE(handler->IsTargetNull());
  // The cast holds because MakePress creates exactly this type; GetTargetObject belongs to it and
  // not to the base.
  auto* typed = static_cast<PressHandler*>(handler);
  // Returns the target with a reference added, which the test gives back below.
  QORTestGadget* held = typed->GetTargetObject();
  EXPECT_EQ(held, target);
  // One from creation and one from GetTargetObject make 2; a handler that counted its target would
  // make 3.
  EXPECT_EQ(target->GetRefCount(), 2u);  // the handler's reference is weak; this one is ours
  held->Release();
  QORSYPEventArgs* args = new QORSYPEventArgs(QORTestGadget::Changed());
  handler->HandleEvent(nullptr, args);
  EXPECT_EQ(target->GetPressCount(), 1);
  // This was the last reference. The handler outlives its target and must notice that by itself.
  target->Release();
  EXPECT_TRUE(handler->IsTargetNull());
  EXPECT_EQ(typed->GetTargetObject(), nullptr);
  // A dead target is an ordinary case, unlike arguments of the wrong class, which are reported.
  handler->HandleEvent(nullptr, args);
  EXPECT_EQ(QORCheckLog::Count(), 0);
  args->Release();
  handler->Release();
}

TEST_F(QORSYPEventTest, TheFactoryGivenAnExtensionReportsAndMakesAHandlerThatDoesNothing) {
  QORTestGadget* gadget = new QORTestGadget();
  auto* extension = new QORTestGadgetExtension(gadget);
  // The extension goes with the gadget, so the test releases the gadget alone.
  gadget->AttachBound(QORTestGadgetExtension::MetaObject(), nullptr, extension);  // the gadget owns it
  typedef QORSYPWRefMethEventHandler<QORTestGadgetExtension, QORSYPEventArgs> ExtHandler;
  QORSYPEventHandler* handler =
      ExtHandler::CreateHandler(extension, &QORTestGadgetExtension::OnPress, "QORTestGadgetExtensionSYPIntro", 21);
  // The check fails and a handler is still returned, so the caller does not get null as it would
  // for a null object.
  ASSERT_NE(handler, nullptr);
  auto reports = QORCheckLog::Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].kind, QORCheckKind::True);
  // The message is the text of the failed condition. It fails because GetImpl leads from the
  // extension to the gadget.
  EXPECT_EQ(reports[0].message, "i_pObj->GetImpl() == i_pObj");
  EXPECT_EQ(reports[0].detail, "i_pObj may be an extension; referencing an extension with a weak-ref is not possible.");
  EXPECT_EQ(reports[0].file, "QORTestGadgetExtensionSYPIntro");
  EXPECT_EQ(reports[0].line, 21);
  // The handler was left without a target, so the call below reaches no member and adds no report.
  EXPECT_TRUE(handler->IsTargetNull());
  QORSYPEventArgs* args = new QORSYPEventArgs(QORTestGadget::Changed());
  handler->HandleEvent(gadget, args);
  EXPECT_EQ(extension->GetPressCount(), 0);
  EXPECT_EQ(QORCheckLog::Count(), 1);
  args->Release();
  handler->Release();
  gadget->Release();
}

TEST_F(QORSYPEventTest, FactoryChecksTheObjectItIsGiven) {
  struct Row {
    QORBaseUnknown* object;
    const char* report;
  };
  QORTestPlain* other = new QORTestPlain();
  // The message shows which check failed: i_pObj for a null argument, pObj for an object that is
  // not a QORTestGadget.
  const Row rows[] = {{nullptr, "i_pObj"}, {other, "pObj"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.report);
    // Cleared for each row, so the single report belongs to this call.
    QORCheckLog::Clear();
    EXPECT_EQ(MakePress(r.object), nullptr);
    auto reports = QORCheckLog::Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].kind, QORCheckKind::Pointer);
    EXPECT_EQ(reports[0].message, r.report);
    EXPECT_EQ(reports[0].file, "QORTestGadgetSYPIntro");
  }
  other->Release();
  // The builder's factories report with the generated source's name.
  QORSYPMetaClass* meta = QORSYPMetaClass::ForName("QORTestGadget");
  ASSERT_NE(meta, nullptr);
  QORCheckLog::Clear();
  // The same null check, reached through the factory that the meta-class keeps under the handler's
  // name.
  EXPECT_EQ(meta->FindEventHandlerFactory("OnPress")(nullptr), nullptr);
  ASSERT_EQ(QORCheckLog::Count(), 1);
  EXPECT_EQ(QORCheckLog::Reports()[0].message, "i_pObj");
  EXPECT_EQ(QORCheckLog::Reports()[0].file, "QORTestGadgetSYPIntro");
}

TEST_F(QORSYPEventTest, AHandlerGivenArgumentsOfAnotherClassReportsAndCallsNothing) {
  QORTestGadget* gadget = new QORTestGadget();
  QORSYPMetaClass* meta = QORSYPMetaClass::ForName("QORTestGadget");
  ASSERT_NE(meta, nullptr);
  QORSYPEventHandler* button = meta->FindEventHandlerFactory("OnButton")(gadget);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetArgsMetaObject(), QORTestPressArgs::MetaObject());
  QORSYPEventArgs* plainArgs = new QORSYPEventArgs(QORTestGadget::Changed());
  // These arguments are of the base class, which the handler cannot turn into press arguments. It
  // reports pArgs and leaves the gadget alone.
  button->HandleEvent(gadget, plainArgs);
  EXPECT_EQ(gadget->GetPressCount(), 0);
  ASSERT_EQ(QORCheckLog::Count(), 1);
  EXPECT_EQ(QORCheckLog::Reports()[0].kind, QORCheckKind::Pointer);
  EXPECT_EQ(QORCheckLog::Reports()[0].message, "pArgs");
  // Null arguments end at the same check, which brings the count to 2.
  button->HandleEvent(gadget, nullptr);
  EXPECT_EQ(QORCheckLog::Count("pArgs"), 2);
  // Arguments of its class reach the member, typed.
  QORTestPressArgs* pressArgs = new QORTestPressArgs(QORTestGadget::Pressed(), 3);
  // The 3 given to the arguments arrives in the member and is read back as the last button.
  button->HandleEvent(gadget, pressArgs);
  EXPECT_EQ(gadget->GetPressCount(), 1);
  EXPECT_EQ(gadget->GetLastButton(), 3);
  EXPECT_EQ(gadget->GetLastSender(), gadget);
  // Arguments of another class after those of its class: reported again, nothing called.
  button->HandleEvent(gadget, plainArgs);
  EXPECT_EQ(gadget->GetPressCount(), 1);
  EXPECT_EQ(QORCheckLog::Count("pArgs"), 3);
  // A handler name bound to another member calls that member.
  QORSYPEventHandler* again = meta->FindEventHandlerFactory("OnPressAgain")(gadget);
  // The very arguments OnButton refused are accepted here, because this handler's member takes the
  // plain class.
  again->HandleEvent(nullptr, plainArgs);
  EXPECT_EQ(gadget->GetPressCount(), 2);
  again->Release();
  pressArgs->Release();
  plainArgs->Release();
  button->Release();
  gadget->Release();
}

TEST_F(QORSYPEventTest, AHandlerWithoutMemberReports) {
  QORTestGadget* gadget = new QORTestGadget();
  // A missing member does not stop the creation; it comes to light when the handler is called.
  QORSYPEventHandler* handler = PressHandler::CreateHandler(gadget, nullptr, "QORTestGadgetSYPIntro", 1);
  ASSERT_NE(handler, nullptr);
  QORSYPEventArgs* args = new QORSYPEventArgs(QORTestGadget::Changed());
  handler->HandleEvent(gadget, args);
  ASSERT_EQ(QORCheckLog::Count(), 1);
  EXPECT_EQ(QORCheckLog::Reports()[0].kind, QORCheckKind::True);
  EXPECT_EQ(QORCheckLog::Reports()[0].message, "_pMemberFunc != NULL");
  EXPECT_EQ(gadget->GetPressCount(), 0);
  args->Release();
  handler->Release();
  // Made directly on a target, as a command binds its own member.
  PressHandler* direct = new PressHandler(gadget, &QORTestGadget::OnPress);
  // The constructor was given the gadget and the member directly, without the checks in
  // CreateHandler.
  args = new QORSYPEventArgs(QORTestGadget::Changed());
  direct->HandleEvent(nullptr, args);
  EXPECT_EQ(gadget->GetPressCount(), 1);
  args->Release();
  direct->Release();
  gadget->Release();
}

}  // namespace
