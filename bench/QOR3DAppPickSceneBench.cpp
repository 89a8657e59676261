// Benchmark of the pick under the pointer over the library's own scene: the four robots made by their factory, the
// navigation cube and 100 connected indicator flags, as the session picks at each mouse move.
#include "QOR3DAppBenchSession.h"
#include "QOR3DAppContextualRobot.h"
#include "QOR3DAppCtlRobot.h"
#include "QOR3DAppCtlRobotBase.h"
#include "QOR3DAppCtlVNav.h"
#include "QOR3DAppIndicatorFlag.h"
#include "QOR3DAppNUVRobot.h"
#include "QOR3DAppNUVWXRobot.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORCommand.h"
#include "QORHeadlessSession.h"
#include "QORPickPath.h"
#include "QORVar.h"

#include <benchmark/benchmark.h>

#include "QORBenchAllocations.h"

#include <string>
#include <vector>

namespace {

// In an 800 x 600 viewer looking down the z axis: a robot of each type at (+-30, +-20, 0), the
// cube in its corner, and 100 flags of 30 x 12 pixels anchored on a row above the robots.
class QOR3DAppPickSceneBenchEnv {
 public:
  QOR3DAppPickSceneBenchEnv() {
    QORHeadlessSession& session = _env.Session();
    if (FAILED(session.LoadLibrary("QOR3DAppImmersiveDialog"))) return;
    _viewer = session.CreateViewer(800.0f, 600.0f);
    if (!_viewer) return;
    QOR3DViewpoint* main = _viewer->GetMain3DViewpoint();
    main->Set(QORMathPoint(0, 0, 200), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
    _client = QORSmartPtr<QORCommand>::Adopt(new QORCommand(nullptr, QORString("Client")));
    const QOR3DAppCtlRobotBase::TypeOfRobot types[] = {
        QOR3DAppCtlRobotBase::TranslateRotateScaleRobot, QOR3DAppCtlRobotBase::NUVRobot,
        QOR3DAppCtlRobotBase::NUVWXRobot, QOR3DAppCtlRobotBase::ContextualRobot};
    const QORMathPoint at[] = {{-30, -20, 0}, {30, -20, 0}, {-30, 20, 0}, {30, 20, 0}};
    const QORMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    for (int i = 0; i < 4; ++i) {
      QORSmartPtr<QOR3DAppCtlRobotBase> robot =
          QORSmartPtr<QOR3DAppCtlRobotBase>::Adopt(QOR3DAppCtlRobotBase::CreateRobot(types[i], _client.Get()));
      if (!robot) return;
      if (auto* r = QORSysDynamicCast<QOR3DAppCtlRobot>(robot.Get())) r->SetPosition(at[i], z, x, y);
      if (auto* r = QORSysDynamicCast<QOR3DAppNUVRobot>(robot.Get())) r->SetPosition(at[i], z, x, y);
      if (auto* r = QORSysDynamicCast<QOR3DAppNUVWXRobot>(robot.Get())) r->SetPosition(at[i], z, x, y, x, y);
      if (auto* r = QORSysDynamicCast<QOR3DAppContextualRobot>(robot.Get())) r->SetPosition(at[i], z, x, y);
      robot->SetViewpoint(main);
      _robots.push_back(robot);
    }
    _cube = QORSmartPtr<QOR3DAppCtlVNav>::Adopt(QOR3DAppCtlVNav::CreateVNav(_viewer, 0, 0));
    for (int i = 0; i < 100; ++i) {
      QOR3DAppIndicatorFlag* flag =
          new QOR3DAppIndicatorFlag(_client.Get(), QORString(("Flag" + std::to_string(i)).c_str()));
      flag->SetMinimumDimension(QORMathVector2Df(30.0f, 12.0f));
      flag->SetAnchorAndConnectionPoint(QORMathPointf(static_cast<float>(i % 25) * 4.0f - 50.0f, 45.0f, 0.0f),
                                        QORMathPoint2Df(0.0f, -20.0f));
      flag->ConnectToFrame();
      _flags.push_back(flag);
    }
    _viewer->Update();
    session.EndTransaction();
  }
  ~QOR3DAppPickSceneBenchEnv() {
    for (QOR3DAppIndicatorFlag* flag : _flags) flag->RequestDelayedDestruction();
    for (QORSmartPtr<QOR3DAppCtlRobotBase>& robot : _robots) robot->ReleaseDependents();
    _robots.clear();
    _cube = nullptr;
    _env.Session().EndTransaction();
  }
  bool Ready() const { return _cube && _robots.size() == 4 && _flags.size() == 100; }
  QOR3DViewer* Viewer() const { return _viewer; }
  QORMathPoint2Df Pixel(const QORMathPoint& p) const {
    QORMathPoint2Df px;
    _viewer->GetMain3DViewpoint()->ComputePixelFromModel(p, px, 800.0f, 600.0f, _viewer->GetMMInSupportUnit(), 1.0f);
    return px;
  }

 private:
  QOR3DAppBenchSession _env;
  QOR3DViewer* _viewer = nullptr;
  QORSmartPtr<QORCommand> _client;
  std::vector<QORSmartPtr<QOR3DAppCtlRobotBase>> _robots;
  QORSmartPtr<QOR3DAppCtlVNav> _cube;
  std::vector<QOR3DAppIndicatorFlag*> _flags;
};

// A 3D hit with a manipulator: a handle of the model, not a flag or the view's background.
bool HitsAHandle(QORPickPath* pick) { return pick && !pick->Is2D() && pick->GetManipulator(); }

// The pointer on a handle of the robot at (30, 20, 0): the flags and the cube are asked first.
void BM_PickRobotHandleInScene(benchmark::State& state) {
  QOR3DAppPickSceneBenchEnv env;
  if (!env.Ready()) {
    state.SkipWithError("the scene was not made");
    return;
  }
  QOR3DViewer* viewer = env.Viewer();
  // The first pixel right of the robot's centre that falls on one of its handles.
  const QORMathPoint2Df centre = env.Pixel(QORMathPoint(30, 20, 0));
  QORMathPoint2Df at;
  bool found = false;
  for (float dx = 4.0f; dx < 120.0f && !found; dx += 1.0f) {
    QORSmartPtr<QORPickPath> pick =
        QORSmartPtr<QORPickPath>::Adopt(viewer->Pick(centre.GetX() + dx, centre.GetY()));
    if (HitsAHandle(pick.Get())) {
      at = QORMathPoint2Df(centre.GetX() + dx, centre.GetY());
      found = true;
    }
  }
  if (!found) {
    state.SkipWithError("no handle right of the robot's centre");
    return;
  }
  QORBenchAllocations allocations;
  for (auto _ : state) {
    QORPickPath* pick = viewer->Pick(at.GetX(), at.GetY());
    benchmark::DoNotOptimize(pick);
    if (pick) pick->Release();
  }
  allocations.Report(state);
  QORSmartPtr<QORPickPath> check = QORSmartPtr<QORPickPath>::Adopt(viewer->Pick(at.GetX(), at.GetY()));
  if (!HitsAHandle(check.Get())) state.SkipWithError("the pick did not find the handle");
}
BENCHMARK(BM_PickRobotHandleInScene);

}  // namespace
