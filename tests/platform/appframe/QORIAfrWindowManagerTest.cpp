// The frame's window manager and the viewer-side parts that remote manipulation relies on: the one manager and its viewer followed weakly, the background indicators, and the QUV viewer state.
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORIAfrWindowManager.h"
#include "QORIndicator.h"
#include "QORString.h"
#include "QORVizViewer.h"

#include <gtest/gtest.h>

TEST(QORIAfrWindowManagerTest, OneManagerFollowsItsViewerWeakly) {
  QORIAfrWindowManager* manager = QORIAfrWindowManager::GetInstance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(QORIAfrWindowManager::GetInstance(), manager);
  // Expects that no earlier test left a living viewer with the manager, which is shared by the
  // whole program.
  EXPECT_EQ(manager->GetViewer(), nullptr);
  QORSmartPtr<QOR3DViewer> viewer = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(100, 100));
  manager->SetViewer(viewer.Get());
  EXPECT_EQ(manager->GetViewer(), viewer.Get());
  // Drops the only strong reference. Had the manager kept one of its own, the viewer would still
  // be handed out below.
  viewer = nullptr;
  EXPECT_EQ(manager->GetViewer(), nullptr) << "a viewer that died is not handed out";
}

TEST(QORIAfrWindowManagerTest, ViewersAndViewpointsStandForTheirEmptySpace) {
  QORSmartPtr<QOR3DViewer> viewer = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(100, 100));
  // The indicator is the viewer's own: asking again gives the same one, and another viewer gives a
  // different one, so it also tells whose empty space is meant.
  QORIndicator* background = viewer->GetVizViewer()->GetDefaultBackgroundIndicator();
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(viewer->GetVizViewer()->GetDefaultBackgroundIndicator(), background) << "one per viewer";
  QORSmartPtr<QOR3DViewer> other = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(100, 100));
  EXPECT_NE(other->GetVizViewer()->GetDefaultBackgroundIndicator(), background);

  QORViewpoint* viewpoint = viewer->GetMain3DViewpoint();
  EXPECT_EQ(viewpoint->GetIndicator(), nullptr);
  QORSmartPtr<QORIndicator> pane = QORSmartPtr<QORIndicator>::Adopt(new QORIndicator(nullptr, "Pane"));
  viewpoint->SetIndicator(pane.Get());
  // Keeps the address for comparison after the test lets go of its reference; the viewpoint's
  // reference is then the one that keeps the indicator alive.
  QORIndicator* raw = pane.Get();
  pane = nullptr;
  EXPECT_EQ(viewpoint->GetIndicator(), raw) << "held by the viewpoint";
  viewpoint->SetIndicator(nullptr);
  EXPECT_EQ(viewpoint->GetIndicator(), nullptr);
}

TEST(QORIAfrWindowManagerTest, OnlyAQUVViewerReportsAnInteractionState) {
  QORSmartPtr<QOR3DViewer> viewer = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(100, 100));
  EXPECT_FALSE(viewer->IsQUVViewer());
  // The value is stored although the viewer is not a QUV one, and only the getter hides it as 0.
  // Once the flag is set, the same 2 appears without being set again.
  viewer->SetQUVInteractionState(2);
  EXPECT_EQ(viewer->GetQUVInteractionState(), 0) << "not a QUV viewer";
  viewer->SetQUVViewer(true);
  EXPECT_EQ(viewer->GetQUVInteractionState(), 2);
}

TEST(QORStringFormatTest, BuildsANumberWithAFormat) {
  // A row with a null text is checked by its length instead. A null format is valid input and
  // gives an empty text.
  const struct {
    double value;
    const char* format;
    const char* text;
  } rows[] = {{2.5, "%g", "2.5"},         {3.0, "%g", "3"},           {1234567.0, "%g", "1.23457e+06"},
              {1.0 / 3.0, "%.2f", "0.33"}, {1e300, "%f", nullptr},    {1.0, nullptr, ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.format ? row.format : "null");
    const QORUnicodeString text = QORUnicodeString::BuildFromNum(row.value, row.format);
    if (row.text) {
      EXPECT_EQ(text, row.text);
    } else {
      // 1e300 has 301 digits before the point, and %f adds the point and six decimals: 301 + 1 + 6
      // = 308.
      EXPECT_EQ(text.GetLengthInChar(), 308) << "a text longer than any buffer is whole";
    }
  }
}
