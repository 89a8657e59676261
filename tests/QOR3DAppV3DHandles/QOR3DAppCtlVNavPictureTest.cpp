// The navigation cube as its pictures show it: its Top face in the viewer's corner, inside the cube's own viewport, after a click on a face the face clicked filling the cube's centre, its name upright, and its ring drawn with its texture.
#include "QOR3DAppVNavTest.h"
#include "QORHeadlessSession.h"
#include "QORImage.h"
#include "QORMouseDevice.h"
#include "QORPng.h"
#include "QORRenderer.h"
#include "QORVidColor.h"
#include "QORVidGPSquare.h"
#include "QORVidImage.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right and bottom included
  int count = 0;
  bool IsEmpty() const { return count == 0; }
  void Add(int x, int y) {
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
    ++count;
  }
};

bool Same(const QORRgba& a, const QORRgba& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

class QOR3DAppCtlVNavPictureTest : public QOR3DAppVNavTest {
 protected:
  void SetUp() override {
    QOR3DAppVNavTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (!QORRenderer::IsAvailable()) GTEST_SKIP() << "no OpenGL device: " << QORRenderer::GetUnavailableReason();
    impl = Impl(MakeCube());
  }
  // The cube's viewport in picture pixels (top row first): left, top, right, bottom excluded;
  // the whole picture when the cube's viewpoint draws over all of it.
  void Viewport(int& left, int& top, int& right, int& bottom) const {
    int x = 0, y = 0, w = 0, h = 0;
    impl->GetCubeViewpoint()->GetGLViewport(x, y, w, h);
    if (w <= 0 || h <= 0) {
      x = y = 0;
      w = 800;
      h = 600;
    }
    left = x;
    right = x + w;
    top = 600 - (y + h);
    bottom = 600 - y;
  }
  // Where the picture shows the colour a face looked at square on is given.
  Box AlignedPixels(const QORImage& picture) const {
    const QORVidColor c = impl->GetViewAlignedColor();
    const QORRgba aligned{c.GetRed(), c.GetGreen(), c.GetBlue(), 255};
    Box box;
    for (int y = 0; y < picture.GetHeight(); ++y)
      for (int x = 0; x < picture.GetWidth(); ++x)
        if (Same(picture.GetPixel(x, y), aligned)) box.Add(x, y);
    return box;
  }
  // How much of the box's pixels agree with the texture stretched over it upright: its black
  // pixels, which take the face's colour, in the view-aligned colour and its others not.
  double Agreement(const QORImage& picture, const Box& box, const std::string& texture) const {
    std::string path, error;
    QORImage image;
    if (!QORVidImage::FindFile(QORUnicodeString(texture.c_str()), path) || !QORPng::Read(path, image, error)) {
      ADD_FAILURE() << "no texture " << texture << ": " << error;
      return 0.0;
    }
    const QORVidColor c = impl->GetViewAlignedColor();
    const QORRgba aligned{c.GetRed(), c.GetGreen(), c.GetBlue(), 255};
    const int w = box.right - box.left + 1, h = box.bottom - box.top + 1;
    int agreeing = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const QORRgba texel = image.GetPixel((2 * x + 1) * image.GetWidth() / (2 * w), (2 * y + 1) * image.GetHeight() / (2 * h));
        const bool black = texel.r == 0 && texel.g == 0 && texel.b == 0;
        agreeing += black == Same(picture.GetPixel(box.left + x, box.top + y), aligned) ? 1 : 0;
      }
    return static_cast<double>(agreeing) / (w * h);
  }

  // A face's pixels, seen square on.
  int FaceArea() const {
    const double side = 2.0 * kFaceHalfMM * viewer->GetMMInSupportUnit();
    return static_cast<int>(side * side);
  }

  QOR3DAppCtlVNavImpl* impl = nullptr;
};

TEST_F(QOR3DAppCtlVNavPictureTest, LookingDownTheTopFaceFillsAPartOfTheTopRightCornerInsideTheCubesViewport) {
  SetView(QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
  const QORImage picture = session->TakePicture(viewer);
  ASSERT_EQ(picture.GetWidth(), 800);
  int left = 0, top = 0, right = 0, bottom = 0;
  Viewport(left, top, right, bottom);
  const Box face = AlignedPixels(picture);
  ASSERT_GT(face.count, FaceArea() / 2) << "no face in the view-aligned colour";
  EXPECT_GE(face.left, left);
  EXPECT_GE(face.top, top);
  EXPECT_LT(face.right, right);
  EXPECT_LT(face.bottom, bottom);
  EXPECT_GT(face.left, 400) << "in the right half";
  EXPECT_LT(face.bottom, 300) << "in the top half";
  const double side = std::sqrt(FaceArea());
  EXPECT_NEAR(face.right - face.left + 1, side, 0.15 * side);
  EXPECT_NEAR(face.bottom - face.top + 1, side, 0.15 * side);
  // Nothing else is drawn: the rest of the cube stays in its corner too.
  const QORRgba background = picture.GetPixel(0, 599);
  Box drawn;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x)
      if (!Same(picture.GetPixel(x, y), background)) drawn.Add(x, y);
  EXPECT_GT(drawn.left, 400);
  EXPECT_LT(drawn.bottom, 300);
}

TEST_F(QOR3DAppCtlVNavPictureTest, AFaceClickedWhereItIsDrawnIsTheFaceThatFillsTheCubesCentreItsNameUpright) {
  const struct {
    const char* name;
    QORMathVector normal, sight, up;
    const char* texture;
  } rows[] = {{"Front", {0, 1, 0}, {0.4, -1, -0.3}, {0, 0, 1}, "QOR3DApp_FrontFaceTexture.png"},
              {"Left", {1, 0, 0}, {-1, 0.4, -0.3}, {0, 0, 1}, "QOR3DApp_LeftFaceTexture.png"},
              {"Top", {0, 0, 1}, {0.3, 0.4, -1}, {0, 1, 0}, "QOR3DApp_TopFaceTexture.png"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SetView(row.sight, row.up);
    const QORImage before = session->TakePicture(viewer);
    EXPECT_LT(AlignedPixels(before).count, FaceArea() / 2) << "no face is looked at square on yet";
    const QORMathPoint2Df at = PixelAt(impl, kFaceHalfMM * row.normal);
    ASSERT_GE(session->PressMouse(at.GetX(), at.GetY(), QORMouseDevice::LeftButton), 0);
    ASSERT_GE(session->ReleaseMouse(at.GetX(), at.GetY(), QORMouseDevice::LeftButton), 0);
    RunAnimation();
    const QORImage picture = session->TakePicture(viewer);
    const Box face = AlignedPixels(picture);
    ASSERT_GT(face.count, FaceArea() / 2) << "no face is looked at square on";
    const QORMathPoint2Df centre = PixelAt(impl, QORMathVector(0, 0, 0));
    EXPECT_NEAR((face.left + face.right + 1) / 2.0, centre.GetX(), 2.0);
    EXPECT_NEAR((face.top + face.bottom + 1) / 2.0, centre.GetY(), 2.0);
    // The clicked face's name, the right way up, and not another's.
    const double clicked = Agreement(picture, face, row.texture);
    EXPECT_GT(clicked, 0.95);
    for (const auto& other : rows)
      if (&other != &row) {
        EXPECT_LT(Agreement(picture, face, other.texture), clicked) << other.name;
      }
  }
}

TEST_F(QOR3DAppCtlVNavPictureTest, TheRingIsDrawnWithItsTextureTheGrooveAlongItsMiddle) {
  SetView(QORMathVector(0.3, 0.4, -1), QORMathVector(0, 1, 0));
  auto* look = QORSysDynamicCast<QORVidGPSquare>(impl->TryRetrieveSypNamedObject(QORUnicodeString("Face")));
  ASSERT_NE(look, nullptr);
  std::string path, error;
  QORImage texture;
  ASSERT_TRUE(QORVidImage::FindFile(look->GetTexture(), path)) << look->GetTexture().str();
  ASSERT_TRUE(QORPng::Read(path, texture, error)) << error;
  // The ribbon is 4 mm wide about a radius of 20 mm, its texture stretched over the square round
  // its outer edge: the texel of its middle circle, and the picture's pixels on that circle and
  // near the band's outer edge, all round.
  const QORRgba groove = texture.GetPixel(texture.GetWidth() / 2 + texture.GetWidth() * 10 / 22, texture.GetHeight() / 2);
  const auto distance = [](const QORRgba& a, const QORRgba& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  };
  const QORImage picture = session->TakePicture(viewer);
  const QORMathVector right = impl->GetCubeViewpoint()->GetRightDirection().GetValue();
  const QORMathVector up = impl->GetCubeViewpoint()->GetUpDirection().GetValue();
  const QORRgba background = picture.GetPixel(0, 599);
  int grooved = 0, banded = 0, samples = 0;
  for (int degrees = 0; degrees < 360; degrees += 10, ++samples) {
    const double a = degrees * 3.14159265358979323846 / 180.0;
    const QORMathVector along = std::cos(a) * right + std::sin(a) * up;
    const QORMathPoint2Df middle = PixelAt(impl, 20.0 * along), edge = PixelAt(impl, 21.4 * along);
    const QORRgba m = picture.GetPixel(static_cast<int>(middle.GetX()), static_cast<int>(middle.GetY()));
    const QORRgba e = picture.GetPixel(static_cast<int>(edge.GetX()), static_cast<int>(edge.GetY()));
    if (distance(m, groove) < 60) ++grooved;
    if (distance(e, groove) >= 60 && distance(e, background) >= 60) ++banded;
  }
  // The cube's needles and handles may cross the ring in a few places.
  EXPECT_GE(grooved, samples * 3 / 4) << "the ring's middle does not show its texture's groove";
  EXPECT_GE(banded, samples * 3 / 4) << "the ring's band is not drawn beside its groove";
}

}  // namespace
