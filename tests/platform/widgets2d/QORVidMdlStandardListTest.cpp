// The plain list model: references on its items, rows by position, and one announcement per change.
#include "QORCheck.h"
#include "QOREventSubscriber.h"
#include "QORVidMdlStandardList.h"
#include "QORWeakRef.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts the model's announcements and what the model held when each came.
class QORTestModelWatcher : public QOREventSubscriber {
 public:
  // The subscription starts in the constructor, so changes made to the model earlier are not
  // counted.
  explicit QORTestModelWatcher(QORVidMdlStandardList* model) {
    AddCallback(model, QORVidMdlStandardList::QORVID_MODEL_CHANGED, &QORTestModelWatcher::OnChanged);
  }
  void OnChanged(QORCallbackEvent, QORCallbackManager* publisher, QORNotification*, void*, QORCallback) {
    // Read during the callback, which shows whether the rows had already changed when the
    // announcement went out. The cast relies on this watcher being subscribed to nothing but list
    // models.
    counts.push_back(static_cast<QORVidMdlStandardList*>(publisher)->GetRowCount());
  }
  std::vector<int> counts;
};

// Adopt takes over the reference of the new object, so an item starts with a count of 1.
QORBaseUnknown_var NewItem() { return QORBaseUnknown_var::Adopt(new QORBaseUnknown()); }

}  // namespace

TEST(QORVidMdlStandardList, RowsHoldTheirOwnReferences) {
  QORSmartPtr<QORVidMdlStandardList> model = QORSmartPtr<QORVidMdlStandardList>::Adopt(new QORVidMdlStandardList());
  QORBaseUnknown_var a = NewItem(), b = NewItem();
  // Weak references do not add to the count, so they can tell when an item dies without keeping it
  // alive.
  QORSysWeakRef<QORBaseUnknown> weakA(a.Get()), weakB(b.Get());

  ASSERT_EQ(model->Append(a.Get()), S_OK);
  ASSERT_EQ(model->Append(b.Get()), S_OK);
  ASSERT_EQ(model->Append(a.Get()), S_OK) << "an item may be shown twice";
  EXPECT_EQ(model->GetRowCount(), 3);
  // One reference for the test and one for each of the two rows that show the item.
  EXPECT_EQ(a->GetRefCount(), 3u);
  EXPECT_EQ(model->GetItem(1), b.Get());
  // The item is in rows 0 and 2, and the first one is reported.
  EXPECT_EQ(model->IndexOf(a.Get()), 0);
  EXPECT_EQ(model->IndexOf(b.Get()), 1);

  // The creators let go: the model keeps the items alive until it dies.
  a.Reset();
  b.Reset();
  EXPECT_FALSE(weakA.IsNull());
  ASSERT_EQ(model->RemoveItem(1), S_OK);
  EXPECT_TRUE(weakB.IsNull()) << "a removed row releases its item";
  // The item that was shown twice still has both of its rows.
  EXPECT_FALSE(weakA.IsNull());
  model.Reset();
  EXPECT_TRUE(weakA.IsNull()) << "the model releases every row when it dies";
}

TEST(QORVidMdlStandardList, RefusedChangesLeaveTheModelAsItWas) {
  QORSmartPtr<QORVidMdlStandardList> model = QORSmartPtr<QORVidMdlStandardList>::Adopt(new QORVidMdlStandardList());
  QORTestModelWatcher watcher(model.Get());
  QORBaseUnknown_var item = NewItem();
  const struct {
    const char* name;
    // The lambdas capture nothing, so they convert to plain function pointers. In an empty model 0
    // is the one valid place to insert, which makes -1 and 1 the nearest wrong ones.
    HRESULT (*change)(QORVidMdlStandardList*, QORBaseUnknown*);
  } rows[] = {
      {"append null", [](QORVidMdlStandardList* m, QORBaseUnknown*) { return m->Append(nullptr); }},
      {"insert before -1", [](QORVidMdlStandardList* m, QORBaseUnknown* i) { return m->InsertAt(-1, i); }},
      {"insert past the end", [](QORVidMdlStandardList* m, QORBaseUnknown* i) { return m->InsertAt(1, i); }},
      {"remove row 0 of none", [](QORVidMdlStandardList* m, QORBaseUnknown*) { return m->RemoveItem(0); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.change(model.Get(), item.Get()), E_INVALIDARG);
    EXPECT_EQ(model->GetRowCount(), 0);
  }
  // Emptying an empty model is no error but changes nothing, so it must not be announced either.
  EXPECT_EQ(model->RemoveAll(), S_FALSE);
  EXPECT_TRUE(watcher.counts.empty());
  // A refused insertion must not keep a reference to the item.
  EXPECT_EQ(item->GetRefCount(), 1u);
  EXPECT_EQ(model->GetItem(0), nullptr);
  EXPECT_EQ(model->IndexOf(item.Get()), -1);
  EXPECT_EQ(model->IndexOf(nullptr), -1);
}

TEST(QORVidMdlStandardList, EachChangeIsAnnouncedOnceTheModelIsInStep) {
  QORSmartPtr<QORVidMdlStandardList> model = QORSmartPtr<QORVidMdlStandardList>::Adopt(new QORVidMdlStandardList());
  QORTestModelWatcher watcher(model.Get());
  QORBaseUnknown_var a = NewItem(), b = NewItem(), c = NewItem();
  model->Append(a.Get());
  model->Append(c.Get());
  // Inserting at 1 moves the item that was there to row 2.
  model->InsertAt(1, b.Get());
  EXPECT_EQ(model->GetItem(1), b.Get());
  EXPECT_EQ(model->GetItem(2), c.Get());
  model->RemoveItem(0);
  model->RemoveAll();
  // Three additions and one removal give 1, 2, 3 and 2. RemoveAll then drops the last two rows
  // with a single announcement, so no 1 appears before the 0.
  EXPECT_EQ(watcher.counts, (std::vector<int>{1, 2, 3, 2, 0}));
  EXPECT_EQ(a->GetRefCount(), 1u);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}
