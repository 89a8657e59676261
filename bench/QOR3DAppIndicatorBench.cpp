// Benchmarks of the indicator flags: the manager's overlap avoidance (connecting one more anchored flag among n at the same point) and 100 connected flags following a viewpoint change.
#include "QOR3DAppBenchSession.h"
#include "QOR3DAppIndicatorFlag.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORBenchAllocations.h"
#include "QORHeadlessSession.h"
#include "QORVar.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// A session with an 800 x 600 viewer and a client's flags of 100 x 48 pixels, made and sized
// as a client makes them and released with the session.
class FlagsBenchEnv {
 public:
  FlagsBenchEnv() {
    if (FAILED(_env.Session().LoadLibrary("QOR3DAppImmersiveDialog"))) return;
    _viewer = _env.Session().CreateViewer(800.0f, 600.0f);
    _client = QORSmartPtr<QORCommand>::Adopt(new QORCommand(nullptr, QORString("Client")));
  }
  ~FlagsBenchEnv() { ReleaseFlags(); }
  FlagsBenchEnv(const FlagsBenchEnv&) = delete;
  FlagsBenchEnv& operator=(const FlagsBenchEnv&) = delete;

  QOR3DViewer* Viewer() const { return _viewer; }

  QOR3DAppIndicatorFlag* Anchored(const QORMathPointf& anchor, const QORMathPoint2Df& connection) {
    QOR3DAppIndicatorFlag* flag =
        new QOR3DAppIndicatorFlag(_client, QORString(("F" + std::to_string(_flags.size())).c_str()));
    flag->SetMinimumDimension(QORMathVector2Df(100.0f, 48.0f));
    flag->SetAnchorAndConnectionPoint(anchor, connection);
    _flags.push_back(flag);
    return flag;
  }
  void ReleaseFlags() {
    for (QOR3DAppIndicatorFlag* flag : _flags) flag->RequestDelayedDestruction();
    _flags.clear();
    _env.Session().EndTransaction();
  }

 private:
  QOR3DAppBenchSession _env;
  QOR3DViewer* _viewer = nullptr;
  QORSmartPtr<QORCommand> _client;
  std::vector<QOR3DAppIndicatorFlag*> _flags;
};

const QORMathPointf kOrigin(0, 0, 0);
const QORMathPoint2Df kConnection(-60.0f, 40.0f);

QORMathPoint2Df Connection(QOR3DAppIndicatorFlag* flag) {
  QORMathPointf anchor;
  QORMathPoint2Df connection;
  flag->GetAnchorAndConnectionPoint(anchor, connection);
  return connection;
}

// n flags anchored at the model origin, made and connected one after the other: each
// connection searches up to 4 * (600 / 36) places against every flag connected before it.
void BM_ConnectAnchoredFlags(benchmark::State& state) {
  FlagsBenchEnv env;
  if (!env.Viewer()) {
    state.SkipWithError("the library did not load");
    return;
  }
  const int n = static_cast<int>(state.range(0));
  QORBenchAllocations allocations;
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) env.Anchored(kOrigin, kConnection)->ConnectToFrame();
    state.PauseTiming();
    env.ReleaseFlags();
    state.ResumeTiming();
  }
  allocations.Report(state);
  state.SetComplexityN(n);
}
BENCHMARK(BM_ConnectAnchoredFlags)->RangeMultiplier(2)->Range(4, 32)->Complexity();

// The 100th flag anchored at the origin among 99 connected there before it, which fill every
// free place: a client's connection of it, its points set and then ConnectToFrame. The flag is
// made and styled once; each step puts it back on its own connection point and connects it
// again, so that every step searches the same places among the same flags.
void BM_ConnectHundredthAnchoredFlag(benchmark::State& state) {
  FlagsBenchEnv env;
  if (!env.Viewer()) {
    state.SkipWithError("the library did not load");
    return;
  }
  for (int i = 0; i < 99; ++i) env.Anchored(kOrigin, kConnection)->ConnectToFrame();
  QOR3DAppIndicatorFlag* last = env.Anchored(kOrigin, kConnection);
  last->ConnectToFrame();
  const QORMathPoint2Df placed = Connection(last);
  QORBenchAllocations allocations;
  for (auto _ : state) {
    last->SetAnchorAndConnectionPoint(kOrigin, kConnection);
    last->ConnectToFrame();
  }
  allocations.Report(state);
  if (!(Connection(last) == placed) || placed == kConnection)
    state.SkipWithError("the flag was not placed as the first connection placed it");
}
BENCHMARK(BM_ConnectHundredthAnchoredFlag);

// 100 connected flags anchored on a 10 x 10 grid of model points around the origin, placed
// apart by the manager; each step zooms the view in or out, and every flag follows its point.
void BM_HundredFlagsFollowViewpointChange(benchmark::State& state) {
  FlagsBenchEnv env;
  QOR3DViewpoint* viewpoint = env.Viewer() ? env.Viewer()->GetMain3DViewpoint() : nullptr;
  if (!viewpoint) {
    state.SkipWithError("the library did not load");
    return;
  }
  QOR3DAppIndicatorFlag* corner = nullptr;
  for (int i = 0; i < 100; ++i) {
    corner = env.Anchored(QORMathPointf(static_cast<float>(i % 10) * 8.0f - 36.0f,
                                        static_cast<float>(i / 10) * 8.0f - 36.0f, 0),
                          kConnection);
    corner->ConnectToFrame();
  }
  const float before = corner->GetRelativeToAbsoluteMatrix(nullptr).GetTranslation().GetX();
  double zoom = viewpoint->GetZoom();
  QORBenchAllocations allocations;
  for (auto _ : state) {
    zoom = zoom > 1.0 ? 1.0 : 1.25;
    viewpoint->BeginModification();
    viewpoint->SetZoom(zoom);
    viewpoint->EndModification(1);
  }
  allocations.Report(state);
  if (corner->GetRelativeToAbsoluteMatrix(nullptr).GetTranslation().GetX() == before && zoom > 1.0)
    state.SkipWithError("the flags did not follow the view");
}
BENCHMARK(BM_HundredFlagsFollowViewpointChange);

}  // namespace
