// The navigation bar's custom view-mode button: checking it puts the viewer in the user's stored
// custom view mode and redraws; unchecking it, or a bar without a viewer, changes nothing.
#include "QOR3DAppSessionTest.h"
#include "QOR3DAppVNavBar.h"
#include "QOR3DAppVNavBarWidget.h"
#include "QOR3DViewer.h"
#include "QOREventSubscriber.h"
#include "QORVidCtlButton.h"
#include "QORVidPointerEditor.h"
#include "QORVizViewer.h"
#include "VisViewModeServices.h"

#include <gtest/gtest.h>

namespace {
class QORViewModeHeard : public QOREventSubscriber {
 public:
  void Heard(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback) { ++count; }
  int count = 0;
};

class QOR3DAppVNavBarCustomViewModeTest : public QOR3DAppSessionTest {
 protected:
  static constexpr int kCustomMask = 44;

  void SetUp() override {
    QOR3DAppSessionTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(session->LoadLibrary("QOR3DAppImmersiveDialog")));
    viewer = session->CreateViewer(1000.0f, 800.0f);
    // The user defined the custom mode in an earlier session.
    ASSERT_EQ(VisViewModeServices::SetCustomViewMode(kCustomMask), S_OK);
    QORSysSettingRepository::ForgetAll();
  }
  void TearDown() override {
    heard.RemoveSubscriberCallbacks();
    if (bar) bar->RequestDelayedDestruction();
    bar = nullptr;
    session->EndTransaction();
    QOR3DAppSessionTest::TearDown();
  }
  void MakeBar(QORViewer* over) {
    bar = new QOR3DAppVNavBar(over, true, QORListValQORUnicodeString());
    QOR3DAppVNavBarWidget* widget = QORSysDynamicCast<QOR3DAppVNavBarWidget>(bar->GetWidget());
    ASSERT_NE(widget, nullptr);
    button = QORSysDynamicCast<QORVidCtlButton>(widget->TryRetrieveSypNamedObject("CustomViewMode"));
    ASSERT_NE(button, nullptr);
    // The button stands in the shading panel, which the user opens first.
    if (over) ClickAtItsPixel(QORSysDynamicCast<QORVidCtlButton>(widget->TryRetrieveSypNamedObject("ShadeMoreOptions")));
  }
  // The user's click in the middle of a control, a while after the last one.
  void ClickAtItsPixel(QORVidWidget* control) {
    ASSERT_NE(control, nullptr);
    control->UpdateLayout();
    float x = 0.0f, y = 0.0f;
    control->GetPositionInViewer(x, y);
    x += control->GetDimension().GetX() / 2.0f;
    y += control->GetDimension().GetY() / 2.0f;
    ASSERT_EQ(QORVidPointerEditor::ControlAt(viewer, QORMathPoint2Df(x, y)), control);
    session->AdvanceTime(600);
    ASSERT_EQ(session->PressMouse(x, y), 1);
    session->ReleaseMouse(x, y);
  }
  // A bar without viewer is shown nowhere: its button can only be clicked as the toolkit does.
  void ClickTheButton() {
    if (button->GetViewer()) ClickAtItsPixel(button);
    else button->PerformClick();
  }
  QORVizViewer* Viz() const { return viewer->GetVizViewer(); }
  void Listen() {
    heard.AddCallback(Viz()->GetCallbackManager(), QORVizViewer::VIEWER_VIEWMODE_CHANGED(), &QORViewModeHeard::Heard);
  }
  // Clicks the button and expects the view as it was: its mode kept, nothing announced or drawn.
  void ClickLeavingTheViewAlone(int checkStateAfter) {
    const int mode = Viz()->GetViewMode();
    Listen();
    const int draws = viewer->GetDrawCount();
    ClickTheButton();
    EXPECT_EQ(button->GetCheckState(), checkStateAfter);
    EXPECT_EQ(Viz()->GetViewMode(), mode);
    EXPECT_EQ(heard.count, 0);
    EXPECT_EQ(viewer->GetDrawCount(), draws);
  }

  QOR3DViewer* viewer = nullptr;
  QOR3DAppVNavBar* bar = nullptr;
  QORVidCtlButton* button = nullptr;
  QORViewModeHeard heard;
};
}  // namespace

TEST_F(QOR3DAppVNavBarCustomViewModeTest, CheckingTheButtonAppliesTheStoredCustomModeAndRedraws) {
  MakeBar(viewer);
  Listen();
  const int draws = viewer->GetDrawCount();
  ClickTheButton();
  EXPECT_EQ(button->GetCheckState(), 1);
  EXPECT_EQ(Viz()->GetViewMode(), kCustomMask);
  EXPECT_EQ(heard.count, 1);
  EXPECT_EQ(viewer->GetDrawCount(), draws + 1);
}

TEST_F(QOR3DAppVNavBarCustomViewModeTest, UncheckingTheButtonLeavesTheViewAlone) {
  MakeBar(viewer);
  ClickTheButton();  // checked: the custom mode applies
  Viz()->SetViewMode(3);   // the user moved on to another mode meanwhile
  ClickLeavingTheViewAlone(0);
}

TEST_F(QOR3DAppVNavBarCustomViewModeTest, ABarWithoutViewerOnlyChecksTheButton) {
  MakeBar(nullptr);
  ClickLeavingTheViewAlone(1);
}
