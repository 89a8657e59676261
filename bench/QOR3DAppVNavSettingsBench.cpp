// Benchmarks of the navigation settings facade: reading one setting by id, as components do per event.
#include "QOR3DAppBenchSession.h"
#include "QOR3DAppVNavSettings.h"

#include <benchmark/benchmark.h>

namespace {
void BM_QOR3DAppVNavSettings_ReadInt(benchmark::State& state) {
  QOR3DAppBenchSession env;
  if (!QOR3DAppVNavSettings::GetRepository()) {
    state.SkipWithError("no navigation settings repository");
    return;
  }
  // The administrator value, or a user value when the argument asks for one.
  if (state.range(0)) QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::AnimationTime, 30);
  int sum = 0;
  for (auto _ : state) {
    sum += QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::AnimationTime);
    benchmark::DoNotOptimize(sum);
  }
  if (sum <= 0) state.SkipWithError("ReadInt did not find AnimationTime");
}
BENCHMARK(BM_QOR3DAppVNavSettings_ReadInt)->ArgName("user")->Arg(0)->Arg(1);
}  // namespace
