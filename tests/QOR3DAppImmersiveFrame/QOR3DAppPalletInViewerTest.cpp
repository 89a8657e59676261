// The pallet seen and used in the viewer: its window docked with a row of tabs over the current page, the page's widget drawn and pressed at its pixels, tabs clicked to change pages, hidden and removed pages without a tab.
#include "QOR3DAppPalletServices.h"

#include "QOR3DAppPalletTestFrame.h"
#include "QORGetEnv.h"
#include "QORHeadlessWindowPresenter.h"
#include "QORSYPEventHandler.h"
#include "QORVidCtlButton.h"
#include "QORVidFraPanel.h"
#include "QORVidOverlayPainter.h"
#include "QORVidPointerEditor.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// Adds one to a shared count per event. The count is shared so that the test can read it whether
// the handler or the test's own map entry goes first.
class Counter : public QORSYPEventHandler {
 public:
  explicit Counter(std::shared_ptr<int> count) : _count(std::move(count)) {}
  void HandleEvent(QORBaseUnknown*, QORSYPEventArgs*) override { ++*_count; }

 private:
  std::shared_ptr<int> _count;
};

class QOR3DAppPalletInViewerTest : public QOR3DAppPalletTestFrame {
 protected:
  void SetUp() override {
    QOR3DAppPalletTestFrame::SetUp();
    // The order matters: the window is a child of the pallet, and the background picture has to be
    // taken before any page is added, since it records what the viewer shows without one.
    pallet = MakePallet();
    window = Impl(Child(pallet.Get(), "PalletWindow").Get());
    ASSERT_TRUE(window);
    background = session->TakePicture(session->GetCurrentViewer());
  }
  // The loop runs over every widget the test made, including those that are not pages or whose
  // page is already gone, so the result of each removal is ignored.
  void TearDown() override {
    // The services' list of attached pages is the process's: the pages leave it with their components.
    for (QORSmartPtr<QORVidWidget>& w : widgets) QOR3DAppPalletServices::RemoveWidgetPage(w.Get());
    // The window is a plain pointer to a child of the pallet, so it is cleared before the pallet
    // is released.
    window = nullptr;
    pallet = nullptr;
    QOR3DAppPalletTestFrame::TearDown();
  }
  // A client's labelled button of that size whose clicks are counted.
  QORVidCtlButton* Button(const char* name, float width, float height) {
    // The list keeps the widget alive for the whole test and gives TearDown the widgets whose
    // pages it must remove.
    QORSmartPtr<QORVidWidget> w(new QORVidCtlButton(nullptr, QORString(name)));
    widgets.push_back(w);
    QORVidCtlButton* button = QORSysDynamicCast<QORVidCtlButton>(w.Get());
    button->SetLabel(QORUnicodeString(name));
    button->SetMinimumDimension(QORMathVector2Df(width, height));
    // Each call puts a fresh counter under the name, so a test that makes a button of the same
    // name again starts counting from 0.
    QORSYPEventHandler* handler = new Counter(clicks[name] = std::make_shared<int>(0));
    button->AddHandler(QORVidCtlButton::Click(), handler, 0);
    // The test gives up its own reference once the handler is registered, which leaves the
    // handler's life to the button.
    handler->Release();
    return button;
  }
  // Such a button put in the pallet as its own page and docked in the pallet's window, as a
  // client does.
  QORVidCtlButton* AddPage(const char* name, const char* title, float width, float height, const char* icon = "") {
    QORVidCtlButton* button = Button(name, width, height);
    // S_OK means that a new page was made; a page of that name still in place would give S_FALSE.
    // Tests that add the same name again must therefore remove the earlier page first.
    EXPECT_EQ(QOR3DAppPalletServices::AddWidgetAsTabPage(button, QORUnicodeString(title), QORString(icon)), S_OK);
    EXPECT_EQ(QOR3DAppPalletServices::AttachWindowToPallet(QORString(name)), S_OK);
    return button;
  }
  QORCAfrComponent* Page(const char* name) { return Impl(Get((std::string(name) + "TabPage").c_str()).Get()); }
  // The tab is looked up on each call, so the answer follows changes to the row. Null means that
  // the page has no tab now, which several tests expect.
  QORVidCtlButton* Tab(const char* name) { return session->GetWindowPresenter()->FindTab(window, Page(name)); }

  // Where the user sees the widget now: the overlay laid out as a picture shows it.
  QORMathPoint2Df Centre(QORVidWidget* w) const {
    // The picture itself is dropped: it is taken to bring the layout up to date before the
    // position is read. A 140 by 50 widget at (200, 40) then has its centre at (270, 65).
    session->TakePicture(session->GetCurrentViewer());
    float x = 0, y = 0;
    w->GetPositionInViewer(x, y);
    return QORMathPoint2Df(x + w->GetDimension().GetX() / 2, y + w->GetDimension().GetY() / 2);
  }
  // A pixel of the widget's face, inside its border and clear of its label.
  QORMathPoint2Df Face(QORVidWidget* w) const {
    session->TakePicture(session->GetCurrentViewer());
    float x = 0, y = 0;
    w->GetPositionInViewer(x, y);
    // The point lies 3 pixels in from the lower right corner. For a 140 by 50 widget at (200, 40)
    // that is (337, 87), away from the label in the middle.
    return QORMathPoint2Df(x + w->GetDimension().GetX() - 3, y + w->GetDimension().GetY() - 3);
  }
  QORRgba PixelAt(const QORMathPoint2Df& p) const {
    return session->TakePicture(session->GetCurrentViewer())
        .GetPixel(static_cast<int>(p.GetX()), static_cast<int>(p.GetY()));
  }
  // Whether the widget lies in the pallet's panel.
  bool Shown(QORVidWidget* w) const {
    // The walk starts at the widget itself and climbs its fathers. Reaching the panel answers with
    // the panel's visibility; running out of fathers, or having no panel, answers false. The
    // widget's own visible flag is not looked at.
    QORVidFraPanel* panel = session->GetWindowPresenter()->FindPanel(window);
    for (; w; w = w->GetFatherWidget())
      if (w == panel) return panel->GetVisibleFlag() != 0;
    return false;
  }
  QORVidWidget* At(const QORMathPoint2Df& p) const {
    return QORVidPointerEditor::ControlAt(session->GetCurrentViewer(), p);
  }
  // The user's click: the pointer moved there, pressed and released.
  void Click(const QORMathPoint2Df& p) {
    // Time is moved on by 1000 before each click, so that successive clicks are apart in time and
    // not close together as those of a double click would be.
    session->AdvanceTime(1000);
    session->MoveMouse(p.GetX(), p.GetY());
    session->PressMouse(p.GetX(), p.GetY());
    session->ReleaseMouse(p.GetX(), p.GetY());
  }

  QORSmartPtr<QORICAfrComponent> pallet;
  QORCAfrComponent* window = nullptr;
  QORImage background;
  std::map<std::string, std::shared_ptr<int>> clicks;
};
}  // namespace

TEST_F(QOR3DAppPalletInViewerTest, ATabPageWidgetIsDrawnDockedUnderItsTabAndPressedAtItsPixel) {
  QORVidCtlButton* sketch = AddPage("Sketch", "Sketching", 140, 50, "I_QOR3DAppGroup");
  QORVidFraPanel* panel = session->GetWindowPresenter()->FindPanel(window);
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->IsDocked());
  EXPECT_EQ(panel->GetViewer(), session->GetCurrentViewer());

  QORVidCtlButton* tab = Tab("Sketch");
  ASSERT_TRUE(tab);
  EXPECT_EQ(tab->GetLabel(), "Sketching");
  EXPECT_EQ(tab->GetIcon(), "I_QOR3DAppGroup.png") << "the icon the resources hold";
  float tx = 0, ty = 0, px = 0, py = 0;
  tab->GetPositionInViewer(tx, ty);
  sketch->GetPositionInViewer(px, py);
  EXPECT_GE(py, ty + tab->GetDimension().GetY()) << "the page lies below its tab";
  EXPECT_GT(px, 200.0f) << "docked against the viewer's right edge";

  const QORMathPoint2Df face = Face(sketch);
  // The same pixel was not of the button's colour before the page was added, so finding that
  // colour there now shows that the page's button drew it.
  EXPECT_NE(background.GetPixel(static_cast<int>(face.GetX()), static_cast<int>(face.GetY())),
            QORVidOverlayPainter::ButtonFace);
  EXPECT_EQ(PixelAt(face), QORVidOverlayPainter::ButtonFace) << "the page's button is drawn where it is laid out";
  EXPECT_EQ(PixelAt(Face(tab)), QORVidOverlayPainter::CheckedButtonFace) << "the current page's tab";

  EXPECT_EQ(At(Centre(sketch)), sketch);
  Click(Centre(sketch));
  EXPECT_EQ(*clicks["Sketch"], 1) << "the page's button pressed at its pixel";
}

TEST_F(QOR3DAppPalletInViewerTest, AClickOnAnotherTabShowsItsPageInsteadOfTheCurrentOne) {
  QORVidCtlButton* sketch = AddPage("Sketch", "Sketching", 140, 50);
  QORVidCtlButton* paint = AddPage("Paint", "Painting", 100, 30);
  // Attached last, brought forward by its re-display.
  EXPECT_EQ(At(Centre(paint)), paint);
  ASSERT_TRUE(Tab("Sketch"));
  // The place is noted while the page is still displayed, because after the switch it tells where
  // the widget used to be.
  const QORMathPoint2Df paintAt = Centre(paint);

  Click(Centre(Tab("Sketch")));
  EXPECT_EQ(Tab("Sketch")->GetCheckState(), 1);
  EXPECT_EQ(Tab("Paint")->GetCheckState(), 0);
  EXPECT_EQ(At(Centre(sketch)), sketch);
  EXPECT_EQ(PixelAt(Face(sketch)), QORVidOverlayPainter::ButtonFace);
  // Another widget may now cover this spot, so the check is just that the page left behind isn't
  // found there. Whether it is still in the panel is checked separately.
  EXPECT_NE(At(paintAt), paint) << "the page left is neither picked";
  EXPECT_FALSE(Shown(paint)) << "nor shown";
  EXPECT_TRUE(Shown(sketch));
  Click(Centre(sketch));
  EXPECT_EQ(*clicks["Sketch"], 1);
  EXPECT_EQ(*clicks["Paint"], 0);

  Click(Centre(Tab("Paint")));
  EXPECT_EQ(At(Centre(paint)), paint);
  EXPECT_FALSE(Shown(sketch));
  Click(Centre(paint));
  EXPECT_EQ(*clicks["Paint"], 1);
}

TEST_F(QOR3DAppPalletInViewerTest, AHiddenOrRemovedPageHasNoTabAndItsPlaceGoesToAnother) {
  // Three ways for a page to go away run through the same checks. The functions capture nothing so
  // that they convert to plain function pointers, which is why the widget and the session are
  // passed in.
  const struct {
    const char* name;
    void (*put)(QORVidWidget* widget, QORHeadlessSession* session);
  } rows[] = {
      {"hidden", [](QORVidWidget*, QORHeadlessSession*) {
         // The value is passed by pointer: null would toggle the visibility, while a pointer to
         // false hides the page whatever its state was.
         const bool hidden = false;
         QOR3DAppPalletServices::ChangeObjectVisibility(QORString("Sketch"), &hidden);
       }},
      {"its widget hidden", [](QORVidWidget* w, QORHeadlessSession*) { w->SetVisibleFlag(0); }},
      {"removed", [](QORVidWidget* w, QORHeadlessSession* session) {
         QOR3DAppPalletServices::RemoveWidgetPage(w);
         session->EndTransaction();
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QORVidCtlButton* sketch = AddPage("Sketch", "Sketching", 140, 50);
    QORVidCtlButton* paint = AddPage("Paint", "Painting", 100, 30);
    // The page about to go is made the current one first, so the row also tests that another page
    // takes its place. Its tab and widget positions are noted beforehand, since neither can be
    // looked up on screen later.
    Click(Centre(Tab("Sketch")));
    const QORMathPoint2Df sketchTab = Centre(Tab("Sketch"));
    const QORMathPoint2Df sketchAt = Centre(sketch);
    ASSERT_EQ(At(sketchAt), sketch);

    row.put(sketch, session.get());
    EXPECT_EQ(Tab("Sketch"), nullptr);
    ASSERT_TRUE(Tab("Paint"));
    EXPECT_EQ(At(Centre(paint)), paint) << "the remaining page is the current one";
    EXPECT_NE(At(sketchAt), sketch);
    EXPECT_FALSE(Shown(sketch));
    // These clicks land where the old tab and page were. They may hit what is there now, so the
    // check is that the old button's count stays at 0.
    Click(sketchTab);
    Click(sketchAt);
    EXPECT_EQ(*clicks["Sketch"], 0) << "nothing of the page left is pressed";
    EXPECT_EQ(Tab("Paint")->GetLabel(), "Painting");

    // Both pages are removed so that the next row can add them again as new ones. In the removed
    // row the second call finds no page left, and its result is ignored.
    QOR3DAppPalletServices::RemoveWidgetPage(paint);
    session->EndTransaction();
    EXPECT_EQ(At(Centre(paint)), nullptr);
    QOR3DAppPalletServices::RemoveWidgetPage(sketch);
    session->EndTransaction();
    EXPECT_EQ(session->GetWindowPresenter()->FindPanel(window)->GetVisibleFlag(), 0) << "no page, no panel";
  }
}

TEST_F(QOR3DAppPalletInViewerTest, APageMadeHiddenWhileRecordingHasNoTab) {
  // The variable and the recording state work together: a page created while both are on starts
  // hidden. Once recording is off the next page gets its tab, although the variable is still set.
  QORSetEnv("KUV_HIDE_PALLET", "1");
  QORRecord::GetMain()->SetCapture(1);
  AddPage("Sketch", "Sketching", 140, 50);
  EXPECT_EQ(Tab("Sketch"), nullptr);
  QORRecord::GetMain()->SetCapture(0);
  QORVidCtlButton* paint = AddPage("Paint", "Painting", 100, 30);
  ASSERT_TRUE(Tab("Paint"));
  EXPECT_EQ(At(Centre(paint)), paint);
}

TEST_F(QOR3DAppPalletInViewerTest, AContainerAttachedToThePalletShowsTheSubElementsAddedBelowIt) {
  AddPage("Sketch", "Sketching", 140, 50);
  // No tab page has this name, so it resolves to the pallet's child SculptContainerView, which
  // then gets a tab beside the page added before.
  EXPECT_EQ(QOR3DAppPalletServices::AttachWindowToPallet(QORString("Sculpt")), S_OK);
  QORCAfrComponent* sculpt = Impl(Child(pallet.Get(), "SculptContainerView").Get());
  QORVidCtlButton* tab = session->GetWindowPresenter()->FindTab(window, sculpt);
  ASSERT_TRUE(tab);
  EXPECT_EQ(tab->GetLabel(), "SculptContainerView") << "a container without a title is named";

  QORVidCtlButton* hammer = Button("Hammer", 90, 30);
  // The path leads through SculptContainerView to ToolsContainerView inside it. The button
  // therefore becomes part of the container's page and gets no tab of its own.
  EXPECT_EQ(QOR3DAppPalletServices::AddWidgetAsSubElement(hammer, QORString("Sculpt.Tools")), S_OK);
  Click(Centre(session->GetWindowPresenter()->FindTab(window, sculpt)));
  ASSERT_EQ(At(Centre(hammer)), hammer) << "the sub-element is shown in its container's page";
  EXPECT_EQ(PixelAt(Face(hammer)), QORVidOverlayPainter::ButtonFace);
  Click(Centre(hammer));
  EXPECT_EQ(*clicks["Hammer"], 1);
  // The button leaves the panel at once, with no end of transaction needed in between.
  QOR3DAppPalletServices::RemoveWidgetAsSubElement(hammer, QORString("Sculpt.Tools"));
  EXPECT_FALSE(Shown(hammer));
}
