// Demo scenario: the view-switch command turns the view to the top step by step, then in one jump
// with viewpoint animation off, then reframes on a highlighted element.
#include "QOR3DAppDemoView.h"
#include "QOR3DAppVNavSettings.h"
#include "QOR3DAppViewAnimationServices.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORCommandHeader.h"
#include "QORFrmEditor.h"
#include "QORGetViewpointAnimationMode.h"
#include "QORHeadlessScenarios.h"
#include "QORHeadlessSession.h"
#include "QORPathElement.h"
#include "QORSO.h"
#include "QORVar.h"

#include <ostream>
#include <string>

namespace {
// Prints the view that was expected, not the one found, and lets the scenario continue.
void CheckView(std::ostream& out, QOR3DViewpoint* viewpoint, const QORMathVector& sight, const QORMathVector& up) {
  if (!(viewpoint->GetSightDirection().GetValue() == sight) || !(viewpoint->GetUpDirection().GetValue() == up))
    out << "FAILED: the view did not end at sight " << QOR3DAppDemoText(sight) << ", up " << QOR3DAppDemoText(up) << "\n";
}

// Both headers made here start the same command class; the single argument string selects what it
// does, a switch of view or a reframe.
QORSmartPtr<QORCommandHeader> Header(const char* name, const char* argument) {
  return QORSmartPtr<QORCommandHeader>::Adopt(
      new QORCommandHeader(QORString(name), QORString("QOR3DAppViewSwitchCmd"), QORListValQORString{argument}));
}

void Play(QORHeadlessSession& session, std::ostream& out) {
  QOR3DViewer* viewer = session.CreateViewer(800.0f, 600.0f);
  QOR3DViewpoint* viewpoint = viewer->GetMain3DViewpoint();
  viewpoint->Set(QORMathPoint(-100, 0, 0), QORMathVector(1, 0, 0), QORMathVector(0, 0, 1));
  const int delay = QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::AnimationTime);
  // From the start view, sight along x and up along z, the top view is one quarter turn about y:
  // the old sight direction x becomes the up direction, and sight goes to -z.
  const QORMathVector topSight(0, 0, -1), topUp(1, 0, 0);

  out << "switch to the next top view, AnimationTime " << delay << " ms:\n";
  QOR3DAppDemoPrintView(out, "start  ", viewpoint);
  QORSmartPtr<QORCommandHeader> top = Header("QOR3DAppDemoNextTopView", "SwitchToView=NextTopView");
  if (FAILED(top->StartCommand())) {
    out << "FAILED: the view-switch command could not be started\n";
    return;
  }
  session.EndTransaction();
  // A false result ends the scenario here, before the final view is checked.
  if (!QOR3DAppDemoFollowAnimation(out, session, viewpoint, delay)) return;
  CheckView(out, viewpoint, topSight, topUp);

  out << "the same switch with viewpoint animation off:\n";
  // Back to the start view; otherwise the camera would already be at the top and the second switch
  // would have nothing to turn.
  viewpoint->Set(QORMathPoint(-100, 0, 0), QORMathVector(1, 0, 0), QORMathVector(0, 0, 1));
  // The mode is saved and put back only after the transaction has ended, so the whole switch runs
  // with animation off and later work finds the setting as it was.
  const int mode = QORGetViewpointAnimationMode();
  QORSetViewpointAnimationMode(0);
  top->StartCommand();
  session.EndTransaction();
  QORSetViewpointAnimationMode(mode);
  QOR3DAppDemoPrintView(out, "at once", viewpoint);
  // Animation data still present here would mean that a turn is still under way.
  if (QOR3DAppViewAnimationServices::GetAnimateData()) out << "FAILED: the animation did not end in one step\n";
  CheckView(out, viewpoint, topSight, topUp);

  out << "reframe on a highlighted element:\n";
  QORSO* highlighted = session.GetEditor()->GetHSO();
  QORSmartPtr<QORPathElement> element = QORSmartPtr<QORPathElement>::Adopt(new QORPathElement());
  // The box's centre is ((20 + 24) / 2, (30 + 34) / 2, (-5 + 5) / 2) = (22, 32, 0), the target
  // expected after the reframe.
  element->SetBoundingBox(QORMathPoint(20, 30, -5), QORMathPoint(24, 34, 5));
  // The element has to be in the highlighted set before the command starts, since the header's
  // argument names no element.
  highlighted->AddElement(element);
  out << "  before: target " << QOR3DAppDemoText(QORMathVector(viewpoint->GetTargetPosition())) << ", focus "
      << viewpoint->GetFocusDistance() << "\n";
  QORSmartPtr<QORCommandHeader> reframe = Header("QOR3DAppDemoReframe", "Reframe");
  reframe->StartCommand();
  session.EndTransaction();
  out << "  after:  target " << QOR3DAppDemoText(QORMathVector(viewpoint->GetTargetPosition())) << ", focus "
      << viewpoint->GetFocusDistance() << "\n";
  // Compared by distance with a tolerance of 0.001, so small rounding in the computed target does
  // not count as a failure.
  if (viewpoint->GetTargetPosition().DistanceTo(QORMathPoint(22, 32, 0)) > 1e-3)
    out << "FAILED: the view is not centred on the highlighted element\n";
  // The set belongs to the editor and outlives this function, so the demo element is taken out
  // again.
  highlighted->Empty(0);
}

// The initialiser makes the registration, under the name view-switch.
const bool registered = QORHeadlessScenarios::Register(
    "view-switch", "the view-switch command: animated turn, the jump without animation, reframe", &Play);
}  // namespace
