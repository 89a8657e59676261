// The view-switch command: its header arguments, the reframe and the turn to the next default view.
#include "QOR3DAppViewSwitchCmd.h"

#include "QOR3DAppCommandUtils.h"
#include "QOR3DAppDefaultViews.h"
#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DAppVNavSettings.h"
#include "QOR3DAppViewAnimationServices.h"
#include "QOR3DAppViewSwitchCmdAnimationData.h"
#include "QOR3DViewpoint.h"
#include "QORAfrArgumentIterator.h"
#include "QORCommandHeader.h"
#include "QORFrmContext.h"
#include "QORFrmEditor.h"
#include "QORI3DMultiViewpointViewer.h"
#include "QORMathConstants.h"
#include "QORMathLine.h"
#include "QORMathTransformation.h"
#include "QORReframeOn.h"
#include "QORSO.h"
#include "QORViewer.h"
#include "QORViewpointEntry.h"

QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppViewSwitchCmd, QORCommand)
QOR3DAPP_REGISTER_CLASS(QOR3DAppViewSwitchCmd)

namespace {
struct QOR3DAppSwitchModeName {
  const char* name;
  int mode;
};
constexpr QOR3DAppSwitchModeName kSwitchModes[] = {
    {"NextTopView", 1},
    {"NextBottomView", 2},
    {"NextLeftView", 3},
    {"NextRightView", 4},
};

QORMathDirection Direction(const QORMathPoint& p) { return QORMathDirection(QORMathVector(p)); }

// The rotation about the line through the origin along axis.
QORMathTransformation RotationAbout(const QORMathVector& axis, double angle) {
  return QORMathTransformation(angle, QORMathLine(QORMathO, QORMathVector(QORMathDirection(axis))));
}

// When the viewer serves QORI3DMultiViewpointViewer and asks for it (a synchronisation state other
// than 0), its side 3D viewpoints take the main 3D viewpoint's eye and target; the state is 0
// meanwhile and then given back.
void FollowMainViewpoint(QORViewer* viewer) {
  // The interface holds the viewer, so a follower of a side viewpoint cannot destroy it under
  // the walk; the list holds the side viewpoints.
  QORI3DMultiViewpointViewer_var multi = QORQueryInterface<QORI3DMultiViewpointViewer>(viewer);
  if (!multi) return;
  const int state = multi->GetSynchronizationState();
  // Off while the side viewpoints move, so that no one makes them follow twice.
  multi->SetSynchronizationState(0);
  const QORListVal<QORViewpointEntry> entries = multi->GetViewpointEntries();
  // Without a main 3D viewpoint there is nothing to follow.
  const QORSmartPtr<QOR3DViewpoint> main = viewer->GetMain3DViewpoint();
  if (state != 0 && main) {
    for (int i = 1; i <= entries.Size(); ++i) {
      QORViewpoint* side = entries[i].GetViewpoint();
      if (!side || side == main.Get()) continue;
      side->BeginModification();
      if (side->Is3D()) {
        QOR3DViewpoint* side3D = static_cast<QOR3DViewpoint*>(side);
        side3D->SetOrigin(main->GetOrigin());
        side3D->SetTarget(main->GetTarget());
      }
      side->EndModification(1);
    }
  }
  multi->SetSynchronizationState(state);
}
}  // namespace

QOR3DAppViewSwitchCmd::QOR3DAppViewSwitchCmd() : QORCommand(nullptr, QORString("QOR3DAppViewSwitchCmd")) {
  if (QORAfrArgumentIterator* arguments = QORAfrGetArguments()) {
    for (int rc = arguments->First(); rc >= 0; rc = arguments->Next()) {
      const QORUnicodeString& id = arguments->GetIdentifier();
      if (id == "SwitchToView") {
        const QORUnicodeString& view = arguments->GetValue();
        for (const QOR3DAppSwitchModeName& row : kSwitchModes)
          if (view == row.name) _switchMode = row.mode;
        break;
      }
      if (id == "Reframe") _switchMode = 0;
    }
  }

  _principalDirections[0] = QORMathPoint(-1.0, 0.0, 0.0);
  _principalDirections[1] = QORMathPoint(1.0, 0.0, 0.0);
  _principalDirections[2] = QORMathPoint(0.0, 1.0, 0.0);
  _principalDirections[3] = QORMathPoint(0.0, -1.0, 0.0);
  _principalDirections[4] = QORMathPoint(0.0, 0.0, 1.0);
  _principalDirections[5] = QORMathPoint(0.0, 0.0, -1.0);

  if (_switchMode != 0)
    TurnView(QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::SlidingMode));
  else
    Reframe();
  RequestDelayedDestruction();
}

QOR3DAppViewSwitchCmd::~QOR3DAppViewSwitchCmd() = default;

QOR3DViewpoint* QOR3DAppViewSwitchCmd::GetViewpoint3D() const {
  QORViewer* viewer = QOR3DAppCommandUtils::GetViewer();
  return viewer ? viewer->GetMain3DViewpoint() : nullptr;
}

void QOR3DAppViewSwitchCmd::Reframe() {
  QORFrmEditor* editor = QORFrmEditor::GetCurrentEditor();
  QORViewer* viewer = QOR3DAppCommandUtils::GetViewer();
  if (!editor || !viewer) return;
  if (QORSO* highlighted = editor->GetHSO()) {
    if (highlighted->GetSize() != 0) {
      QORReframeOn(highlighted, viewer);
    } else if (QORSO* preselected = editor->GetPSO(); preselected && preselected->GetSize() > 0) {
      QORReframeOn(preselected, viewer);
    } else {
      QORReframeOn(viewer);
      QORFrmContext* context = QORFrmContext::GetContext();
      if (context && context->GetWorkbenchName() == "KUVClassAWorkbench") {
        if (QORCommandHeader* header = QORCommandHeader::GetHeaderFromList("OrganizeReframeHead", 1))
          header->StartCommand();
      }
    }
  }
  FollowMainViewpoint(viewer);
}

unsigned char QOR3DAppViewSwitchCmd::IsDefaultView(const QORMathDirection& up, const QORMathDirection& sight) const {
  constexpr double kSquareDistance = 1e-6;
  bool upFound = false, sightFound = false;
  for (const QORMathPoint& p : _principalDirections) {
    const QORMathVector axis(p);
    if (!upFound && (QORMathVector(up) - axis).SquareNorm() <= kSquareDistance) upFound = true;
    if (!sightFound && (QORMathVector(sight) - axis).SquareNorm() <= kSquareDistance) sightFound = true;
    if (upFound && sightFound) return 1;
  }
  return 0;
}

void QOR3DAppViewSwitchCmd::SetToNearestDefaultView(const QORMathDirection& up, const QORMathDirection& sight,
                                                    QORMathDirection& upTarget,
                                                    QORMathDirection& sightTarget) const {
  // Left and right turn about the up; top and bottom about the right direction (sight x up).
  const QORMathVector reference =
      (_switchMode == 3 || _switchMode == 4) ? QORMathVector(up) : QORMathVector(-up) ^ QORMathVector(sight);
  const bool smallest = _switchMode == 1 || _switchMode == 3;
  double best = QORPI;
  int index = 0;
  for (int k = 0; k < 6; ++k) {
    const double theta = QORMathVector(_principalDirections[k]).GetAngleTo(sight, reference);
    if (smallest ? theta < best : theta > best) {
      best = theta;
      index = k;
    }
  }
  sightTarget = Direction(_principalDirections[index]);

  const QORMathVector chosen(_principalDirections[index]);
  bool found = false;
  double bestUp = 0.0;
  for (int k = 0; k < 6; ++k) {
    if (k == index) continue;
    const QORMathVector candidate(_principalDirections[k]);
    if (!(candidate.GetAngleTo(chosen) < QORPI)) continue;
    const double phi = candidate.GetAngleTo(up);
    if (!found || phi < bestUp) {
      found = true;
      bestUp = phi;
      upTarget = Direction(_principalDirections[k]);
    }
  }
}

void QOR3DAppViewSwitchCmd::TurnView(SlidingMode slidingMode) {
  QOR3DAppViewAnimationServices::FinishCurrentViewSwitchCmdAnimation();
  QOR3DViewpoint* viewpoint = GetViewpoint3D();
  if (!viewpoint) return;
  const QORMathDirection S = viewpoint->GetSightDirection().GetValue();
  const QORMathDirection R = viewpoint->GetRightDirection().GetValue();
  const QORMathDirection U = viewpoint->GetUpDirection().GetValue();

  QORMathDirection tS = S, tU = U;
  if (slidingMode != 0) {
    // A degenerate sight has no next default view: the view stays.
    if (!QOR3DAppGetNextDefaultView(S, R, U, _switchMode, slidingMode, tS, tU)) return;
  } else if (IsDefaultView(U, S)) {
    switch (_switchMode) {
      case 1: tS = -U; tU = S; break;
      case 2: tS = U; tU = -S; break;
      case 3: tS = QORMathDirection(S ^ U); tU = U; break;
      case 4: tS = QORMathDirection(U ^ S); tU = U; break;
      default: break;
    }
  } else {
    SetToNearestDefaultView(U, S, tU, tS);
  }

  // The sight onto the target sight, about their common perpendicular.
  QORMathTransformation t1;
  if (!S.IsParallel(tS)) {
    const QORMathDirection a1(S ^ tS);
    t1 = RotationAbout(a1, S.GetAngleTo(tS, a1));
  }
  const QORMathVector v = t1.IsIdentity() ? QORMathVector(U) : t1 * QORMathVector(U);
  // Then the up onto the target up, about the new sight.
  QORMathTransformation t2;
  if (v.IsParallel(tU)) {
    if (v * tU < 0.0) t2 = RotationAbout(t1 * QORMathVector(S), QORPI);
  } else {
    t2 = RotationAbout(v ^ tU, v.GetAngleTo(tU));
  }

  QOR3DAppViewSwitchCmdAnimationData* data = new QOR3DAppViewSwitchCmdAnimationData(
      viewpoint, R, U, S, viewpoint->GetTargetPosition(), tU, tS, 1);
  if (!t1.IsIdentity()) data->AddTransformation(QORMathTransformation(t1.GetMatrix(), QORMathVector()));
  if (!t2.IsIdentity()) data->AddTransformation(QORMathTransformation(t2.GetMatrix(), QORMathVector()));
  if (data->GetNoOfTransfo() == 0) {
    // Already the target view.
    delete data;
    return;
  }
  QOR3DAppViewAnimationServices::SetAnimateData(data);
  QOR3DAppViewAnimationServices::AnimateStep(nullptr, 0, nullptr);
}
