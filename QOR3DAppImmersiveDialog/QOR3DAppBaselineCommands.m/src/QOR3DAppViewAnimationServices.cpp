// The view animation's steps, its end and its early finish.
#include "QOR3DAppViewAnimationServices.h"

#include "QOR3DViewpoint.h"
#include "QORApplication.h"
#include "QORCheck.h"
#include "QORCommand.h"
#include "QORMath3x3Matrix.h"
#include "QORMathDirectionf.h"
#include "QORMathLine.h"
#include "QORMathTransformation.h"
#include "QORMouseDevice.h"
#include "QORRecord.h"
#include "QORVar.h"
#include "QORViewer.h"
#include "QORVizViewer.h"

#include <cmath>

const int QOR3DAppViewAnimationServices::_nAnimationSteps = 20;
unsigned char QOR3DAppViewAnimationServices::_animationEnabled = 1;
QOR3DAppViewSwitchCmdAnimationData* QOR3DAppViewAnimationServices::_pAnimateData = nullptr;
int QOR3DAppViewAnimationServices::_timeout = 0;
unsigned QOR3DAppViewAnimationServices::_installation = 0;
QORSysWeakRef<QORCallbackManager> QOR3DAppViewAnimationServices::_pCbManagerViz;

namespace {
// Keeps a vector of squared length exactly 1 as it is, so that exact axes stay exact.
QORMathVector Normalised(const QORMathVector& v) {
  const double square = v.SquareNorm();
  if (square == 1.0) return v;
  if (square == 0.0) return QORMathVector(1.0, 0.0, 0.0);
  return v / std::sqrt(square);
}

// The matrix of the part f of a rotation; the identity for a map that is not one.
QORMath3x3Matrix PartialRotation(const QORMathTransformation& rotation, double f) {
  double angle = 0.0;
  QORMathLine line;
  if (!rotation.IsRotation(angle, line, 0.0)) return QORMath3x3Matrix();
  return QORMathTransformation(angle * f, line).GetMatrix();
}
}  // namespace

QOR3DAppViewSwitchCmdAnimationData* QOR3DAppViewAnimationServices::GetAnimateData() { return _pAnimateData; }

void QOR3DAppViewAnimationServices::SetAnimateData(QOR3DAppViewSwitchCmdAnimationData*& data) {
  delete _pAnimateData;
  _pAnimateData = data;
  data = nullptr;
  ++_installation;
}

void QOR3DAppViewAnimationServices::Uninstall() {
  delete _pAnimateData;
  _pAnimateData = nullptr;
  ++_installation;
}

void QOR3DAppViewAnimationServices::RemoveTimeOut() {
  if (_timeout == 0) return;
  if (QORApplication::MainApplication() && _pAnimateData)
    QORApplication::RemoveTimeOut(_pAnimateData->GetElapseTimeMilliSec(), _timeout, 0);
  _timeout = 0;
}

bool QOR3DAppViewAnimationServices::IsInTRXReplay() {
  QORRecord* record = QORRecord::GetMain();
  return record && record->IsReplay() >= 1;
}

QORCallbackManager* QOR3DAppViewAnimationServices::GetCallbackManagerViz() {
  QOR3DViewpoint* viewpoint = _pAnimateData ? _pAnimateData->GetViewpoint() : nullptr;
  QORViewer* viewer = viewpoint ? viewpoint->GetViewer() : nullptr;
  QORVizViewer* viz = viewer ? viewer->GetVizViewer() : nullptr;
  return viz ? viz->GetCallbackManager() : nullptr;
}

void QOR3DAppViewAnimationServices::RefreshManipulator() {
  QOR3DViewpoint* viewpoint = _pAnimateData ? _pAnimateData->GetViewpoint() : nullptr;
  QORViewer* viewer = viewpoint ? viewpoint->GetViewer() : nullptr;
  if (!viewer) return;
  viewer->DoPickNextTime();
  if (QORMouseDevice* mouse = viewer->GetMouseDevice()) mouse->ElectionManipulator();
}

void QOR3DAppViewAnimationServices::AlignVector(QORMathVector& v) {
  const double x = v.GetX(), y = v.GetY(), z = v.GetZ();
  const double ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
  if (ax >= ay && ax >= az)
    v = QORMathVector(x < 0.0 ? -1.0 : 1.0, 0.0, 0.0);
  else if (ay > ax && ay >= az)
    v = QORMathVector(0.0, y < 0.0 ? -1.0 : 1.0, 0.0);
  else
    v = QORMathVector(0.0, 0.0, z < 0.0 ? -1.0 : 1.0);
}

void QOR3DAppViewAnimationServices::EndShownAnimation(QOR3DViewpoint* viewpoint) {
  if (viewpoint) viewpoint->StopAnimation(nullptr);
  // Taken with a reference: a subscriber may let the viewer go while it hears the event.
  QORSmartPtr<QORCallbackManager> manager = QORSmartPtr<QORCallbackManager>::Adopt(_pCbManagerViz.Get());
  _pCbManagerViz.Reset();
  if (manager) manager->DispatchCallbacks(QORVizViewer::VIEWER_END_VIEWPOINT_ANIMATION());
}

void QOR3DAppViewAnimationServices::AnimateStep(QORCommand* command, int, void* data) {
  if (!_pAnimateData) {
    Check_Pointer_Failed__("_pAnimateData", "", __FILE__, __LINE__);
    return;
  }
  RemoveTimeOut();
  QOR3DAppViewSwitchCmdAnimationData* animation = _pAnimateData;
  const unsigned installation = _installation;

  // Held for the step: the modification callbacks below may release the viewer that holds it.
  QORSmartPtr<QOR3DViewpoint> viewpoint(animation->GetViewpoint());
  if (!viewpoint) {
    // Its viewpoint is gone (or was never given): nothing is left to animate, so the animation
    // ends here rather than re-scheduling itself for ever.
    if (animation->GetAnimationStep() > 0 && _animationEnabled) EndShownAnimation(nullptr);
    if (_installation == installation) Uninstall();
    return;
  }

  int& step = animation->GetAnimationStep();
  if (step == 0) {
    if (IsInTRXReplay() || animation->GetElapseTimeMilliSec() <= 0) {
      _animationEnabled = 0;
    } else {
      _animationEnabled = 1;
      _pCbManagerViz.Set(GetCallbackManagerViz());
      if (QORCallbackManager* manager = _pCbManagerViz.Peek())
        manager->DispatchCallbacks(QORVizViewer::VIEWER_BEGIN_VIEWPOINT_ANIMATION());
      if (_installation != installation) return;  // ended or replaced by a subscriber
      viewpoint->StartAnimation(nullptr);
    }
  }
  if (_animationEnabled)
    ++step;
  else
    step = _nAnimationSteps;

  const double f = step / static_cast<double>(_nAnimationSteps);
  QORMathVector s = animation->GetSightDirOrigin();
  QORMathVector u = animation->GetUpDirOrigin();
  if (animation->GetNoOfTransfo() == 1) {
    double angle = 0.0;
    QORMathLine line;
    if (animation->GetTransformation(0).IsRotation(angle, line, 0.0)) {
      const QORMathTransformation partial(angle * f, line);
      s = Normalised(partial * QORMathVector(animation->GetSightDirOrigin()));
      u = Normalised(partial * QORMathVector(animation->GetUpDirOrigin()));
    }
  } else if (animation->GetNoOfTransfo() == 2) {
    QORMath3x3Matrix b[2];
    for (int i = 0; i < 2; ++i)
      b[i] = PartialRotation(QORMathTransformation(animation->GetTransformation(i).GetMatrix(), QORMathVector()), f);
    // The first partial rotation first, then the second, each about its own fixed axis.
    const QORMath3x3Matrix m = b[1] * b[0];
    s = Normalised(m * QORMathVector(animation->GetSightDirOrigin()));
    u = Normalised(m * QORMathVector(animation->GetUpDirOrigin()));
  }
  if (step == _nAnimationSteps && animation->AlignResultView()) {
    AlignVector(s);
    AlignVector(u);
  }

  const QORMathVector r = s ^ u;
  QORMathPoint centre = animation->GetViewCenterOrigin();
  if (animation->UseRotationCenter()) {
    const QORMathPoint& o = animation->GetRotToCenter();
    centre = animation->GetRotationCenter() + o.GetX() * r + o.GetY() * u + o.GetZ() * s;
  }
  const QORMathPoint origin = centre - animation->GetFocus() * s;
  viewpoint->BeginModification();
  viewpoint->Set(origin, QORMathDirectionf(s), QORMathDirectionf(u));
  viewpoint->EndModification(1);
  if (_installation != installation) return;  // a subscriber to the change ended or replaced it

  if (step < _nAnimationSteps) {
    if (QORApplication::MainApplication())
      _timeout = QORApplication::AddTimeOut(animation->GetElapseTimeMilliSec(), command, data, &AnimateStep);
    return;
  }

  if (_animationEnabled) {
    EndShownAnimation(viewpoint);
    if (_installation != installation) return;
    // Announced once more after the animation's end, for those that wait for it to refresh.
    QORViewer* viewer = viewpoint->GetViewer();
    QOR3DViewpoint* main = viewer ? viewer->GetMain3DViewpoint() : nullptr;
    if (QORCallbackManager* manager = main ? main->GetCallbackManager() : nullptr)
      manager->DispatchCallbacks(QORViewpoint::VIEWPOINT_MODIFIED());
    if (_installation != installation) return;
  }
  RefreshManipulator();
  Uninstall();
}

void QOR3DAppViewAnimationServices::FinishCurrentViewSwitchCmdAnimation() {
  if (!_pAnimateData) {
    _timeout = 0;
    return;
  }
  QOR3DAppViewSwitchCmdAnimationData* animation = _pAnimateData;
  const unsigned installation = _installation;
  QORSmartPtr<QOR3DViewpoint> viewpoint(animation->GetViewpoint());
  if (viewpoint) {
    viewpoint->BeginModification();
    viewpoint->Set(animation->GetViewCenterOrigin() - animation->GetFocus() * animation->GetSightDirTarget(),
                   QORMathDirectionf(animation->GetSightDirTarget()), QORMathDirectionf(animation->GetUpDirTarget()));
    viewpoint->EndModification(1);
    if (_installation != installation) return;  // a subscriber finished or replaced it already
  }
  // An animation shown step by step sent the begin event; it gets its end event here too.
  if (animation->GetAnimationStep() > 0 && _animationEnabled)
    EndShownAnimation(viewpoint);
  else if (viewpoint)
    viewpoint->StopAnimation(nullptr);
  if (_installation != installation) return;
  RemoveTimeOut();
  Uninstall();
}
