// A QUV viewer held by a widget event: its interaction state while a widget of the frame holds the pointer.
#include "QORViewer.h"

#include <gtest/gtest.h>

TEST(QORViewerWidgetEventTest, AWidgetEventHoldsOnlyAQUVViewerAndOnlyWithAFlag) {
  QORSmartPtr<QORViewer> viewer = QORSmartPtr<QORViewer>::Adopt(new QORViewer(200.0f, 100.0f));
  EXPECT_EQ(viewer->UpdateViewerWithWidgetEvent(1), E_FAIL) << "no QUV viewer";
  EXPECT_EQ(viewer->GetQUVInteractionState(), 0);
  viewer->SetQUVViewer(true);
  const struct {
    const char* name;
    int held;
    HRESULT result;
    int state;
  } rows[] = {{"held", 1, S_OK, 1}, {"not a flag", 2, E_INVALIDARG, 1}, {"let go", 0, S_OK, 0}, {"negative", -1, E_INVALIDARG, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(viewer->UpdateViewerWithWidgetEvent(row.held), row.result);
    EXPECT_EQ(viewer->GetQUVInteractionState(), row.state);
  }
  // The host's own modal state wins over the widget's.
  viewer->SetQUVInteractionState(7);
  viewer->UpdateViewerWithWidgetEvent(1);
  EXPECT_EQ(viewer->GetQUVInteractionState(), 7);
}
