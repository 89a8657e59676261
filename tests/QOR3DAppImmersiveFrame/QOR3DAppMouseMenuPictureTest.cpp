// The crown menu as its pictures show it: drawn about the pixel it pops at over its ring, its slot under the pointer drawn where the pointer went in the selected look, the slot it left at rest, each slot with its command's icon.
#include "QOR3DAppCtlMouseMenuButton.h"
#include "QOR3DAppMouseMenuUserFrame.h"
#include "QORImage.h"
#include "QORPng.h"
#include "QORRenderer.h"
#include "QORTestPictureBox.h"
#include "QORVidCtlButton.h"
#include "QORVidGPSquare.h"
#include "QORVidImage.h"
#include "QORVidPickWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Box = QORTestPictureBox;

bool Differs(const QORRgba& a, const QORRgba& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
}

// The pixels where the picture differs from the one taken before.
Box Changed(const QORImage& before, const QORImage& after) {
  Box box;
  for (int y = 0; y < after.GetHeight(); ++y)
    for (int x = 0; x < after.GetWidth(); ++x)
      if (Differs(before.GetPixel(x, y), after.GetPixel(x, y))) box.Add(x, y);
  return box;
}

int Distance(const QORRgba& a, const QORRgba& b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// The colour a square of a slot's template shows at its middle: its texture's middle pixel.
QORRgba MiddleOf(QORVidWidget* slot, const char* part) {
  auto* button = QORSysDynamicCast<QORVidCtl>(slot);
  auto* square = button ? QORSysDynamicCast<QORVidGPSquare>(button->TryRetrieveSypNamedObject(QORUnicodeString(part)))
                        : nullptr;
  std::string path, error;
  QORImage texture;
  if (!square || !QORVidImage::FindFile(square->GetTexture(), path) || !QORPng::Read(path, texture, error)) {
    ADD_FAILURE() << "the slot's " << part << " has no texture " << error;
    return QORRgba{};
  }
  return texture.GetPixel(texture.GetWidth() / 2, texture.GetHeight() / 2);
}

class QOR3DAppMouseMenuPictureTest : public QOR3DAppMouseMenuUserFrame {
 protected:
  void SetUp() override {
    QOR3DAppMouseMenuUserFrame::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    if (!QORRenderer::IsAvailable()) GTEST_SKIP() << "no OpenGL device: " << QORRenderer::GetUnavailableReason();
    viewer = session->GetCurrentViewer();
    before = session->TakePicture(viewer);
    ASSERT_EQ(before.GetWidth(), 800);
  }
  QORViewer* viewer = nullptr;
  QORImage before;
};

}  // namespace

TEST_F(QOR3DAppMouseMenuPictureTest, ThePoppedMenuIsDrawnAboutThePixelItPopsAtAndLeavesThePictureWhenReleased) {
  const struct {
    const char* name;
    float x, y;
  } rows[] = {{"middle", 400.0f, 300.0f}, {"left and low", 250.0f, 380.0f}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    PopAt(row.x, row.y);
    const Box drawn = Changed(before, session->TakePicture(viewer));
    ASSERT_FALSE(drawn.IsEmpty()) << "the popped menu is not drawn";
    EXPECT_NEAR(drawn.CentreX(), row.x, 12.0f) << drawn.left << " to " << drawn.right;
    EXPECT_NEAR(drawn.CentreY(), row.y, 12.0f) << drawn.top << " to " << drawn.bottom;
    EXPECT_LT(drawn.right - drawn.left, 300) << "drawn far from the pop point";
    EXPECT_LT(drawn.bottom - drawn.top, 300) << "drawn far from the pop point";
    // Between two slots of the inner ring, on their circle, lies the ring.
    const QORImage popped = session->TakePicture(viewer);
    const int rx = static_cast<int>(row.x + 46.0f), ry = static_cast<int>(row.y + 46.0f);
    EXPECT_TRUE(Differs(before.GetPixel(rx, ry), popped.GetPixel(rx, ry))) << "no ring between the slots";
    ReleaseHere();
    EXPECT_TRUE(Changed(before, session->TakePicture(viewer)).IsEmpty()) << "the closed menu is still drawn";
    session->EndTransaction();
  }
}

TEST_F(QOR3DAppMouseMenuPictureTest, TheSlotUnderThePointerIsTheOneDrawnWhereThePointerWent) {
  const struct {
    const char* name;
    float dx, dy;
  } rows[] = {{"right", 62.0f, 0.0f}, {"left", -62.0f, 0.0f}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    PopAt(400.0f, 300.0f);
    session->MoveMouseBy(row.dx, row.dy, 3);
    QORVidWidget* selected = crown->GetItemAt(crown->GetSelectedIndex());
    ASSERT_NE(selected, nullptr);
    const QORMathPoint2Df at = Pointer();
    const QORImage picture = session->TakePicture(viewer);
    const int px = static_cast<int>(at.GetX()), py = static_cast<int>(at.GetY());
    EXPECT_TRUE(Differs(before.GetPixel(px, py), picture.GetPixel(px, py))) << "nothing drawn under the pointer";
    QORVidWidget* picked = QORVidPickWidget(viewer, at);
    while (picked && picked != selected) picked = picked->GetFatherWidget();
    EXPECT_EQ(picked, selected) << "the slot picked under the pointer is not the selected one";
    ReleaseHere();
    session->EndTransaction();
  }
}

TEST_F(QOR3DAppMouseMenuPictureTest, TheSlotThePointerMovesOverIsDrawnInTheSelectedLookAndTheSlotItLeftAtRest) {
  const struct {
    const char* name;
    float first, second;  // the pointer's moves, to the right (positive) or the left
  } rows[] = {{"right, then left", 62.0f, -124.0f}, {"left, then right", -62.0f, 124.0f}};
  QORMathPoint2Df last(-1.0f, -1.0f);  // where the previous gesture ended, on a selected slot
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    PopAt(400.0f, 300.0f);
    const QORImage popped = session->TakePicture(viewer);
    session->MoveMouseBy(row.first, 0.0f, 3);
    QORVidWidget* reachedFirst = crown->GetItemAt(crown->GetSelectedIndex());
    ASSERT_NE(reachedFirst, nullptr);
    const QORRgba rest = MiddleOf(reachedFirst, "PickZone"), selected = MiddleOf(reachedFirst, "Stroke");
    ASSERT_GT(Distance(rest, selected), 200) << "the selected look cannot be told from the slot at rest";
    // Whether the picture shows a look at a point: its colour, give or take the blending of
    // what lies under it.
    const auto shows = [](const QORImage& picture, const QORMathPoint2Df& at, const QORRgba& look) {
      return Distance(picture.GetPixel(static_cast<int>(at.GetX()), static_cast<int>(at.GetY())), look) < 60;
    };
    if (last.GetX() >= 0.0f) {
      EXPECT_TRUE(shows(popped, last, rest)) << "a new pop shows the last gesture's slot selected";
    }
    const QORMathPoint2Df from = Pointer();
    EXPECT_TRUE(shows(session->TakePicture(viewer), from, selected)) << "the slot under the pointer is not drawn selected";

    session->MoveMouseBy(row.second, 0.0f, 3);
    QORVidWidget* reached = crown->GetItemAt(crown->GetSelectedIndex());
    ASSERT_NE(reached, nullptr);
    ASSERT_NE(reached, reachedFirst);
    const QORMathPoint2Df to = Pointer();
    const QORImage picture = session->TakePicture(viewer);
    EXPECT_TRUE(shows(picture, to, selected)) << "the slot the pointer went to is not drawn selected";
    EXPECT_TRUE(shows(picture, from, rest)) << "the slot the pointer left is not drawn at rest";
    last = to;
    ReleaseHere();
    session->EndTransaction();
  }
}

// The frame gives a starter its command's icon: its slot shows the icon, at rest and selected alike.
TEST_F(QOR3DAppMouseMenuPictureTest, ASlotShowsTheIconOfItsStartersCommandAtRestAndSelected) {
  const QORUnicodeString iconName("I_QOR3DAppGeomReframe.png");
  std::string path, error;
  QORImage icon;
  ASSERT_TRUE(QORVidImage::FindFile(iconName, path)) << "the icon ships with the library";
  ASSERT_TRUE(QORPng::Read(path, icon, error)) << error;
  auto* starter = QORSysDynamicCast<QORVidCtlButton>(crown->GetItemAt(1));
  ASSERT_NE(starter, nullptr);
  starter->SetIcon(iconName);
  const struct {
    const char* name;
    float dx;  // the pointer's move from the pop point: onto the slot, or not
  } rows[] = {{"at rest", 0.0f}, {"selected", 62.0f}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    PopAt(400.0f, 300.0f);
    if (row.dx != 0.0f) session->MoveMouseBy(row.dx, 0.0f, 3);
    ASSERT_EQ(crown->GetSelectedIndex() == 1, row.dx != 0.0f);
    auto* face = QORSysDynamicCast<QORVidWidget>(starter->TryRetrieveSypNamedObject(QORUnicodeString("PickZone")));
    ASSERT_NE(face, nullptr);
    // The icon is drawn at its own size in the middle of the slot's face.
    float x = 0.0f, y = 0.0f;
    face->GetPositionInViewer(x, y);
    const QORMathVector2Df size = QORVidImage::GetSize(iconName, face->GetDensity());
    const float left = x + (face->GetDimension().GetX() - size.GetX()) / 2.0f;
    const float top = y + (face->GetDimension().GetY() - size.GetY()) / 2.0f;
    const QORImage picture = session->TakePicture(viewer);
    int strokes = 0, shown = 0;
    for (int iy = 0; iy < icon.GetHeight(); ++iy)
      for (int ix = 0; ix < icon.GetWidth(); ++ix) {
        const QORRgba ink = icon.GetPixel(ix, iy);
        if (ink.a != 255) continue;
        ++strokes;
        const int px = static_cast<int>(left + (ix + 0.5f) * size.GetX() / icon.GetWidth());
        const int py = static_cast<int>(top + (iy + 0.5f) * size.GetY() / icon.GetHeight());
        if (Distance(picture.GetPixel(px, py), ink) < 60) ++shown;
      }
    ASSERT_GT(strokes, 20) << "the icon draws too little to be seen";
    EXPECT_GT(shown, strokes * 9 / 10) << shown << " of the icon's " << strokes << " opaque pixels are drawn";
    ReleaseHere();
    session->EndTransaction();
  }
}
