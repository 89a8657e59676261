// Property bindings carrying boxed values: what a target receives is its own, whether it keeps the box or copies the value.
#include "QORFillDictionary.h"
#include "QORIntrospectionTestClasses.h"
#include "QORSYP.h"

#include <gtest/gtest.h>

#include <vector>

// A target that stores every object it is given, as a target of an object property that keeps
// what it receives.
class QORTestValueKeeper : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORTestValueKeeper)

 public:
  QORBaseUnknown* GetKept() const { return _kept.empty() ? nullptr : _kept.back().Get(); }
  void SetKept(QORBaseUnknown* value) { _kept.emplace_back(value); }
  const std::vector<QORBaseUnknown_var>& GetAllKept() const { return _kept; }

 private:
  std::vector<QORBaseUnknown_var> _kept;
};

QOR_IMPLEMENT_CLASS(QORTestValueKeeper, QORBaseUnknown, QORINTRO_TEST_MODULE)

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORTestValueKeeper)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_OBJECT(QORTestValueKeeper, Kept, QORBaseUnknown)
QOR_SYP_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORTestValueKeeper), nullptr)

namespace {
class QORSYPBindingBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QORRegisterIntrospectionTestClasses();
    QORFillDictionary::Register("QORTestValueKeeperSYPMetaClassBuilder", &fctCreateQORTestValueKeeperSYPMetaClassBuilder);
    QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();
    source = new QORTestGadget();
    keeper = new QORTestValueKeeper();
    copier = new QORTestGadget();
  }
  void TearDown() override {
    for (QORBaseUnknown* o : {static_cast<QORBaseUnknown*>(source), static_cast<QORBaseUnknown*>(keeper),
                              static_cast<QORBaseUnknown*>(copier)})
      o->Release();
    EXPECT_EQ(QORCheckLog::Count(), 0);
  }
  QORTestGadget* source = nullptr;
  QORTestValueKeeper* keeper = nullptr;
  QORTestGadget* copier = nullptr;
};

TEST_F(QORSYPBindingBoxTest, ATargetThatKeepsTheBoxItReceivedKeepsItsValueThroughLaterChanges) {
  ASSERT_EQ(QORSYP::Connect(source, "Speed", keeper, "Kept", 1), S_OK);
  // Another binding of the same source copies the value out, so its box could be made over.
  ASSERT_EQ(QORSYP::Connect(source, "Speed", copier, "Speed", 1), S_OK);
  const double speeds[] = {1.5, 2.5, 2.5, -4.0};
  for (double speed : speeds) source->SetSpeed(speed);
  EXPECT_EQ(copier->GetSpeed(), -4.0);
  // The value at connection, then one per change (setting the same speed again is no change).
  const double expected[] = {0.0, 1.5, 2.5, -4.0};
  ASSERT_EQ(keeper->GetAllKept().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    double kept = 99.0;
    ASSERT_EQ(QORBoxingOfdouble::Unbox(keeper->GetAllKept()[i].Get(), kept), S_OK);
    EXPECT_EQ(kept, expected[i]) << "a box the target kept was made over by a later change";
    for (size_t j = 0; j < i; ++j) EXPECT_NE(keeper->GetAllKept()[i].Get(), keeper->GetAllKept()[j].Get());
  }
}

TEST_F(QORSYPBindingBoxTest, ATargetThatCopiesTheValueGetsEachValueAsItComes) {
  ASSERT_EQ(QORSYP::Connect(source, "Speed", copier, "Speed", 0), S_OK);
  ASSERT_EQ(QORSYP::Connect(source, "Label", copier, "Label", 0), S_OK);
  ASSERT_EQ(QORSYP::Connect(source, "Count", copier, "Count", 0), S_OK);
  const struct {
    double speed;
    const char* label;
    int count;
  } rows[] = {{1.0, "front", 3}, {-2.0, "a label longer than a short string's own room", 4}, {3.0, "", -5}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    source->SetSpeed(row.speed);
    source->SetLabel(QORUnicodeString(row.label));
    source->SetCount(row.count);
    EXPECT_EQ(copier->GetSpeed(), row.speed);
    EXPECT_EQ(copier->GetLabel(), row.label);
    EXPECT_EQ(copier->GetCount(), row.count);
  }
}

TEST_F(QORSYPBindingBoxTest, AnObjectCarriedIsNotKeptAliveByTheBinding) {
  QORTestDerivedGadget* from = new QORTestDerivedGadget();
  QORTestDerivedGadget* to = new QORTestDerivedGadget();
  QORTestGadget* partner = new QORTestGadget();
  ASSERT_EQ(QORSYP::Connect(from, "Partner", to, "Partner", 0), S_OK);
  from->SetPartner(partner);
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(from, "Partner");  // its setter does not announce
  ASSERT_EQ(to->GetPartner(), partner);
  from->SetPartner(nullptr);
  to->SetPartner(nullptr);
  EXPECT_EQ(partner->GetRefCount(), 1u) << "the binding holds the object it carried";
  partner->Release();
  from->Release();
  to->Release();
}

}  // namespace
