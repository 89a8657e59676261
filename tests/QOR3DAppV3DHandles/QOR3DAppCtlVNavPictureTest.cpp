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
    QORImage image;
    if (!ReadTexture(texture, image)) return 0.0;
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
  static bool ReadTexture(const std::string& texture, QORImage& image) {
    std::string path, error;
    if (QORVidImage::FindFile(QORUnicodeString(texture.c_str()), path) && QORPng::Read(path, image, error)) return true;
    ADD_FAILURE() << "no texture " << texture << ": " << error;
    return false;
  }
  // Of the box's pixels where the texture stretched over it upright has an opaque black pixel and
  // the other texture has not, the share in the colour that black takes (within the tolerance).
  static double Inked(const QORImage& picture, const Box& box, const std::string& texture, const std::string& other,
                      const QORVidColor& c, int tolerance) {
    QORImage image, otherImage;
    if (!ReadTexture(texture, image) || !ReadTexture(other, otherImage)) return 0.0;
    const auto black = [](const QORImage& t, int x, int y, int w, int h) {
      const QORRgba texel = t.GetPixel((2 * x + 1) * t.GetWidth() / (2 * w), (2 * y + 1) * t.GetHeight() / (2 * h));
      return texel.r == 0 && texel.g == 0 && texel.b == 0 && texel.a == 255;
    };
    const QORRgba ink{c.GetRed(), c.GetGreen(), c.GetBlue(), 255};
    const int w = box.right - box.left + 1, h = box.bottom - box.top + 1;
    int inked = 0, texels = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (black(image, x, y, w, h) && !black(otherImage, x, y, w, h)) {
          ++texels;
          inked += Distance(picture.GetPixel(box.left + x, box.top + y), ink) <= tolerance ? 1 : 0;
        }
    if (texels == 0) ADD_FAILURE() << texture << " has no ink of its own against " << other;
    return texels ? static_cast<double>(inked) / texels : 0.0;
  }
  static int Distance(const QORRgba& a, const QORRgba& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  }
  // The square of the given side (screen millimetres) about the pixel.
  Box SquareAround(const QORMathPoint2Df& centre, double sideMM) const {
    const double half = 0.5 * sideMM * viewer->GetMMInSupportUnit();
    Box box;
    box.Add(static_cast<int>(std::lround(centre.GetX() - half)), static_cast<int>(std::lround(centre.GetY() - half)));
    box.Add(static_cast<int>(std::lround(centre.GetX() + half)) - 1, static_cast<int>(std::lround(centre.GetY() + half)) - 1);
    return box;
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
  const auto distance = &QOR3DAppCtlVNavPictureTest::Distance;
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

TEST_F(QOR3DAppCtlVNavPictureTest, TheXNeedlesLabelIsDrawnAtItsTipInItsRingFormOnlyWhileTheViewLooksAlongAnAxis) {
  // The needles are 15 mm long, their labels 5 mm squares over their tips.
  const struct {
    const char* name;
    QORMathVector sight, up;
    const char* shown;
    const char* other;
  } rows[] = {{"a corner view", {0.2, -1, -1}, {0, 0, 1}, "QOR3DApp_VNav_X.png", "QOR3DApp_VNav_XRing.png"},
              {"along -Z, up +Y", {0, 0, -1}, {0, 1, 0}, "QOR3DApp_VNav_XRing.png", "QOR3DApp_VNav_X.png"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SetView(row.sight, row.up);
    const QORImage picture = session->TakePicture(viewer);
    const Box label = SquareAround(PixelAt(impl, QORMathVector(15, 0, 0)), 5.0);
    const QORVidColor x = impl->GetXDirectionColor();
    EXPECT_GT(Inked(picture, label, row.shown, row.other, x, 90), 0.6) << row.shown << " is not at the X needle's tip";
    EXPECT_LT(Inked(picture, label, row.other, row.shown, x, 90), 0.3) << "the label shows " << row.other;
  }
}

TEST_F(QOR3DAppCtlVNavPictureTest, TheCurrentWorkPlanesFaceHasASolidHaloAroundIt) {
  SetView(QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
  const QORVidColor c = impl->GetBordersColor();
  const QORRgba border{c.GetRed(), c.GetGreen(), c.GetBlue(), 255};
  // The halo's rim beyond the Top face's edges, half a millimetre wide , all round the face.
  const auto rim = [&](const QORImage& picture) {
    int solid = 0, samples = 0;
    for (double along = -9.0; along <= 9.0; along += 3.0)
      for (const QORMathVector& at : {QORMathVector(along, 10.4, 0), QORMathVector(along, -10.4, 0),
                                      QORMathVector(10.4, along, 0), QORMathVector(-10.4, along, 0)}) {
        const QORMathPoint2Df p = PixelAt(impl, at);
        ++samples;
        if (Distance(picture.GetPixel(static_cast<int>(p.GetX()), static_cast<int>(p.GetY())), border) <= 30) ++solid;
      }
    return static_cast<double>(solid) / samples;
  };
  impl->SetCurrentWorkPlane(3);
  const double otherPlane = rim(session->TakePicture(viewer));
  impl->SetCurrentWorkPlane(1);
  const double currentPlane = rim(session->TakePicture(viewer));
  EXPECT_GT(currentPlane, 0.9) << "no solid halo round the current work plane's face";
  EXPECT_LT(otherPlane, 0.5) << "the face has the current plane's halo while another plane is current";
}

}  // namespace
