// Data blocks: declared properties, typed values, announcements, and blocks as binding sources.
#include "QORIntrospectionTestClasses.h"
#include "QORSYP.h"
#include "QORSYPDataBlockFactory.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Objects handed to Own are released in TearDown, and the log must still be empty after that. The
// refusals tested here therefore have to show in return codes, not in reports.
class QORSYPDataBlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QORRegisterIntrospectionTestClasses();
    QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();
  }
  void TearDown() override {
    for (QORBaseUnknown* o : _owned) o->Release();
    // Checked after the releases, so a report made while a block or gadget is destroyed fails the
    // test too.
    EXPECT_EQ(QORCheckLog::Count(), 0);
  }
  template <class T>
  T* Own(T* object) {
    // Takes over the reference the object was created with; the test must not release it again.
    _owned.push_back(object);
    return object;
  }
  // A block with one boxed double "prop" starting at value.
  QORSYPDataBlock* DoubleBlock(double value) {
    // The factory ends with this function, so the block must work without it.
    QORSYPDataBlockFactory factory;
    QORBaseUnknown_var box = QORBaseUnknown_var::Adopt(QORBoxingOfdouble::Box(value));
    EXPECT_EQ(factory.AddProperty("prop", "double", 0, "", box, 1, 0, ""), S_OK);
    return Own(factory.CreateDataBlock());
  }
  // Gives -1 when there is no "prop" or its value is not a double, so a test must not use -1 as a
  // real value.
  static double Read(QORISYPIntrospectable* block) {
    QORBaseUnknown* value = nullptr;
    double d = -1;
    if (block->GetProperty("prop", value) == S_OK) QORBoxingOfdouble::Unbox(value, d);
    // GetProperty hands over a reference, which has to be released even when the unboxing fails.
    if (value) value->Release();
    return d;
  }
  static HRESULT Write(QORISYPIntrospectable* block, double d) {
    // This reference ends on return; the block keeps the value through one of its own.
    QORBaseUnknown_var box = QORBaseUnknown_var::Adopt(QORBoxingOfdouble::Box(d));
    return block->SetProperty("prop", box);
  }
  std::vector<QORBaseUnknown*> _owned;
};
}  // namespace

TEST_F(QORSYPDataBlockTest, FactoryRefusesDeclarationsItCannotHonour) {
  QORSYPDataBlockFactory factory;
  QORBaseUnknown_var aDouble = QORBaseUnknown_var::Adopt(QORBoxingOfdouble::Box(1.0));
  QORBaseUnknown_var anInt = QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(1));
  QORTestGadget* gadget = Own(new QORTestGadget());
  // Takes the name that the third row below declares again.
  ASSERT_EQ(factory.AddProperty("taken", "double", 0, "", aDouble, 1, 0, ""), S_OK);
  struct Row {
    const char* what;
    const char* name;
    const char* type;
    int access;
    QORBaseUnknown* value;
    int boxed;
  };
  // Each row breaks one rule and keeps the rest valid. A null value is no fault in itself: a later
  // test declares "partner" with one and succeeds.
  const Row rows[] = {
      {"empty name", "", "double", 0, nullptr, 1},
      {"empty type", "p", "", 0, nullptr, 1},
      {"name declared already", "taken", "double", 0, nullptr, 1},
      {"read-only access", "p", "double", 1, nullptr, 1},
      {"boxed neither 0 nor 1", "p", "double", 0, nullptr, 2},
      {"box of another type", "p", "double", 0, anInt, 1},
      {"object where a box is declared", "p", "double", 0, gadget, 1},
      {"box where an object is declared", "p", "QORTestGadget", 0, aDouble, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(factory.AddProperty(r.name, r.type, r.access, "", r.value, r.boxed, 0, ""), E_INVALIDARG);
  }
  // Still the one property declared first: a refused declaration leaves nothing behind.
  EXPECT_EQ(factory.GetPropertyCount(), 1);
  // The declared value is held by the factory, not borrowed.
  const unsigned long refs = aDouble->GetRefCount();
  // One reference is the test's and one the factory's.
  EXPECT_EQ(refs, 2u);
  QORSYPDataBlock* block = Own(factory.CreateDataBlock());
  // The block shares the declared box instead of copying it, which adds the third reference.
  EXPECT_EQ(aDouble->GetRefCount(), 3u);
  // Read asks for "prop", which this block lacks, so it returns its -1.
  EXPECT_EQ(Read(block), -1);  // "taken" is its only property
  QORListValQORUnicodeString names;
  EXPECT_EQ(block->GetPropertyNames(names), S_OK);
  EXPECT_EQ(names, (QORListValQORUnicodeString{"taken"}));
}

TEST_F(QORSYPDataBlockTest, BlockStoresValuesOfItsTypesAndAnnouncesEverySet) {
  QORSYPDataBlockFactory factory;
  QORBaseUnknown_var start = QORBaseUnknown_var::Adopt(QORBoxingOfdouble::Box(0.5));
  ASSERT_EQ(factory.AddProperty("prop", "double", 0, "", start, 1, 0, ""), S_OK);
  // With 0 for boxed, the type names a class and the property holds the object itself. It may
  // start as null.
  ASSERT_EQ(factory.AddProperty("partner", "QORTestGadget", 0, "", nullptr, 0, 0, ""), S_OK);
  QORSYPDataBlock* block = Own(factory.CreateDataBlock());
  QORSYPDataBlock* other = Own(factory.CreateDataBlock());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->GetRefCount(), 1u);
  // The properties come from the factory's declarations and not from a meta-class, so there are no
  // events or handlers to find either.
  EXPECT_EQ(block->GetSYPMetaClass(), nullptr);
  EXPECT_EQ(block->FindEvent("Changed"), nullptr);
  EXPECT_EQ(block->CreateEventHandler("OnPress"), nullptr);
  EXPECT_TRUE(block->ContainsProperty("partner"));
  EXPECT_FALSE(block->ContainsProperty("Count"));
  EXPECT_EQ(Read(block), 0.5);

  // The block is its own adapter, found by the platform's query like any introspectable.
  EXPECT_EQ(QORSYPIntrospectableAdapter::GetAdapter(block), block);
  std::vector<std::string> announced;
  block->AddPropertyListener("prop", [&](QORISYPIntrospectable*, const QORUnicodeString& n, int) {
    announced.push_back(n.str());
  });
  // Both writes succeed and both are announced, which gives the two entries counted below.
  EXPECT_EQ(Write(block, 2.0), S_OK);
  EXPECT_EQ(Write(block, 2.0), S_OK);  // unchanged, announced all the same
  EXPECT_EQ(announced.size(), 2u);
  EXPECT_EQ(Read(block), 2.0);
  EXPECT_EQ(Read(other), 0.5);  // blocks of one factory are separate

  QORBaseUnknown_var wrong = QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(3));
  // The codes tell the cases apart: E_FAIL for a value of the wrong type, E_INVALIDARG for an
  // unknown name.
  EXPECT_EQ(block->SetProperty("prop", wrong), E_FAIL);
  EXPECT_EQ(block->SetProperty("missing", wrong), E_INVALIDARG);
  // Starts as a non-null pointer that is not an object, to show that a failed GetProperty sets it
  // to null. It is compared but not followed.
  QORBaseUnknown* value = reinterpret_cast<QORBaseUnknown*>(&announced);
  EXPECT_EQ(block->GetProperty("missing", value), E_INVALIDARG);
  EXPECT_EQ(value, nullptr);
  EXPECT_EQ(Read(block), 2.0);
  // The refused writes neither changed the value nor announced anything.
  EXPECT_EQ(announced.size(), 2u);

  // Object-typed: the class or a derived one; null clears.
  QORTestDerivedGadget* derived = Own(new QORTestDerivedGadget());
  QORTestPlain* plain = Own(new QORTestPlain());
  // The property is declared as QORTestGadget, and an object of the derived class fits.
  EXPECT_EQ(block->SetProperty("partner", derived), S_OK);
  EXPECT_EQ(block->SetProperty("partner", plain), E_FAIL);
  ASSERT_EQ(block->GetProperty("partner", value), S_OK);
  // The refused write of plain left the earlier object in place.
  EXPECT_EQ(value, derived);
  value->Release();
  // After this the read still returns S_OK, with null: a cleared property is not a missing one.
  EXPECT_EQ(block->SetProperty("partner", nullptr), S_OK);
  ASSERT_EQ(block->GetProperty("partner", value), S_OK);
  EXPECT_EQ(value, nullptr);
}

TEST_F(QORSYPDataBlockTest, OneBlockDrivesEveryPropertyBoundToItAndStaysSolelyHeldByItsOwner) {
  // Made first and so released first in TearDown, while two gadgets are still bound to it. That
  // must not cause a report.
  QORSYPDataBlock* block = DoubleBlock(1.5);
  std::vector<QORTestGadget*> widgets;
  for (int i = 0; i < 3; ++i) {
    widgets.push_back(Own(new QORTestGadget()));
    // Connecting copies the current value at once, so the gadget has 1.5 before the block is
    // written again.
    ASSERT_EQ(QORSYP::Connect(block, "prop", widgets.back(), "Speed", 1), S_OK);
    EXPECT_EQ(widgets.back()->GetSpeed(), 1.5);
  }
  // Bindings hold no reference: the owner can tell that it alone keeps the block.
  EXPECT_EQ(block->GetRefCount(), 1u);
  EXPECT_EQ(Write(block, 3.0), S_OK);
  for (QORTestGadget* w : widgets) EXPECT_EQ(w->GetSpeed(), 3.0);
  // Ends this one binding. The middle gadget keeps 3.0 while the next write takes its neighbours
  // to 4.0.
  EXPECT_EQ(QORSYP::Disconnect(block, "prop", widgets[1], "Speed"), S_OK);
  EXPECT_EQ(Write(block, 4.0), S_OK);
  EXPECT_EQ(widgets[0]->GetSpeed(), 4.0);
  EXPECT_EQ(widgets[1]->GetSpeed(), 3.0);
  EXPECT_EQ(widgets[2]->GetSpeed(), 4.0);
  // A value that does not fit the target is not written; the block keeps it.
  QORSYPDataBlockFactory textFactory;
  // The property has the same name "prop" but holds text, which cannot be written to the double
  // "Speed".
  ASSERT_EQ(textFactory.AddProperty("prop", "QORUnicodeString", 0, "", nullptr, 1, 0, ""), S_OK);
  QORSYPDataBlock* text = Own(textFactory.CreateDataBlock());
  EXPECT_EQ(QORSYP::Connect(text, "prop", widgets[0], "Speed", 1), S_FALSE);
}

TEST_F(QORSYPDataBlockTest, BlocksBoundBothWaysSettleAlthoughTheyAnnounceEverySet) {
  // Blocks announce without comparing, so only the binding's own guard ends the exchange.
  QORSYPDataBlock* a = DoubleBlock(1.0);
  // The start values differ, so the reads below show which way the first copy went.
  QORSYPDataBlock* b = DoubleBlock(2.0);
  int aAnnouncements = 0, bAnnouncements = 0;
  a->AddPropertyListener("prop", [&](QORISYPIntrospectable*, const QORUnicodeString&, int) { ++aAnnouncements; });
  b->AddPropertyListener("prop", [&](QORISYPIntrospectable*, const QORUnicodeString&, int) { ++bAnnouncements; });
  // Copies 1.0 from a to b. The second Connect then copies b to a, which by now hold the same
  // value.
  ASSERT_EQ(QORSYP::Connect(a, "prop", b, "prop", 1), S_OK);
  ASSERT_EQ(QORSYP::Connect(b, "prop", a, "prop", 1), S_OK);
  EXPECT_EQ(Read(a), 1.0);
  EXPECT_EQ(Read(b), 1.0);
  // Connecting may have announced too, so counting starts afresh here.
  aAnnouncements = bAnnouncements = 0;
  // The write to a announces, the first binding writes b, b announces, and the second binding
  // writes a once more. Without the guard this would go on for ever.
  EXPECT_EQ(Write(a, 5.0), S_OK);
  EXPECT_EQ(Read(b), 5.0);
  EXPECT_EQ(bAnnouncements, 1);
  EXPECT_EQ(aAnnouncements, 2);  // its own set, and the one coming back, which stops there
  // The same exchange started from the other end.
  EXPECT_EQ(Write(b, 6.0), S_OK);
  EXPECT_EQ(Read(a), 6.0);
}
