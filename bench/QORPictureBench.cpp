// Benchmarks of pictures: painting a viewer's 2D overlay with 20 indicator flags, and writing an 800 x 600 picture as PNG.
#include "QOR3DAppBenchSession.h"
#include "QOR3DAppIndicatorFlag.h"
#include "QOR3DViewer.h"
#include "QORHeadlessSession.h"
#include "QORPng.h"
#include "QORVar.h"
#include "QORVidOverlayPainter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A session with an 800 x 600 viewer showing n anchored flags of the shipped style, each with an
// icon, connected as a client connects them (the manager places them apart).
class FlagsScene {
 public:
  explicit FlagsScene(int n) {
    if (FAILED(_env.Session().LoadLibrary("QOR3DAppImmersiveDialog"))) return;
    _viewer = _env.Session().CreateViewer(800.0f, 600.0f);
    _client = QORSmartPtr<QORCommand>::Adopt(new QORCommand(nullptr, QORString("Client")));
    for (int i = 0; i < n; ++i) {
      QOR3DAppIndicatorFlag* flag = new QOR3DAppIndicatorFlag(_client, QORString(("F" + std::to_string(i)).c_str()));
      flag->SetIcon(QORUnicodeString(i % 2 ? "I_QOR3DAppGroup.png" : "I_QOR3DAppUngroup.png"));
      flag->SetAnchorAndConnectionPoint(QORMathPointf(static_cast<float>(i % 5) * 20.0f - 40.0f,
                                                      static_cast<float>(i / 5) * 20.0f - 30.0f, 0),
                                        QORMathPoint2Df(-60.0f, 40.0f));
      flag->ConnectToFrame();
      _flags.push_back(flag);
    }
  }
  ~FlagsScene() {
    for (QOR3DAppIndicatorFlag* flag : _flags) flag->RequestDelayedDestruction();
    _env.Session().EndTransaction();
  }
  QORHeadlessSession& Session() { return _env.Session(); }
  QORViewer* Viewer() const { return _viewer; }

 private:
  QOR3DAppBenchSession _env;
  QORViewer* _viewer = nullptr;
  QORSmartPtr<QORCommand> _client;
  std::vector<QOR3DAppIndicatorFlag*> _flags;
};

// Pixels that the overlay changed: that the flags were painted at all.
int PaintedPixels(const QORImage& over, const QORImage& under) {
  int n = 0;
  for (int y = 0; y < over.GetHeight(); ++y)
    for (int x = 0; x < over.GetWidth(); ++x) n += !(over.GetPixel(x, y) == under.GetPixel(x, y));
  return n;
}

// The overlay painted over a fresh background each time: what TakePicture costs beyond the 3D.
void BM_PaintOverlayWithFlags(benchmark::State& state) {
  FlagsScene scene(static_cast<int>(state.range(0)));
  if (!scene.Viewer()) {
    state.SkipWithError("the library did not load");
    return;
  }
  const QORImage background(800, 600, {40, 44, 52, 255});
  for (auto _ : state) {
    QORImage picture = background;
    QORVidOverlayPainter::Paint(scene.Viewer(), picture);
    benchmark::DoNotOptimize(picture.GetData());
  }
  QORImage picture = background;
  QORVidOverlayPainter::Paint(scene.Viewer(), picture);
  state.counters["painted_pixels"] = PaintedPixels(picture, background);
}
BENCHMARK(BM_PaintOverlayWithFlags)->Arg(20)->Unit(benchmark::kMillisecond);

// The session's picture of that viewer written as PNG (encoding, the file, its rename).
void BM_WritePicturePng(benchmark::State& state) {
  FlagsScene scene(20);
  if (!scene.Viewer()) {
    state.SkipWithError("the library did not load");
    return;
  }
  const QORImage picture = scene.Session().TakePicture(scene.Viewer());
  const std::string path = scene.Session().GetUserSettingPath() + "/bench.png";
  std::string error;
  for (auto _ : state)
    if (!QORPng::Write(picture, path, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  std::error_code ec;
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path, ec));
}
BENCHMARK(BM_WritePicturePng)->Unit(benchmark::kMillisecond);

}  // namespace
