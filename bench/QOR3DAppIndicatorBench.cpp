// Benchmark of the indicator manager's overlap avoidance: connecting one more anchored flag among n at the same point.
#include "QOR3DAppBenchSession.h"
#include "QOR3DAppIndicatorFlag.h"
#include "QOR3DViewer.h"
#include "QORHeadlessSession.h"
#include "QORVar.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// n flags of 100 x 48 pixels anchored at the model origin, connected one after the other: each
// connection searches up to 4 * (600 / 36) places against every flag connected before it.
void BM_ConnectAnchoredFlags(benchmark::State& state) {
  QOR3DAppBenchSession env;
  if (FAILED(env.Session().LoadLibrary("QOR3DAppImmersiveDialog"))) {
    state.SkipWithError("the library did not load");
    return;
  }
  env.Session().CreateViewer(800.0f, 600.0f);
  QORSmartPtr<QORCommand> client = QORSmartPtr<QORCommand>::Adopt(new QORCommand(nullptr, QORString("Client")));
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::vector<QOR3DAppIndicatorFlag*> flags;
    for (int i = 0; i < n; ++i) {
      QOR3DAppIndicatorFlag* flag = new QOR3DAppIndicatorFlag(client, QORString(("F" + std::to_string(i)).c_str()));
      flag->SetMinimumDimension(QORMathVector2Df(100.0f, 48.0f));
      flag->SetAnchorAndConnectionPoint(QORMathPointf(0, 0, 0), QORMathPoint2Df(-60.0f, 40.0f));
      flag->ConnectToFrame();
      flags.push_back(flag);
    }
    state.PauseTiming();
    for (QOR3DAppIndicatorFlag* flag : flags) flag->RequestDelayedDestruction();
    env.Session().EndTransaction();
    state.ResumeTiming();
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_ConnectAnchoredFlags)->RangeMultiplier(2)->Range(4, 32)->Complexity();

}  // namespace
