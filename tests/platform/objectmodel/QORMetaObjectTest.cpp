// Meta-classes: created once and lazily, identity members, kinds, interface meta-classes.
#include "QORObjectMacros.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

// Checks what the object macros give a class, an extension and an interface: one meta-class
// apiece, stating its name, kind, base and module. A small family of classes hangs below
// QORMetaBase, with an extension and interfaces beside it for comparison. The implement lines tie
// the types to their bases; a getter creates the meta-class at its first call and returns the same
// pointer afterwards, so the tests compare addresses. Two tests start several threads together to
// make first calls collide.
class QORMetaBase : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORMetaBase)
};
class QORMetaDerived : public QORMetaBase {
  QOR_DECLARE_CLASS(QORMetaDerived)
 public:
  // These doubles make the class larger than its base, so the size check below would fail if the
  // base's size were recorded instead.
  double _payload[4] = {};
};
class QORMetaDeeper : public QORMetaDerived {
  QOR_DECLARE_CLASS(QORMetaDeeper)
};
class QORMetaSibling : public QORMetaBase {
  QOR_DECLARE_CLASS(QORMetaSibling)
};
class QORMetaExt : public QORBaseExtension {
  QOR_DECLARE_CLASS(QORMetaExt)
 public:
  explicit QORMetaExt(QORBaseUnknown* impl) : QORBaseExtension(impl) {}
};
class QORIMetaItf : public QORBaseUnknown {
  QOR_DECLARE_INTERFACE(QORIMetaItf)
};

// Touched by one test only, so that its threads make the first use of each getter.
class QORMetaRaced : public QORMetaBase {
  QOR_DECLARE_CLASS(QORMetaRaced)
};
class QORIMetaRaced : public QORBaseUnknown {
  QOR_DECLARE_INTERFACE(QORIMetaRaced)
};

// Copied by a static initialiser that runs before the identifier's own definition below: the
// identifier is already set, as it is for a library's initialisers, whatever their order.
class QORIMetaEarly : public QORBaseUnknown {
  QOR_DECLARE_INTERFACE(QORIMetaEarly)
};
extern const IID IID_QORIMetaEarly;
namespace {
// Within one source, run-time initialisers run in the order of the definitions. This copy
// therefore has to stay above the implement line for QORIMetaEarly: placed below it, the copy
// would come out right even if the identifier were filled in at run time.
const IID g_earlyCopy = QORIMetaEarly::GetIID();
}

// The last argument is the module name that GetModuleName gives back. For the extension the third
// one is the class it extends, which is separate from its base: QORMetaExt extends QORMetaDerived
// without being a kind of it.
QOR_IMPLEMENT_CLASS(QORMetaBase, QORBaseUnknown, "MetaTests")
QOR_IMPLEMENT_CLASS(QORMetaRaced, QORMetaBase, "MetaTests")
QOR_IMPLEMENT_INTERFACE(QORIMetaRaced, "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}", "MetaTests")
QOR_IMPLEMENT_INTERFACE(QORIMetaEarly, "{01234567-89AB-CDEF-0123-456789ABCDEF}", "MetaTests")
QOR_IMPLEMENT_CLASS(QORMetaDerived, QORMetaBase, "MetaTests")
QOR_IMPLEMENT_CLASS(QORMetaDeeper, QORMetaDerived, "MetaTests")
QOR_IMPLEMENT_CLASS(QORMetaSibling, QORMetaBase, "MetaTests")
QOR_IMPLEMENT_EXTENSION(QORMetaExt, QORBaseUnknown, QORMetaDerived, "MetaTests")
QOR_IMPLEMENT_INTERFACE(QORIMetaItf, "{11111111-2222-3333-4455-66778899AABB}", "MetaTests")

TEST(QORMetaObject, IsCreatedOnceWithTheClassDescription) {
  QORMetaObject* m = QORMetaDerived::MetaObject();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m, QORMetaDerived::MetaObject());
  EXPECT_STREQ(m->GetClassName(), "QORMetaDerived");
  EXPECT_EQ(m->GetKind(), QORMetaImplementation);
  EXPECT_EQ(m->GetBaseMetaObject(), QORMetaBase::MetaObject());
  // A class that extends nothing answers with the text "QORNull", not with a null pointer.
  EXPECT_STREQ(m->GetExtendedClassName(), "QORNull");
  EXPECT_STREQ(m->GetModuleName(), "MetaTests");
  EXPECT_EQ(m->GetObjectSize(), sizeof(QORMetaDerived));
  EXPECT_EQ(QORMetaObject::Find("QORMetaDerived"), m);
}

TEST(QORMetaObject, ObjectIdentityFollowsTheMostDerivedClass) {
  QORMetaDerived* d = new QORMetaDerived();
  QORBaseUnknown* asBase = d;
  EXPECT_STREQ(asBase->IsA(), "QORMetaDerived");
  EXPECT_EQ(asBase->GetMetaObject(), QORMetaDerived::MetaObject());
  EXPECT_TRUE(asBase->IsAKindOf("QORMetaBase"));
  EXPECT_TRUE(asBase->IsAKindOf("QORBaseUnknown"));
  EXPECT_FALSE(asBase->IsAKindOf("QORMetaExt"));
  EXPECT_FALSE(asBase->IsAKindOf(nullptr));
  EXPECT_STREQ(QORMetaDerived::ClassId(), "QORMetaDerived");
  // With QOR_IMPLEMENT_CLASS, as used here, the class offers no creation of its own, so the result
  // is null.
  EXPECT_EQ(QORMetaDerived::CreateItself(), nullptr);
  d->Release();
}

// Each class asked about each other one: a kind is itself and every base up to the root, never a
// derived class, a sibling at the same depth or a class of another branch; the base chain and
// the names say the same.
TEST(QORMetaObject, AKindIsTheClassOrOneOfItsBasesWhateverTheirDepths) {
  const QORMetaObject* const classes[] = {QORBaseUnknown::MetaObject(), QORMetaBase::MetaObject(),
                                          QORMetaDerived::MetaObject(),  QORMetaDeeper::MetaObject(),
                                          QORMetaSibling::MetaObject(),  QORMetaExt::MetaObject(),
                                          QORIMetaItf::MetaObject()};
  for (const QORMetaObject* m : classes) {
    SCOPED_TRACE(m->GetClassName());
    EXPECT_FALSE(m->IsAKindOf(static_cast<const QORMetaObject*>(nullptr)));
    for (const QORMetaObject* other : classes) {
      SCOPED_TRACE(other->GetClassName());
      bool base = false;
      // The expected answer is found the slow way, by walking the base chain from m to the root.
      // For QORMetaDeeper and QORMetaBase the walk passes Deeper, Derived and Base and finds a
      // match; for QORMetaDeeper and QORMetaSibling it runs past the root with none. The walk
      // starts at m itself, so a class counts as its own kind.
      for (const QORMetaObject* b = m; b; b = b->GetBaseMetaObject()) base = base || b == other;
      EXPECT_EQ(m->IsAKindOf(other), base);
      EXPECT_EQ(m->IsAKindOf(other->GetClassName()), base);
    }
  }
  // The loop takes its expectations from the base chain, so a wrong chain could agree with itself.
  // These lines state the answers outright.
  const QORMetaObject* deeper = QORMetaDeeper::MetaObject();
  EXPECT_TRUE(deeper->IsAKindOf(QORMetaBase::MetaObject()));
  EXPECT_TRUE(deeper->IsAKindOf(QORBaseUnknown::MetaObject()));
  EXPECT_FALSE(deeper->IsAKindOf(QORMetaSibling::MetaObject()));
  EXPECT_FALSE(QORMetaDerived::MetaObject()->IsAKindOf(deeper));
  EXPECT_FALSE(QORMetaExt::MetaObject()->IsAKindOf(QORMetaDerived::MetaObject()));
}

TEST(QORMetaObject, ExtensionNamesItsExtendedClassAndGivesItsImplementation) {
  QORMetaObject* m = QORMetaExt::MetaObject();
  EXPECT_EQ(m->GetKind(), QORMetaExtension);
  EXPECT_STREQ(m->GetExtendedClassName(), "QORMetaDerived");
  ASSERT_NE(m->GetExtensionFactory(), nullptr);
  QORMetaDerived* d = new QORMetaDerived();
  QORBaseUnknown* ext = m->GetExtensionFactory()(d);
  EXPECT_EQ(ext->GetImpl(), d);
  // The extension's references are its implementation's.
  ext->AddRef();
  // A new object has one reference. The AddRef made through ext brings it to two, which also shows
  // that the factory took none for itself.
  EXPECT_EQ(d->GetRefCount(), 2u);
  ext->Release();
  d->AttachBound(m, nullptr, ext);  // owned by d from here on
  d->Release();
}

TEST(QORMetaObject, InterfaceMetaClassCarriesItsIdentifier) {
  QORMetaObject* m = QORIMetaItf::MetaObject();
  EXPECT_EQ(m, QORIMetaItf::MetaObject());
  EXPECT_TRUE(m->IsInterface());
  ASSERT_NE(m->GetInterfaceId(), nullptr);
  EXPECT_EQ(*m->GetInterfaceId(), IID_QORIMetaItf);
  EXPECT_EQ(QORFormatIID(IID_QORIMetaItf), "{11111111-2222-3333-4455-66778899AABB}");
  EXPECT_EQ(m->GetBaseMetaObject(), QORBaseUnknown::MetaObject());
}

TEST(QORMetaObject, ConcurrentFirstUseYieldsOneMetaClass) {
  std::vector<std::thread> threads;
  // Sized before any thread starts, so that no element moves while the threads write, each to its
  // own slot.
  std::vector<QORMetaObject*> seen(8, nullptr);
  std::atomic<bool> go{false};
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&, i] {
      while (!go) std::this_thread::yield();
      seen[i] = fct_RetrieveMetaObject("QORRacedClass", QORMetaImplementation, nullptr, QORNull, "MetaTests", 8);
    });
  go = true;
  for (auto& t : threads) t.join();
  for (QORMetaObject* m : seen) EXPECT_EQ(m, seen[0]);
}

// The getters publish the meta-class through an atomic slot: every thread that races the first
// call gets the one meta-class, fully described (run under ThreadSanitizer to see the slot's
// ordering itself).
TEST(QORMetaObject, ConcurrentFirstCallsOfTheGettersYieldOneDescribedMetaClass) {
  constexpr int kThreads = 8;
  std::vector<std::thread> threads;
  std::vector<QORMetaObject*> classes(kThreads, nullptr), interfaces(kThreads, nullptr);
  std::vector<std::string> names(kThreads), itfNames(kThreads);
  std::atomic<bool> go{false};
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      while (!go) std::this_thread::yield();
      classes[i] = QORMetaRaced::MetaObject();
      interfaces[i] = QORIMetaRaced::MetaObject();
      // Read in the thread itself, straight after the getter: a meta-class handed out before its
      // name was set could show up here, while a read after the joins would miss it.
      names[i] = classes[i]->GetClassName();
      itfNames[i] = interfaces[i]->GetClassName();
    });
  go = true;
  for (auto& t : threads) t.join();
  for (int i = 0; i < kThreads; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(classes[i], nullptr);
    ASSERT_NE(interfaces[i], nullptr);
    EXPECT_EQ(classes[i], classes[0]);
    EXPECT_EQ(interfaces[i], interfaces[0]);
    EXPECT_EQ(names[i], "QORMetaRaced");
    EXPECT_EQ(itfNames[i], "QORIMetaRaced");
  }
  EXPECT_EQ(classes[0]->GetBaseMetaObject(), QORMetaBase::MetaObject());
  ASSERT_NE(interfaces[0]->GetInterfaceId(), nullptr);
  EXPECT_EQ(*interfaces[0]->GetInterfaceId(), IID_QORIMetaRaced);
}

TEST(QORMetaObject, AnInterfaceIdentifierIsSetBeforeAnyStaticInitialiserReadsIt) {
  // Two identifiers left at zero would also compare equal, so the text is checked as well.
  EXPECT_EQ(QORFormatIID(g_earlyCopy), "{01234567-89AB-CDEF-0123-456789ABCDEF}");
  EXPECT_EQ(g_earlyCopy, IID_QORIMetaEarly);
}

// The identifier written in a source is the one its text reads as while the program runs.
static_assert(QORIIDLiteral("{01234567-89AB-CDEF-0123-456789ABCDEF}").Data1 == 0x01234567u);
// Braces are optional and small letters are accepted. Data3 is the third group of the text, cdef.
static_assert(QORIIDLiteral("01234567-89ab-cdef-0123-456789abcdef").Data3 == 0xCDEFu);
// Data4 takes the last two groups as eight bytes, 01 23 45 67 89 AB CD EF, so index 7 is EF.
static_assert(QORIIDLiteral("{01234567-89AB-CDEF-0123-456789ABCDEF}").Data4[7] == 0xEFu);

TEST(QORMetaObject, IdentifierTextsParseOrAreRefused) {
  struct Row { const char* text; bool ok; };
  // The refused rows each break one rule: a last group of 11 digits instead of 12, an underscore
  // where a hyphen belongs, G as a hexadecimal digit, an empty text and a null one.
  const Row rows[] = {
      {"{B55A85E4-CDCE-4D81-8F86-834ADCCAD6C0}", true},
      {"9688CDB9-246B-4397-BED5-DCD46E07B1FF", true},
      {"{9688CDB9-246B-4397-BED5-DCD46E07B1F}", false},
      {"{9688CDB9_246B-4397-BED5-DCD46E07B1FF}", false},
      {"{G688CDB9-246B-4397-BED5-DCD46E07B1FF}", false},
      {"", false},
      {nullptr, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text ? r.text : "(null)");
    IID iid{};
    EXPECT_EQ(QORParseIID(r.text, iid), r.ok);
    if (r.ok) {
      std::string back = QORFormatIID(iid);
      // Formatting writes braces and capital letters, so a text given without braces gets them
      // before the comparison; the accepted rows are already in capitals.
      std::string expect = r.text[0] == '{' ? r.text : std::string("{") + r.text + "}";
      EXPECT_EQ(back, expect);
    }
  }
}
