// Sets of objects: membership by path, the change event and its notify flag, and the union of
// the boxes that reframing uses.
#include "QORMathTestHelpers.h"
#include "QORSO.h"
#include "QORSceneGraphTestRecorder.h"
#include "QORWeakRef.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// Adopt takes over the reference that new returns, so the smart pointer is the sole owner. Each
// call builds a separate element, so two calls on one object give equal paths in different
// elements, which the membership tests need.
QORSmartPtr<QORPathElement> Path(QORBaseUnknown* object) {
  return QORSmartPtr<QORPathElement>::Adopt(new QORPathElement(object));
}
// These elements carry no path object. The box test adds two of them and needs both in the set, so
// two elements without a path must not count as the same one.
QORSmartPtr<QORPathElement> Boxed(const QORMathPoint& a, const QORMathPoint& b) {
  auto e = QORSmartPtr<QORPathElement>::Adopt(new QORPathElement());
  e->SetBoundingBox(a, b);
  return e;
}

class QORSOTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set = QORSmartPtr<QORSO>::Adopt(new QORSO(QORString("CSO")));
    // The recorder follows the set before an element goes in, so Changes() starts at zero and
    // misses nothing.
    recorder.Follow(set, QORSO::SO_CHANGED());
    for (auto& o : objects) o = QORSmartPtr<QORBaseUnknown>::Adopt(new QORBaseUnknown());
  }
  int Changes() const { return recorder.Count(QORSO::SO_CHANGED()); }
  QORSmartPtr<QORSO> set;
  QORSceneGraphTestRecorder recorder;
  QORSmartPtr<QORBaseUnknown> objects[3];
};
}  // namespace

TEST_F(QORSOTest, OneElementPerPathAndOneEventPerChange) {
  // The rows are steps of one scenario: each starts from the set the row above left, and changes
  // is a running total. Moving or dropping a row shifts the numbers below it.
  struct Row {
    const char* what;
    std::function<HRESULT()> change;
    HRESULT result;
    int size, changes;  // after the step
  };
  // aAgain is a different element over the same object as a, so it matches a by path but not by
  // address.
  auto a = Path(objects[0]), b = Path(objects[1]), aAgain = Path(objects[0]);
  const Row rows[] = {
      {"add a", [&] { return set->AddElement(a); }, S_OK, 1, 1},
      {"add an equal path", [&] { return set->AddElement(aAgain); }, S_FALSE, 1, 1},
      {"add null", [&] { return set->AddElement(nullptr); }, E_FAIL, 1, 1},
      {"add b silently", [&] { return set->AddElement(b, 0); }, S_OK, 2, 1},
      {"remove by an equal path", [&] { return set->RemoveElement(aAgain); }, S_OK, 1, 2},
      {"remove what is not there", [&] { return set->RemoveElement(a); }, S_FALSE, 1, 2},
      {"empty with notify", [&] { set->Empty(1); return S_OK; }, S_OK, 0, 3},
      {"empty an empty set", [&] { set->Empty(1); return S_OK; }, S_OK, 0, 3},
      {"add a again", [&] { return set->AddElement(a); }, S_OK, 1, 4},
      {"empty silently", [&] { set->Empty(0); return S_OK; }, S_OK, 0, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The step has to run first, since the two checks below read the state it leaves.
    EXPECT_EQ(row.change(), row.result);
    EXPECT_EQ(set->GetSize(), row.size);
    EXPECT_EQ(Changes(), row.changes);
  }
}

TEST_F(QORSOTest, PositionsAndMembership) {
  auto a = Path(objects[0]), b = Path(objects[1]);
  set->AddElement(a);
  set->AddElement(b);
  EXPECT_EQ(set->GetName(), "CSO");
  // Positions count from 1. With two elements 1 and 2 are valid, and both 0 and 3 give null.
  EXPECT_EQ(set->GetElement(1), a.Get());
  EXPECT_EQ(set->GetElement(2), b.Get());
  EXPECT_EQ(set->GetElement(0), nullptr);
  EXPECT_EQ(set->GetElement(3), nullptr);
  EXPECT_EQ(set->IsElement(Path(objects[1])), 1);
  EXPECT_EQ(set->IsElement(Path(objects[2])), 0);
  EXPECT_EQ(set->IsElement(nullptr), 0);
  // The set holds its elements; emptying lets them go.
  QORSysWeakRef<QORPathElement> weak(a.Get());
  // The weak reference was taken while a still held the element. After this reset only the set
  // keeps it alive, so the next check shows the set's own reference.
  a.Reset();
  EXPECT_FALSE(weak.IsNull());
  set->Empty();
  EXPECT_TRUE(weak.IsNull());
}

TEST_F(QORSOTest, TheEventSeesTheSetChanged) {
  // -1 is no possible size, so the first check also fails if the event never comes.
  int sizeSeen = -1;
  recorder.action = [&](QORCallbackEvent, QORCallbackManager* publisher) {
    sizeSeen = QORSysDynamicCast<QORSO>(publisher)->GetSize();
  };
  set->AddElement(Path(objects[0]));
  EXPECT_EQ(sizeSeen, 1);
  set->Empty();
  EXPECT_EQ(sizeSeen, 0);
}

TEST_F(QORSOTest, TheBoxOfASetIsTheUnionOfItsElementsBoxes) {
  // The odd box at 7 is a marker: a call that fails must leave both corners as they were.
  QORMathPoint low(7, 7, 7), high(7, 7, 7);
  EXPECT_EQ(set->GetBoundingBox(low, high), E_FAIL);
  set->AddElement(Path(objects[0]));  // no box: takes no part
  EXPECT_EQ(set->GetBoundingBox(low, high), E_FAIL);
  EXPECT_TRUE(QORMathNear(low, QORMathPoint(7, 7, 7), 0.0));
  set->AddElement(Boxed(QORMathPoint(0, 0, 0), QORMathPoint(1, 2, 3)));
  set->AddElement(Boxed(QORMathPoint(-5, 1, 1), QORMathPoint(-4, 1.5, 10)));
  ASSERT_EQ(set->GetBoundingBox(low, high), S_OK);
  // Each axis is taken by itself: low is min(0,-5), min(0,1), min(0,1) and high is max(1,-4),
  // max(2,1.5), max(3,10). The corners therefore mix the two boxes, and the zero tolerance demands
  // exact values.
  EXPECT_TRUE(QORMathNear(low, QORMathPoint(-5, 0, 0), 0.0));
  EXPECT_TRUE(QORMathNear(high, QORMathPoint(1, 2, 10), 0.0));
}
