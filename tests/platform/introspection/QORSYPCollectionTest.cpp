// The plain collection: positions, refusals, moves, references held on items, and the interface it serves itself.
#include "QORBoxingOf.h"
#include "QORSYPCollection.h"

#include <gtest/gtest.h>

namespace {
QORBaseUnknown_var Box(int v) { return QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(v)); }
// v starts at -1, which no box in this test holds, so a failed unboxing cannot pass for an item.
int At(QORISYPCollection* c, int i) {
  int v = -1;
  QORBoxingOfint::Unbox(c->GetItem(i).Get(), v);
  return v;
}
}  // namespace

TEST(QORSYPCollection, KeepsItemsInOrderAndRefusesWhatItCannotDo) {
  QORSmartPtr<QORSYPCollection> c = QORSmartPtr<QORSYPCollection>::Adopt(new QORSYPCollection());
  QORISYPCollection_var itf = QORQueryInterface<QORISYPCollection>(c.Get());
  // The interface is the collection itself and not a helper object, so both pointers must be
  // equal.
  ASSERT_EQ(itf.Get(), static_cast<QORISYPCollection*>(c.Get()));
  QORBaseUnknown_var one = Box(1), two = Box(2), three = Box(3);
  EXPECT_EQ(c->Add(one), S_OK);
  EXPECT_EQ(c->Add(three), S_OK);
  // Position 1 pushes the later items back: {1, 3} becomes {1, 2, 3}.
  EXPECT_EQ(c->Insert(1, two), S_OK);
  EXPECT_EQ(one->GetRefCount(), 2u);  // the collection holds one
  // The calls run in order while the array is filled; the loop then names the one that failed.
  // With three items, 4 lies past the end and 3 is no target for a move.
  const struct {
    const char* name;
    HRESULT result;
  } refused[] = {{"null item", c->Add(QORBaseUnknown_var())},
                 {"insert past the end", c->Insert(4, one)},
                 {"remove at -1", c->RemoveAt(-1)},
                 {"move out of range", c->Move(0, 3)},
                 {"remove a stranger", c->Remove(Box(9))}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.result, S_FALSE);
  }
  // The refused calls left both the count and the order as they were.
  ASSERT_EQ(c->GetCount(), 3);
  EXPECT_EQ(At(c.Get(), 0), 1);
  EXPECT_EQ(At(c.Get(), 1), 2);
  EXPECT_EQ(At(c.Get(), 2), 3);
  EXPECT_FALSE(c->GetItem(3));
  // The item is taken out and put back at its new position: {1, 2, 3} becomes {2, 3, 1}.
  EXPECT_EQ(c->Move(0, 2), S_OK);
  EXPECT_EQ(At(c.Get(), 0), 2);
  EXPECT_EQ(At(c.Get(), 2), 1);
  EXPECT_EQ(c->Contains(one), 1);
  // Removal finds the item wherever it now stands, leaving {2, 3}, and gives back the collection's
  // reference.
  EXPECT_EQ(c->Remove(one), S_OK);
  EXPECT_EQ(c->Contains(one), 0);
  EXPECT_EQ(one->GetRefCount(), 1u);
  EXPECT_EQ(c->RemoveAt(0), S_OK);
  EXPECT_EQ(At(c.Get(), 0), 3);
  EXPECT_EQ(c->Clear(), S_OK);
  // Clearing an empty collection is no error; S_FALSE says that nothing changed.
  EXPECT_EQ(c->Clear(), S_FALSE);
  EXPECT_EQ(c->GetCount(), 0);
}
