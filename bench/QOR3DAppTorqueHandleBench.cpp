// Benchmark of the torque handle's view following: one viewpoint change, on which every part of a handle rebuilds its constant-size geometry.
#include "QOR3DAppBenchSession.h"
#include "QOR3DAppTorqueHandleManipulator.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORHeadlessSession.h"
#include "QORVar.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// n handles showing their arrows (as while the pointer is over their second point), then the
// zoom changes: each handle rebuilds its points, arrows and pick areas for the new view.
void BM_TorqueHandlesFollowAZoom(benchmark::State& state) {
  QOR3DAppBenchSession env;
  if (FAILED(env.Session().LoadLibrary("QOR3DAppImmersiveDialog"))) {
    state.SkipWithError("the library did not load");
    return;
  }
  QOR3DViewer* viewer = env.Session().CreateViewer(800.0f, 600.0f);
  QOR3DViewpoint* vp = viewer->GetMain3DViewpoint();
  vp->Set(QORMathPoint(0, 0, 100), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
  QORSmartPtr<QORCommand> client = QORSmartPtr<QORCommand>::Adopt(new QORCommand(nullptr, QORString("Client")));
  const int n = static_cast<int>(state.range(0));
  std::vector<QOR3DAppTorqueHandleManipulator*> handles;
  for (int i = 0; i < n; ++i) {
    auto* handle = new QOR3DAppTorqueHandleManipulator(client.Get(), QORString("Handle"), true);
    handle->SetRadius(10.0 + i, true);
    handle->SetReversePointVisibility(1);
    handle->SetRotationMode(QOR3DAppTorqueHandleManipulator::RotationMode(1));
    handles.push_back(handle);
  }
  double zoom = 1.0;
  for (auto _ : state) {
    zoom = zoom > 4.0 ? 1.0 : zoom * 1.1;
    vp->BeginModification();
    vp->SetZoom(zoom);
    vp->EndModification(1);
  }
  for (auto* handle : handles) handle->RequestDelayedDestruction();
  env.Session().EndTransaction();
  state.SetComplexityN(n);
}
BENCHMARK(BM_TorqueHandlesFollowAZoom)->RangeMultiplier(4)->Range(1, 16)->Complexity();

}  // namespace
