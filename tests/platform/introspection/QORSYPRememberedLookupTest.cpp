// What an object and its adapter remember between announcements and sets by name (the adapter,
// the meta-class) gives way to what a library registered since serves, and the listeners an
// announcement reaches stay in place whatever a listener adds meanwhile.
#include "QORIntrospectionTestClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Classes whose rows only these tests register, as a library loaded later registers them. Once
// registered, the rows are the process's: each run of a test names its classes anew (see
// QORTestNamed), and these are this run's.
class QORTestLateObject : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORTestLateObject)
 public:
  int GetLevel() const { return _level; }
  void SetLevel(const int& value) { QOR_SYP_CHANGE_PROPERTY(this, _level, value, "Level"); }

 private:
  int _level = 0;
};
QOR_IMPLEMENT_CLASS(QORTestLateObject, QORBaseUnknown, QORINTRO_TEST_MODULE)
QOR_DECLARE_SYP_INTRO(QORTestLateObject)
QOR_IMPLEMENT_SYP_INTRO(QORTestLateObject, QORINTRO_TEST_MODULE)

class QORTestLateMetaBase : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORTestLateMetaBase)
 public:
  int GetWidth() const { return _width; }
  void SetWidth(const int& value) { QOR_SYP_CHANGE_PROPERTY(this, _width, value, "Width"); }

 private:
  int _width = 0;
};
QOR_IMPLEMENT_CLASS(QORTestLateMetaBase, QORBaseUnknown, QORINTRO_TEST_MODULE)

class QORTestLateMetaDerived : public QORTestLateMetaBase {
  QOR_DECLARE_CLASS(QORTestLateMetaDerived)
 public:
  int GetDepth() const { return _depth; }
  void SetDepth(const int& value) { QOR_SYP_CHANGE_PROPERTY(this, _depth, value, "Depth"); }

 private:
  int _depth = 0;
};
QOR_IMPLEMENT_CLASS(QORTestLateMetaDerived, QORTestLateMetaBase, QORINTRO_TEST_MODULE)

namespace {
struct LateClass {
  std::string name;
  QORMetaObject* meta = nullptr;
};
LateClass g_lateIntro, g_lateBase, g_lateDerived;

QORBaseUnknown* NewLateIntro(QORBaseUnknown* impl) {
  return new QORTestNamed<QORTestLateObjectSYPIntro>(g_lateIntro.meta, impl);
}
QORBaseUnknown* NewLateBase() { return new QORTestNamed<QORTestLateMetaBase>(g_lateBase.meta); }
QORBaseUnknown* NewLateDerived() { return new QORTestNamed<QORTestLateMetaDerived>(g_lateDerived.meta); }
}  // namespace

QOR_SYP_META_CLASS_BUILDER_BEGIN_NAMED(QORTestLateMetaBase, g_lateBase.name.c_str())
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_INT(QORTestLateMetaBase, Width)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(&NewLateBase, nullptr)

QOR_SYP_META_CLASS_BUILDER_BEGIN_NAMED(QORTestLateMetaDerived, g_lateDerived.name.c_str())
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_INT(QORTestLateMetaDerived, Depth)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(&NewLateDerived, g_lateBase.name.c_str())

namespace {

QORBaseUnknown* CreateBOAQORISYPIntrospectableQORTestLateObjectSYPIntro(QORBaseUnknown* o, QORBaseUnknown* e) {
  return QORCreateBOA<QORISYPIntrospectable, QORTestLateObjectSYPIntro>(o, e);
}

TEST(QORSYPRememberedAdapter, AnInterfaceServedByALaterLibraryTakesOverFromTheRememberedAdapter) {
  QORCheckLog::SetQuiet(true);
  QORCheckLog::Clear();
  const std::string name = QORTestFreshName("QORTestLateObject");
  QORMetaObject* objectClass = QORTestNamed<QORTestLateObject>::NewClass(name);
  g_lateIntro.name = name + "SYPIntro";
  g_lateIntro.meta = QORTestNamed<QORTestLateObjectSYPIntro>::NewExtensionClass(g_lateIntro.name, name, &NewLateIntro);
  QORTestLateObject* object = new QORTestNamed<QORTestLateObject>(objectClass);
  QORSYPIntrospectableAdapter* first = QORSYPIntrospectableAdapter::Attach(object, nullptr);
  ASSERT_NE(first, nullptr);
  int firstCalls = 0, laterCalls = 0;
  first->AddPropertyListener("Level", [&](QORISYPIntrospectable*, const QORUnicodeString&, int) { ++firstCalls; });
  object->SetLevel(1);  // the object remembers the adapter it announced through
  EXPECT_EQ(firstCalls, 1);

  // The class's own introspection class, registered afterwards, comes before the platform's
  // adapter in every query from now on, announcements included.
  ASSERT_EQ(QORFillDictionary::Register(g_lateIntro.meta, QORISYPIntrospectable::MetaObject(),
                                        &CreateBOAQORISYPIntrospectableQORTestLateObjectSYPIntro, nullptr, 1),
            S_OK);
  object->SetLevel(2);  // announced through the class's own adapter, which nobody listens to yet
  EXPECT_EQ(firstCalls, 1);
  QORISYPIntrospectable_var served(object);
  ASSERT_TRUE(served);
  EXPECT_EQ(served->IsA(), g_lateIntro.name);
  EXPECT_TRUE(served->IsAKindOf("QORTestLateObjectSYPIntro"));
  EXPECT_EQ(static_cast<QORISYPIntrospectable*>(QORSYPIntrospectableAdapter::GetAdapter(object)), served.Get());
  served->AddPropertyListener("Level", [&](QORISYPIntrospectable*, const QORUnicodeString&, int) { ++laterCalls; });
  object->SetLevel(3);
  EXPECT_EQ(laterCalls, 1);
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(QORCheckLog::Count(), 0);
  served = nullptr;
  object->Release();
}

TEST(QORSYPRememberedMetaClass, AMetaClassBuiltForTheObjectsOwnClassLaterIsTheOneItIsSeenThrough) {
  QORCheckLog::SetQuiet(true);
  QORCheckLog::Clear();
  g_lateBase.name = QORTestFreshName("QORTestLateMetaBase");
  g_lateBase.meta = QORTestNamed<QORTestLateMetaBase>::NewClass(g_lateBase.name, QORBaseUnknown::MetaObject());
  g_lateDerived.name = QORTestFreshName("QORTestLateMetaDerived");
  g_lateDerived.meta = QORTestNamed<QORTestLateMetaDerived>::NewClass(g_lateDerived.name, g_lateBase.meta);
  ASSERT_EQ(QORFillDictionary::Register((g_lateBase.name + "SYPMetaClassBuilder").c_str(),
                                        &fctCreateQORTestLateMetaBaseSYPMetaClassBuilder),
            S_OK);
  QORTestLateMetaDerived* object = new QORTestNamed<QORTestLateMetaDerived>(g_lateDerived.meta);
  QORISYPIntrospectable_var intro(static_cast<QORBaseUnknown*>(object));
  ASSERT_TRUE(intro);
  // Only the base has a meta-class so far: the object is seen through it, asked twice.
  ASSERT_NE(intro->GetSYPMetaClass(), nullptr);
  EXPECT_EQ(intro->GetSYPMetaClass(), QORSYPMetaClass::Find(g_lateBase.name.c_str()));
  EXPECT_FALSE(intro->ContainsProperty("Depth"));
  QORBaseUnknown* two = QORBoxingOfint::Box(2);
  EXPECT_EQ(intro->SetProperty("Width", two), S_OK);
  EXPECT_EQ(intro->SetProperty("Depth", two), E_INVALIDARG);

  ASSERT_EQ(QORFillDictionary::Register((g_lateDerived.name + "SYPMetaClassBuilder").c_str(),
                                        &fctCreateQORTestLateMetaDerivedSYPMetaClassBuilder),
            S_OK);
  std::vector<std::string> seen;
  intro->AddPropertyListener("Depth", [&](QORISYPIntrospectable*, const QORUnicodeString& p, int) { seen.push_back(p.str()); });
  EXPECT_EQ(intro->GetSYPMetaClass(), QORSYPMetaClass::ForName(g_lateDerived.name.c_str()));
  EXPECT_EQ(intro->SetProperty("Depth", two), S_OK);
  EXPECT_EQ(object->GetDepth(), 2);
  EXPECT_EQ(object->GetWidth(), 2);
  EXPECT_EQ(seen, (std::vector<std::string>{"Depth"}));
  two->Release();
  EXPECT_EQ(QORCheckLog::Count(), 0);
  intro = nullptr;
  object->Release();
}

// A listener that adds listeners of many other properties while it is called: the name it
// was given, the listeners still to be called and the new ones all stay where they are.
TEST(QORSYPListenerGroups, AListenerAddingListenersOfOtherPropertiesLeavesTheAnnouncementWhole) {
  QORRegisterIntrospectionTestClasses();
  QORCheckLog::SetQuiet(true);
  QORCheckLog::Clear();
  QORTestGadget* gadget = new QORTestGadget();
  QORSYPIntrospectableAdapter* adapter = QORSYPIntrospectableAdapter::GetAdapter(gadget);
  ASSERT_NE(adapter, nullptr);
  std::vector<std::string> calls;
  adapter->AddPropertyListener("Count", [&](QORISYPIntrospectable*, const QORUnicodeString& name, int) {
    for (int i = 0; i < 40; ++i) {
      const std::string property = "P" + std::to_string(i);
      adapter->AddPropertyListener(property.c_str(), [&calls, property](QORISYPIntrospectable*, const QORUnicodeString& p, int) {
        calls.push_back(property + "=" + p.str());
      });
    }
    calls.push_back("first=" + name.str());
  });
  adapter->AddPropertyListener("Count", [&](QORISYPIntrospectable*, const QORUnicodeString& name, int) {
    calls.push_back("second=" + name.str());
  });
  gadget->SetCount(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first=Count", "second=Count"}));
  calls.clear();
  EXPECT_EQ(adapter->DispatchModifyProperty("P17", 1), S_OK);
  EXPECT_EQ(calls, (std::vector<std::string>{"P17=P17"}));
  EXPECT_EQ(adapter->GetPropertyListenerCount("P39"), 1);
  EXPECT_EQ(adapter->GetPropertyListenerCount("Count"), 2);
  gadget->Release();
}

}  // namespace
