// Benchmarks of one 800 x 600 picture drawn and read back: the 3D scene alone (a translate-rotate-scale robot, the
// navigation cube and a few representations), and what a user sees, the same scene with 20 connected indicator flags
// painted over it.
#include "QOR3DAppBenchSession.h"
#include "QOR3DAppCtlRobotBase.h"
#include "QOR3DAppCtlVNav.h"
#include "QOR3DAppIndicatorFlag.h"
#include "QOR3DCustomRep.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORCommand.h"
#include "QORHeadlessSession.h"
#include "QORRenderer.h"
#include "QORVar.h"
#include "QORVizViewer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The command a client gives the robot as its father.
class BenchClient : public QORCommand {
 public:
  BenchClient() : QORCommand(nullptr, "RenderBenchClient") {}

 protected:
  ~BenchClient() override = default;
};

// The scene: an 800 x 600 viewer looking down the z axis at the robot on the origin, the cube in
// its corner, and three representations about the robot (a face, a disc half transparent and a
// cone in screen millimetres).
class RenderScene {
 public:
  RenderScene() {
    if (FAILED(_env.Session().LoadLibrary("QOR3DAppImmersiveDialog"))) return;
    viewer = _env.Session().CreateViewer(800.0f, 600.0f);
    if (!viewer) return;
    viewer->GetMain3DViewpoint()->Set(QORMathPoint(0, 0, 200), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
    _cube = QORSmartPtr<QOR3DAppCtlVNav>::Adopt(QOR3DAppCtlVNav::CreateVNav(viewer));
    viewer->Update();
    _client = QORSmartPtr<BenchClient>::Adopt(new BenchClient());
    _robot = QORSmartPtr<QOR3DAppCtlRobotBase>::Adopt(
        QOR3DAppCtlRobotBase::CreateRobot(QOR3DAppCtlRobotBase::TranslateRotateScaleRobot, _client.Get()));
    if (_robot) _robot->SetViewpoint(viewer->GetMain3DViewpoint());
    QORShape face(QORShape::Square, QORShape::Model);
    face.SetOrigin({-25, -15, -10});
    face.SetLength(12);
    face.SetColor(0x3366CCFF);
    QORShape disc(QORShape::Disc, QORShape::Model);
    disc.SetOrigin({20, -15, -5});
    disc.SetRadius(6);
    disc.SetColor(0xCC8833FF);
    disc.SetOpacity(0.6);
    QORShape cone(QORShape::Cone, QORShape::ScreenMM);
    cone.SetOrigin({-20, 15, 0});
    cone.SetAxis({1, 1, 1});
    cone.SetLength(10);
    cone.SetRadius(3);
    cone.SetColor(0x33CC66FF);
    for (const QORShape& shape : {face, disc, cone}) {
      _reps.push_back(QORSmartPtr<QOR3DCustomRep>::Adopt(QOR3DCustomRep::CreateRep()));
      _reps.back()->AddShape(shape);
      viewer->GetMain3DViewpoint()->AddRep(_reps.back().Get());
    }
  }
  // flags indicator flags anchored round the robot, connected to the frame, which keeps them apart.
  void AddFlags(int flags) {
    for (int i = 0; i < flags; ++i) {
      const double angle = 2.0 * 3.14159265358979 * i / flags;
      auto* flag = new QOR3DAppIndicatorFlag(_client.Get(), QORString(("Flag" + std::to_string(i)).c_str()));
      flag->SetIcon(QORUnicodeString("I_QOR3DAppHole.png"));
      flag->SetMinimumDimension(QORMathVector2Df(100.0f, 48.0f));
      flag->SetAnchorAndConnectionPoint(
          QORMathPointf(static_cast<float>(40 * std::cos(angle)), static_cast<float>(30 * std::sin(angle)), 0),
          QORMathPoint2Df(-60.0f, 40.0f));
      flag->ConnectToFrame();
      _flags.push_back(flag);
    }
  }
  int CountConnectedFlags() const {
    int connected = 0;
    for (QOR3DAppIndicatorFlag* flag : _flags) connected += flag->GetViewer() == viewer ? 1 : 0;
    return connected;
  }
  QORHeadlessSession& Session() { return _env.Session(); }
  ~RenderScene() {
    for (QOR3DAppIndicatorFlag* flag : _flags) flag->RequestDelayedDestruction();
    _env.Session().EndTransaction();
    if (_robot) {
      _robot->SetViewpoint(nullptr);
      _robot->ReleaseDependents();
    }
  }
  bool Ready() const { return viewer && _cube && _robot; }

  QOR3DViewer* viewer = nullptr;

 private:
  QOR3DAppBenchSession _env;
  QORSmartPtr<QOR3DAppCtlVNav> _cube;
  QORSmartPtr<BenchClient> _client;
  QORSmartPtr<QOR3DAppCtlRobotBase> _robot;
  std::vector<QORSmartPtr<QOR3DCustomRep>> _reps;
  std::vector<QOR3DAppIndicatorFlag*> _flags;
};

// How many pixels of the picture are not the viewer's background colour.
int DrawnPixels(QOR3DViewer* viewer, const QORImage& picture) {
  float r = 0, g = 0, b = 0;
  viewer->GetVizViewer()->GetBackgroundColor(r, g, b);
  auto channel = [](float c) { return static_cast<std::uint8_t>(std::lround(c * 255)); };
  const QORRgba background{channel(r), channel(g), channel(b), 255};
  int drawn = 0;
  for (int y = 0; y < picture.GetHeight(); ++y)
    for (int x = 0; x < picture.GetWidth(); ++x) drawn += picture.GetPixel(x, y) == background ? 0 : 1;
  return drawn;
}

// Pictures of the scene with flags indicator flags, each made by draw, measured once the first has made the
// framebuffer that the others reuse.
template <typename Draw>
void MeasurePictures(benchmark::State& state, int flags, Draw draw) {
  if (!QORRenderer::IsAvailable()) {
    state.SkipWithError(("no OpenGL device: " + QORRenderer::GetUnavailableReason()).c_str());
    return;
  }
  RenderScene scene;
  if (!scene.Ready()) {
    state.SkipWithError("the scene could not be made");
    return;
  }
  scene.AddFlags(flags);
  if (scene.CountConnectedFlags() != flags) {
    state.SkipWithError("the flags could not all be connected");
    return;
  }
  const int drawn = DrawnPixels(scene.viewer, draw(scene));
  for (auto _ : state) {
    QORImage picture = draw(scene);
    benchmark::DoNotOptimize(picture.GetData());
  }
  state.counters["drawn_pixels"] = drawn;
}

void BM_QORRender_Frame800x600(benchmark::State& state) {
  MeasurePictures(state, 0, [](RenderScene& scene) { return QORRenderer::Draw3D(*scene.viewer); });
}
BENCHMARK(BM_QORRender_Frame800x600)->Unit(benchmark::kMillisecond);

// The picture a user sees: the 3D scene, then the overlay with its 20 flags, their icons, texts and leader lines.
void BM_QORRender_Picture800x600With20Flags(benchmark::State& state) {
  MeasurePictures(state, 20, [](RenderScene& scene) { return scene.Session().TakePicture(scene.viewer); });
}
BENCHMARK(BM_QORRender_Picture800x600With20Flags)->Unit(benchmark::kMillisecond);

}  // namespace
