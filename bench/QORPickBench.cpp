// Benchmark of the viewer's picking over a scene of four robots' handles, a navigation cube's 26 faces and 100 2D boxes.
#include "QOR3DCustomRep.h"
#include "QOR3DPlanarFaceGP.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORCheck.h"
#include "QORHeadlessSession.h"
#include "QORI2DPickTarget.h"
#include "QORPathElement.h"
#include "QORPickPath.h"
#include "QORV3DCtl.h"
#include "QORV3DCtlHandleTranslation.h"
#include "QORV3DGraphicPrimitive.h"
#include "QORV3DLay3D.h"

#include <benchmark/benchmark.h>

#include "QORBenchAllocations.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

class BenchBox2D : public QORBaseUnknown, public QORI2DPickTarget {
 public:
  BenchBox2D(float x, float y) : _x(x), _y(y) {}
  bool ContainsPixel(float x, float y) const override { return x >= _x && x < _x + 30 && y >= _y && y < _y + 12; }
  void FillPickPathElement(QORPathElement& path) const override { path.AddChildElement(const_cast<BenchBox2D*>(this)); }

 private:
  float _x, _y;
};

// The scene: in an 800 x 600 viewer looking down the z axis, four robots of 13 handles each
// (three arrows, three arc ribbons, three plane squares, three scale cubes' discs and a centre
// marker, all in screen millimetres) at (+-30, +-20, 0); a cube of 6 faces, 12 edges and 8
// corners in a viewpoint drawn over the model in the upper-right corner; 100 boxes of 30 x 12 pixels in the top band.
class PickScene {
 public:
  PickScene() {
    QORCheckLog::SetQuiet(true);
    viewer = session.CreateViewer(800.0f, 600.0f);
    viewer->GetMain3DViewpoint()->Set(QORMathPoint(0, 0, 200), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
    for (double x : {-30.0, 30.0})
      for (double y : {-20.0, 20.0}) AddRobot(QORMathPoint(x, y, 0));
    AddCube();
    for (int i = 0; i < 100; ++i) {
      boxes.push_back(QORSmartPtr<BenchBox2D>::Adopt(new BenchBox2D(static_cast<float>(i % 25) * 32.0f,
                                                                   static_cast<float>(i / 25) * 14.0f)));
      viewer->Add2DPickTarget(boxes.back().Get(), boxes.back().Get());
    }
  }
  ~PickScene() {
    for (QORSmartPtr<QORV3DCtl>& robot : robots) robot->SetViewpoint(nullptr);
  }
  QORMathPoint2Df Pixel(const QORMathPoint& p) const {
    QORMathPoint2Df px;
    viewer->GetMain3DViewpoint()->ComputePixelFromModel(p, px, 800.0f, 600.0f, viewer->GetMMInSupportUnit(), 1.0f);
    return px;
  }
  int PrimitiveCount() const { return primitives; }
  // The window pixel of a point of the cube, seen in its corner.
  QORMathPoint2Df CubePixel(const QORMathPoint& p) const {
    QORMathPoint2Df px;
    cubeView->ComputePixelFromModel(p, px, 120.0f, 120.0f, viewer->GetMMInSupportUnit(), 1.0f);
    return QORMathPoint2Df(px.GetX() + 680.0f, px.GetY());
  }

  QORHeadlessSession session;
  QOR3DViewer* viewer = nullptr;

 private:
  void Add(QORV3DLay3D* layout, const QORShape& shape) {
    QORSmartPtr<QORV3DCtlHandleTranslation> handle =
        QORSmartPtr<QORV3DCtlHandleTranslation>::Adopt(new QORV3DCtlHandleTranslation());
    QORSmartPtr<QORV3DGraphicPrimitive> gp =
        QORSmartPtr<QORV3DGraphicPrimitive>::Adopt(new QORV3DGraphicPrimitive(QORShape::GetKindName(shape.GetKind())));
    gp->SetShape(shape);
    handle->AddChild(gp.Get());
    layout->AddChild(handle.Get());
    ++primitives;
  }
  void AddRobot(const QORMathPoint& at) {
    QORSmartPtr<QORV3DCtl> robot = QORSmartPtr<QORV3DCtl>::Adopt(new QORV3DCtl());
    QORV3DLay3DConstraints placed;
    placed.SetAxis(QORMathAxis(at, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}));
    robot->SetLay3DConstraints(placed);
    QORSmartPtr<QORV3DLay3D> layout = QORSmartPtr<QORV3DLay3D>::Adopt(new QORV3DLay3D());
    robot->AddChild(layout.Get());
    const QORMathVector axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i) {
      QORShape arrow(QORShape::Arrow, QORShape::ScreenMM);
      arrow.SetAxis(axes[i]);
      arrow.SetLength(20);
      arrow.SetHeadLength(4);
      arrow.SetHeadRadius(1.5);
      Add(layout.Get(), arrow);
      QORShape ribbon(QORShape::ArcRibbon, QORShape::ScreenMM);
      ribbon.SetAxis(axes[i]);
      ribbon.SetReference(axes[(i + 1) % 3]);
      ribbon.SetRadius(14);
      ribbon.SetWidth(1.5);
      ribbon.SetAngle(kPi / 2);
      Add(layout.Get(), ribbon);
      QORShape plane(QORShape::Square, QORShape::ScreenMM);
      plane.SetAxis(axes[i]);
      plane.SetReference(axes[(i + 1) % 3]);
      plane.SetOrigin(QORMathPoint(QORMathVector(4, 4, 4) - 4 * axes[i]));
      plane.SetLength(4);
      Add(layout.Get(), plane);
      QORShape scale(QORShape::Disc, QORShape::ScreenMM);
      scale.SetAxis(axes[i]);
      scale.SetOrigin(QORMathPoint(24 * axes[i]));
      scale.SetRadius(1.5);
      Add(layout.Get(), scale);
    }
    QORShape centre(QORShape::PointMarker, QORShape::ScreenMM);
    centre.SetLength(3);
    Add(layout.Get(), centre);
    robot->SetViewpoint(viewer->GetMain3DViewpoint());
    robots.push_back(robot);
  }
  // Each of the 26 cells of a 3 x 3 x 3 split of the unit cube's surface, as one quad.
  void AddCube() {
    cubeView = QORSmartPtr<QOR3DViewpoint>::Adopt(new QOR3DViewpoint());
    cubeView->Set(QORMathPoint(5, 5, 5), QORMathVector(-1, -1, -1), QORMathVector(0, 0, 1));
    cubeView->SetFocusDistance(8.66f);
    cubeView->SetGLViewport(680, 480, 120, 120);  // the upper-right corner
    viewer->AddViewpoint(cubeView.Get(), 1);
    cube = QORSmartPtr<QOR3DCustomRep>::Adopt(QOR3DCustomRep::CreateRep());
    const float normal[] = {0, 0, 1};
    const int triangles[] = {0, 3, 6, 0, 6, 9};
    for (int cx = -1; cx <= 1; ++cx)
      for (int cy = -1; cy <= 1; ++cy)
        for (int cz = -1; cz <= 1; ++cz) {
          if (cx == 0 && cy == 0 && cz == 0) continue;
          const float c[3] = {0.9f * cx, 0.9f * cy, 0.9f * cz};
          const float v[] = {c[0] - 0.1f, c[1] - 0.1f, c[2], c[0] + 0.1f, c[1] - 0.1f, c[2],
                             c[0] + 0.1f, c[1] + 0.1f, c[2], c[0] - 0.1f, c[1] + 0.1f, c[2]};
          cube->AddGP(new QOR3DPlanarFaceGP(v, 12, normal, 2, triangles, 0, nullptr, nullptr, 0, nullptr, nullptr),
                      QORGraphicAttributeSet());
        }
    cubeView->AddRep(cube.Get());
  }

  std::vector<QORSmartPtr<QORV3DCtl>> robots;
  QORSmartPtr<QOR3DViewpoint> cubeView;
  QORSmartPtr<QOR3DCustomRep> cube;
  std::vector<QORSmartPtr<BenchBox2D>> boxes;
  int primitives = 0;
};

void RunPick(benchmark::State& state, PickScene& scene, const QORMathPoint2Df& at, bool expectHit) {
  QORBenchAllocations allocations;
  for (auto _ : state) {
    QORPickPath* pick = scene.viewer->Pick(at.GetX(), at.GetY());
    benchmark::DoNotOptimize(pick);
    if (pick) pick->Release();
  }
  allocations.Report(state);
  QORSmartPtr<QORPickPath> check = QORSmartPtr<QORPickPath>::Adopt(scene.viewer->Pick(at.GetX(), at.GetY()));
  if (static_cast<bool>(check) != expectHit) state.SkipWithError("the pick did not find what the scene holds there");
  state.counters["primitives"] = scene.PrimitiveCount();
}

// The pointer on the tip of a robot's x arrow: every 2D box and the cube asked first.
void BM_PickRobotHandle(benchmark::State& state) {
  PickScene scene;
  const QORMathPoint2Df robot = scene.Pixel(QORMathPoint(30, 20, 0));
  RunPick(state, scene, QORMathPoint2Df(robot.GetX() + 18 * scene.viewer->GetMMInSupportUnit(), robot.GetY()), true);
}
BENCHMARK(BM_PickRobotHandle);

// The pointer on the middle of a lower robot's ribbon about z, which lies in the view: its pieces, and
// those of the arrows and discs beside it, tested near the pixel.
void BM_PickRobotRibbon(benchmark::State& state) {
  PickScene scene;
  const QORMathPoint2Df robot = scene.Pixel(QORMathPoint(30, -20, 0));
  const float r = 14 * scene.viewer->GetMMInSupportUnit() * static_cast<float>(std::sqrt(0.5));
  RunPick(state, scene, QORMathPoint2Df(robot.GetX() + r, robot.GetY() - r), true);
}
BENCHMARK(BM_PickRobotRibbon);

// The pointer over the empty view: the whole scene walked for nothing.
void BM_PickEmptyView(benchmark::State& state) {
  PickScene scene;
  RunPick(state, scene, scene.Pixel(QORMathPoint(0, 0, 0)), false);
}
BENCHMARK(BM_PickEmptyView);

// The pointer on the cube's top face: the overlay viewpoint answers, the model is not walked.
void BM_PickCubeFace(benchmark::State& state) {
  PickScene scene;
  RunPick(state, scene, scene.CubePixel(QORMathPoint(0, 0, 0.9)), true);
}
BENCHMARK(BM_PickCubeFace);

// The pointer on a 2D box: the scene is not walked.
void BM_Pick2DBox(benchmark::State& state) {
  PickScene scene;
  RunPick(state, scene, QORMathPoint2Df(5.0f, 5.0f), true);
}
BENCHMARK(BM_Pick2DBox);

}  // namespace
