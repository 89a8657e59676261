// Property announcements reaching their listeners, objects without adapter, and the generated
// SYPIntro extensions serving the introspection interface.
#include "QORIntrospectionTestClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A class that is its own adapter.
class QORTestSelfIntrospectable : public QORSYPIntrospectableAdapter {
  QOR_DECLARE_CLASS(QORTestSelfIntrospectable)
};
QOR_IMPLEMENT_CLASS(QORTestSelfIntrospectable, QORSYPIntrospectableAdapter, QORINTRO_TEST_MODULE)

namespace {

// Each test gets a new gadget. The adapter is borrowed from it and must not be used once the
// gadget is gone.
class QORSYPAdapterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QORRegisterIntrospectionTestClasses();
    QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();
    _gadget = new QORTestGadget();
    _adapter = QORSYPIntrospectableAdapter::GetAdapter(_gadget);
    // A failure here ends the setup and keeps the test body from running with a null adapter.
    ASSERT_NE(_adapter, nullptr);
  }
  void TearDown() override {
    // Null when a listener has released the gadget during the test.
    if (_gadget) _gadget->Release();
  }
  // Records each call as "<tag>:<property>:<flag>".
  QORSYPPropertyListenerCookie Listen(const char* property, const std::string& tag) {
    // The tag is copied into the listener, which stays in use long after this call has returned.
    return _adapter->AddPropertyListener(property, [this, tag](QORISYPIntrospectable* source,
                                                              const QORUnicodeString& name, int flag) {
      // Listeners are given the adapter's interface, not the gadget that was changed.
      EXPECT_EQ(source, static_cast<QORISYPIntrospectable*>(_adapter));
      _calls.push_back(tag + ":" + name.str() + ":" + std::to_string(flag));
    });
  }
  QORTestGadget* _gadget = nullptr;
  QORSYPIntrospectableAdapter* _adapter = nullptr;
  std::vector<std::string> _calls;
};

TEST_F(QORSYPAdapterTest, AnnouncementReachesExactlyTheListenersOfThatProperty) {
  // "b" is registered between the two others to show that it is passed over and that the rest run
  // in the order they were added.
  Listen("Count", "a");
  Listen("Label", "b");
  Listen("Count", "c");
  _gadget->SetCount(3);
  EXPECT_EQ(_calls, (std::vector<std::string>{"a:Count:1", "c:Count:1"}));
  _calls.clear();
  _gadget->SetCount(3);  // unchanged: the setter announces nothing
  EXPECT_TRUE(_calls.empty());
  _gadget->SetLabel("x");
  EXPECT_EQ(_calls, (std::vector<std::string>{"b:Label:1"}));
  _calls.clear();
  // Announces without a change of value, and hands the 0 on to the listeners as it is.
  EXPECT_EQ(_adapter->DispatchModifyProperty("Count", 0), S_OK);
  EXPECT_EQ(_calls, (std::vector<std::string>{"a:Count:0", "c:Count:0"}));
  // An empty name is refused by the return code alone; the log stays empty.
  EXPECT_EQ(_adapter->DispatchModifyProperty("", 1), E_INVALIDARG);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QORSYPAdapterTest, ListenersRemovedOrAddedDuringAnAnnouncement) {
  // Captured by reference, because neither cookie is known yet when the first listener is written.
  QORSYPPropertyListenerCookie second = 0, self = 0;
  self = _adapter->AddPropertyListener("Count", [&](QORISYPIntrospectable*, const QORUnicodeString&, int) {
    _calls.push_back("first");
    EXPECT_EQ(_adapter->RemovePropertyListener(second), S_OK);  // a later one: not called now
    EXPECT_EQ(_adapter->RemovePropertyListener(self), S_OK);    // itself: called no more
    Listen("Count", "added");                                   // waits for the next announcement
  });
  second = Listen("Count", "second");
  Listen("Count", "third");
  _gadget->SetCount(1);
  // The list was {first, second, third}. The first listener took out itself and the second and
  // added one at the end, so third is the one left to run.
  EXPECT_EQ(_calls, (std::vector<std::string>{"first", "third:Count:1"}));
  _calls.clear();
  _gadget->SetCount(2);
  // The list is now {third, added}, which also gives the count of 2 below.
  EXPECT_EQ(_calls, (std::vector<std::string>{"third:Count:1", "added:Count:1"}));
  EXPECT_EQ(_adapter->GetPropertyListenerCount("Count"), 2);
  // Removed already by the first listener, so there is nothing left to remove.
  EXPECT_EQ(_adapter->RemovePropertyListener(second), S_FALSE);
  EXPECT_EQ(_adapter->RemovePropertyListener(0), S_FALSE);
  // A refused registration returns 0, which is why 0 is no valid cookie above.
  EXPECT_EQ(_adapter->AddPropertyListener("", [](QORISYPIntrospectable*, const QORUnicodeString&, int) {}), 0);
  EXPECT_EQ(_adapter->AddPropertyListener("Count", nullptr), 0);
}

TEST_F(QORSYPAdapterTest, AListenerMayDropTheLastReferenceOfTheObject) {
  Listen("Count", "before");
  _adapter->AddPropertyListener("Count", [this](QORISYPIntrospectable*, const QORUnicodeString&, int) {
    // The member is emptied before the release, so TearDown does not release the gadget a second
    // time.
    QORTestGadget* g = _gadget;
    _gadget = nullptr;
    g->Release();
  });
  Listen("Count", "after");
  QORBaseUnknown_WR watch(_gadget);
  // The gadget must stay alive until "after" has run, although its last outside reference goes in
  // the middle. The weak reference is null afterwards.
  _gadget->SetCount(4);
  EXPECT_EQ(_calls, (std::vector<std::string>{"before:Count:1", "after:Count:1"}));
  EXPECT_TRUE(watch.IsNull());
}

TEST_F(QORSYPAdapterTest, WritingThroughTheInterfaceAnnouncesThroughTheSetter) {
  Listen("Speed", "speed");
  QORISYPIntrospectable_var intro(_gadget);
  QORBaseUnknown* v = QORBoxingOfdouble::Box(1.5);
  EXPECT_EQ(intro->SetProperty("Speed", v), S_OK);
  // The write succeeds again, but the setter sees the same 1.5 and announces nothing, so one call
  // is recorded.
  EXPECT_EQ(intro->SetProperty("Speed", v), S_OK);
  v->Release();
  EXPECT_EQ(_calls, (std::vector<std::string>{"speed:Speed:1"}));
}

TEST(QORSYPAdapterMissing, ASetterWithoutAdapterReportsAndCarriesOn) {
  QORRegisterIntrospectionTestClasses();
  QORCheckLog::SetQuiet(true);
  QORCheckLog::Clear();
  QORTestPlain* plain = new QORTestPlain();
  EXPECT_EQ(QORSYPIntrospectableAdapter::GetAdapter(plain), nullptr);
  EXPECT_FALSE(QORISYPIntrospectable_var(plain));
  // The setter finds no adapter to announce through. It reports this and returns normally.
  plain->SetValue(1);
  auto reports = QORCheckLog::Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].kind, QORCheckKind::Failure);
  EXPECT_EQ(reports[0].message, "Bad Introspectable implementation!");
  // Searches within the path because the directory in front of the file name can differ between
  // builds.
  EXPECT_NE(reports[0].file.find("QORIntrospectionTestClasses.h"), std::string::npos);

  // Given an adapter, the same object announces to its listeners.
  QORSYPIntrospectableAdapter* adapter = QORSYPIntrospectableAdapter::Attach(plain, nullptr);
  ASSERT_NE(adapter, nullptr);
  // A second Attach returns the adapter already there instead of making another.
  EXPECT_EQ(QORSYPIntrospectableAdapter::Attach(plain, nullptr), adapter);
  EXPECT_EQ(QORSYPIntrospectableAdapter::GetAdapter(plain), adapter);
  EXPECT_EQ(adapter->GetImpl(), plain);
  int calls = 0;
  adapter->AddPropertyListener("Value", [&](QORISYPIntrospectable*, const QORUnicodeString&, int) { ++calls; });
  plain->SetValue(2);
  EXPECT_EQ(calls, 1);
  // Still the report from the first SetValue: the second one found an adapter.
  EXPECT_EQ(QORCheckLog::Count(), 1);
  // Without meta-class it has nothing to show.
  EXPECT_EQ(adapter->GetSYPMetaClass(), nullptr);
  QORBaseUnknown* value = nullptr;
  // With no meta-class, reading any property counts as an unknown name, while asking for the list
  // of names fails outright.
  EXPECT_EQ(adapter->GetProperty("Value", value), E_INVALIDARG);
  QORListValQORUnicodeString names;
  EXPECT_EQ(adapter->GetPropertyNames(names), E_FAIL);
  EXPECT_EQ(QORSYPIntrospectableAdapter::Attach(nullptr, nullptr), nullptr);
  // A null object gets the same message as one without adapter, so the count goes from 1 to 2.
  EXPECT_EQ(QORSYPIntrospectableAdapter::DispatchModifyPropertyOn(nullptr, "Value", "caller", 7), E_FAIL);
  EXPECT_EQ(QORCheckLog::Count("Bad Introspectable implementation!"), 2);
  // The test does not release the adapter: Attach lent it, and it belongs to the object.
  plain->Release();
}

TEST(QORSYPSelfAdapter, AnObjectDerivedFromTheAdapterServesTheInterfaceItself) {
  QORCheckLog::SetQuiet(true);
  QORCheckLog::Clear();
  auto* object = new QORTestSelfIntrospectable();
  // Starts from the plain base pointer, so the interface has to be found by asking the object.
  QORISYPIntrospectable_var intro(static_cast<QORBaseUnknown*>(object));
  ASSERT_TRUE(intro);
  EXPECT_EQ(intro.Get(), static_cast<QORISYPIntrospectable*>(object));
  EXPECT_EQ(QORSYPIntrospectableAdapter::GetAdapter(object), object);
  // Nothing is attached to an object that is an adapter already; it is returned as it is.
  EXPECT_EQ(QORSYPIntrospectableAdapter::Attach(object, nullptr), object);
  int calls = 0;
  object->AddPropertyListener("State", [&](QORISYPIntrospectable* source, const QORUnicodeString&, int) {
    EXPECT_EQ(source, static_cast<QORISYPIntrospectable*>(object));
    ++calls;
  });
  // The announcement goes straight to the object's own listeners, with no helper object in
  // between.
  EXPECT_EQ(QOR_SYP_DISPATCH_MODIFY_PROPERTY(object, "State"), S_OK);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(QORCheckLog::Count(), 0);
  intro = nullptr;
  // The interface shared the object's reference count, so once it is let go the test's own
  // reference remains.
  EXPECT_EQ(object->GetRefCount(), 1u);
  object->Release();
}

TEST(QORSYPIntroExtension, ServesTheInterfaceForTheObjectItExtends) {
  QORRegisterIntrospectionTestClasses();
  QORCheckLog::SetQuiet(true);
  QORCheckLog::Clear();
  QORTestHandlerObject* object = new QORTestHandlerObject();
  QORISYPIntrospectable_var intro(object);
  ASSERT_TRUE(intro);
  // The interface is served by a separate extension, whose class is named after the extended one.
  EXPECT_STREQ(intro->IsA(), "QORTestHandlerObjectSYPIntro");
  EXPECT_TRUE(intro->GetMetaObject()->IsExtension());
  EXPECT_STREQ(intro->GetMetaObject()->GetExtendedClassName(), "QORTestHandlerObject");
  EXPECT_TRUE(intro->IsAKindOf("QORSYPIntrospectableAdapter"));
  EXPECT_EQ(intro->GetImpl(), object);
  // Two objects at two addresses, joined by GetImpl; a class that is its own adapter would give
  // the same address here.
  EXPECT_NE(static_cast<QORBaseUnknown*>(intro.Get()), static_cast<QORBaseUnknown*>(object));
  // The extension shows the meta-class of the object it serves, not one of its own.
  EXPECT_EQ(intro->GetSYPMetaClass(), QORSYPMetaClass::ForName("QORTestHandlerObject"));

  std::vector<std::string> seen;
  intro->AddPropertyListener("Name", [&](QORISYPIntrospectable*, const QORUnicodeString& p, int) { seen.push_back(p.str()); });
  QORBaseUnknown* v = QORBoxingOfQORUnicodeString::Box("Front");
  // The write goes from the extension to the object's setter, and the announcement comes back to
  // the extension's listeners, here once for "Name".
  EXPECT_EQ(intro->SetProperty("Name", v), S_OK);
  v->Release();
  EXPECT_EQ(object->GetName(), "Front");
  EXPECT_EQ(seen, (std::vector<std::string>{"Name"}));
  EXPECT_EQ(QORCheckLog::Count(), 0);
  intro = nullptr;
  object->Release();
}

}  // namespace
