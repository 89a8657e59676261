// The widget and container bases: flags as properties, routed events along the tree, the destruction request, children.
#include "QORBoxingOf.h"
#include "QORCheck.h"
#include "QORISYPIntrospectable.h"
#include "QORSYPEventSlot.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORSYPWRefMethEventHandler.h"
#include "QORTransaction.h"
#include "QOREventSubscriber.h"
#include "QORVidContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The slots are static, so a second call with the same routing gives back the event made by the
// first, and handlers added earlier are found again. The routing value also serves as the index
// into slots and names, so it has to lie between 0 and 2.
QORSYPEvent* EventRouted(int routing) {
  static QORSYPEventSlot slots[3];
  static const char* names[3] = {"TestTunnel", "TestBubble", "TestDirect"};
  return slots[routing].Get(QORVidWidget::GetEventFactory(), names[routing], routing, QORSYPEventArgs::MetaObject(),
                            QORVidWidget::MetaObject(), __FILE__, __LINE__);
}

// Records which widget's handler ran, in order.
class QORTestRecorder : public QORBaseUnknown {
 public:
  // The sender changes as the event travels: it is the widget whose handlers are running. The
  // original source in the arguments stays the widget that dispatched the event, which is why both
  // are recorded.
  void OnEvent(QORBaseUnknown* sender, QORSYPEventArgs* args) {
    order.push_back(static_cast<QORVidWidget*>(sender)->GetName().str());
    originals.push_back(args->GetOriginalSource());
  }
  // The widget takes its own reference on the handler when it is added, so the creation reference
  // is given back here. Without the Release the handler would never be freed.
  void Listen(QORVidWidget* w, QORSYPEvent* e) {
    QORSYPEventHandler* h = new QORSYPWRefMethEventHandler<QORTestRecorder, QORSYPEventArgs>(this, &QORTestRecorder::OnEvent);
    w->AddHandler(e, h, 0);
    h->Release();
  }
  std::vector<std::string> order;
  std::vector<QORBaseUnknown*> originals;
};

class QORTestDestructionWatcher : public QOREventSubscriber {
 public:
  // Asking again from inside the announcement must neither announce a second time nor call this
  // method endlessly. The calls counter would show it.
  void OnRequested(QORCallbackEvent, QORCallbackManager* publisher, QORNotification*, void*, QORCallback) {
    ++calls;
    auto* w = static_cast<QORVidWidget*>(publisher);
    // Has to be read before the request below, which could otherwise be what sets the flag. A true
    // value shows that the announcement came before the widget was marked for destruction.
    stillAlive = !w->IsDelayedDestructionRequested();
    // What a shower of the widget does: asks for it again from the callback.
    w->RequestDelayedDestruction();
  }
  int calls = 0;
  bool stillAlive = false;
};

class QORVidWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The former setting is kept so that TearDown can put it back for tests outside this fixture.
    _quiet = QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();
    // Carries out whatever an earlier test left waiting, so that it cannot happen in the middle of
    // this one.
    QORTransaction::End();
  }
  void TearDown() override {
    // The transaction ends before the log is cleared, so reports raised by the delayed
    // destructions are wiped too.
    QORTransaction::End();
    QORCheckLog::Clear();
    QORCheckLog::SetQuiet(_quiet);
  }
  bool _quiet = false;
};

}  // namespace

TEST_F(QORVidWidgetTest, FlagsArePropertiesThatAnnounceTheirChanges) {
  QORSmartPtr<QORVidWidget> w = QORSmartPtr<QORVidWidget>::Adopt(new QORVidWidget(nullptr, "W"));
  EXPECT_EQ(w->GetVisibleFlag(), 1);
  EXPECT_EQ(w->GetEnableFlag(), 1);
  QORISYPIntrospectable_var intro(w.Get());
  ASSERT_TRUE(intro);
  std::vector<std::string> heard;
  // Both listeners write to one vector, which shows the order across the two properties as well as
  // the number of changes.
  for (const char* p : {"VisibleFlag", "EnableFlag"})
    intro->AddPropertyListener(p, [&heard](QORISYPIntrospectable*, const QORUnicodeString& n, int) { heard.push_back(n.str()); });

  w->SetVisibleFlag(5);  // non-zero is 1: no change
  EXPECT_EQ(w->GetVisibleFlag(), 1);
  w->SetVisibleFlag(0);
  w->SetEnableFlag(0);
  w->SetEnableFlag(0);
  // Five setter calls give two announcements: 5 counts as 1, which the flag already was, and the
  // second SetEnableFlag(0) finds the flag at 0.
  EXPECT_EQ(heard, (std::vector<std::string>{"VisibleFlag", "EnableFlag"}));

  QORBaseUnknown_var one = QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(1));
  // Setting by name with a boxed integer reaches the same flag as SetVisibleFlag, so the getter
  // sees the change.
  EXPECT_EQ(intro->SetProperty("VisibleFlag", one.Get()), S_OK);
  EXPECT_EQ(w->GetVisibleFlag(), 1);
  QORBaseUnknown* value = nullptr;
  ASSERT_EQ(intro->GetProperty("EnableFlag", value), S_OK);
  int enable = -1;
  EXPECT_EQ(QORBoxingOfint::Unbox(value, enable), S_OK);
  EXPECT_EQ(enable, 0);
  // GetProperty hands its caller a reference on the boxed value, which has to be released here.
  value->Release();
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QORVidWidgetTest, RoutedEventsTravelAlongTheFatherWidgets) {
  QORSmartPtr<QORVidContainer> outer = QORSmartPtr<QORVidContainer>::Adopt(new QORVidContainer(nullptr, "Outer"));
  QORSmartPtr<QORVidContainer> inner = QORSmartPtr<QORVidContainer>::Adopt(new QORVidContainer(nullptr, "Inner"));
  QORSmartPtr<QORVidWidget> leaf = QORSmartPtr<QORVidWidget>::Adopt(new QORVidWidget(nullptr, "Leaf"));
  ASSERT_EQ(outer->AddChild(inner.Get()), S_OK);
  ASSERT_EQ(inner->AddChild(leaf.Get()), S_OK);
  QORSmartPtr<QORTestRecorder> rec = QORSmartPtr<QORTestRecorder>::Adopt(new QORTestRecorder());

  // A bubbling event climbs from the source to the root, a tunnelling one comes down from the root
  // to the source, and a direct one stays at the source.
  const struct {
    int routing;
    std::vector<std::string> order;
  } rows[] = {
      {QORSYPRoutingBubble, {"Leaf", "Inner", "Outer"}},
      {QORSYPRoutingTunnel, {"Outer", "Inner", "Leaf"}},
      {QORSYPRoutingDirect, {"Leaf"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.routing);
    QORSYPEvent* e = EventRouted(row.routing);
    ASSERT_TRUE(e);
    // The handlers are added from the outermost widget inwards for each routing, so the differing
    // orders heard come from the routing and not from the order of registration. The casts give
    // the list one element type.
    for (QORVidWidget* w : {static_cast<QORVidWidget*>(outer.Get()), static_cast<QORVidWidget*>(inner.Get()), leaf.Get()})
      rec->Listen(w, e);
    rec->order.clear();
    rec->originals.clear();
    EXPECT_EQ(leaf->DispatchNewEvent(e), 1);
    EXPECT_EQ(rec->order, row.order);
    for (QORBaseUnknown* o : rec->originals) EXPECT_EQ(o, leaf.Get());
  }
  // A widget without handlers on the way is passed over.
  QORSmartPtr<QORVidWidget> lone = QORSmartPtr<QORVidWidget>::Adopt(new QORVidWidget(leaf.Get(), "Lone"));
  rec->order.clear();
  EXPECT_EQ(lone->DispatchNewEvent(EventRouted(QORSYPRoutingBubble)), 1);
  EXPECT_EQ(rec->order, (std::vector<std::string>{"Leaf", "Inner", "Outer"}));
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QORVidWidgetTest, ARefusedDispatchIsReportedAndTheArgumentsReleased) {
  QORSmartPtr<QORVidWidget> w = QORSmartPtr<QORVidWidget>::Adopt(new QORVidWidget(nullptr, "W"));
  EXPECT_EQ(w->Dispatch(nullptr), 0);
  // Arguments that carry no event are refused like missing ones. The reference stays with the
  // smart pointer here, because Dispatch does not take it over.
  QORSmartPtr<QORSYPEventArgs> empty = QORSmartPtr<QORSYPEventArgs>::Adopt(new QORSYPEventArgs(nullptr));
  EXPECT_EQ(w->Dispatch(empty.Get()), 0);
  EXPECT_EQ(QORCheckLog::Count(), 0) << "Dispatch itself only answers";

  // A missing event (its factory was missing): the caller's convention reports it.
  EXPECT_EQ(w->DispatchNewEvent(nullptr), 0);
  ASSERT_EQ(QORCheckLog::Count(), 1);
  // The report carries the text of the condition that did not hold, so the message is the
  // expression itself.
  const QORCheckReport r = QORCheckLog::Reports().front();
  EXPECT_EQ(r.kind, QORCheckKind::True);
  EXPECT_EQ(r.message, "Dispatch(pArgs)");
  // Handlers and entry points refuse what is missing.
  EXPECT_EQ(w->AddHandler(nullptr, nullptr, 0), 0);
  EXPECT_EQ(w->RemoveHandler(EventRouted(QORSYPRoutingBubble), nullptr), 0);
}

TEST_F(QORVidWidgetTest, TheDestructionRequestIsAnnouncedOnceBeforeItIsHandedOver) {
  // Held by a plain pointer on purpose: the creation reference is what the delayed destruction
  // takes over and releases, so a smart pointer that adopted it would release it twice.
  QORVidWidget* w = new QORVidWidget(nullptr, "Shown");
  QORBaseUnknown_WR weak;
  weak.Set(w);
  QORTestDestructionWatcher watcher;
  EXPECT_NE(watcher.AddCallback(w, QORVidWidget::QORVID_WIDGET_DESTRUCTION_REQUESTED, &QORTestDestructionWatcher::OnRequested), 0);

  w->RequestDelayedDestruction();
  EXPECT_EQ(watcher.calls, 1);
  EXPECT_TRUE(watcher.stillAlive);
  EXPECT_TRUE(w->IsDelayedDestructionRequested());
  // By now the widget is marked, so a further request is silent and adds no second release.
  w->RequestDelayedDestruction();
  EXPECT_EQ(watcher.calls, 1);
  // The request alone destroys nothing. The widget can be used until the transaction ends.
  EXPECT_FALSE(weak.IsNull());
  QORTransaction::End();
  EXPECT_TRUE(weak.IsNull()) << "released once, at the end of the transaction";
}

TEST_F(QORVidWidgetTest, ContainersHoldTheirChildrenByThePolicy) {
  QORSmartPtr<QORVidContainer> box = QORSmartPtr<QORVidContainer>::Adopt(new QORVidContainer(nullptr, "Box"));
  QORVidWidget* a = new QORVidWidget(nullptr, "A");
  QORBaseUnknown_WR weakA;
  weakA.Set(a);
  EXPECT_EQ(box->AddChild(a), S_OK);
  a->Release();  // the container's reference keeps it
  EXPECT_FALSE(weakA.IsNull());
  // A child already held is not added twice, and S_FALSE tells this apart from the invalid
  // arguments below.
  EXPECT_EQ(box->AddChild(a), S_FALSE);
  EXPECT_EQ(box->AddChild(nullptr), E_INVALIDARG);
  EXPECT_EQ(box->AddChild(box.Get()), E_INVALIDARG);
  EXPECT_EQ(a->GetFatherWidget(), box.Get());

  // A loop is refused.
  QORSmartPtr<QORVidContainer> inner = QORSmartPtr<QORVidContainer>::Adopt(new QORVidContainer(nullptr, "Inner"));
  ASSERT_EQ(box->AddChild(inner.Get()), S_OK);
  // The box is already above inner, so adding it below would close a ring and walks up the fathers
  // would not end. The refusal leaves inner without children.
  EXPECT_EQ(inner->AddChild(box.Get()), E_FAIL);
  EXPECT_EQ(inner->GetChildWidgetCount(), 0);
  EXPECT_EQ(QORCheckLog::Count(), 1) << "the loop is reported";
  // Taking inner out also matters further down: as it is no longer a child, it must not be asked
  // to go along with the box.
  EXPECT_EQ(box->RemoveChild(inner.Get()), S_OK);
  EXPECT_EQ(inner->GetFather(), nullptr);

  // The test gave up its own reference above, so the container's was the last one and removal
  // destroys the widget.
  EXPECT_EQ(box->RemoveChild(a), S_OK);
  EXPECT_TRUE(weakA.IsNull());
  EXPECT_EQ(box->RemoveChild(a), S_FALSE);

  // Policy 1: the children's delayed destruction goes with the container's.
  QORSmartPtr<QORVidWidget> b = QORSmartPtr<QORVidWidget>::Adopt(new QORVidWidget(nullptr, "B"));
  b->AddRef();  // the reference that the delayed destruction hands over
  box->AddChild(b.Get());
  box->SetChildrenLifeCyclePolicy(1);
  EXPECT_EQ(box->GetChildrenLifeCyclePolicy(), 1);
  // The box needs a spare reference for the same reason as its child: one is released at the end
  // of the transaction, the other by the smart pointer.
  box->AddRef();
  box->RequestDelayedDestruction();
  EXPECT_TRUE(b->IsDelayedDestructionRequested());
  EXPECT_FALSE(inner->IsDelayedDestructionRequested());
  box->Update();
  EXPECT_EQ(box->GetUpdateCount(), 1);
  QORTransaction::End();

  // Policy 0 leaves the children to their references.
  QORSmartPtr<QORVidContainer> keep = QORSmartPtr<QORVidContainer>::Adopt(new QORVidContainer(nullptr, "Keep"));
  QORSmartPtr<QORVidWidget> c = QORSmartPtr<QORVidWidget>::Adopt(new QORVidWidget(nullptr, "C"));
  keep->AddChild(c.Get());
  // The spare reference is released when TearDown ends the transaction. The child gets none,
  // because under this policy no destruction is asked of it.
  keep->AddRef();
  keep->RequestDelayedDestruction();
  EXPECT_FALSE(c->IsDelayedDestructionRequested());
}
