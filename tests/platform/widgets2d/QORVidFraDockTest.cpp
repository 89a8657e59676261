// Frame panels docked in the current viewer's overlay: found under their pixels and pressed there while shown, stacked along the right edge, and out of the mouse's way once hidden or closed.
#include "QOR3DViewer.h"
#include "QORFrmLayout.h"
#include "QORFrmWindow.h"
#include "QORMouseDevice.h"
#include "QORTransaction.h"
#include "QORVidCtlButton.h"
#include "QORVidFraPanel.h"
#include "QORVidPointerEditor.h"
#include "QORVidTestLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Opens panels holding one button each in a 400 by 300 viewer, then looks up and clicks pixels to
// see which widget answers. OpenPanel gives a panel no viewer, so it docks in the current one,
// which the layout made current in SetUp supplies. At asks the pointer editor directly, while
// Click goes through the mouse device, and the log tells whether a button heard the click. Panels
// live on their creation reference until TearDown requests their destruction and ends the
// transaction.
class QORVidFraDockTest : public QORVidQuietTest {
 protected:
  void SetUp() override {
    QORVidQuietTest::SetUp();
    layout->MakeCurrent();
    layout->AddWindow(QORSmartPtr<QORFrmWindow>::Adopt(new QORFrmWindow(viewer.Get(), "Main")).Get());
  }
  void TearDown() override {
    // The list holds plain pointers and each is dereferenced here, so a test that lets a panel die
    // earlier must take it out of the list first.
    for (QORVidFraPanel* panel : opened)
      if (!panel->IsDelayedDestructionRequested()) panel->RequestDelayedDestruction();
    // The requested destructions are carried out here; counting the windows before this call would
    // still find them.
    QORTransaction::End();
    EXPECT_EQ(QORVidFraWindow::GetWindowCount(), 0) << "a test left a window behind";
    layout = nullptr;
    QORVidQuietTest::TearDown();
  }
  // A panel as a command opens it, living on its creation reference, with one button of that size.
  QORVidFraPanel* OpenPanel(const char* name, float width, float height) {
    // No smart pointer adopts the panel, so the creation reference stays with it until its delayed
    // destruction is requested.
    QORVidFraPanel* panel = new QORVidFraPanel(nullptr, name, 2, 0);
    QORSmartPtr<QORVidCtlButton> button = Make<QORVidCtlButton>((std::string(name) + "Button").c_str());
    button->SetMinimumDimension(QORMathVector2Df(width, height));
    log.Listen(button.Get(), QORVidCtlButton::Click());
    panel->SetApplicativeWidget(button.Get());
    panel->SetVisibleFlag(1);
    opened.push_back(panel);
    return panel;
  }
  // The position is the upper-left corner in viewer pixels, so a 120 by 40 button at (x, y) has
  // its centre at (x + 60, y + 20).
  static QORMathPoint2Df Centre(QORVidWidget* w) {
    float x = 0, y = 0;
    w->GetPositionInViewer(x, y);
    return QORMathPoint2Df(x + w->GetDimension().GetX() / 2, y + w->GetDimension().GetY() / 2);
  }
  QORVidWidget* At(const QORMathPoint2Df& p) const { return QORVidPointerEditor::ControlAt(viewer.Get(), p); }
  // Returns what the press returned: 1 when a control took it, 0 when it was left to other
  // editors. The clock moves on by 1000 before each click, so no two clicks share a time.
  int Click(const QORMathPoint2Df& p) {
    QORMouseDevice* mouse = viewer->GetMouseDevice();
    time += 1000;
    mouse->Move(p, 0, time);
    const int pressed = mouse->PressButton(p, QORMouseDevice::LeftButton, 0, time);
    mouse->ReleaseButton(p, QORMouseDevice::LeftButton, 0, time);
    return pressed;
  }

  QORSmartPtr<QOR3DViewer> viewer = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(400.0f, 300.0f));
  QORSmartPtr<QORFrmLayout> layout = QORSmartPtr<QORFrmLayout>::Adopt(new QORFrmLayout());
  std::vector<QORVidFraPanel*> opened;
  QORVidTestLog log;
  unsigned int time = 0;
};

}  // namespace

TEST_F(QORVidFraDockTest, AShownPanelStandsAgainstTheRightEdgeOfTheCurrentViewerAndItsButtonIsClickedThere) {
  QORVidFraPanel* panel = OpenPanel("Laws", 120, 40);
  QORVidWidget* button = panel->GetApplicativeWidget();
  EXPECT_TRUE(panel->IsDocked());
  EXPECT_EQ(panel->GetViewer(), viewer.Get());
  float x = 0, y = 0;
  button->GetPositionInViewer(x, y);
  const float m = QORVidFraWindow::kDockMargin;
  // The button fills its panel without a border, so its own left edge is at 400 - 120 - m = 280 -
  // m.
  EXPECT_FLOAT_EQ(x, 400 - 120 - m);
  EXPECT_FLOAT_EQ(y, m);

  EXPECT_EQ(At(Centre(button)), button);
  EXPECT_EQ(Click(Centre(button)), 1);
  EXPECT_EQ(log.Entries(), (std::vector<std::string>{"event:Click"}));
  // Two pixels left of the button but level with its middle, so only the horizontal bound of the
  // panel is put to the test.
  EXPECT_EQ(At(QORMathPoint2Df(x - 2, y + 20)), nullptr) << "beside the panel lies the viewer";
}

TEST_F(QORVidFraDockTest, DockedPanelsStackFromTheTopAndAHiddenOrClosedOneLeavesTheMouseAndItsPlace) {
  QORVidFraPanel* first = OpenPanel("Pallet", 100, 60);
  QORVidFraPanel* second = OpenPanel("Colours", 150, 30);
  const float m = QORVidFraWindow::kDockMargin;
  // Taken while the panel is shown, because the same pixel is tried again after the panel has
  // gone.
  const QORMathPoint2Df firstAt = Centre(first->GetApplicativeWidget());
  EXPECT_EQ(At(firstAt), first->GetApplicativeWidget());
  float x = 0, y = 0;
  second->GetApplicativeWidget()->GetPositionInViewer(x, y);
  EXPECT_FLOAT_EQ(x, 400 - 150 - m);
  // The first panel is 60 high and starts at m, so the second starts one more margin below it, at
  // 60 + 2m, whatever their widths.
  EXPECT_FLOAT_EQ(y, m + 60 + m) << "below the panel shown before it";

  // The order of the rows matters: hiding can be undone for the next row, but closing an
  // auto-closing panel asks for its destruction, so it has to come last.
  const struct {
    const char* name;
    void (*put)(QORVidFraPanel*);
  } rows[] = {
      {"hidden", [](QORVidFraPanel* p) { p->SetVisibleFlag(0); }},
      {"closed", [](QORVidFraPanel* p) {
         p->SetAutoCloseFlag(1);
         p->Close();
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Brings back the panel that the previous row hid, so that each row starts with it shown and
    // takes it away itself.
    first->SetVisibleFlag(1);
    log.Clear();
    row.put(first);
    EXPECT_EQ(At(firstAt), nullptr);
    // The pixel lookup alone would not show that the mouse device agrees, so the press is tried as
    // well and the log must stay empty.
    EXPECT_EQ(Click(firstAt), 0) << "the press is left to the viewer's other editors";
    EXPECT_TRUE(log.Entries().empty());
    // The panel below moves up into the place left.
    second->GetApplicativeWidget()->GetPositionInViewer(x, y);
    EXPECT_FLOAT_EQ(y, m);
    EXPECT_EQ(At(Centre(second->GetApplicativeWidget())), second->GetApplicativeWidget());
  }
  QORTransaction::End();
  EXPECT_EQ(QORVidFraWindow::FindWindow("Pallet"), nullptr) << "the closed panel went at the end of the transaction";
  // The panel was deleted when the transaction ended, and TearDown would otherwise call a method
  // on its dangling pointer.
  opened.erase(opened.begin());
}

TEST_F(QORVidFraDockTest, AWindowItsMakerPlacedInAViewerIsNotDocked) {
  QORSmartPtr<QOR3DViewer> other = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(200.0f, 100.0f));
  QORVidFraPanel* panel = new QORVidFraPanel(nullptr, "Placed", 2, 0);
  opened.push_back(panel);
  QORSmartPtr<QORVidCtlButton> button = Make<QORVidCtlButton>("PlacedButton");
  button->SetMinimumDimension(QORMathVector2Df(50, 20));
  panel->SetApplicativeWidget(button.Get());
  // The 50 by 20 button then covers x from 10 to 60 and y from 10 to 30, so the pixel (20, 15)
  // tried below lies inside it.
  panel->SetPosition(10, 10);
  // The viewer is set before the panel is shown, since a panel shown without one would be docked
  // in the current viewer.
  panel->SetViewer(other.Get());
  panel->SetVisibleFlag(1);
  EXPECT_EQ(At(QORMathPoint2Df(20, 15)), nullptr) << "not in the current viewer";
  EXPECT_EQ(QORVidPointerEditor::ControlAt(other.Get(), QORMathPoint2Df(20, 15)), button.Get());
  EXPECT_FALSE(panel->IsDocked());
  // The panel lives on until TearDown while the other viewer goes at the end of this test, so the
  // two are parted first.
  panel->SetViewer(nullptr);
}
