// Benchmarks of the navigation cube as the user drives it through the session's mouse: one step of a face dragged
// freely, and one step of the animation a click on a face starts.
#include "QOR3DAppBenchSession.h"
#include "QOR3DAppCtlVNav.h"
#include "QOR3DAppCtlVNavImpl.h"
#include "QOR3DAppVNavSettings.h"
#include "QOR3DAppViewAnimationServices.h"
#include "QOR3DAppViewSwitchCmdAnimationData.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORHeadlessSession.h"
#include "QORMouseDevice.h"
#include "QORVar.h"

#include <benchmark/benchmark.h>

#include "QORBenchAllocations.h"

#include <cmath>

namespace {

// The library loaded, an 800 x 600 viewer looking at the cube's Top face at a slant, and the
// cube made by its factory and sized on the viewer.
class QOR3DAppVNavBenchEnv {
 public:
  QOR3DAppVNavBenchEnv() {
    if (FAILED(_env.Session().LoadLibrary("QOR3DAppImmersiveDialog"))) return;
    _viewer = _env.Session().CreateViewer(800.0f, 600.0f);
    if (!_viewer) return;
    _cube = QORSmartPtr<QOR3DAppCtlVNav>::Adopt(QOR3DAppCtlVNav::CreateVNav(_viewer, 0, 0));
    if (!_cube) return;
    _viewer->Update();
    SetView(QORMathVector(0.4, 0.3, -1.0), QORMathVector(0, 1, 0));
  }
  ~QOR3DAppVNavBenchEnv() {
    QOR3DAppViewAnimationServices::FinishCurrentViewSwitchCmdAnimation();
    _cube = nullptr;
    _env.Session().EndTransaction();
  }
  bool Ready() const { return _cube && _viewer; }
  QORHeadlessSession& Session() { return _env.Session(); }
  QOR3DViewpoint* Main() const { return _viewer->GetMain3DViewpoint(); }

  // The main viewpoint moved as a user would, announced; the eye 100 units from the origin.
  void SetView(const QORMathVector& sight, const QORMathVector& up) {
    QOR3DViewpoint* main = Main();
    main->BeginModification();
    QORMathVector s = sight;
    s.Normalize();
    main->Set(QORMathPoint(0, 0, 0) - 100.0 * s, sight, up);
    main->EndModification(1);
  }
  // The pixel where the cube shows the point offset (screen millimetres, in world directions)
  // from its centre; the Top face's middle lies 10 millimetres up.
  QORMathPoint2Df PixelAt(const QORMathVector& offsetMM) const {
    QOR3DViewpoint* cubeView = _cube->GetImplementation()->GetCubeViewpoint();
    float w = 0, h = 0;
    _viewer->GetGraphicSize(w, h);
    QORMathPoint2Df centre;
    cubeView->ComputePixelFromModel(QORMathPoint(0, 0, 0), centre, w, h, _viewer->GetMMInSupportUnit(),
                                    cubeView->GetRatioWH());
    const double perMM = _viewer->GetMMInSupportUnit();
    const QORMathVector right = cubeView->GetRightDirection().GetValue();
    const QORMathVector up = cubeView->GetUpDirection().GetValue();
    return QORMathPoint2Df(static_cast<float>(centre.GetX() + perMM * (offsetMM * right)),
                           static_cast<float>(centre.GetY() - perMM * (offsetMM * up)));
  }
  QOR3DAppCtlVNavImpl* Impl() const { return _cube->GetImplementation(); }
  QORMathPoint2Df TopFacePixel() const { return PixelAt(QORMathVector(0, 0, 10)); }

 private:
  QOR3DAppBenchSession _env;
  QOR3DViewer* _viewer = nullptr;
  QORSmartPtr<QOR3DAppCtlVNav> _cube;
};

// The left button pressed on the middle of the cube's Top face; false, the benchmark skipped,
// without a cube or when the press was refused.
bool PressedOnTopFace(benchmark::State& state, QOR3DAppVNavBenchEnv& env) {
  if (!env.Ready()) {
    state.SkipWithError("no cube");
    return false;
  }
  const QORMathPoint2Df at = env.TopFacePixel();
  if (env.Session().PressMouse(at.GetX(), at.GetY()) < 0) {
    state.SkipWithError("the press was refused");
    return false;
  }
  return true;
}

// The left button pressed on the Top face and held; each iteration moves the pointer one pixel
// along screen x, sweeping between 20 and 80 pixels right of the press: the session picks under
// the pointer, the editor computes the drag, the face raises it as a rotation, the cube turns the
// main view.
void BM_QOR3DAppVNav_FreeRotationDragStep(benchmark::State& state) {
  QOR3DAppVNavBenchEnv env;
  if (!PressedOnTopFace(state, env)) return;
  QORHeadlessSession& session = env.Session();
  const QORMathPoint2Df from = env.TopFacePixel();
  const QORMathVector start = env.Main()->GetSightDirection().GetValue();
  // A first move so that the drag has begun before the loop.
  float dx = 20.0f, step = 1.0f;
  session.MoveMouse(from.GetX() + dx, from.GetY());
  if (env.Impl()->GetDragState() == 0) {
    state.SkipWithError("the press and move began no drag");
    session.ReleaseMouse(from.GetX() + dx, from.GetY());
    return;
  }
  QORBenchAllocations allocations;
  for (auto _ : state) {
    if (dx + step > 80.0f || dx + step < 20.0f) step = -step;
    dx += step;
    benchmark::DoNotOptimize(session.MoveMouse(from.GetX() + dx, from.GetY()));
  }
  allocations.Report(state);
  const bool dragging = env.Impl()->GetDragState() != 0;
  const QORMathVector sight = env.Main()->GetSightDirection().GetValue();
  session.ReleaseMouse(from.GetX() + dx, from.GetY());
  if (!dragging || (sight - start).SquareNorm() < 1e-12)
    state.SkipWithError("the moves did not turn the view as a drag");
}
BENCHMARK(BM_QOR3DAppVNav_FreeRotationDragStep);

// A click on the Top face starts the animation onto it; each iteration is one of its steps in
// the middle, run by the application's clock as the time-out falls due.
void BM_QOR3DAppVNav_FaceClickAnimationStep(benchmark::State& state) {
  QOR3DAppVNavBenchEnv env;
  if (!PressedOnTopFace(state, env)) return;
  QORHeadlessSession& session = env.Session();
  const QORMathPoint2Df at = env.TopFacePixel();
  session.ReleaseMouse(at.GetX(), at.GetY());
  QOR3DAppViewSwitchCmdAnimationData* animation = QOR3DAppViewAnimationServices::GetAnimateData();
  if (!animation) {
    state.SkipWithError("the click started no animation");
    return;
  }
  const int delay = animation->GetElapseTimeMilliSec();
  int ran = 0;
  QORBenchAllocations allocations;
  for (auto _ : state) {
    animation->SetAnimationStep(9);
    ran += session.AdvanceTime(delay);
  }
  allocations.Report(state);
  if (QOR3DAppViewAnimationServices::GetAnimateData() != animation || animation->GetAnimationStep() != 10 ||
      ran < static_cast<int>(state.iterations()))
    state.SkipWithError("a time-out ran no step");
}
BENCHMARK(BM_QOR3DAppVNav_FaceClickAnimationStep);

}  // namespace
