// Knowledge parameters: the factory's kinds, valuation and readings through magnitudes and units, manipulators, and the facility switched off.
#include "QORCallbackManager.h"
#include "QORIParmAsStored.h"
#include "QORZulGlobalFunctions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Checks parameters made by the volatile factory: type, magnitude, value readings, change events
// and manipulator. A table pairs a factory call with the type and magnitude it should give, and
// the first test runs the whole table. The factory comes from a global accessor with a switch, so
// the last test has to turn the facility on again before it ends. Values are held in storage
// units, and the tests reach the display unit through the magnitude.
struct KindRow {
  const char* name;
  QORIZulParm* (*make)(QORZulVolatileFactory*, double);
  const char* type;
  const char* magnitude;  // null: none
};

// The lambdas capture nothing, which lets them convert to the plain function pointer in make;
// factory and value therefore arrive as arguments.
const KindRow kKinds[] = {
    {"real", [](QORZulVolatileFactory* f, double v) { return f->CreateReal(QORString("R"), v); }, "Real", nullptr},
    {"length", [](QORZulVolatileFactory* f, double v) { return f->CreateLength(QORString("L"), v); }, "LENGTH",
     "LENGTH"},
    {"angle", [](QORZulVolatileFactory* f, double v) { return f->CreateAngle(QORString("A"), v); }, "ANGLE", "ANGLE"},
    {"dimensionless", [](QORZulVolatileFactory* f, double v) { return f->CreateDimensionless(QORString("D"), v); },
     "DIMENSIONLESS", "DIMENSIONLESS"},
};

class Listener : public QOREventSubscriber {
 public:
  void OnChange(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback) { ++changes; }
  int changes = 0;
};
}  // namespace

TEST(QORZulParm, FactoryMakesEachKindHoldingItsValue) {
  QORZulVolatileFactory* factory = QORZulGlobalFunctions::GetVolatileFactory();
  ASSERT_NE(factory, nullptr);
  for (const KindRow& row : kKinds) {
    SCOPED_TRACE(row.name);
    QORIZulParm_var p = QORIZulParm_var::Adopt(row.make(factory, 2.5));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetTypeName(), row.type);
    EXPECT_TRUE(p->IsAKindOf("QORIZulParm"));
    if (row.magnitude) {
      ASSERT_NE(p->GetMagnitude(), nullptr);
      EXPECT_EQ(p->GetMagnitude()->GetName(), row.magnitude);
    } else {
      EXPECT_EQ(p->GetMagnitude(), nullptr);
    }
    QORSmartPtr<QORZulValue> v = QORSmartPtr<QORZulValue>::Adopt(p->GetValueInstance());
    EXPECT_DOUBLE_EQ(v->GetRealValue(), 2.5);
    // Both readings are in storage units: the length made with 2.5 reads 2.5, not the 2500 of its
    // display unit.
    EXPECT_DOUBLE_EQ(v->GetMagnitudeValue(), 2.5);
  }
  // An empty name or a NaN value yields null instead of a parameter, so callers must test the
  // result.
  EXPECT_EQ(factory->CreateReal(QORString(""), 1.0), nullptr);
  EXPECT_EQ(factory->CreateReal(QORString("N"), NAN), nullptr);
}

TEST(QORZulParm, StoredValueThroughUnitsRoundTrips) {
  QORZulVolatileFactory* factory = QORZulGlobalFunctions::GetVolatileFactory();
  QORIZulParm_var angle = QORIZulParm_var::Adopt(factory->CreateAngle(QORString("A"), 0.0));
  // The same object seen through a second interface: the value written through stored is read back
  // through angle.
  QORIParmAsStored_var stored = QORQueryInterface<QORIParmAsStored>(angle.Get());
  ASSERT_TRUE(stored);
  QORIZulUnit* deg = stored->GetMagnitude()->GetDisplayUnit();
  ASSERT_NE(deg, nullptr);
  EXPECT_EQ(stored->SetStoredValue(deg->ConvertToStorage(45.0)), S_OK);
  // Angles are stored in radians: 45 degrees is pi / 4, with pi taken as acos(-1).
  EXPECT_NEAR(angle->GetStoredValue(), std::acos(-1.0) / 4, 1e-12);
  EXPECT_NEAR(deg->ConvertFromStorage(angle->GetStoredValue()), 45.0, 1e-12);

  QORIZulParm_var length = QORIZulParm_var::Adopt(factory->CreateLength(QORString("L"), 0.0));
  QORIZulUnit* mm = length->GetMagnitude()->GetDisplayUnit();
  length->SetStoredValue(mm->ConvertToStorage(50.0));
  EXPECT_NEAR(length->GetStoredValue(), 0.05, 1e-12);
  EXPECT_EQ(length->SetStoredValue(INFINITY), E_INVALIDARG);
  // The refused infinity leaves the earlier 0.05 in place.
  EXPECT_NEAR(length->GetStoredValue(), 0.05, 1e-12);
}

TEST(QORZulParm, IntegerValueRoundsHalvesAwayFromZeroAndChangesAreAnnounced) {
  QORIZulParm_var p = QORIZulParm_var::Adopt(QORZulGlobalFunctions::GetVolatileFactory()->CreateReal(QORString("R"), 0));
  Listener l;
  // Subscribed before the first Valuate, or the count below would miss a change.
  l.AddCallback(p.Get(), QORIZulParm::ValueChangedEvt(), &Listener::OnChange);
  // The order matters. From the initial 0 each value differs from the one before, which gives four
  // announcements, and the last row returns to 0.0 so that the later Valuate(0.0) changes nothing.
  const struct {
    double value;
    int expected;
  } rows[] = {{33.4, 33}, {33.5, 34}, {-2.5, -3}, {0.0, 0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.value);
    p->Valuate(r.value);
    // No row expects 99, so an output left unwritten would show.
    int v = 99;
    EXPECT_EQ(p->GetIntegerValue(v), S_OK);
    EXPECT_EQ(v, r.expected);
  }
  EXPECT_EQ(l.changes, 4);
  p->Valuate(0.0);
  EXPECT_EQ(l.changes, 4);  // unchanged: not announced
}

TEST(QORZulParm, ManipulatorKeepsRangeFlagsAndStep) {
  QORIZulParm_var p = QORIZulParm_var::Adopt(QORZulGlobalFunctions::GetVolatileFactory()->CreateReal(QORString("R"), 3));
  // With false no manipulator is created, so this check has to precede the plain call, which
  // creates one.
  EXPECT_EQ(p->GetManipulator(false), nullptr);
  QORIZulManipulator* m = p->GetManipulator();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(p->GetManipulator(), m);
  m->SetRange(1.0, 1, 10000.0, 0);
  m->SetStep(2.0);
  EXPECT_EQ(m->GetMinimumFlag(), 1);
  EXPECT_EQ(m->GetMaximumFlag(), 0);
  EXPECT_DOUBLE_EQ(m->GetStep(), 2.0);
  // 0.5 lies below the enforced minimum and is raised to 1.0.
  EXPECT_DOUBLE_EQ(m->Constrain(0.5), 1.0);
  EXPECT_DOUBLE_EQ(m->Constrain(20000.0), 20000.0);  // that bound is not enforced
}

TEST(QORZulParm, WithoutTheFacilityThereIsNoFactory) {
  QORZulGlobalFunctions::SetAvailable(false);
  // EXPECT rather than ASSERT: a fatal failure would leave the test here, with the facility still
  // off for later tests.
  EXPECT_EQ(QORZulGlobalFunctions::GetVolatileFactory(), nullptr);
  QORZulGlobalFunctions::SetAvailable(true);
  EXPECT_NE(QORZulGlobalFunctions::GetVolatileFactory(), nullptr);
}
