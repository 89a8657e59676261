// Meta-classes found by name and built once, instantiated, inherited, and their properties
// read and written by name through boxed values.
#include "QORIntrospectionTestClasses.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Exercises meta-classes from lookup by name to boxed property access. ForName returns a
// meta-class, building it if needed. InstantiateByName or Instantiate makes an object from it, and
// the object's QORISYPIntrospectable interface takes the property calls, whose effect the tests
// read back through the object's own getters. SetUp empties the check log before each test, so a
// test can expect an exact number of entries. Meta-classes, unlike the log, stay for the whole
// process, so tests share the registered ones and take fresh names for those they build
// themselves.
class QORSYPMetaClassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs before each test of the fixture, so the registration has to bear being repeated in one
    // process.
    QORRegisterIntrospectionTestClasses();
    QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();
  }
};

// Joins the names with commas in list order, so one string comparison checks both the content and
// the order. An empty list gives an empty string.
std::string Names(const QORListValQORUnicodeString& names) {
  std::string out;
  for (const QORUnicodeString& n : names) out += (out.empty() ? "" : ",") + n.str();
  return out;
}

TEST_F(QORSYPMetaClassTest, IsBuiltOnceByNameThroughItsRegisteredBuilder) {
  // Run with the other tests of the binary, an earlier one may have built it already.
  const bool fresh = QORSYPMetaClass::Find("QORTestGadget") == nullptr;
  // Both readings have to come before ForName, which may itself build the class. Find only looks:
  // if it returned null, the builder must not have run yet.
  const int builtBefore = QORTestBuilderCreations("QORTestGadget");
  EXPECT_EQ(builtBefore, fresh ? 0 : 1);
  QORSYPMetaClass* meta = QORSYPMetaClass::ForName("QORTestGadget");
  ASSERT_NE(meta, nullptr);
  EXPECT_STREQ(meta->GetClassName(), "QORTestGadget");
  EXPECT_STREQ(meta->GetNamespaceName(), "");
  EXPECT_STREQ(meta->GetNamespacePrefix(), "");
  EXPECT_STREQ(meta->GetBaseClassName(), "");
  EXPECT_EQ(meta->GetBaseClass(), nullptr);
  EXPECT_EQ(QORSYPMetaClass::ForName("QORTestGadget"), meta);
  EXPECT_EQ(QORSYPMetaClass::Find("QORTestGadget"), meta);
  // Two ForName calls and a Find later the count is still one, whether this test or an earlier one
  // caused the build.
  EXPECT_EQ(QORTestBuilderCreations("QORTestGadget"), 1) << "once, whoever asked first";
  // Unknown, empty and null names are ordinary misses: they answer null and leave the check log
  // empty.
  EXPECT_EQ(QORSYPMetaClass::ForName("QORNoSuchClass"), nullptr);
  EXPECT_EQ(QORSYPMetaClass::ForName(""), nullptr);
  EXPECT_EQ(QORSYPMetaClass::ForName(nullptr), nullptr);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QORSYPMetaClassTest, DeclaresItsOwnMembersInRowOrderWithTheRowFields) {
  QORSYPMetaClass* meta = QORSYPMetaClass::ForName("QORTestGadget");
  ASSERT_NE(meta, nullptr);
  // Expected fields of one property. Access 1 is writable and 0 is read-only, as the IsReadOnly
  // check in the loop ties them together.
  struct Row {
    const char* name;
    const char* type;
    const char* subType;
    int access;
    QORSYPProperty::Kind kind;
  };
  // General list first, then the int list, then the string list: the builder's call order.
  const Row rows[] = {
      {"Speed", "double", "", 1, QORSYPProperty::BoxedKind},
      {"Enabled", "bool", "", 1, QORSYPProperty::BoxedKind},
      {"Count", "int", "", 1, QORSYPProperty::IntKind},
      {"VisibleFlag", "int", "bool", 1, QORSYPProperty::IntKind},
      {"Serial", "int", "", 0, QORSYPProperty::IntKind},
      {"Label", "QORUnicodeString", "", 1, QORSYPProperty::UnicodeStringKind},
  };
  // Has to be an ASSERT: the loop below runs to the meta-class's count and indexes rows with it,
  // so a larger count would read past the table.
  ASSERT_EQ(meta->GetPropertyCount(), static_cast<int>(std::size(rows)));
  for (int i = 0; i < meta->GetPropertyCount(); ++i) {
    const QORSYPProperty* p = meta->GetProperty(i);
    SCOPED_TRACE(rows[i].name);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->GetName(), rows[i].name);
    EXPECT_STREQ(p->GetCategory(), "");
    EXPECT_STREQ(p->GetTypeName(), rows[i].type);
    EXPECT_EQ(p->GetReserved(), 0);
    EXPECT_STREQ(p->GetSubTypeName(), rows[i].subType);
    EXPECT_EQ(p->GetAccess(), rows[i].access);
    EXPECT_EQ(p->IsReadOnly(), rows[i].access == 0);
    EXPECT_EQ(p->GetKind(), rows[i].kind);
  }
  // With six properties the valid indexes are 0 to 5. The neighbours on both sides answer null
  // instead of failing.
  EXPECT_EQ(meta->GetProperty(-1), nullptr);
  EXPECT_EQ(meta->GetProperty(6), nullptr);

  ASSERT_EQ(meta->GetEventCount(), 2);
  EXPECT_EQ(meta->GetEvent(0)->name, "Changed");
  EXPECT_EQ(meta->GetEvent(1)->name, "Pressed");
  ASSERT_EQ(meta->GetEventHandlerCount(), 3);
  const char* handlers[] = {"OnPress", "OnButton", "OnPressAgain"};
  // Parallel to handlers: entry i is the argument class of handler i. OnButton is the one that
  // takes QORTestPressArgs.
  QORMetaObject* args[] = {QORSYPEventArgs::MetaObject(), QORTestPressArgs::MetaObject(), QORSYPEventArgs::MetaObject()};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(meta->GetEventHandler(i)->name, handlers[i]);
    EXPECT_EQ(meta->GetEventHandler(i)->argsMeta, args[i]);
    EXPECT_NE(meta->GetEventHandler(i)->factory, nullptr);
  }
}

TEST_F(QORSYPMetaClassTest, InstantiatesByClassNameWithAnAdapter) {
  // Adopt takes over the reference that InstantiateByName returns without adding one, which is why
  // the count below is 1.
  QORBaseUnknown_var object = QORBaseUnknown_var::Adopt(QORSYPMetaClass::InstantiateByName("QORTestGadget"));
  ASSERT_TRUE(object);
  EXPECT_STREQ(object->IsA(), "QORTestGadget");
  EXPECT_EQ(object->GetRefCount(), 1u);
  QORISYPIntrospectable_var intro(object.Get());
  ASSERT_TRUE(intro);
  EXPECT_EQ(intro->GetImpl(), object.Get());
  EXPECT_EQ(intro->GetSYPMetaClass(), QORSYPMetaClass::Find("QORTestGadget"));
  // The cast brings both sides to the same interface type, so the comparison is between pointers
  // to the same base.
  EXPECT_EQ(QORSYPIntrospectableAdapter::GetAdapter(object), static_cast<QORISYPIntrospectable*>(intro.Get()));
  // The adapter's references are the object's.
  EXPECT_EQ(object->GetRefCount(), 2u);
  // Dropping the interface gives back the one reference it held on the object, from 2 to 1.
  intro = nullptr;
  EXPECT_EQ(object->GetRefCount(), 1u);

  // A class without instance creator is found but not instantiated.
  ASSERT_NE(QORSYPMetaClass::ForName("QORTestHandlerObject"), nullptr);
  // Having a meta-class is not enough to instantiate. The result is the same null as for a name
  // that has no class at all.
  EXPECT_EQ(QORSYPMetaClass::InstantiateByName("QORTestHandlerObject"), nullptr);
  EXPECT_EQ(QORSYPMetaClass::InstantiateByName("QORNoSuchClass"), nullptr);
}

TEST_F(QORSYPMetaClassTest, AnObjectMadeDirectlyGetsTheAdapterOfItsClass) {
  // Made with plain new, so no meta-class took part in its creation. The query below still has to
  // find the adapter for its class.
  QORTestGadget* gadget = new QORTestGadget();
  QORISYPIntrospectable_var intro(gadget);
  ASSERT_TRUE(intro);
  EXPECT_STREQ(intro->GetSYPMetaClass()->GetClassName(), "QORTestGadget");
  // A second query while the first interface is held must return the same adapter, not another one
  // for the same object.
  QORISYPIntrospectable_var again(gadget);
  EXPECT_EQ(again.Get(), intro.Get());
  // Both interfaces hold references to the gadget, so they are dropped before the test gives up
  // its own.
  intro = nullptr;
  again = nullptr;
  gadget->Release();
}

// One row per property case: what is written, what the query answers, what the object holds.
TEST_F(QORSYPMetaClassTest, ReadsAndWritesPropertiesByNameThroughBoxes) {
  QORBaseUnknown_var object = QORBaseUnknown_var::Adopt(QORSYPMetaClass::InstantiateByName("QORTestGadget"));
  ASSERT_TRUE(object);
  QORTestGadget* gadget = QORSysDynamicCast<QORTestGadget>(object.Get());
  QORISYPIntrospectable_var intro(object.Get());
  ASSERT_TRUE(intro);

  struct Row {
    const char* property;
    QORBaseUnknown* value;
    HRESULT expected;
  };
  // The order matters. The first five rows succeed, and the refused rows after them aim at some of
  // the same properties, so the getters below show that a refused write left the earlier value in
  // place.
  const Row rows[] = {
      {"Count", QORBoxingOfint::Box(7), S_OK},
      {"VisibleFlag", QORBoxingOfint::Box(0x101), S_OK},  // a "bool" row keeps the low byte
      {"Label", QORBoxingOfQORUnicodeString::Box("cube"), S_OK},
      {"Speed", QORBoxingOfdouble::Box(2.5), S_OK},
      {"Enabled", QORBoxingOfbool::Box(true), S_OK},
      {"Speed", QORBoxingOfint::Box(9), E_FAIL},             // not a double: nothing changes
      {"Count", QORBoxingOfdouble::Box(3.0), E_FAIL},        // not an int
      {"Label", QORBoxingOfQORString::Box("other"), E_FAIL}, // a QORString is not a QORUnicodeString
      {"Count", nullptr, E_FAIL},
      {"Serial", QORBoxingOfint::Box(1), E_ACCESSDENIED},    // read-only
      {"NoSuchProperty", QORBoxingOfint::Box(1), E_INVALIDARG},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.property);
    EXPECT_EQ(intro->SetProperty(r.property, r.value), r.expected);
    // Each box was created with a reference owned by the table. One row has no box, hence the null
    // check.
    if (r.value) r.value->Release();
  }
  // Still 7 after the double 3.0 and the null were both refused.
  EXPECT_EQ(gadget->GetCount(), 7);
  // 0x101 is 257, and its low byte is 0x01, so the property holds 1.
  EXPECT_EQ(gadget->GetVisibleFlag(), 1);
  EXPECT_EQ(gadget->GetLabel(), "cube");
  EXPECT_EQ(gadget->GetSpeed(), 2.5);
  EXPECT_TRUE(gadget->GetEnabled());

  QORBaseUnknown* value = nullptr;
  int i = 0;
  ASSERT_EQ(intro->GetProperty("Count", value), S_OK);
  EXPECT_EQ(QORBoxingOfint::Unbox(value, i), S_OK);
  EXPECT_EQ(i, 7);
  // The caller receives a box with a single reference of its own and has to release it once it is
  // unboxed.
  EXPECT_EQ(value->GetRefCount(), 1u);
  value->Release();
  ASSERT_EQ(intro->GetProperty("Serial", value), S_OK);
  EXPECT_EQ(QORBoxingOfint::Unbox(value, i), S_OK);
  // Read-only bars writing, not reading: the refused write of 1 left 42.
  EXPECT_EQ(i, 42);
  value->Release();
  QORUnicodeString label;
  ASSERT_EQ(intro->GetProperty("Label", value), S_OK);
  EXPECT_EQ(QORBoxingOfQORUnicodeString::Unbox(value, label), S_OK);
  EXPECT_EQ(label, "cube");
  value->Release();
  double d = 0;
  ASSERT_EQ(intro->GetProperty("Speed", value), S_OK);
  EXPECT_EQ(QORBoxingOfdouble::Unbox(value, d), S_OK);
  EXPECT_EQ(d, 2.5);
  value->Release();
  bool b = false;
  ASSERT_EQ(intro->GetProperty("Enabled", value), S_OK);
  EXPECT_EQ(QORBoxingOfbool::Unbox(value, b), S_OK);
  EXPECT_TRUE(b);
  value->Release();
  EXPECT_EQ(intro->GetProperty("NoSuchProperty", value), E_INVALIDARG);
  // A failed read resets the output. Without that, value would still point to the box released
  // just before.
  EXPECT_EQ(value, nullptr);

  EXPECT_TRUE(intro->ContainsProperty("Label"));
  // Property names are case-sensitive.
  EXPECT_FALSE(intro->ContainsProperty("label"));
  QORListValQORUnicodeString names;
  ASSERT_EQ(intro->GetPropertyNames(names), S_OK);
  EXPECT_EQ(Names(names), "Speed,Enabled,Count,VisibleFlag,Serial,Label");
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QORSYPMetaClassTest, ADerivedClassFindsTheMembersOfItsBase) {
  QORSYPMetaClass* derived = QORSYPMetaClass::ForName("QORTestDerivedGadget");
  ASSERT_NE(derived, nullptr);
  EXPECT_STREQ(derived->GetBaseClassName(), "QORTestGadget");
  ASSERT_EQ(derived->GetBaseClass(), QORSYPMetaClass::ForName("QORTestGadget"));
  EXPECT_TRUE(derived->IsAKindOf("QORTestGadget"));
  EXPECT_TRUE(derived->IsAKindOf("QORTestDerivedGadget"));
  // The relation runs from derived to base and not back.
  EXPECT_FALSE(derived->GetBaseClass()->IsAKindOf("QORTestDerivedGadget"));
  // Its own members only in the indexed lists, everything through the lookups.
  EXPECT_EQ(derived->GetPropertyCount(), 2);
  EXPECT_EQ(derived->GetEventCount(), 0);
  EXPECT_EQ(derived->GetEventHandlerCount(), 1);
  EXPECT_NE(derived->FindProperty("Count"), nullptr);
  EXPECT_NE(derived->FindEventHandlerFactory("OnPress"), nullptr);
  // The lookup reaches the base and returns the very event that QORTestGadget::Changed() gives,
  // not a copy made for the derived class.
  EXPECT_EQ(derived->FindEvent("Changed"), QORTestGadget::Changed());
  EXPECT_EQ(derived->FindRoutedEventEntries(), derived->GetBaseClass()->FindRoutedEventEntries());
  EXPECT_EQ(derived->GetBaseClass()->FindProperty("Extra"), nullptr);

  QORBaseUnknown_var object = QORBaseUnknown_var::Adopt(derived->Instantiate());
  ASSERT_TRUE(object);
  auto* gadget = QORSysDynamicCast<QORTestDerivedGadget>(object.Get());
  ASSERT_NE(gadget, nullptr);
  QORISYPIntrospectable_var intro(object.Get());
  ASSERT_TRUE(intro);
  EXPECT_EQ(intro->GetSYPMetaClass(), derived);
  // One box serves two writes, one to an inherited property and one to an own property. The test
  // keeps its reference until both are done.
  QORBaseUnknown* five = QORBoxingOfint::Box(5);
  EXPECT_EQ(intro->SetProperty("Count", five), S_OK);
  EXPECT_EQ(intro->SetProperty("Extra", five), S_OK);
  five->Release();
  EXPECT_EQ(gadget->GetCount(), 5);
  EXPECT_EQ(gadget->GetExtra(), 5);
  QORListValQORUnicodeString names;
  ASSERT_EQ(intro->GetPropertyNames(names), S_OK);
  // The class's own names come first, then those of the base, each group in declaration order.
  EXPECT_EQ(Names(names), "Partner,Extra,Speed,Enabled,Count,VisibleFlag,Serial,Label");
}

TEST_F(QORSYPMetaClassTest, AnObjectTypedPropertyPassesTheObjectItself) {
  QORBaseUnknown_var object = QORBaseUnknown_var::Adopt(QORSYPMetaClass::InstantiateByName("QORTestDerivedGadget"));
  QORBaseUnknown_var partner = QORBaseUnknown_var::Adopt(QORSYPMetaClass::InstantiateByName("QORTestGadget"));
  ASSERT_TRUE(object && partner);
  auto* gadget = QORSysDynamicCast<QORTestDerivedGadget>(object.Get());
  QORISYPIntrospectable_var intro(object.Get());
  ASSERT_TRUE(intro);
  const QORSYPProperty* p = intro->GetSYPMetaClass()->FindProperty("Partner");
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(p->GetTypeName(), "QORTestGadget");
  EXPECT_EQ(p->GetAccess(), 1);

  // A non-null starting value, not to be dereferenced or released. It makes the null check below
  // prove that GetProperty wrote the output for an unset partner.
  QORBaseUnknown* value = reinterpret_cast<QORBaseUnknown*>(1);
  ASSERT_EQ(intro->GetProperty("Partner", value), S_OK);
  EXPECT_EQ(value, nullptr);
  EXPECT_EQ(intro->SetProperty("Partner", partner), S_OK);
  EXPECT_EQ(gadget->GetPartner(), partner.Get());
  ASSERT_EQ(intro->GetProperty("Partner", value), S_OK);
  // No box here: the value is the partner object itself, with an added reference for the caller.
  EXPECT_EQ(value, partner.Get());
  EXPECT_EQ(partner->GetRefCount(), 3u);  // ours, the gadget's, the value's
  value->Release();
  // An object of another class is refused; null clears.
  QORBaseUnknown* box = QORBoxingOfint::Box(1);
  EXPECT_EQ(intro->SetProperty("Partner", box), E_FAIL);
  box->Release();
  EXPECT_EQ(gadget->GetPartner(), partner.Get());
  // For an object-typed property null is a valid value, whereas the int property Count refuses it
  // with E_FAIL.
  EXPECT_EQ(intro->SetProperty("Partner", nullptr), S_OK);
  EXPECT_EQ(gadget->GetPartner(), nullptr);
  // Of the three references, the value's was released above and the gadget's went with the
  // clearing, which leaves the test's own.
  EXPECT_EQ(partner->GetRefCount(), 1u);
}

TEST_F(QORSYPMetaClassTest, ABuilderRefusesLateDeclarationsAndASecondClassOfTheSameName) {
  QORSYPMetaClass* first = QORSYPMetaClass::ForName("QORTestGadget");
  ASSERT_NE(first, nullptr);
  QORSmartPtr<QORSYPMetaClassBuilder> again =
      QORSmartPtr<QORSYPMetaClassBuilder>::Adopt(new QORSYPMetaClassBuilder("QORTestGadget", "", ""));
  const QORSYPPropertyRow_int rows[] = {QOR_SYP_PROPERTY_INT(QORTestGadget, Count)};
  again->SetProperties_int(1, rows);
  // S_FALSE reports that the name is already taken. The builder then hands out the existing
  // meta-class, and the Count row declared on it is dropped, so the class still has six
  // properties.
  EXPECT_EQ(again->CreateMetaClass(nullptr, nullptr), S_FALSE);
  EXPECT_EQ(again->GetMetaClass(), first);
  EXPECT_EQ(first->GetPropertyCount(), 6);

  // A meta-class made is the process's: each run makes one of another name.
  const std::string lateName = QORTestFreshName("QORTestLateClass");
  QORSmartPtr<QORSYPMetaClassBuilder> fresh =
      QORSmartPtr<QORSYPMetaClassBuilder>::Adopt(new QORSYPMetaClassBuilder(lateName.c_str(), "", ""));
  EXPECT_EQ(fresh->GetMetaClass(), nullptr);
  EXPECT_EQ(fresh->CreateMetaClass(nullptr, nullptr), S_OK);
  QORSYPMetaClass* late = fresh->GetMetaClass();
  ASSERT_EQ(late, QORSYPMetaClass::Find(lateName.c_str()));
  // Checked just before the late call, so the single entry afterwards can come only from that
  // call.
  EXPECT_EQ(QORCheckLog::Count(), 0);
  // Once the meta-class is made, a further declaration is logged and ignored: the property count
  // stays 0.
  fresh->SetProperties_int(1, rows);
  EXPECT_EQ(QORCheckLog::Count(), 1);
  EXPECT_EQ(late->GetPropertyCount(), 0);
}

TEST_F(QORSYPMetaClassTest, ABaseNameLeadingBackToTheClassIsRefused) {
  const std::string nameA = QORTestFreshName("QORTestLoopA"), nameB = QORTestFreshName("QORTestLoopB");
  QORSmartPtr<QORSYPMetaClassBuilder> a =
      QORSmartPtr<QORSYPMetaClassBuilder>::Adopt(new QORSYPMetaClassBuilder(nameA.c_str(), "", ""));
  QORSmartPtr<QORSYPMetaClassBuilder> b =
      QORSmartPtr<QORSYPMetaClassBuilder>::Adopt(new QORSYPMetaClassBuilder(nameB.c_str(), "", ""));
  // B does not exist yet, so the base is accepted as a mere name. The loop closes only when B is
  // created with A as its base, and that succeeds too.
  ASSERT_EQ(a->CreateMetaClass(nullptr, nameB.c_str()), S_OK);
  ASSERT_EQ(b->CreateMetaClass(nullptr, nameA.c_str()), S_OK);
  // The loop is cut when the base is resolved: A ends up without a base, so the two lookups below
  // come to an end.
  EXPECT_EQ(a->GetMetaClass()->GetBaseClass(), nullptr);
  EXPECT_EQ(a->GetMetaClass()->FindProperty("Anything"), nullptr);
  EXPECT_FALSE(a->GetMetaClass()->IsAKindOf("QORTestOther"));
  // One entry for the three calls above: the refusal is not logged again at each lookup.
  EXPECT_EQ(QORCheckLog::Count(), 1);
}

}  // namespace
