// The 3D drawing read from its pictures: shapes where their projection lies, depth order, blending, screen sizes, viewports, what is not drawn.
#include "QOR3DCustomRep.h"
#include "QOR3DLineGP.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORCheck.h"
#include "QORGetEnv.h"
#include "QORPickPath.h"
#include "QORPng.h"
#include "QORRenderer.h"
#include "QORTransaction.h"
#include "QORVizViewer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <thread>

#include <unistd.h>

// Found by argument-dependent lookup, so it must stand beside the pixel type.
static std::ostream& operator<<(std::ostream& out, const QORRgba& c) {
  return out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

namespace {

constexpr double kHalfPi = 1.57079632679489661923;
constexpr QORRgba kBlack{0, 0, 0, 255};
constexpr QORRgba kRed{255, 0, 0, 255};
constexpr QORRgba kGreen{0, 255, 0, 255};
constexpr QORRgba kBlue{0, 0, 255, 255};

// An opaque shape of one colour.
QORShape Coloured(QORShape shape, unsigned int rgba) {
  shape.SetColor(rgba);
  return shape;
}

QORShape Square(const QORMathPoint& centre, double side, unsigned int rgba) {
  QORShape square(QORShape::Square, QORShape::Model);
  square.SetOrigin(centre);
  square.SetLength(side);
  return Coloured(square, rgba);
}

class QORRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QORRenderer::IsAvailable()) GTEST_SKIP() << "no OpenGL device: " << QORRenderer::GetUnavailableReason();
    _quiet = QORCheckLog::SetQuiet(true);
    viewer = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(400.0f, 300.0f));
    viewer->GetVizViewer()->SetBackgroundColor(0, 0, 0);
    // Looking down -z at the origin from z = 100, y up: x runs to the right.
    vp()->Set(QORMathPoint(0, 0, 100), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
  }
  void TearDown() override {
    viewer = nullptr;
    QORTransaction::End();
    QORCheckLog::SetQuiet(_quiet);
  }
  QOR3DViewpoint* vp() const { return viewer->GetMain3DViewpoint(); }
  QORSmartPtr<QOR3DCustomRep> Show(const QORShape& shape, QOR3DViewpoint* through = nullptr) {
    QORSmartPtr<QOR3DCustomRep> rep = QORSmartPtr<QOR3DCustomRep>::Adopt(QOR3DCustomRep::CreateRep());
    rep->AddShape(shape);
    (through ? through : vp())->AddRep(rep.Get());
    return rep;
  }
  // The picture pixel under which the main viewpoint shows a model point.
  void PixelOf(const QORMathPoint& p, int& x, int& y) const {
    double px = 0, py = 0;
    ASSERT_EQ(vp()->ComputePixelFromModel(p, px, py, 400.0f, 300.0f, viewer->GetMMInSupportUnit(), vp()->GetRatioWH()),
              S_OK);
    x = static_cast<int>(std::floor(px));
    y = static_cast<int>(std::floor(py));
  }
  QORRgba ColourAt(const QORImage& picture, const QORMathPoint& p) const {
    int x = 0, y = 0;
    PixelOf(p, x, y);
    return picture.GetPixel(x, y);
  }
  QORImage Draw() {
    QORImage picture = QORRenderer::Draw3D(*viewer);
    EXPECT_EQ(picture.GetWidth(), 400);
    EXPECT_EQ(picture.GetHeight(), 300);
    return picture;
  }

  QORSmartPtr<QOR3DViewer> viewer;
  bool _quiet = false;
};

TEST_F(QORRendererTest, TheBackgroundIsTheViewersColour) {
  viewer->GetVizViewer()->SetBackgroundColor(0.2f, 0.4f, 0.6f);
  const QORImage picture = Draw();
  for (auto [x, y] : {std::pair{0, 0}, std::pair{399, 0}, std::pair{200, 150}, std::pair{0, 299}}) {
    SCOPED_TRACE(::testing::Message() << x << ", " << y);
    EXPECT_EQ(picture.GetPixel(x, y), (QORRgba{51, 102, 153, 255}));
  }
}

TEST_F(QORRendererTest, AnArrowCoversThePixelsOfItsProjectionAndNotThoseBeside) {
  for (int projection : {QOR3DViewpoint::Parallel, QOR3DViewpoint::Perspective}) {
    SCOPED_TRACE(projection == QOR3DViewpoint::Parallel ? "parallel" : "perspective");
    ASSERT_EQ(vp()->SetProjectionType(projection), S_OK);
    QORShape arrow(QORShape::Arrow, QORShape::Model);
    arrow.SetAxis({1, 0, 0});
    arrow.SetLength(20);
    arrow.SetHeadLength(4);
    arrow.SetHeadRadius(1.5);
    arrow.SetWidth(0.5);
    QORSmartPtr<QOR3DCustomRep> rep = Show(Coloured(arrow, 0xFF0000FF));
    const QORImage picture = Draw();
    EXPECT_EQ(ColourAt(picture, {8, 0, 0}), kRed) << "on the shaft";
    EXPECT_EQ(ColourAt(picture, {18, 0.4, 0}), kRed) << "in the head";
    EXPECT_EQ(ColourAt(picture, {8, 2, 0}), kBlack) << "beside the shaft";
    EXPECT_EQ(ColourAt(picture, {21, 0, 0}), kBlack) << "beyond the tip";
    EXPECT_EQ(ColourAt(picture, {-1, 0, 0}), kBlack) << "before the foot";
    vp()->RemoveRep(rep.Get());
  }
}

QORShape Shaped(QORShape::Kind kind, const std::function<void(QORShape&)>& fill) {
  QORShape shape(kind, QORShape::Model);
  fill(shape);
  return Coloured(shape, 0x20C040FF);
}

TEST_F(QORRendererTest, EachShapeKindIsDrawnWhereAPickFindsItAndNotBeside) {
  const struct {
    const char* name;
    QORShape shape;
    QORMathPoint inside, outside;
  } rows[] = {
      {"segment", Shaped(QORShape::Segment, [](QORShape& s) { s.SetAxis({1, 0, 0}); s.SetLength(10); s.SetWidth(1); }),
       {5, 0, 0}, {5, 2, 0}},
      {"cone", Shaped(QORShape::Cone, [](QORShape& s) { s.SetAxis({1, 0, 0}); s.SetLength(10); s.SetRadius(3); }),
       {3, 1, 0}, {9, 2, 0}},
      {"ribbon", Shaped(QORShape::ArcRibbon, [](QORShape& s) {
         s.SetRadius(10); s.SetWidth(2); s.SetAngle(kHalfPi);
       }), {7.07, 7.07, 0}, {-7.07, 7.07, 0}},
      {"disc", Shaped(QORShape::Disc, [](QORShape& s) { s.SetRadius(5); }), {3, 3, 0}, {4.5, 4.5, 0}},
      {"square", Shaped(QORShape::Square, [](QORShape& s) { s.SetLength(10); }), {4, 4, 0}, {7, 0, 0}},
      {"face", Shaped(QORShape::PlanarFace, [](QORShape& s) { s.SetTriangles({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}); }),
       {2, 2, 0}, {6, 6, 0}},
      {"marker", Shaped(QORShape::PointMarker, [](QORShape& s) { s.SetLength(4); }), {1, 0, 0}, {4.5, 0, 0}},
      {"label", Shaped(QORShape::TextLabel, [](QORShape& s) { s.SetWidth(10); s.SetHeight(4); }), {5, 2, 0},
       {5, -2, 0}},
      {"embedded widget", Shaped(QORShape::EmbeddedWidget, [](QORShape& s) { s.SetWidth(10); s.SetHeight(4); }),
       {5, 2, 0}, {12, 2, 0}},
  };
  const QORRgba colour{0x20, 0xC0, 0x40, 255};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QORSmartPtr<QOR3DCustomRep> rep = Show(row.shape);
    const QORImage picture = Draw();
    for (const auto& [point, seen] : {std::pair{row.inside, true}, std::pair{row.outside, false}}) {
      SCOPED_TRACE(seen ? "inside" : "outside");
      int x = 0, y = 0;
      PixelOf(point, x, y);
      EXPECT_EQ(picture.GetPixel(x, y), seen ? colour : kBlack);
      QORSmartPtr<QORPickPath> pick = QORSmartPtr<QORPickPath>::Adopt(viewer->Pick(x + 0.5f, y + 0.5f));
      EXPECT_EQ(pick != nullptr, seen);
    }
    vp()->RemoveRep(rep.Get());
  }
}

TEST_F(QORRendererTest, TheNearerShapeHidesTheFartherWhateverTheOrderTheyAreShown) {
  for (bool nearFirst : {true, false}) {
    SCOPED_TRACE(nearFirst ? "near one shown first" : "far one shown first");
    const QORShape nearBlue = Square({0, 0, 10}, 20, 0x0000FFFF), farRed = Square({0, 0, 0}, 30, 0xFF0000FF);
    QORSmartPtr<QOR3DCustomRep> first = Show(nearFirst ? nearBlue : farRed);
    QORSmartPtr<QOR3DCustomRep> second = Show(nearFirst ? farRed : nearBlue);
    const QORImage picture = Draw();
    EXPECT_EQ(ColourAt(picture, {0, 0, 0}), kBlue);
    EXPECT_EQ(ColourAt(picture, {13, 13, 0}), kRed) << "the far one around the near one";
    vp()->RemoveRep(first.Get());
    vp()->RemoveRep(second.Get());
  }
}

TEST_F(QORRendererTest, AShapeNotOpaqueIsBlendedOverWhatLiesBehindIt) {
  // Shown first, yet blended over the opaque one behind it, which is drawn before it.
  QORShape glass = Square({0, 0, 10}, 20, 0x0000FFFF);
  ASSERT_EQ(glass.SetOpacity(0.25), S_OK);
  QORSmartPtr<QOR3DCustomRep> front = Show(glass);
  QORSmartPtr<QOR3DCustomRep> back = Show(Square({0, 0, 0}, 30, 0xFF0000FF));
  // Half of the colour's own alpha counts as well: 0.5 x 0.5 over the background.
  QORShape faint = Square({30, 0, 0}, 10, 0xFFFFFF80);
  ASSERT_EQ(faint.SetOpacity(0.5), S_OK);
  QORSmartPtr<QOR3DCustomRep> third = Show(faint);
  const QORImage picture = Draw();

  const QORRgba mixed = ColourAt(picture, {0, 0, 0});
  EXPECT_NEAR(mixed.r, 0.75 * 255, 1.5) << mixed;
  EXPECT_EQ(mixed.g, 0) << mixed;
  EXPECT_NEAR(mixed.b, 0.25 * 255, 1.5) << mixed;
  EXPECT_EQ(mixed.a, 255);
  const QORRgba grey = ColourAt(picture, {30, 0, 0});
  EXPECT_NEAR(grey.r, 128.0 / 255 * 0.5 * 255, 1.5) << grey;
  EXPECT_EQ(grey.r, grey.g);
  EXPECT_EQ(grey.g, grey.b);
  EXPECT_EQ(ColourAt(picture, {13, 13, 0}), kRed);
}

// The length in pixels of the run of colour along row y, through column x.
int RunLength(const QORImage& picture, int x, int y, QORRgba colour) {
  if (!(picture.GetPixel(x, y) == colour)) return 0;
  int left = x, right = x;
  while (picture.GetPixel(left - 1, y) == colour) --left;
  while (picture.GetPixel(right + 1, y) == colour) ++right;
  return right - left + 1;
}

// The length in pixels of the run of colour down column x, through row y.
int ColumnRunLength(const QORImage& picture, int x, int y, QORRgba colour) {
  if (!(picture.GetPixel(x, y) == colour)) return 0;
  int top = y, bottom = y;
  while (picture.GetPixel(x, top - 1) == colour) --top;
  while (picture.GetPixel(x, bottom + 1) == colour) ++bottom;
  return bottom - top + 1;
}

TEST_F(QORRendererTest, AShapeInScreenMillimetresKeepsItsPixelLengthWhateverTheZoom) {
  const double mm = viewer->GetMMInSupportUnit();
  QORShape onScreen(QORShape::Segment, QORShape::ScreenMM);
  onScreen.SetOrigin({0, 5, 0});
  onScreen.SetAxis({1, 0, 0});
  onScreen.SetLength(20);
  onScreen.SetWidth(1);
  QORSmartPtr<QOR3DCustomRep> screen = Show(Coloured(onScreen, 0x00FF00FF));
  QORShape inModel = QORShape::MakeSegment({0, -5, 0}, {5, -5, 0});
  inModel.SetWidth(0.5);
  QORSmartPtr<QOR3DCustomRep> model = Show(Coloured(inModel, 0xFF0000FF));

  int lengths[2] = {0, 0}, widths[2] = {0, 0}, modelLengths[2] = {0, 0};
  for (int i : {0, 1}) {
    ASSERT_EQ(vp()->SetZoom(i == 0 ? 1.0 : 3.0), S_OK);
    const QORImage picture = Draw();
    int x = 0, y = 0;
    PixelOf({0, 5, 0}, x, y);
    lengths[i] = RunLength(picture, x + 5, y, kGreen);
    widths[i] = ColumnRunLength(picture, x + 5, y, kGreen);
    PixelOf({0, -5, 0}, x, y);
    modelLengths[i] = RunLength(picture, x + 5, y, kRed);
  }
  EXPECT_NEAR(lengths[0], 20 * mm, 2.0);
  EXPECT_NEAR(lengths[1], lengths[0], 1.0);
  // Its line is as wide as its width, a screen millimetre, at both zooms.
  EXPECT_NEAR(widths[0], mm, 1.0);
  EXPECT_NEAR(widths[1], mm, 1.0);
  // The same drawing in model units grows with the zoom.
  EXPECT_NEAR(modelLengths[1], 3.0 * modelLengths[0], 3.0);
}

TEST_F(QORRendererTest, AViewpointWithAViewportOfItsOwnDrawsInItsCorner) {
  // The upper-right quarter of the viewer: 200 x 150 pixels from (200, 150), from the lower left.
  QORSmartPtr<QOR3DViewpoint> corner = QORSmartPtr<QOR3DViewpoint>::Adopt(new QOR3DViewpoint());
  corner->Set(QORMathPoint(0, 0, 100), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
  corner->SetGLViewport(200, 150, 200, 150);
  ASSERT_EQ(viewer->AddViewpoint(corner.Get(), 1), S_OK);
  QORSmartPtr<QOR3DCustomRep> inCorner = Show(Square({0, 0, 0}, 10, 0x00FF00FF), corner.Get());
  // The main viewpoint shows a square at the same place of the model, seen in the middle.
  QORSmartPtr<QOR3DCustomRep> inMain = Show(Square({0, 0, 0}, 10, 0xFF0000FF));
  const QORImage picture = Draw();

  EXPECT_EQ(picture.GetPixel(300, 75), kGreen) << "the middle of the corner";
  EXPECT_EQ(picture.GetPixel(190, 160), kRed) << "the middle of the viewer";
  EXPECT_EQ(picture.GetPixel(300, 225), kBlack) << "below the corner";
  EXPECT_EQ(picture.GetPixel(100, 75), kBlack) << "left of the corner";
  // What the picture shows there is what a pick finds there.
  QORSmartPtr<QORPickPath> pick = QORSmartPtr<QORPickPath>::Adopt(viewer->Pick(300.5f, 75.5f));
  ASSERT_TRUE(pick);
  EXPECT_EQ(pick->GetRep(0), inCorner.Get());
  viewer->RemoveViewpoint(corner.Get());
}

TEST_F(QORRendererTest, RepresentationsForPickingOnlyAndHiddenOnesAreNotDrawnThoseNeverPickedAre) {
  QORSmartPtr<QOR3DCustomRep> pickOnly = Show(Square({-20, 0, 0}, 10, 0xFF0000FF));
  pickOnly->SetViewMode(256, 1, 0);
  QORSmartPtr<QOR3DCustomRep> hidden = Show(Square({0, 0, 0}, 10, 0x0000FFFF));
  hidden->SetShowMode(1, 1);
  QORSmartPtr<QOR3DCustomRep> neverPicked = Show(Square({20, 0, 0}, 10, 0x00FF00FF));
  neverPicked->SetPickMode(1);
  const QORImage picture = Draw();

  EXPECT_EQ(ColourAt(picture, {-20, 0, 0}), kBlack) << "for picking only";
  EXPECT_EQ(ColourAt(picture, {0, 0, 0}), kBlack) << "hidden";
  EXPECT_EQ(ColourAt(picture, {20, 0, 0}), kGreen) << "never picked";
  // The one for picking only is there all the same, for a pick.
  int x = 0, y = 0;
  PixelOf({-20, 0, 0}, x, y);
  QORSmartPtr<QORPickPath> pick = QORSmartPtr<QORPickPath>::Adopt(viewer->Pick(x + 0.5f, y + 0.5f));
  ASSERT_TRUE(pick);
  EXPECT_EQ(pick->GetRep(0), pickOnly.Get());
}

TEST_F(QORRendererTest, PrimitivesTakeTheColourOfTheirAttributesElseTheirRepresentations) {
  const float upper[] = {-20, 5, 0, 20, 5, 0};
  const float lower[] = {-20, -5, 0, 20, -5, 0};
  QORSmartPtr<QOR3DCustomRep> rep = QORSmartPtr<QOR3DCustomRep>::Adopt(QOR3DCustomRep::CreateRep());
  // The colour mode 0xFF: the attributes' colour word is the colour.
  ASSERT_EQ(rep->AddGP(new QOR3DLineGP(upper, 2), QORGraphicAttributeSet(0xFF040400u, 0x00FF00FFu)), S_OK);
  // Inherited: the representation's colour.
  ASSERT_EQ(rep->AddGP(new QOR3DLineGP(lower, 2), QORGraphicAttributeSet(0xFD040400u, 0x00FF00FFu)), S_OK);
  rep->SetColorRGBA(255, 0, 0, 255);
  vp()->AddRep(rep.Get());
  const QORImage picture = Draw();
  EXPECT_EQ(ColourAt(picture, {0, 5, 0}), kGreen);
  EXPECT_EQ(ColourAt(picture, {0, -5, 0}), kRed);
}

// An installation of its own whose icons hold one picture of four quarters: red at the top left,
// green at the top right, blue at the bottom left, black (which takes the shape's colour) at the
// bottom right. Textures are kept per name for the process, so each run names its own.
class QORRendererTextureTest : public QORRendererTest {
 protected:
  void SetUp() override {
    QORRendererTest::SetUp();
    if (IsSkipped()) return;
    const char* install = QORGetEnvValue("QORInstallPath");
    _install = install ? install : "";
    _folder = std::filesystem::temp_directory_path() / ("qor-render-textures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(_folder / "resources" / "icons");
    QORImage quarters(8, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) quarters.SetPixel(x, y, y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kBlack));
    std::string error;
    ASSERT_TRUE(QORPng::Write(quarters, (_folder / "resources" / "icons" / kName).string(), error)) << error;
    QORSetEnv("QORInstallPath", _folder.c_str());
  }
  void TearDown() override {
    if (!_folder.empty()) {
      QORSetEnv("QORInstallPath", _install.c_str());
      std::filesystem::remove_all(_folder);
    }
    QORRendererTest::TearDown();
  }
  static constexpr const char* kName = "QORRendererTestQuarters.png";
  std::filesystem::path _folder;
  std::string _install;
};

TEST_F(QORRendererTextureTest, ATexturedSquareShowsItsTexturesPixelsWhereItIsDrawnItsBlackInItsColour) {
  // Seen from the side its axis points to, the reference direction to the right.
  QORShape square = Square({-10, 0, 0}, 16, 0xFF00FFFF);
  square.SetTextureName(QORString(kName));
  QORShape face(QORShape::PlanarFace, QORShape::Model);
  // A face of two triangles at x 2 to 18, its first edge along +x, its normal +z.
  ASSERT_EQ(face.SetTriangles({{2, -8, 0}, {18, -8, 0}, {18, 8, 0}, {2, -8, 0}, {18, 8, 0}, {2, 8, 0}}), S_OK);
  face = Coloured(face, 0xFFFF00FF);
  face.SetTextureName(QORString(kName));
  QORSmartPtr<QOR3DCustomRep> squareRep = Show(square), faceRep = Show(face);
  const QORImage picture = Draw();
  const struct {
    const char* where;
    QORMathPoint square, face;
    QORRgba onSquare, onFace;
  } rows[] = {{"top left", {-14, 4, 0}, {6, 4, 0}, kRed, kRed},
              {"top right", {-6, 4, 0}, {14, 4, 0}, kGreen, kGreen},
              {"bottom left", {-14, -4, 0}, {6, -4, 0}, kBlue, kBlue},
              {"bottom right: black, in the shape's colour", {-6, -4, 0}, {14, -4, 0}, QORRgba{255, 0, 255, 255},
               QORRgba{255, 255, 0, 255}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.where);
    EXPECT_EQ(ColourAt(picture, row.square), row.onSquare) << "on the square";
    EXPECT_EQ(ColourAt(picture, row.face), row.onFace) << "on the face";
  }
  EXPECT_EQ(ColourAt(picture, {-10, 12, 0}), kBlack) << "beyond the square";
}

TEST_F(QORRendererTextureTest, AMissingTextureIsDrawnInTheShapesColourAndReportedOnce) {
  QORShape square = Square({0, 0, 0}, 40, 0x00FF00FF);
  // A missing file is reported once for the life of the process: each run of the test misses
  // a name of its own.
  static int runs = 0;
  const std::string name = "QORRendererTestMissing" + std::to_string(::getpid()) + "-" + std::to_string(++runs) + ".png";
  square.SetTextureName(QORString(name));
  QORSmartPtr<QOR3DCustomRep> rep = Show(square);
  QORCheckLog::Clear();
  EXPECT_EQ(ColourAt(Draw(), {0, 0, 0}), kGreen);
  EXPECT_EQ(ColourAt(Draw(), {-10, 10, 0}), kGreen);
  ASSERT_EQ(QORCheckLog::Count(), 1);
  EXPECT_NE(QORCheckLog::Reports()[0].message.find(name), std::string::npos) << QORCheckLog::Reports()[0].message;
}

TEST_F(QORRendererTest, PicturesMayBeDrawnFromAnotherThreadThanTheFirst) {
  QORSmartPtr<QOR3DCustomRep> rep = Show(Square({0, 0, 0}, 10, 0x00FF00FF));
  EXPECT_EQ(ColourAt(Draw(), {0, 0, 0}), kGreen);
  QORImage fromThread;
  std::thread([&] { fromThread = QORRenderer::Draw3D(*viewer); }).join();
  ASSERT_FALSE(fromThread.IsEmpty());
  EXPECT_EQ(ColourAt(fromThread, {0, 0, 0}), kGreen);
  EXPECT_EQ(ColourAt(Draw(), {0, 0, 0}), kGreen);
}

// Without a device (here: an EGL that finds no driver), drawing says why, once, and pictures are
// empty. Run in a process of its own, which makes the device anew.
TEST(QORRendererDeathTest, WithoutADeviceTheReasonIsReportedOnceAndPicturesAreEmpty) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent", 1);
        QORCheckLog::Clear();
        const bool available = QORRenderer::IsAvailable();
        QORSmartPtr<QOR3DViewer> viewer = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(40.0f, 30.0f));
        const bool empty = QORRenderer::Draw3D(*viewer).IsEmpty() && QORRenderer::Draw3D(*viewer).IsEmpty();
        const bool once = QORCheckLog::Count() == 1;
        viewer = nullptr;
        std::exit(!available && empty && once && !QORRenderer::GetUnavailableReason().empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "No OpenGL device for drawing.*surfaceless");
}

}  // namespace
