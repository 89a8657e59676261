// The message box: title and icon by type, details, the configuration of the platform box, and no box without a window.
#include "QOR3DAppMessageBox.h"
#include "QOR3DAppSessionTest.h"
#include "QORFrmWindow.h"
#include "QORVidFraMessageBox.h"

#include <string>

namespace {

class QOR3DAppMessageBoxTest : public QOR3DAppSessionTest {
 protected:
  void SetUp() override {
    QOR3DAppSessionTest::SetUp();
    // The viewer brings the window that the boxes attach to. Without a current window none is
    // shown.
    session->CreateViewer(800.0f, 600.0f);
  }
  void TearDown() override {
    // The user answers what is still open, as the boxes close only then.
    while (QORVidFraMessageBox* box = QORVidFraMessageBox::GetMessageBox(0)) {
      // The loop asks for box 0 again on each pass, so every pass has to remove one or it would
      // not end. A box that refuses the answer is asked to go instead, and the end of the
      // transaction carries the removal out.
      if (box->Answer(2) != S_OK) box->RequestDelayedDestruction();
      session->EndTransaction();
    }
    QOR3DAppSessionTest::TearDown();
  }
};

TEST_F(QOR3DAppMessageBoxTest, TypeGivesTitleAndIcon) {
  struct Row {
    const char* name;
    int type;
    const char* title;
    int icon;
  };
  // The number 7 is outside the enumerators: such a box still appears, but with an empty title and
  // icon 0.
  const Row rows[] = {{"error", 0, "Error", 4},
                      {"warning", 1, "Warning", 3},
                      {"information", 2, "Information", 2},
                      {"unknown type", 7, "", 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QOR3DAppMessageBox box(QORUnicodeString("Radius too small"),
                           static_cast<QOR3DAppMessageBox::MessageBoxType>(row.type), QORString("RadiusBox"), nullptr);
    // Refers to the platform box, which closes when answered, so nothing below reads it after the
    // transaction has ended.
    QORVidFraMessageBox* shown = box.GetInternalMessageBox();
    ASSERT_TRUE(shown) << "the box is shown for every type";
    EXPECT_EQ(shown->GetTitle(), QORUnicodeString(row.title));
    EXPECT_EQ(shown->GetActionIcon(), row.icon);
    EXPECT_EQ(shown->GetText(), QORUnicodeString("Radius too small"));
    EXPECT_EQ(shown->GetName(), QORString("RadiusBox"));
    EXPECT_EQ(shown->GetFrameWindow(), session->GetCurrentWindow());
    EXPECT_EQ(shown->GetAutoCloseFlag(), 1);
    // The same value 2 is the one button offered, the default one and the answer given below.
    EXPECT_EQ(shown->GetStandardButtons(), 2);
    EXPECT_EQ(shown->GetDefaultButton(), 2);
    EXPECT_EQ(shown->GetCloseButtonFlag(), 0);
    EXPECT_EQ(shown->GetModalFlag(), 1);
    EXPECT_EQ(shown->GetVisibleFlag(), 1);
    EXPECT_FALSE(shown->HasDetailedText()) << "a null detailed text gives no details";
    ASSERT_EQ(shown->Answer(2), S_OK);
    // The answered box goes when the transaction ends, and the object must then give null and not
    // the old pointer.
    session->EndTransaction();
    EXPECT_EQ(box.GetInternalMessageBox(), nullptr) << "the answered box closed itself";
  }
}

TEST_F(QOR3DAppMessageBoxTest, DetailedTextIsShownWhenGiven) {
  const QORUnicodeString details("The fillet radius must exceed 0.5 mm.");
  QOR3DAppMessageBox box(QORUnicodeString("Radius too small"), QOR3DAppMessageBox::Warning, QORString("Box"),
                         &details);
  ASSERT_TRUE(box.GetInternalMessageBox());
  EXPECT_TRUE(box.GetInternalMessageBox()->HasDetailedText());
  EXPECT_EQ(box.GetInternalMessageBox()->GetDetailedText(), details);
  // A refused answer leaves the box open, so TearDown closes it with the accepted one.
  EXPECT_EQ(box.GetInternalMessageBox()->Answer(8), E_FAIL) << "only the acknowledging button is offered";
}

TEST_F(QOR3DAppMessageBoxTest, TheBoxOutlivesTheObjectUntilAnswered) {
  // Held outside the block to compare identity after the object that showed the box has gone.
  QORVidFraMessageBox* shown = nullptr;
  {
    QOR3DAppMessageBox box(QORUnicodeString("Done"), QOR3DAppMessageBox::Information, QORString("Box"), nullptr);
    shown = box.GetInternalMessageBox();
  }
  // Asserted first, so that a box is known to exist at index 0.
  ASSERT_EQ(QORVidFraMessageBox::GetMessageBoxCount(), 1);
  EXPECT_EQ(QORVidFraMessageBox::GetMessageBox(0), shown);
}

TEST_F(QOR3DAppMessageBoxTest, NothingWithoutACurrentWindow) {
  // Takes away the window that SetUp made, leaving the session itself running.
  session->DestroyFrame();
  QOR3DAppMessageBox box(QORUnicodeString("Lost"), QOR3DAppMessageBox::Error, QORString("Box"), nullptr);
  EXPECT_EQ(box.GetInternalMessageBox(), nullptr);
  EXPECT_EQ(QORVidFraMessageBox::GetMessageBoxCount(), 0);
}

}  // namespace

// The message text in the viewer's overlay.
#include "QOR2DAnnotationTextRep.h"
#include "QOR2DBagRep.h"
#include "QOR2DViewpoint.h"
#include "QOR3DAppMessageText.h"
#include "QORVizViewer.h"

namespace {

class QOR3DAppMessageTextTest : public QOR3DAppSessionTest {
 protected:
  void SetUp() override {
    QOR3DAppSessionTest::SetUp();
    viewer = session->CreateViewer(800.0f, 600.0f);
    // The texts are drawn in this flat viewpoint over the model, so the tests count and read its
    // reps directly.
    overlay = viewer->GetVizViewer()->GetOverlayViewpoint();
  }
  QORViewer* viewer = nullptr;
  QOR2DViewpoint* overlay = nullptr;
};

TEST_F(QOR3DAppMessageTextTest, DisplayShowsOneTextAtThePixel) {
  ASSERT_TRUE(overlay);
  QOR3DAppMessageText message(viewer);
  // Taken before the display, so that exactly one redraw can be shown to follow it.
  const int draws = viewer->GetDrawCount();
  message.DisplayText(QORUnicodeString("Pick a face"), 96.0f, 500.0f);
  ASSERT_EQ(overlay->GetRepCount(), 1);
  // The overlay holds a bag and the bag holds the text, so the rep count of the overlay says
  // nothing about the number of texts.
  QOR2DBagRep* bag = QORSysDynamicCast<QOR2DBagRep>(overlay->GetRep(0));
  ASSERT_TRUE(bag);
  ASSERT_EQ(bag->GetChildCount(), 1);
  auto* text = QORSysDynamicCast<QOR2DAnnotationTextRep>(bag->GetChild(0));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->GetText(), QORUnicodeString("Pick a face"));
  EXPECT_EQ(text->GetAnchorPoint(), 6);
  EXPECT_FLOAT_EQ(text->GetSize(), 20.0f);
  QORMathPoint first, second;
  // Works out the expected place from the same pixel and the size of the viewer made in SetUp, 800
  // by 600. The call gives two points, of which the first is compared.
  ASSERT_EQ(overlay->ComputeModelFromPixel(96.0, 500.0, first, second, 800.0f, 600.0f,
                                           viewer->GetSupport().GetMMInSupportUnit(),
                                           viewer->GetSupport().GetRatioWH()),
            S_OK);
  EXPECT_FLOAT_EQ(text->GetX(), static_cast<float>(first.GetX()));
  EXPECT_FLOAT_EQ(text->GetY(), static_cast<float>(first.GetY()));
  EXPECT_GT(text->GetY(), 0.0f) << "pixel rows grow downwards, the overlay's y upwards";
  EXPECT_EQ(viewer->GetDrawCount(), draws + 1);

  // This reference keeps the object readable after the message has dropped it, so that its
  // destroyed state can be asked for.
  QORSmartPtr<QORRep> firstText(text);
  message.DisplayText(QORUnicodeString("Pick another face"), 10.0f, 10.0f);
  EXPECT_TRUE(firstText->IsDestroyed()) << "the first text went";
  // The second text replaced the first, so the overlay still has one rep and not two.
  ASSERT_EQ(overlay->GetRepCount(), 1);
  EXPECT_EQ(message.GetTextRep()->GetText(), QORUnicodeString("Pick another face"));
  message.RemoveText();
  EXPECT_EQ(overlay->GetRepCount(), 0);
  EXPECT_EQ(message.GetTextRep(), nullptr);
}

TEST_F(QOR3DAppMessageTextTest, TheViewerMayGoFirst) {
  QOR3DAppMessageText message(viewer);
  message.DisplayText(QORUnicodeString("Pick a face"), 96.0f, 500.0f);
  ASSERT_TRUE(message.GetTextRep());
  // Both references are taken while the viewer is alive, so that the text and the bag can still be
  // examined after the message lets them go.
  QORSmartPtr<QORRep> text(message.GetTextRep());
  QORSmartPtr<QORRep> bag(message.GetBag());
  // The viewer goes with the frame, so from here on the test works through the message alone.
  session->DestroyFrame();
  message.RemoveText();
  EXPECT_TRUE(text->IsDestroyed()) << "what the message held is let go all the same";
  EXPECT_TRUE(bag->IsDestroyed());
  EXPECT_EQ(message.GetTextRep(), nullptr);
  // The message has to notice that its viewer is gone, as it was made with one and had shown a
  // text there.
  message.DisplayText(QORUnicodeString("Pick another face"), 10.0f, 10.0f);
  EXPECT_EQ(message.GetTextRep(), nullptr) << "nothing is shown without the viewer";
}

TEST_F(QOR3DAppMessageTextTest, RemoveWithoutTextDoesNothing) {
  QOR3DAppMessageText message(viewer);
  const int draws = viewer->GetDrawCount();
  message.RemoveText();
  EXPECT_EQ(viewer->GetDrawCount(), draws) << "no redraw";
  // A null viewer is accepted from the start and behaves like one that has gone.
  QOR3DAppMessageText nowhere(nullptr);
  nowhere.DisplayText(QORUnicodeString("Lost"), 1, 1);
  EXPECT_EQ(nowhere.GetTextRep(), nullptr);
}

}  // namespace
