// Callbacks: synchronous delivery in order, cookies, and changes made during a dispatch.
#include "QORCallbackManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Drives a QORCallbackManager with subscribers that log their calls in g_calls and can change
// subscriptions while being called. The fixture empties g_calls and creates a publisher before
// each test. AddCallback returns a cookie that identifies the subscription and later removes it;
// DispatchCallbacks runs the matching handlers before it returns. The later tests destroy either
// side, or release the publisher inside its own dispatch.
std::vector<std::string> g_calls;

class QORProbeSubscriber : public QOREventSubscriber {
 public:
  explicit QORProbeSubscriber(std::string name) : _name(std::move(name)) {}
  // Records the call before acting on the flags, so a handler that removes itself still appears in
  // g_calls. The data pointer is cast without a check: a test may subscribe only with a
  // std::string or with nothing.
  void OnEvent(QORCallbackEvent event, QORCallbackManager*, QORNotification*, void* data, QORCallback cookie) {
    lastEvent = event;
    lastCookie = cookie;
    g_calls.push_back(_name + (data ? ":" + *static_cast<std::string*>(data) : ""));
    if (_removeOther) _removeOther->RemoveCallback(_otherCookie);
    if (_removeSelf) RemoveCallback(_ownCookie);
    // Adds one more subscription on every call while the pointer is set, so a test must null it
    // before a dispatch that should leave the number unchanged.
    if (_addOnCall) AddCallback(_addOnCall, "Changed", &QORProbeSubscriber::OnEvent);
  }
  std::string _name;
  std::string lastEvent;
  QORCallback lastCookie = 0;
  QORProbeSubscriber* _removeOther = nullptr;
  QORCallback _otherCookie = 0;
  bool _removeSelf = false;
  // Set by the test from the result of AddCallback; the handler does not take it from the cookie
  // it is passed.
  QORCallback _ownCookie = 0;
  QORCallbackManager* _addOnCall = nullptr;
};

struct QORCallbackFixture : ::testing::Test {
  void SetUp() override { g_calls.clear(); publisher = new QORCallbackManager(); }
  void TearDown() override {
    // The publisher is reference counted and starts with the fixture's reference. A test that has
    // given that reference up must null the pointer, or it would be released twice here.
    if (publisher) publisher->Release();
  }
  QORCallbackManager* publisher = nullptr;
};
}  // namespace

TEST_F(QORCallbackFixture, DeliversSynchronouslyInSubscriptionOrderWithData) {
  QORProbeSubscriber a("a"), b("b");
  std::string payload = "x";
  QORCallback ca = a.AddCallback(publisher, "Changed", &QORProbeSubscriber::OnEvent, &payload);
  QORCallback cb = AddCallback(&b, publisher, "Changed", &QORProbeSubscriber::OnEvent);
  EXPECT_NE(ca, 0);
  EXPECT_NE(cb, ca);
  // Subscribed to another event, so the dispatch below still makes two calls, not three.
  b.AddCallback(publisher, "Other", &QORProbeSubscriber::OnEvent);
  EXPECT_EQ(publisher->DispatchCallbacks("Changed"), 2);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:x", "b"}));
  // Each call names its event and its own subscription.
  EXPECT_EQ(a.lastEvent, "Changed");
  EXPECT_EQ(a.lastCookie, ca);
  EXPECT_EQ(b.lastCookie, cb);
}

TEST_F(QORCallbackFixture, EventsAreMatchedByTextNotPointer) {
  QORProbeSubscriber a("a");
  // The name lives in its own buffer, at a different address from the literal used in the
  // dispatch, so matching by pointer would find nothing.
  std::string name = "Changed";
  a.AddCallback(publisher, name.c_str(), &QORProbeSubscriber::OnEvent);
  EXPECT_EQ(publisher->DispatchCallbacks("Changed"), 1);
}

TEST_F(QORCallbackFixture, RefusesIncompleteSubscriptions) {
  QORProbeSubscriber a("a");
  // Zero is the cookie of a refused subscription, and nothing is registered for it.
  EXPECT_EQ(a.AddCallback(nullptr, "Changed", &QORProbeSubscriber::OnEvent), 0);
  EXPECT_EQ(a.AddCallback(publisher, nullptr, &QORProbeSubscriber::OnEvent), 0);
  EXPECT_EQ(publisher->GetSubscriptionCount(), 0);
}

TEST_F(QORCallbackFixture, RemovedCookieIsNotCalledAndUnknownCookieIsIgnored) {
  QORProbeSubscriber a("a"), b("b");
  QORCallback ca = a.AddCallback(publisher, "Changed", &QORProbeSubscriber::OnEvent);
  b.AddCallback(publisher, "Changed", &QORProbeSubscriber::OnEvent);
  a.RemoveCallback(publisher, ca);
  // Neither a repeated removal nor a cookie that was not handed out may disturb the subscription
  // of b.
  a.RemoveCallback(publisher, ca);
  a.RemoveCallback(publisher, 424242);
  publisher->DispatchCallbacks("Changed");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b"}));
}

TEST_F(QORCallbackFixture, SubscriberRemovingItselfOrAnotherDuringDispatch) {
  QORProbeSubscriber a("a"), b("b"), c("c");
  a._ownCookie = a.AddCallback(publisher, "Changed", &QORProbeSubscriber::OnEvent);
  a._removeSelf = true;
  b._removeOther = &c;
  b.AddCallback(publisher, "Changed", &QORProbeSubscriber::OnEvent);
  // Subscribed last, c is due after b, so b removes it before its turn and it must be skipped in
  // the dispatch already running. Subscribed before b, it would have been called first.
  b._otherCookie = c.AddCallback(publisher, "Changed", &QORProbeSubscriber::OnEvent);
  publisher->DispatchCallbacks("Changed");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b"}));
  g_calls.clear();
  // The first dispatch removed both a and c, so b alone is left to be called.
  b._removeOther = nullptr;
  publisher->DispatchCallbacks("Changed");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b"}));
}

TEST_F(QORCallbackFixture, SubscriptionAddedDuringDispatchWaitsForTheNextOne) {
  QORProbeSubscriber a("a");
  a._addOnCall = publisher;
  a.AddCallback(publisher, "Changed", &QORProbeSubscriber::OnEvent);
  // The handler subscribes a second time during this dispatch, which still makes one call; the
  // next one makes two.
  publisher->DispatchCallbacks("Changed");
  EXPECT_EQ(g_calls.size(), 1u);
  a._addOnCall = nullptr;
  g_calls.clear();
  publisher->DispatchCallbacks("Changed");
  EXPECT_EQ(g_calls.size(), 2u);
}

TEST_F(QORCallbackFixture, DestroyedSubscriberIsForgotten) {
  {
    QORProbeSubscriber a("a");
    a.AddCallback(publisher, "Changed", &QORProbeSubscriber::OnEvent);
    EXPECT_EQ(publisher->GetSubscriptionCount("Changed"), 1);
  }
  // Leaving the scope destroyed the subscriber, and that alone must withdraw its subscription from
  // the publisher.
  EXPECT_EQ(publisher->GetSubscriptionCount("Changed"), 0);
  EXPECT_EQ(publisher->DispatchCallbacks("Changed"), 0);
}

TEST_F(QORCallbackFixture, DestroyedPublisherLeavesNoDanglingSubscription) {
  QORProbeSubscriber a("a");
  QORCallback ca = a.AddCallback(publisher, "Changed", &QORProbeSubscriber::OnEvent);
  // Drops the only reference, which destroys the publisher and must also clear the subscriber's
  // own record of it. The null that follows keeps TearDown from releasing it again.
  publisher->Release();
  publisher = nullptr;
  EXPECT_EQ(a.GetCallbackCount(), 0);
  a.RemoveCallback(ca);  // harmless after the publisher is gone
}

namespace {
// Releases the publisher from inside its own dispatch.
class QORReleasingSubscriber : public QOREventSubscriber {
 public:
  // Gives up one reference per call, so the test must hold as many references as there will be
  // calls.
  void OnEvent(QORCallbackEvent, QORCallbackManager* publisher, QORNotification*, void*, QORCallback) {
    publisher->Release();
    ++calls;
  }
  int calls = 0;
};
}  // namespace

TEST_F(QORCallbackFixture, PublisherReleasedDuringItsDispatchLivesUntilTheDispatchEnds) {
  QORReleasingSubscriber a, b;
  a.AddCallback(publisher, "Changed", &QORReleasingSubscriber::OnEvent);
  // Two releasing callbacks need two references. The call to a takes the count from 2 to 1 and the
  // call to b gives up the last one while the dispatch is still running.
  publisher->AddRef();
  b.AddCallback(publisher, "Changed", &QORReleasingSubscriber::OnEvent);
  publisher->DispatchCallbacks("Changed");
  publisher = nullptr;  // both references were released by the callbacks
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 1);
  EXPECT_EQ(a.GetCallbackCount(), 0);
}
