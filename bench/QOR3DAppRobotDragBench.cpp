// Benchmarks of one drag step of a robot's handle as the user makes it through the session's mouse: the move,
// the handle's drag, the robot's step and its notification to the client command, then the end of the
// transaction that frees the notification.
#include "QOR3DAppBenchSession.h"
#include "QOR3DAppContextualRobot.h"
#include "QOR3DAppCtlRobot.h"
#include "QOR3DAppCtlRobotBase.h"
#include "QOR3DAppNUVRobot.h"
#include "QOR3DAppNUVWXRobot.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORCommand.h"
#include "QORHeadlessSession.h"
#include "QORMathConstants.h"
#include "QORMouseDevice.h"
#include "QORNotification.h"
#include "QORV3DCtlHandle.h"
#include "QORV3DViewerEditor.h"
#include "QORVar.h"

#include <benchmark/benchmark.h>

#include "QORBenchAllocations.h"

#include <cstring>

namespace {

// The command that made the robot: it counts the drag notifications that reach it, without
// keeping them, so that the end of the transaction frees each one.
class QOR3DAppBenchRobotClient : public QORCommand {
 public:
  explicit QOR3DAppBenchRobotClient(const char* dragEvent)
      : QORCommand(nullptr, "BenchClient"), _dragEvent(dragEvent) {}
  bool AnalyseNotification(QORCommand*, QORNotification* notification) override {
    if (std::strcmp(notification->IsA(), _dragEvent) == 0) ++drags;
    return true;
  }
  long drags = 0;

 protected:
  ~QOR3DAppBenchRobotClient() override = default;

 private:
  const char* _dragEvent;
};

// One handle to drag: the robot's type, the handle's index, the notification each step sends,
// and the model point of the z = 0 plane where the handle's grab is drawn in the top view.
struct QOR3DAppRobotHandleRow {
  QOR3DAppCtlRobotBase::TypeOfRobot type;
  int index;
  const char* dragEvent;
  QORMathPoint grab;
};

// The robot's origin and first direction, whatever its type.
void FrameOf(QOR3DAppCtlRobotBase* robot, QORMathPoint& origin, QORMathVector& first) {
  QORMathVector third, second, w, x;
  if (auto* r = QORSysDynamicCast<QOR3DAppCtlRobot>(robot)) r->GetPosition(origin, third, first, second);
  if (auto* r = QORSysDynamicCast<QOR3DAppNUVRobot>(robot)) r->GetPosition(origin, third, first, second);
  if (auto* r = QORSysDynamicCast<QOR3DAppContextualRobot>(robot)) r->GetPosition(origin, third, first, second);
  if (auto* r = QORSysDynamicCast<QOR3DAppNUVWXRobot>(robot)) r->GetPosition(origin, third, first, second, w, x);
}

// The robot at the origin on the world frame: its third direction (Z or N) towards the eye, its
// first (X or U) along x, its second (Y or V) along y.
HRESULT PlaceOnWorldFrame(QOR3DAppCtlRobotBase* robot) {
  const QORMathPoint o(0, 0, 0);
  if (auto* r = QORSysDynamicCast<QOR3DAppCtlRobot>(robot)) return r->SetPosition(o, QORMathK, QORMathI, QORMathJ);
  if (auto* r = QORSysDynamicCast<QOR3DAppNUVRobot>(robot)) return r->SetPosition(o, QORMathK, QORMathI, QORMathJ);
  if (auto* r = QORSysDynamicCast<QOR3DAppContextualRobot>(robot))
    return r->SetPosition(o, QORMathK, QORMathI, QORMathJ);
  if (auto* r = QORSysDynamicCast<QOR3DAppNUVWXRobot>(robot))
    return r->SetPosition(o, QORMathK, QORMathI, QORMathJ, QORMathI + QORMathJ, QORMathI - QORMathJ);
  return E_FAIL;
}

// The library loaded, a 400 x 300 viewer looking down -z at the origin from z = 100 (x to the
// right, y up), and the robot of the row made by the base's factory for a client, as a client
// makes it, in the viewer on the world frame, dragged freely.
class QOR3DAppRobotDragBenchEnv {
 public:
  explicit QOR3DAppRobotDragBenchEnv(const QOR3DAppRobotHandleRow& row) {
    if (FAILED(_env.Session().LoadLibrary("QOR3DAppImmersiveDialog"))) return;
    _viewer = _env.Session().CreateViewer(400.0f, 300.0f);
    if (!_viewer) return;
    QOR3DViewpoint* vp = _viewer->GetMain3DViewpoint();
    vp->Set(QORMathPoint(0, 0, 100), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
    _client = QORSmartPtr<QOR3DAppBenchRobotClient>::Adopt(new QOR3DAppBenchRobotClient(row.dragEvent));
    _robot = QORSmartPtr<QOR3DAppCtlRobotBase>::Adopt(QOR3DAppCtlRobotBase::CreateRobot(row.type, _client.Get()));
    if (!_robot) return;
    _robot->SetViewpoint(vp);
    _robot->SetStepMode(0);
    if (FAILED(PlaceOnWorldFrame(_robot.Get()))) _robot = nullptr;
  }
  ~QOR3DAppRobotDragBenchEnv() {
    if (_robot) _robot->ReleaseDependents();
    _robot = nullptr;
    _client = nullptr;
    _env.Session().EndTransaction();
  }
  bool Ready() const { return _viewer && _robot; }
  // The manipulator of the handle the viewer's editor holds pressed; null when none is.
  QORManipulator* PressedManipulator() const {
    QORSmartPtr<QORV3DViewerEditor> editor = QORSmartPtr<QORV3DViewerEditor>::Adopt(QORV3DViewerEditor::Acquire(_viewer));
    QORV3DCtlHandle* handle = editor ? editor->GetPressedHandle() : nullptr;
    return handle ? handle->GetManipulator() : nullptr;
  }
  QORHeadlessSession& Session() { return _env.Session(); }
  QOR3DAppCtlRobotBase* Robot() const { return _robot.Get(); }
  long Drags() const { return _client->drags; }
  QORMathPoint2Df PixelOf(const QORMathPoint& p) const {
    QORMathPoint2Df px;
    _viewer->ComputePixelFromModel(*_viewer->GetMain3DViewpoint(), p, px);
    return px;
  }

 private:
  QOR3DAppBenchSession _env;
  QOR3DViewer* _viewer = nullptr;
  QORSmartPtr<QOR3DAppBenchRobotClient> _client;
  QORSmartPtr<QOR3DAppCtlRobotBase> _robot;
};

// The left button pressed at the pixel of the row's grab, where the viewer picks the handle, and
// a first move so that the drag has begun; each iteration moves the pointer one pixel along
// screen x, sweeping between 0 and 20 pixels right of the press so that the robot stays in view,
// and ends the transaction, as the application does after each event. With pointedGiven, each
// move names the pressed handle's manipulator as the one under the pointer, as a host that
// already knows it does, so that the session picks nothing: what is left is the editor's step,
// the handle's drag, the robot's move and its notification.
void RunDragSteps(benchmark::State& state, const QOR3DAppRobotHandleRow& row, bool pointedGiven) {
  QOR3DAppRobotDragBenchEnv env(row);
  if (!env.Ready()) {
    state.SkipWithError("no robot in the viewer");
    return;
  }
  QORHeadlessSession& session = env.Session();
  const QORMathPoint2Df from = env.PixelOf(row.grab);
  session.MoveMouse(from.GetX(), from.GetY());
  if (session.PressMouse(from.GetX(), from.GetY()) != 1 || env.Robot()->GetManipulatedIndex() != row.index) {
    state.SkipWithError("the press at the grab's pixel did not take the handle");
    return;
  }
  const float startDx = 1.0f;
  float dx = startDx, step = 1.0f;
  session.MoveMouse(from.GetX() + dx, from.GetY());
  session.EndTransaction();
  QORManipulator* pointed = pointedGiven ? env.PressedManipulator() : nullptr;
  if (pointedGiven && !pointed) {
    state.SkipWithError("no handle held pressed after the first move");
    return;
  }
  QORMathPoint origin;
  QORMathVector first;
  FrameOf(env.Robot(), origin, first);
  const long drags = env.Drags();
  QORBenchAllocations allocations;
  for (auto _ : state) {
    if (dx + step > 20.0f || dx + step < 0.0f) step = -step;
    dx += step;
    benchmark::DoNotOptimize(session.MoveMouse(from.GetX() + dx, from.GetY(), 0, pointed));
    session.EndTransaction();
  }
  allocations.Report(state);
  QORMathPoint movedOrigin;
  QORMathVector movedFirst;
  FrameOf(env.Robot(), movedOrigin, movedFirst);
  const long stepped = env.Drags() - drags;
  session.ReleaseMouse(from.GetX() + dx, from.GetY());
  session.EndTransaction();
  // The sweep passes again where it began: the robot is compared with where it was after the
  // first move only when the loop did not end at that pixel.
  const bool backToStart = dx == startDx;
  const bool moved = (movedOrigin - origin).SquareNorm() > 1e-12 || (movedFirst - first).SquareNorm() > 1e-12;
  if (stepped < static_cast<long>(state.iterations()) || (!backToStart && !moved))
    state.SkipWithError("a move did not step the robot and notify its client");
}

void BM_QOR3DAppRobot_DragStep(benchmark::State& state, QOR3DAppRobotHandleRow row) {
  RunDragSteps(state, row, false);
}
void BM_QOR3DAppRobot_PointedDragStep(benchmark::State& state, QOR3DAppRobotHandleRow row) {
  RunDragSteps(state, row, true);
}

constexpr auto TRS = QOR3DAppCtlRobotBase::TranslateRotateScaleRobot;
#define QOR3DAPP_ROBOT_DRAG_ROWS(Bench)                                                                              \
  BENCHMARK_CAPTURE(Bench, TranslateRotateScale_TX,                                                                   \
                    QOR3DAppRobotHandleRow{TRS, QOR3DAppCtlRobot::TX, "QOR3DAppCtlRobotDrag", {25, 0, 0}});          \
  BENCHMARK_CAPTURE(Bench, TranslateRotateScale_RXY,                                                                  \
                    QOR3DAppRobotHandleRow{TRS, QOR3DAppCtlRobot::RXY, "QOR3DAppCtlRobotDrag", {14, 14, 0}});        \
  BENCHMARK_CAPTURE(Bench, NUV_TU,                                                                                    \
                    QOR3DAppRobotHandleRow{QOR3DAppCtlRobotBase::NUVRobot, QOR3DAppNUVRobot::TU,                      \
                                           "QOR3DAppNUVRobotDrag", {25, 0, 0}});                                      \
  BENCHMARK_CAPTURE(Bench, NUVWX_Tu,                                                                                  \
                    QOR3DAppRobotHandleRow{QOR3DAppCtlRobotBase::NUVWXRobot, QOR3DAppNUVWXRobot::Tu,                  \
                                           "QOR3DAppNUVWXRobotDrag", {25, 0, 0}});                                    \
  BENCHMARK_CAPTURE(Bench, Contextual_TU,                                                                             \
                    QOR3DAppRobotHandleRow{QOR3DAppCtlRobotBase::ContextualRobot, QOR3DAppContextualRobot::TU,        \
                                           "QOR3DAppContextualRobotDrag", {25, 0, 0}});
QOR3DAPP_ROBOT_DRAG_ROWS(BM_QOR3DAppRobot_DragStep)
QOR3DAPP_ROBOT_DRAG_ROWS(BM_QOR3DAppRobot_PointedDragStep)
#undef QOR3DAPP_ROBOT_DRAG_ROWS

}  // namespace
