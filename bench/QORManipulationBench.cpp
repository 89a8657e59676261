// Benchmark of the viewer editor's drag path: one free-rotation drag step of a handle through the mouse device.
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORMouseDevice.h"
#include "QORSYPWRefMethEventHandler.h"
#include "QORTransaction.h"
#include "QORV3DCtlHandle.h"

#include <benchmark/benchmark.h>

#include "QORBenchAllocations.h"

namespace {

// Takes each step as a free-drag receiver would: the pointer's way since the begin.
class QORV3DFreeDragSink : public QORBaseUnknown {
 public:
  void OnDrag(QORBaseUnknown*, QORV3DManipulationEventArgs* args) {
    x += args->GetMouseMove().GetX();
    y += args->GetMouseMove().GetY();
    ++steps;
  }
  double x = 0, y = 0;
  long steps = 0;
};

// The button is held on a free handle; each iteration is one move of the pointer, which the
// mouse device hands to the editor, which computes the step and raises the handle's Drag event.
void BM_FreeRotationDragStep(benchmark::State& state) {
  QORSmartPtr<QOR3DViewer> viewer = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(800.0f, 600.0f));
  viewer->GetMain3DViewpoint()->Set(QORMathPoint(0, 0, 100), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
  QORSmartPtr<QORV3DCtl> top = QORSmartPtr<QORV3DCtl>::Adopt(new QORV3DCtl());
  top->SetViewpoint(viewer->GetMain3DViewpoint());
  QORSmartPtr<QORV3DCtlHandle> handle = QORSmartPtr<QORV3DCtlHandle>::Adopt(new QORV3DCtlHandle());
  top->AddChild(handle.Get());
  handle->SetManipulatorParameters(
      QORV3DManipulatorParameters(QORV3DManipulatorParameters::Free, QORMathPoint(0, 0, 0), QORMathVector(1, 0, 0)));
  QORSmartPtr<QORV3DFreeDragSink> sink = QORSmartPtr<QORV3DFreeDragSink>::Adopt(new QORV3DFreeDragSink());
  QORSYPEventHandler* h = QORSYPWRefMethEventHandler<QORV3DFreeDragSink, QORV3DManipulationEventArgs>::CreateHandler(
      sink.Get(), &QORV3DFreeDragSink::OnDrag, __FILE__, __LINE__);
  handle->AddHandler(QORV3DCtlHandle::Drag(), h, 0);
  h->Release();
  QORMouseDevice* mouse = viewer->GetMouseDevice();
  QORManipulator* m = handle->GetManipulator();
  unsigned int time = 1;
  if (mouse->PressButton(QORMathPoint2Df(400, 300), QORMouseDevice::LeftButton, 0, time++, m) != 1) {
    state.SkipWithError("the editor did not take the press");
    return;
  }
  float x = 400;
  QORBenchAllocations allocations;
  for (auto _ : state) {
    x = x > 600 ? 400 : x + 1;
    benchmark::DoNotOptimize(mouse->Move(QORMathPoint2Df(x, 300), 0, time++, m));
  }
  allocations.Report(state);
  mouse->ReleaseButton(QORMathPoint2Df(x, 300), QORMouseDevice::LeftButton, 0, time++, m);
  benchmark::DoNotOptimize(sink->x);
  if (sink->steps < static_cast<long>(state.iterations())) state.SkipWithError("a move raised no drag step");
  top = nullptr;
  QORTransaction::End();
}
BENCHMARK(BM_FreeRotationDragStep);

}  // namespace
