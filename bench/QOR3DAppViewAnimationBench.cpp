// Benchmarks of the view animation: one animation step, and a whole view switch from its command to its last step.
#include "QOR3DAppBenchSession.h"
#include "QOR3DAppVNavSettings.h"
#include "QOR3DAppViewAnimationServices.h"
#include "QOR3DAppViewSwitchCmdAnimationData.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORCheck.h"
#include "QORCommandHeader.h"
#include "QORHeadlessSession.h"
#include "QORMathConstants.h"
#include "QORMathLine.h"
#include "QORMathTransformation.h"
#include "QORSysSettingRepository.h"
#include "QORVar.h"

#include <benchmark/benchmark.h>

#include "QORBenchAllocations.h"

#include <filesystem>
#include <memory>

namespace {
// The bench session with the library loaded and one viewer; a switch still running is finished
// before the session goes.
class QOR3DAppViewAnimationBenchEnv {
 public:
  QOR3DAppViewAnimationBenchEnv() {
    if (FAILED(_env.Session().LoadLibrary("QOR3DAppImmersiveDialog"))) return;
    _viewer = _env.Session().CreateViewer(800.0f, 600.0f);
  }
  ~QOR3DAppViewAnimationBenchEnv() { QOR3DAppViewAnimationServices::FinishCurrentViewSwitchCmdAnimation(); }
  QORHeadlessSession& Session() { return _env.Session(); }
  QOR3DViewpoint* Viewpoint() const { return _viewer ? _viewer->GetMain3DViewpoint() : nullptr; }

 private:
  QOR3DAppBenchSession _env;
  QOR3DViewer* _viewer = nullptr;
};

// One step in the middle of a two-rotation animation: the turn computed, the viewpoint set and
// announced, the next time-out scheduled.
void BM_QOR3DAppViewAnimation_Step(benchmark::State& state) {
  QOR3DAppViewAnimationBenchEnv env;
  QOR3DViewpoint* viewpoint = env.Viewpoint();
  if (!viewpoint) {
    state.SkipWithError("no viewer");
    return;
  }
  QOR3DAppViewSwitchCmdAnimationData* data = new QOR3DAppViewSwitchCmdAnimationData(
      viewpoint, viewpoint->GetRightDirection().GetValue(), viewpoint->GetUpDirection().GetValue(),
      viewpoint->GetSightDirection().GetValue(), viewpoint->GetTargetPosition(), QORMathDirection(-1, 0, 0),
      QORMathDirection(0, 0, -1), 1);
  const QORMathLine y(QORMathPoint(0, 0, 0), QORMathVector(0, 1, 0)), z(QORMathPoint(0, 0, 0), QORMathVector(0, 0, 1));
  data->AddTransformation(QORMathTransformation(QORPI / 2, y));
  data->AddTransformation(QORMathTransformation(QORPI, z));
  QOR3DAppViewSwitchCmdAnimationData* installed = data;
  QOR3DAppViewAnimationServices::SetAnimateData(data);
  QOR3DAppViewAnimationServices::AnimateStep(nullptr, 0, nullptr);  // the first step opens the animation
  QORBenchAllocations allocations;
  for (auto _ : state) {
    installed->SetAnimationStep(9);
    QOR3DAppViewAnimationServices::AnimateStep(nullptr, 0, nullptr);
  }
  allocations.Report(state);
  if (QOR3DAppViewAnimationServices::GetAnimateData() != installed || installed->GetAnimationStep() != 10)
    state.SkipWithError("the step did not run");
}
BENCHMARK(BM_QOR3DAppViewAnimation_Step);

// The view-switch command started from its header, then the 19 steps on time-outs; each switch
// turns the view a quarter further.
void BM_QOR3DAppViewAnimation_WholeSwitch(benchmark::State& state) {
  QOR3DAppViewAnimationBenchEnv env;
  if (!env.Viewpoint()) {
    state.SkipWithError("no viewer");
    return;
  }
  QORSmartPtr<QORCommandHeader> header = QORSmartPtr<QORCommandHeader>::Adopt(new QORCommandHeader(
      QORString("BenchNextTopView"), QORString("QOR3DAppViewSwitchCmd"), QORListValQORString{"SwitchToView=NextTopView"}));
  const int delay = QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::AnimationTime);
  int steps = 0;
  for (auto _ : state) {
    if (FAILED(header->StartCommand())) break;
    env.Session().EndTransaction();
    steps += 1 + env.Session().AdvanceTime(19 * delay);
  }
  if (QOR3DAppViewAnimationServices::GetAnimateData() || steps != 20 * static_cast<int>(state.iterations()))
    state.SkipWithError("a switch did not run its 20 steps");
}
BENCHMARK(BM_QOR3DAppViewAnimation_WholeSwitch);
}  // namespace
