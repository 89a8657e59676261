// The clickable rectangle's notifications, the grid's rows, the message box's answers and the textured square.
#include "QORCleaner.h"
#include "QORTransaction.h"
#include "QORVidCtlRect.h"
#include "QORVidFraMessageBox.h"
#include "QORVidGPSquare.h"
#include "QORVidLayGrid.h"
#include "QORVidLayLayer.h"
#include "QORVidMouseReleaseNotification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Subscribes to a rectangle's four notifications and records them.
class QORVidRectListener : public QORCommand {
 public:
  QORVidRectListener() : QORCommand(nullptr, QORString("Listener")) {}
  void Subscribe(QORVidCtlRect* rect) {
    // One callback serves all four names, so the order of the calls is kept in a single list.
    for (const char* name : {QORVidCtlRect::GetDoubleClickNotificationName(),
                             QORVidCtlRect::GetMouseReleaseNotificationName(),
                             QORVidCtlRect::GetMouseEntryNotificationName(),
                             QORVidCtlRect::GetMouseLeaveNotificationName()})
      AddAnalyseNotificationCB(rect, name, &QORVidRectListener::Heard, this);
  }
  // Stores the class name and not the notification, which is handed to the cleaner and does not
  // stay around after the transaction ends.
  void Heard(QORCommand*, QORNotification* n, void*) { heard.push_back(n->GetMetaObject()->GetClassName()); }
  std::vector<std::string> heard;
};

TEST(QORVidCtlRectTest, NotificationsReachSubscribersUpTheTree) {
  QORSmartPtr<QORVidRectListener> listener = QORSmartPtr<QORVidRectListener>::Adopt(new QORVidRectListener());
  QORSmartPtr<QORVidLayGrid> grid = QORSmartPtr<QORVidLayGrid>::Adopt(new QORVidLayGrid(listener, QORString("G")));
  QORSmartPtr<QORVidLayLayer> layer = QORSmartPtr<QORVidLayLayer>::Adopt(new QORVidLayLayer());
  QORSmartPtr<QORVidCtlRect> rect = QORSmartPtr<QORVidCtlRect>::Adopt(new QORVidCtlRect(listener, QORString("R"), 1));
  QORSmartPtr<QORVidLayGridConstraints> c =
      QORSmartPtr<QORVidLayGridConstraints>::Adopt(new QORVidLayGridConstraints(0, 0, 1, 1, 1, 1, 1, 1));
  ASSERT_EQ(layer->Add(rect, c), S_OK);
  ASSERT_EQ(grid->Add(layer, c), S_OK);
  // The callbacks have to be in place before the first Perform call below, or its notification
  // would be missing from the list.
  listener->Subscribe(rect);
  EXPECT_EQ(rect->PerformDoubleClick(), 1);
  EXPECT_EQ(rect->PerformRelease(), 1);
  EXPECT_EQ(rect->PerformEntry(), 1);
  EXPECT_EQ(rect->PerformLeave(), 1);
  EXPECT_EQ(listener->heard,
            (std::vector<std::string>{"QORVidMouseDoubleClickNotification", "QORVidMouseReleaseNotification",
                                      "QORVidMouseEntryNotification", "QORVidMouseLeaveNotification"}));
  // A disabled rectangle returns 0 and sends nothing, so the list keeps its four entries.
  rect->SetEnableFlag(0);
  EXPECT_EQ(rect->PerformRelease(), 0);
  EXPECT_EQ(listener->heard.size(), 4u);
  // Notifications already delivered wait in the cleaner until the transaction ends, which empties
  // it.
  EXPECT_GT(QORCleaner::GetPendingCount(), 0);
  QORTransaction::End();
  EXPECT_EQ(QORCleaner::GetPendingCount(), 0);
  layer->RemoveChild(rect);
  grid->RemoveChild(layer);
}

TEST(QORVidCtlRectTest, GridCountsTheRowsItsChildrenOccupy) {
  QORSmartPtr<QORVidLayGrid> grid = QORSmartPtr<QORVidLayGrid>::Adopt(new QORVidLayGrid());
  std::vector<QORSmartPtr<QORVidWidget>> cells;
  // Two children share row 3 and none is in row 2, so three rows are occupied. The count is
  // neither the four children nor the highest row plus one.
  for (int row : {0, 1, 3, 3}) {
    cells.push_back(QORSmartPtr<QORVidWidget>::Adopt(new QORVidWidget()));
    QORSmartPtr<QORVidLayGridConstraints> c =
        QORSmartPtr<QORVidLayGridConstraints>::Adopt(new QORVidLayGridConstraints(row, 0, 1, 1, 1, 1, 1, 1));
    ASSERT_EQ(grid->Add(cells.back(), c), S_OK);
  }
  EXPECT_EQ(grid->GetNbRows(), 3);
  // Takes away the only child of row 1, which leaves rows 0 and 3.
  grid->RemoveChild(cells[1]);
  EXPECT_EQ(grid->GetNbRows(), 2);
  QORSmartPtr<QORVidWidget> stray = QORSmartPtr<QORVidWidget>::Adopt(new QORVidWidget());
  // A child without constraints has no cell and is refused, so the count stays at the three
  // children left after the removal.
  EXPECT_EQ(grid->Add(stray, nullptr), E_INVALIDARG);
  EXPECT_EQ(grid->GetChildWidgetCount(), 3);
}

TEST(QORVidCtlRectTest, MessageBoxTakesOnlyItsOwnButtons) {
  // Held by a plain pointer because an answered auto-closing box goes when the transaction ends;
  // it must not be used after that point.
  QORVidFraMessageBox* box = new QORVidFraMessageBox(nullptr, QORString("Box"));
  box->SetStandardButtons(2);
  box->SetAutoCloseFlag(1);
  EXPECT_EQ(box->Answer(2), E_FAIL) << "a hidden box takes no answer";
  box->SetVisibleFlag(1);
  // Only button 2 was set on the box, so 8 is refused although the box is now visible, and so is
  // 0, which names no button.
  EXPECT_EQ(box->Answer(8), E_FAIL);
  EXPECT_EQ(box->Answer(0), E_FAIL);
  // The refused answers have not closed the box.
  ASSERT_EQ(QORVidFraMessageBox::GetMessageBoxCount(), 1);
  EXPECT_EQ(box->Answer(2), S_OK);
  // The answer can still be read here, since the box stays until the transaction ends.
  EXPECT_EQ(box->GetAnswer(), 2);
  QORTransaction::End();
  EXPECT_EQ(QORVidFraMessageBox::GetMessageBoxCount(), 0) << "an auto-closing box goes once answered";
}

TEST(QORVidCtlRectTest, SquareRecordsItsTextureAndColouring) {
  QORSmartPtr<QORVidGPSquare> square = QORSmartPtr<QORVidGPSquare>::Adopt(new QORVidGPSquare());
  square->SetTexture(QORUnicodeString("a.png"));
  square->SetTexture(QORUnicodeString("a.png"));
  // Counts calls, not different textures: the same name set twice gives 2.
  EXPECT_EQ(square->GetTextureChangeCount(), 2);
  EXPECT_FALSE(square->IsColorized());
  square->SetColorizeBlackPixelTo(QORVidColor(QORVidRGBA(1, 2, 3, 255)));
  EXPECT_TRUE(square->IsColorized());
  // Resetting clears the colouring and is counted separately from the texture changes.
  square->ResetColorize();
  EXPECT_FALSE(square->IsColorized());
  EXPECT_EQ(square->GetResetColorizeCount(), 1);
}

}  // namespace
