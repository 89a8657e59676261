// Indicator flags as their pictures show them: two connected flags on one anchor drawn apart, each where its layout put it in a light frame, each with its light leader line reaching the anchor's pixel, each at its alpha.
#include "QOR3DAppIndicatorFixture.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORImage.h"
#include "QORPng.h"
#include "QORRenderer.h"
#include "QORTestPictureBox.h"
#include "QORVidColor.h"
#include "QORVidGPSquare.h"
#include "QORVidImage.h"
#include "QORVidLine.h"
#include "QORVidWidget.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>

namespace {

using Box = QORTestPictureBox;

// The pixels of a colour's hue, whatever the flag's translucency blends it with.
Box Where(const QORImage& picture, const std::function<bool(const QORRgba&)>& hue) {
  Box box;
  for (int y = 0; y < picture.GetHeight(); ++y)
    for (int x = 0; x < picture.GetWidth(); ++x)
      if (hue(picture.GetPixel(x, y))) box.Add(x, y);
  return box;
}

int Luma(const QORRgba& p) { return (3 * p.r + 6 * p.g + p.b) / 10; }

class QOR3DAppIndicatorPictureTest : public QOR3DAppIndicatorFixture {
 protected:
  void SetUp() override {
    QOR3DAppIndicatorFixture::SetUp();
    if (!QORRenderer::IsAvailable()) GTEST_SKIP() << "no OpenGL device: " << QORRenderer::GetUnavailableReason();
  }
  // As a client makes a flag on the model origin: its father, an icon and its background colour,
  // its anchor and connection point, connected.
  QOR3DAppIndicatorFlag* ClientFlag(const char* name, const QORVidColor& colour) {
    auto* flag = new QOR3DAppIndicatorFlag(client, QORString(name));
    flags.push_back(QORSmartPtr<QOR3DAppIndicatorFlag>(flag));
    flag->SetIcon(QORUnicodeString("I_QOR3DAppGroup.png"));
    flag->SetIconBackgroundColor(colour);
    flag->SetAnchorAndConnectionPoint(QORMathPointf(0, 0, 0), QORMathPoint2Df(16, 16));
    flag->ConnectToFrame();
    return flag;
  }
  // The rectangle the layout gave a flag's background button, in viewer pixels.
  static Box LaidOut(QOR3DAppIndicatorFlag* flag) {
    auto* pan = QORSysDynamicCast<QORVidWidget>(flag->TryRetrieveSypNamedObject("PanRect"));
    Box box;
    if (!pan) return box;
    pan->UpdateLayout();
    float x = 0, y = 0;
    pan->GetPositionInViewer(x, y);
    box.Add(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    box.Add(static_cast<int>(std::ceil(x + pan->GetDimension().GetX())) - 1,
            static_cast<int>(std::ceil(y + pan->GetDimension().GetY())) - 1);
    return box;
  }
};

TEST_F(QOR3DAppIndicatorPictureTest, TwoFlagsOnOneAnchorAreDrawnApartWhereLaidOutEachLeaderReachingTheAnchor) {
  QOR3DAppIndicatorFlag* red = ClientFlag("Red", QORVidColor(QORVidRGBA(230, 20, 20, 255)));
  QOR3DAppIndicatorFlag* green = ClientFlag("Green", QORVidColor(QORVidRGBA(20, 230, 20, 255)));
  const QORImage picture = session->TakePicture(viewer);
  ASSERT_EQ(picture.GetWidth(), 800);
  const Box reds = Where(picture, [](const QORRgba& p) { return p.r > p.g + 40 && p.r > p.b + 40; });
  const Box greens = Where(picture, [](const QORRgba& p) { return p.g > p.r + 40 && p.g > p.b + 40; });
  ASSERT_FALSE(reds.IsEmpty()) << "the red flag is not drawn";
  ASSERT_FALSE(greens.IsEmpty()) << "the green flag is not drawn";
  EXPECT_FALSE(reds.Intersects(greens)) << "red " << reds.left << "," << reds.top << " to " << reds.right << ","
                                        << reds.bottom << "; green " << greens.left << "," << greens.top << " to "
                                        << greens.right << "," << greens.bottom;

  double ax = 0, ay = 0;
  QOR3DViewpoint* view = static_cast<QOR3DViewer*>(viewer)->GetMain3DViewpoint();
  ASSERT_EQ(view->ComputePixelFromModel(QORMathPoint(0, 0, 0), ax, ay, 800.0f, 600.0f, viewer->GetMMInSupportUnit(),
                                        view->GetRatioWH()),
            S_OK);
  const QORRgba background = picture.GetPixel(5, 595);
  for (auto [name, flag, drawn] : {std::tuple{"red", red, reds}, std::tuple{"green", green, greens}}) {
    SCOPED_TRACE(name);
    const Box laid = LaidOut(flag);
    ASSERT_FALSE(laid.IsEmpty());
    // Drawn inside the rectangle its layout gave it, a pixel of antialiasing allowed.
    EXPECT_GE(drawn.left, laid.left - 1);
    EXPECT_GE(drawn.top, laid.top - 1);
    EXPECT_LE(drawn.right, laid.right + 1);
    EXPECT_LE(drawn.bottom, laid.bottom + 1);
    // Its leader runs from the anchor's pixel to the flag, and every pixel along it is drawn
    // over the background.
    auto* leader = QORSysDynamicCast<QORVidLine>(flag->TryRetrieveSypNamedObject("VisibilityLine"));
    ASSERT_NE(leader, nullptr);
    leader->UpdateLayout();
    float lx = 0, ly = 0;
    leader->GetPositionInViewer(lx, ly);
    const double sx = lx + leader->GetStartPoint().GetX(), sy = ly + leader->GetStartPoint().GetY();
    const double ex = lx + leader->GetEndPoint().GetX(), ey = ly + leader->GetEndPoint().GetY();
    EXPECT_NEAR(sx, ax, 1.5);
    EXPECT_NEAR(sy, ay, 1.5);
    EXPECT_GE(ex, drawn.left - 2);
    EXPECT_LE(ex, drawn.right + 2);
    EXPECT_GE(ey, drawn.top - 2);
    EXPECT_LE(ey, drawn.bottom + 2);
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
      const int x = static_cast<int>(std::floor(sx + t * (ex - sx)));
      const int y = static_cast<int>(std::floor(sy + t * (ey - sy)));
      EXPECT_NE(picture.GetPixel(x, y), background) << "at " << t << " of the leader, pixel " << x << ", " << y;
      // Readable on the dark background, where it runs over nothing else.
      if (t > 0.0 && t < 1.0) {
        EXPECT_GT(Luma(picture.GetPixel(x, y)), Luma(background) + 50) << "a dark leader at " << t;
      }
    }
    // The icon container stands out of the background by its light frame, on either side of it,
    // translucent as the flag is while not hovered.
    auto* container = QORSysDynamicCast<QORVidWidget>(flag->TryRetrieveSypNamedObject("CircleGP"));
    ASSERT_NE(container, nullptr);
    float cx = 0, cy = 0;
    container->GetPositionInViewer(cx, cy);
    const QORMathVector2Df size = container->GetDimension();
    ASSERT_GT(size.GetX(), 8.0f);
    const int middle = static_cast<int>(cy + size.GetY() / 2.0f);
    for (int x : {static_cast<int>(std::ceil(cx)) + 1, static_cast<int>(std::floor(cx + size.GetX())) - 2}) {
      EXPECT_GT(Luma(picture.GetPixel(x, middle)), Luma(background) + 30) << "no frame at " << x << ", " << middle;
    }
  }
}

// The icon container's light frame, where the pointer leaves it alone, blends with the background at
// the flag's alpha: the flag's opacity applies once, whether never hovered, hovered or left.
TEST_F(QOR3DAppIndicatorPictureTest, AFlagIsDrawnAtItsAlphaNeverHoveredHoveredAndLeft) {
  const QORImage empty = session->TakePicture(viewer);
  QOR3DAppIndicatorFlag* flag = ClientFlag("Hole", QORVidColor(QORVidRGBA(230, 20, 20, 255)));
  auto* container = QORSysDynamicCast<QORVidGPSquare>(flag->TryRetrieveSypNamedObject("CircleGP"));
  ASSERT_NE(container, nullptr);
  std::string path, error;
  QORImage texture;
  ASSERT_TRUE(QORVidImage::FindFile(container->GetTexture(), path));
  ASSERT_TRUE(QORPng::Read(path, texture, error)) << error;
  // The frame's opaque pixel on the left of the container's middle row.
  const int ty = texture.GetHeight() / 2;
  int tx = 0;
  while (tx < texture.GetWidth() / 2 && texture.GetPixel(tx, ty).a != 255) ++tx;
  ASSERT_LT(tx, texture.GetWidth() / 2) << "the container has no opaque frame";
  const QORRgba frame = texture.GetPixel(tx, ty);

  const QORMathVector2Df size = container->GetDimension();
  const struct {
    const char* name;
    bool hover;  // the pointer goes onto the flag, else away from it
    bool move;   // the pointer moves at all
    int alpha;
  } rows[] = {{"never hovered", false, false, 125}, {"hovered", true, true, 255}, {"left", false, true, 100}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    float cx = 0, cy = 0;
    container->GetPositionInViewer(cx, cy);
    if (row.move) MoveMouse(row.hover ? cx + size.GetX() / 2.0f : 5.0f, row.hover ? cy + size.GetY() / 2.0f : 5.0f);
    ASSERT_EQ(flag->GetAlphaValue(), row.alpha);
    container->GetPositionInViewer(cx, cy);
    const int px = static_cast<int>(cx + (tx + 0.5f) * size.GetX() / texture.GetWidth());
    const int py = static_cast<int>(cy + (ty + 0.5f) * size.GetY() / texture.GetHeight());
    const QORRgba drawn = session->TakePicture(viewer).GetPixel(px, py);
    const QORRgba under = empty.GetPixel(px, py);
    const double a = row.alpha / 255.0;
    for (auto [channel, got, ink, ground] : {std::tuple{"red", drawn.r, frame.r, under.r},
                                             std::tuple{"green", drawn.g, frame.g, under.g},
                                             std::tuple{"blue", drawn.b, frame.b, under.b}}) {
      EXPECT_NEAR(got, ground + (ink - ground) * a, 4.0) << channel << " at " << px << ", " << py;
    }
  }
}

}  // namespace
