// The items view's selection: clicks and program selections, the events they raise, items that move or leave.
#include "QORCheck.h"
#include "QORSYPEventHandler.h"
#include "QORVidCtlAbstractItemsView.h"
#include "QORVar.h"
#include "QORVidMdlStandardList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
class Recorder : public QORSYPEventHandler {
 public:
  void HandleEvent(QORBaseUnknown*, QORSYPEventArgs* args) override { events.push_back(args->GetEvent()); }
  std::vector<QORSYPEvent*> events;
};

class Item : public QORBaseUnknown {};
}  // namespace

TEST(QORVidCtlAbstractItemsViewSelectionTest, SelectionFollowsItemsAndRaisesEvents) {
  QORCheckLog::SetQuiet(true);
  QORSmartPtr<QORVidCtlAbstractItemsView> view(new QORVidCtlAbstractItemsView());
  view->Release();
  QORSmartPtr<QORVidMdlStandardList> model(new QORVidMdlStandardList());
  model->Release();
  std::vector<QORSmartPtr<Item>> items;
  for (int i = 0; i < 4; ++i) {
    items.emplace_back(new Item());
    items.back()->Release();
    model->Append(items.back().Get());
  }
  view->SetModel(model.Get());
  QORSmartPtr<Recorder> recorder(new Recorder());
  recorder->Release();
  view->AddHandler(QORVidCtlAbstractItemsView::SelectionChanged(), recorder.Get(), 0);
  view->AddHandler(QORVidCtlAbstractItemsView::DoubleClick(), recorder.Get(), 0);

  EXPECT_EQ(view->PerformClickRow(2), 1);
  EXPECT_EQ(view->GetSelectedRows(), std::vector<int>{2});
  EXPECT_EQ(recorder->events.size(), 1u);
  EXPECT_EQ(view->PerformClickRow(2), 1);  // unchanged: no event
  EXPECT_EQ(recorder->events.size(), 1u);
  EXPECT_EQ(view->PerformClickRow(9), 0);
  // A row removed before the selected item moves the selection with its item.
  model->RemoveItem(0);
  EXPECT_EQ(view->GetSelectedRows(), std::vector<int>{1});
  // The selected item leaving the model empties the selection, announced.
  model->RemoveItem(1);
  EXPECT_TRUE(view->GetSelectedRows().empty());
  EXPECT_EQ(recorder->events.size(), 2u);
  view->SelectRow(0);
  view->SelectRow(1);
  EXPECT_EQ(view->GetSelectedRows(), (std::vector<int>{0, 1}));
  view->ClearSelection();
  EXPECT_TRUE(view->GetSelectedRows().empty());
  recorder->events.clear();
  EXPECT_EQ(view->PerformDoubleClickRow(1), 1);
  ASSERT_EQ(recorder->events.size(), 2u);
  EXPECT_EQ(recorder->events[1], QORVidCtlAbstractItemsView::DoubleClick());
  view->CenterItem(1);
  EXPECT_EQ(view->GetCenteredRow(), 1);
  EXPECT_EQ(view->GetCenterCount(), 1);
}
