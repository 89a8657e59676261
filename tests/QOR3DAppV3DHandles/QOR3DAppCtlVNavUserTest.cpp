// What a user does with the navigation cube through the mouse, at the pixels where the cube draws its faces, backgrounds, ring and side handles, and what the cube's sheets show of its properties.
#include "QOR3DAppVNavTest.h"
#include "QORBoxingOf.h"
#include "QORHeadlessSession.h"
#include "QORMathConstants.h"
#include "QORMouseDevice.h"
#include "QORV3DGraphicPrimitive.h"
#include "QORV3DLay3DConstraints.h"
#include "QORVidColor.h"
#include "QORVizViewer.h"

#include <cmath>
#include <functional>

namespace {

// Begin and end of viewpoint manipulation heard on the viewer, in order.
class QOR3DAppVNavManipulationRecorder : public QOREventSubscriber {
 public:
  void Follow(QORCallbackManager* viewer) {
    AddCallback(viewer, QORVizViewer::VIEWER_BEGIN_VIEWPOINT_MANIPULATION(), &QOR3DAppVNavManipulationRecorder::Begin);
    AddCallback(viewer, QORVizViewer::VIEWER_END_VIEWPOINT_MANIPULATION(), &QOR3DAppVNavManipulationRecorder::End);
  }
  void Begin(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback) { heard.push_back("begin"); }
  void End(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback) { heard.push_back("end"); }
  std::vector<std::string> heard;
};

// The ring's radius as the cube's sheet draws it, in screen millimetres about its centre.
constexpr double kRingRadiusMM = 20.0;

struct FaceRow {
  const char* name;
  QORMathVector normal;  // outward; the view a click leads to looks along its opposite
};
const FaceRow kFaces[] = {{"Front", {0, 1, 0}},  {"Back", {0, -1, 0}}, {"Top", {0, 0, 1}},
                          {"Bottom", {0, 0, -1}}, {"Left", {1, 0, 0}},  {"Right", {-1, 0, 0}}};

class QOR3DAppCtlVNavUserTest : public QOR3DAppVNavTest {
 protected:
  // The radians a free drag of so many pixels turns the view by: half a radian per centimetre
  // of screen.
  double FreeTurn(double pixels) const { return 0.5 * pixels / (10.0 * viewer->GetMMInSupportUnit()); }

  void Click(const QORMathPoint2Df& at, int button = QORMouseDevice::LeftButton) {
    ASSERT_GE(session->PressMouse(at.GetX(), at.GetY(), button), 0);
    ASSERT_GE(session->ReleaseMouse(at.GetX(), at.GetY(), button), 0);
  }
  void Drag(const QORMathPoint2Df& from, const QORMathPoint2Df& to) {
    ASSERT_GE(session->PressMouse(from.GetX(), from.GetY()), 0);
    ASSERT_GE(session->DragMouse(to.GetX(), to.GetY(), 1), 0);
    ASSERT_GE(session->ReleaseMouse(to.GetX(), to.GetY()), 0);
  }
  static double Angle(const QORMathVector& a, const QORMathVector& b) {
    return std::acos(std::clamp((a * b) / std::sqrt(a.SquareNorm() * b.SquareNorm()), -1.0, 1.0));
  }
};

TEST_F(QOR3DAppCtlVNavUserTest, EachFaceClickedWhereItIsDrawnTurnsTheViewOntoIt) {
  QOR3DAppCtlVNavImpl* impl = Impl(MakeCube());
  for (const FaceRow& row : kFaces) {
    SCOPED_TRACE(row.name);
    // Seen at a slant, so that the face is in view and not yet the one looked at.
    const QORMathVector other(row.normal.GetZ() != 0 ? 1 : 0.4, 0.3, row.normal.GetZ() != 0 ? 0.2 : 0.5);
    const QORMathVector sight = -1.0 * row.normal + (other - (other * row.normal) * row.normal);
    SetView(sight, std::fabs(row.normal.GetZ()) > 0.5 ? QORMathVector(0, 1, 0) : QORMathVector(0, 0, 1));
    Click(PixelAt(impl, QOR3DAppVNavTest::kFaceHalfMM * row.normal));
    RunAnimation();
    ExpectVector(Sight(), -1.0 * row.normal);
  }
}

TEST_F(QOR3DAppCtlVNavUserTest, DraggingAFaceOrABackgroundTurnsTheViewFreelyBetweenBeginAndEndOfManipulation) {
  struct Row {
    const char* name;
    QORMathVector sight;
    QORMathVector pressedMM;  // where the drag starts, from the cube's centre
  };
  // Looking at the Back face square on: its middle is the face, the rim beyond it the background.
  const Row rows[] = {{"face", {1, 1, -1}, QOR3DAppVNavTest::kFaceHalfMM * QORMathVector(0, 0, 1)},
                      {"background", {0, 1, 0}, QORMathVector(1.1 * QOR3DAppVNavTest::kFaceHalfMM, 0, 0)}};
  QOR3DAppCtlVNavImpl* impl = Impl(MakeCube());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QOR3DAppVNavManipulationRecorder manipulation;
    manipulation.Follow(viewer->GetCallbackManager());
    SetView(row.sight, QORMathVector(0, 0, 1));
    const QORMathVector start = Sight();
    const QORMathVector startUp = Up();
    const QORMathPoint2Df from = PixelAt(impl, row.pressedMM);
    Drag(from, QORMathPoint2Df(from.GetX() + 100.0f, from.GetY()));
    // A drag along screen x turns about the up direction the view had when the drag began.
    EXPECT_NEAR(Angle(start, Sight()), FreeTurn(100.0), 1e-3);
    EXPECT_NEAR(Angle(startUp, Up()), 0.0, 1e-6);
    EXPECT_EQ(manipulation.heard, (std::vector<std::string>{"begin", "end"}));
    // The release ends the drag and switches to no face.
    EXPECT_EQ(QOR3DAppViewAnimationServices::GetAnimateData(), nullptr);
    EXPECT_EQ(impl->GetDragState(), 0);
    EXPECT_TRUE(impl->GetLay3DConstraints().GetTransformation().IsIdentity());
  }
}

TEST_F(QOR3DAppCtlVNavUserTest, DraggingTheRingTurnsTheViewAboutItsSight) {
  QOR3DAppCtlVNavImpl* impl = Impl(MakeCube());
  QOR3DAppVNavManipulationRecorder manipulation;
  manipulation.Follow(viewer->GetCallbackManager());
  SetView(QORMathVector(1, 1, -1), QORMathVector(0, 0, 1));
  const QORMathVector start = Sight();
  const QORMathVector startUp = Up();
  const QORMathVector right = main->GetRightDirection().GetValue();
  // A quarter of the way round the ring, from its right to its top.
  Drag(PixelAt(impl, kRingRadiusMM * right), PixelAt(impl, kRingRadiusMM * startUp));
  ExpectVector(Sight(), start * (1.0 / std::sqrt(start.SquareNorm())));
  EXPECT_NEAR(Angle(startUp, Up()), QORPI / 2.0, 1e-3);
  EXPECT_EQ(manipulation.heard, (std::vector<std::string>{"begin", "end"}));
  EXPECT_EQ(impl->GetLockMode(), QOR3DAppCtlVNav::LockMode(0));  // a drag is no lock click
  EXPECT_EQ(impl->GetDragState(), 0);
}

TEST_F(QOR3DAppCtlVNavUserTest, ClicksOnTheRingLockTheViewThenItsRotationThenUnlock) {
  QOR3DAppCtlVNav* cube = MakeCube();
  QOR3DAppCtlVNavImpl* impl = Impl(cube);
  QOR3DAppVNavRecorder recorder;
  recorder.Follow(cube);
  SetView(QORMathVector(1, 1, -1), QORMathVector(0, 0, 1));
  const QORMathVector start = Sight();
  const QORMathVector startUp = Up();
  const QORMathPoint2Df ring = PixelAt(impl, kRingRadiusMM * QORMathVector(main->GetRightDirection().GetValue()));
  const QORMathPoint2Df top = PixelAt(impl, kRingRadiusMM * startUp);
  const QORMathPoint2Df face = PixelAt(impl, QOR3DAppVNavTest::kFaceHalfMM * QORMathVector(0, 0, 1));

  Click(ring);
  EXPECT_EQ(impl->GetLockMode(), QOR3DAppCtlVNav::LockMode(1));
  // Locked to the view: a face neither switches nor turns it.
  Click(face);
  RunAnimation();
  Drag(face, QORMathPoint2Df(face.GetX() + 100.0f, face.GetY()));
  ExpectVector(Sight(), start * (1.0 / std::sqrt(start.SquareNorm())));

  Click(ring);
  EXPECT_EQ(impl->GetLockMode(), QOR3DAppCtlVNav::LockMode(2));
  // The rotation locked too: the ring no longer turns the view.
  Drag(ring, top);
  EXPECT_NEAR(Angle(startUp, Up()), 0.0, 1e-6);

  Click(ring);
  EXPECT_EQ(impl->GetLockMode(), QOR3DAppCtlVNav::LockMode(0));
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"lock 1", "lock 2", "lock 0"}));
}

TEST_F(QOR3DAppCtlVNavUserTest, ASecondButtonClickOnAFaceMakesItsPlaneCurrentAndTheFaceShowsIt) {
  QOR3DAppCtlVNavImpl* impl = Impl(MakeCube());
  SetView(QORMathVector(1, 1, -1), QORMathVector(0, 0, 1));
  Click(PixelAt(impl, QOR3DAppVNavTest::kFaceHalfMM * QORMathVector(0, 0, 1)), QORMouseDevice::MiddleButton);
  EXPECT_EQ(impl->GetCurrentWorkPlane(), 1);
  auto halo = [impl](const char* face) {
    auto* element = QORSysDynamicCast<QORV3DCtl>(impl->TryRetrieveSypNamedObject(QORUnicodeString(face)));
    auto* gp = element ? QORSysDynamicCast<QORV3DGraphicPrimitive>(element->TryRetrieveSypNamedObject("GPHalo"))
                       : nullptr;
    return gp ? gp->GetTextureName() : QORUnicodeString("");
  };
  EXPECT_EQ(halo("TopFace"), impl->GetTopHaloTexturePlane());
  EXPECT_NE(impl->GetTopHaloTexturePlane(), QORUnicodeString(""));
  EXPECT_EQ(halo("FrontFace"), impl->GetFrontHaloTexture());
}

TEST_F(QOR3DAppCtlVNavUserTest, TheFaceTheViewLooksAtSquareOnIsDrawnInTheViewAlignedColour) {
  QOR3DAppCtlVNavImpl* impl = Impl(MakeCube());
  SetView(QORMathVector(1, 1, -1), QORMathVector(0, 0, 1));
  auto drawn = [impl](const char* face) {
    auto* element = QORSysDynamicCast<QORV3DCtl>(impl->TryRetrieveSypNamedObject(QORUnicodeString(face)));
    auto* gp = element ? QORSysDynamicCast<QORV3DGraphicPrimitive>(element->TryRetrieveSypNamedObject("GPManip"))
                       : nullptr;
    return gp ? gp->GetColor().GetRGB() : QORVidRGB();
  };
  const QORVidRGB aligned = impl->GetViewAlignedColor().GetRGB();
  ASSERT_NE(aligned, QORVidColor().GetRGB());
  EXPECT_NE(drawn("TopFace"), aligned);
  Click(PixelAt(impl, QOR3DAppVNavTest::kFaceHalfMM * QORMathVector(0, 0, 1)));
  RunAnimation();
  EXPECT_EQ(drawn("TopFace"), aligned);
  EXPECT_EQ(drawn("BottomFace"), aligned);
  EXPECT_NE(drawn("FrontFace"), aligned);
}

// The side handles of two views that look 3 degrees off an axis: the two axes in the screen
// plane get a pair each, and a click on a handle turns the view to look at the cube from that
// handle's side.
struct SideRow {
  const char* handle;
  QORMathVector sight, up;
  QORMathVector side;  // the world direction the handle stands on; the view a click leads to looks along its opposite
};
const double kSin3 = std::sin(3 * QORDegreeToRadian), kCos3 = std::cos(3 * QORDegreeToRadian);
const SideRow kSides[] = {
    {"PositiveSideHandle1", {kSin3, kCos3, 0}, {0, 0, 1}, {1, 0, 0}},
    {"NegativeSideHandle1", {kSin3, kCos3, 0}, {0, 0, 1}, {-1, 0, 0}},
    {"PositiveSideHandle2", {kSin3, kCos3, 0}, {0, 0, 1}, {0, 0, 1}},
    {"NegativeSideHandle2", {kSin3, kCos3, 0}, {0, 0, 1}, {0, 0, -1}},
    {"PositiveSideHandle1", {-kCos3, -kSin3, 0}, {0, 0, 1}, {0, 1, 0}},
    {"NegativeSideHandle1", {-kCos3, -kSin3, 0}, {0, 0, 1}, {0, -1, 0}},
};

class QOR3DAppCtlVNavSideHandleTest : public QOR3DAppCtlVNavUserTest {
 protected:
  // Where the handle is drawn: its constraints place it that many pixels from the cube's centre,
  // in the cube's world directions, as the cube's own viewpoint shows them.
  QORMathPoint2Df SideHandlePixel(QOR3DAppCtlVNavImpl* impl, const char* name) const {
    auto* handle = QORSysDynamicCast<QORV3DCtl>(impl->TryRetrieveSypNamedObject(QORUnicodeString(name)));
    EXPECT_NE(handle, nullptr) << name;
    if (!handle) return {};
    const QORMathVector pixels(handle->GetLay3DConstraints().GetAxis().GetOrigin());
    const QORMathPoint2Df centre = PixelAt(impl, QORMathVector(0, 0, 0));
    QOR3DViewpoint* cubeView = impl->GetCubeViewpoint();
    return QORMathPoint2Df(static_cast<float>(centre.GetX() + pixels * QORMathVector(cubeView->GetRightDirection().GetValue())),
                           static_cast<float>(centre.GetY() - pixels * QORMathVector(cubeView->GetUpDirection().GetValue())));
  }
  // The row's view, with the row's handle shown beside the cube: outside its faces, on screen.
  QORMathPoint2Df ShowSide(QOR3DAppCtlVNavImpl* impl, const SideRow& row) {
    SetView(row.sight, row.up);
    auto* handle = QORSysDynamicCast<QORV3DCtl>(impl->TryRetrieveSypNamedObject(QORUnicodeString(row.handle)));
    EXPECT_TRUE(handle && handle->GetVisibleFlag());
    const QORMathPoint2Df at = SideHandlePixel(impl, row.handle);
    const QORMathPoint2Df centre = PixelAt(impl, QORMathVector(0, 0, 0));
    const double fromCentreMM =
        std::hypot(at.GetX() - centre.GetX(), at.GetY() - centre.GetY()) / viewer->GetMMInSupportUnit();
    EXPECT_GT(fromCentreMM, QOR3DAppVNavTest::kFaceHalfMM);
    EXPECT_LT(fromCentreMM, kRingRadiusMM + 1.0);
    float w = 0, h = 0;
    viewer->GetGraphicSize(w, h);
    EXPECT_TRUE(at.GetX() > 0 && at.GetX() < w && at.GetY() > 0 && at.GetY() < h);
    return at;
  }
};

TEST_F(QOR3DAppCtlVNavSideHandleTest, ASideHandleClickedWhereItIsDrawnTurnsTheViewToItsSideWithAnAnimation) {
  QOR3DAppCtlVNav* cube = MakeCube();
  QOR3DAppCtlVNavImpl* impl = Impl(cube);
  for (const SideRow& row : kSides) {
    SCOPED_TRACE(std::string(row.handle) + " standing on " + std::to_string(row.side.GetX()) + "," +
                 std::to_string(row.side.GetY()) + "," + std::to_string(row.side.GetZ()));
    const QORMathPoint2Df at = ShowSide(impl, row);
    QOR3DAppVNavRecorder recorder;
    recorder.Follow(cube);
    ASSERT_GE(session->MoveMouse(at.GetX(), at.GetY()), 0);
    Click(at);
    // The click starts the animation; it turns the view step by step on the application's clock.
    ASSERT_NE(QOR3DAppViewAnimationServices::GetAnimateData(), nullptr);
    EXPECT_GT(Angle(Sight(), -1.0 * row.side), 1e-3);
    RunAnimation();
    ExpectVector(Sight(), -1.0 * row.side);
    // Over the handle the pointer is over the cube; the switch reports it gone, as a face's does.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"inside 1", "inside 0"}));
    ASSERT_GE(session->MoveMouse(1.0f, 599.0f), 0);
  }
}

TEST_F(QOR3DAppCtlVNavSideHandleTest, ADragFromASideHandleOrAClickWhileLockedSwitchesNothing) {
  QOR3DAppCtlVNavImpl* impl = Impl(MakeCube());
  const SideRow& row = kSides[0];
  QORMathPoint2Df at = ShowSide(impl, row);
  const QORMathVector start = Sight();
  QOR3DAppVNavManipulationRecorder manipulation;
  manipulation.Follow(viewer->GetCallbackManager());
  Drag(at, QORMathPoint2Df(at.GetX() - 30.0f, at.GetY() + 20.0f));
  EXPECT_EQ(QOR3DAppViewAnimationServices::GetAnimateData(), nullptr);
  ExpectVector(Sight(), start);
  EXPECT_TRUE(manipulation.heard.empty());

  Click(PixelAt(impl, kRingRadiusMM * QORMathVector(0, 0, -1)));
  ASSERT_EQ(impl->GetLockMode(), QOR3DAppCtlVNav::LockMode(1));
  Click(at);
  RunAnimation();
  ExpectVector(Sight(), start);

  // Unlocked again, the same handle switches.
  Click(PixelAt(impl, kRingRadiusMM * QORMathVector(0, 0, -1)));
  Click(PixelAt(impl, kRingRadiusMM * QORMathVector(0, 0, -1)));
  ASSERT_EQ(impl->GetLockMode(), QOR3DAppCtlVNav::LockMode(0));
  Click(at);
  RunAnimation();
  ExpectVector(Sight(), -1.0 * row.side);
}

TEST_F(QOR3DAppCtlVNavSideHandleTest, ASecondButtonClickOnASideHandleMakesThePlaneOfItsSideCurrent) {
  QOR3DAppCtlVNavImpl* impl = Impl(MakeCube());
  const SideRow& top = kSides[2];
  const QORMathPoint2Df at = ShowSide(impl, top);
  const QORMathVector start = Sight();
  Click(at, QORMouseDevice::MiddleButton);
  EXPECT_EQ(impl->GetCurrentWorkPlane(), 1);
  EXPECT_EQ(QOR3DAppViewAnimationServices::GetAnimateData(), nullptr);
  ExpectVector(Sight(), start);
}

// What a bound property shows, read as text so that every row compares alike: colours by their
// red, green, blue and alpha (what a shape keeps of them), flags and numbers as integers.
std::string Shown(QORBaseUnknown* box) {
  if (!box) return "(none)";
  if (auto* b = QORSysDynamicCast<QORBoxingOf<bool>>(box)) return std::to_string(b->GetValue() ? 1 : 0);
  if (auto* i = QORSysDynamicCast<QORBoxingOf<int>>(box)) return std::to_string(i->GetValue());
  if (auto* t = QORSysDynamicCast<QORBoxingOf<QORUnicodeString>>(box)) return "'" + std::string(t->GetValue().str()) + "'";
  if (auto* c = QORSysDynamicCast<QORBoxingOf<QORVidColor>>(box)) {
    const QORVidColor& v = c->GetValue();
    return "rgba " + std::to_string(v.GetRGB().GetRed()) + " " + std::to_string(v.GetRGB().GetGreen()) + " " +
           std::to_string(v.GetRGB().GetBlue()) + " " + std::to_string(v.GetAlpha());
  }
  if (auto* k = QORSysDynamicCast<QORBoxingOf<QORV3DLay3DConstraints>>(box)) {
    const QORMathAxis& a = k->GetValue().GetAxis();
    auto text = [](const QORMathVector& v) {
      return std::to_string(v.GetX()) + "," + std::to_string(v.GetY()) + "," + std::to_string(v.GetZ());
    };
    return "axis " + text(QORMathVector(a.GetOrigin())) + " " + text(a.GetFirstDirection()) + " " +
           text(a.GetSecondDirection()) + " " + text(a.GetThirdDirection()) + " px " +
           std::to_string(k->GetValue().GetPxFlag());
  }
  return "(unknown box)";
}

std::string ShownProperty(QORBaseUnknown* object, const char* property) {
  QORISYPIntrospectable_var introspectable(object);
  if (!introspectable) return "(not introspectable)";
  QORBaseUnknown* box = nullptr;
  if (FAILED(introspectable->GetProperty(QORUnicodeString(property), box))) return "(no property)";
  std::string shown = Shown(box);
  if (box) box->Release();
  return shown;
}

TEST_F(QOR3DAppCtlVNavUserTest, EveryCubePropertyReachesWhatTheSheetShowsItOn) {
  struct Row {
    const char* property;  // of the cube
    const char* element;   // of the cube's template
    const char* part;      // of the element's own template, or "" for the element itself
    const char* target;
  };
  const Row rows[] = {
      {"BordersColor", "FrontFace", "GPBorder", "Color"},
      {"SideHandleColor1", "PositiveSideHandle1", "GPManip", "Color"},
      {"SideHandleColor2", "NegativeSideHandle2", "GPManip", "Color"},
      {"XDirectionColor", "NeedleX", "", "Color"},
      {"YDirectionColor", "NeedleLabelY", "LabelGP", "Color"},
      {"ZDirectionColor", "NeedleZ", "", "Color"},
      {"XDirectionColorHalfAlpha", "NeedleBackX", "", "Color"},
      {"YDirectionColorHalfAlpha", "NeedleBackY", "", "Color"},
      {"ZDirectionColorHalfAlpha", "NeedleBackZ", "", "Color"},
      {"ViewAlignedColor", "TopFace", "", "FaceColor"},
      {"ScreenPlaneConstraints", "VPRotate", "", "Lay3DConstraints"},
      {"PositiveSideHandleConstraints1", "PositiveSideHandle1", "", "Lay3DConstraints"},
      {"PositiveSideHandleConstraints2", "PositiveSideHandle2", "", "Lay3DConstraints"},
      {"NegativeSideHandleConstraints1", "NegativeSideHandle1", "", "Lay3DConstraints"},
      {"NegativeSideHandleConstraints2", "NegativeSideHandle2", "", "Lay3DConstraints"},
      {"CurrentWorkPlane", "LeftFace", "", "CurrentWorkPlane"},
      {"Quarter", "FrontFace", "", "Quarter"},
      {"DisplayBackgrounds", "BGLay3D", "", "VisibleFlag"},
      {"DisplayFaces", "BottomFace", "", "VisibleFlag"},
      {"DisplayEdgesAndTriangles", "Edges", "", "VisibleFlag"},
      {"DisplayNeedles", "NeedleY", "", "VisibleFlag"},
      {"DisplayNeedleLabels", "NeedleLabelZ", "", "VisibleFlag"},
      {"DisplaySideHandles1", "NegativeSideHandle1", "", "VisibleFlag"},
      {"DisplaySideHandles2", "PositiveSideHandle2", "", "VisibleFlag"},
      {"FrontTexture", "BackFace", "GPManip", "TextureName"},
      {"FrontHaloTexture", "FrontFace", "GPHalo", "TextureName"},
      {"FrontHaloTexturePlane", "FrontFace", "", "HaloTextureCurPlane"},
      {"LeftTexture", "RightFace", "GPManip", "TextureName"},
      {"LeftHaloTexture", "LeftFace", "", "HaloTexture"},  // the current plane: its halo shows the other
      {"LeftHaloTexturePlane", "RightFace", "", "HaloTextureCurPlane"},
      {"TopTexture", "TopFace", "GPManip", "TextureName"},
      {"TopHaloTexture", "BottomFace", "GPHalo", "TextureName"},
      {"TopHaloTexturePlane", "TopFace", "", "HaloTextureCurPlane"},
      {"LockTexture", "VPLockRing", "", "Texture"},
      {"NeedleLabelX", "NeedleLabelX", "LabelGP", "TextureName"},
      {"NeedleLabelY", "NeedleLabelY", "LabelGP", "TextureName"},
      {"NeedleLabelZ", "NeedleLabelZ", "LabelGP", "TextureName"},
  };
  QOR3DAppCtlVNavImpl* impl = Impl(MakeCube());
  // Close to the y axis, turned 3 degrees: the x axis lies in the screen plane and gets a pair
  // of side handles, so their constraints are placed.
  SetView(QORMathVector(std::sin(3 * QORDegreeToRadian), std::cos(3 * QORDegreeToRadian), 0), {0, 0, 1});
  ASSERT_TRUE(impl->IsSideHandleShown(0));
  // Every writable value made its own, so that a binding to the wrong source shows.
  QORISYPIntrospectable_var cube(static_cast<QORBaseUnknown*>(impl));
  ASSERT_TRUE(cube);
  int n = 0;
  for (const Row& row : rows) {
    ++n;
    const QORUnicodeString name(row.property);
    QORBaseUnknown* box = nullptr;
    ASSERT_TRUE(SUCCEEDED(cube->GetProperty(name, box))) << row.property;
    QORSmartPtr<QORBaseUnknown> value = QORSmartPtr<QORBaseUnknown>::Adopt(box);
    QORSmartPtr<QORBaseUnknown> mine;
    if (QORSysDynamicCast<QORBoxingOf<QORVidColor>>(box))
      mine = QORSmartPtr<QORBaseUnknown>::Adopt(QORBoxingOf<QORVidColor>::Box(
          QORVidColor(QORVidRGB(static_cast<uint8_t>(7 * n), static_cast<uint8_t>(100 + n), 3), 200)));
    else if (QORSysDynamicCast<QORBoxingOf<QORUnicodeString>>(box))
      mine = QORSmartPtr<QORBaseUnknown>::Adopt(
          QORBoxingOf<QORUnicodeString>::Box(QORUnicodeString((std::string(row.property) + ".png").c_str())));
    if (mine) {
      ASSERT_TRUE(SUCCEEDED(cube->SetProperty(name, mine.Get()))) << row.property;
    }
  }
  impl->SetCurrentWorkPlane(2);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.property);
    QORBaseUnknown* element = impl->TryRetrieveSypNamedObject(QORUnicodeString(row.element));
    ASSERT_NE(element, nullptr) << row.element;
    if (*row.part) {
      auto* control = QORSysDynamicCast<QORV3DCtl>(element);
      ASSERT_NE(control, nullptr) << row.element;
      element = control->TryRetrieveSypNamedObject(QORUnicodeString(row.part));
      ASSERT_NE(element, nullptr) << row.part;
    }
    EXPECT_EQ(ShownProperty(element, row.target), ShownProperty(impl, row.property));
  }
}

}  // namespace
