// Demo scenario: the navigation cube in the viewer; a click on its Top face turns the view there step by step; the ring locks the view.
#include "QOR3DAppCtlVNav.h"
#include "QOR3DAppVNavLockedToCurrentViewNotif.h"
#include "QOR3DAppVNavSettings.h"
#include "QOR3DAppViewAnimationServices.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORHeadlessScenarios.h"
#include "QORHeadlessSession.h"
#include "QORMouseDevice.h"
#include "QORSYPMetaClass.h"
#include "QORV3DCtl.h"
#include "QORV3DCtlHandle.h"
#include "QORVar.h"

#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>

namespace {
std::string Text(const QORMathVector& v) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(3) << "(" << v.GetX() << ", " << v.GetY() << ", " << v.GetZ() << ")";
  std::string t = s.str();
  for (size_t p; (p = t.find("-0.000")) != std::string::npos;) t.replace(p, 6, "0.000");
  return t;
}

void PrintView(std::ostream& out, const std::string& label, QOR3DViewpoint* viewpoint) {
  out << "  " << label << " sight " << Text(viewpoint->GetSightDirection().GetValue()) << "  up "
      << Text(viewpoint->GetUpDirection().GetValue()) << "\n";
}

// What the host command hears from the cube.
class LockListener : public QOREventSubscriber {
 public:
  LockListener(std::ostream& out) : _out(out) {}
  void OnLock(QORCallbackEvent, QORCallbackManager*, QORNotification* n, void*, QORCallback) {
    if (auto* lock = QORSysDynamicCast<QOR3DAppVNavLockedToCurrentViewNotif>(n))
      _out << "  the host hears: lock mode " << static_cast<int>(lock->GetLockMode()) << "\n";
  }

 private:
  std::ostream& _out;
};

// The handle of that name in the cube's template.
QORV3DCtlHandle* Handle(QORV3DCtl* control, const char* name) {
  return control ? QORSysDynamicCast<QORV3DCtlHandle>(control->TryRetrieveSypNamedObject(QORUnicodeString(name)))
                 : nullptr;
}

void Play(QORHeadlessSession& session, std::ostream& out) {
  QOR3DViewer* viewer = session.CreateViewer(800.0f, 600.0f);
  QOR3DViewpoint* viewpoint = viewer->GetMain3DViewpoint();
  viewpoint->Set(QORMathPoint(-100, -100, 100), QORMathVector(1, 1, -1), QORMathVector(0, 0, 1));
  QORSmartPtr<QOR3DAppCtlVNav> cube = QORSmartPtr<QOR3DAppCtlVNav>::Adopt(QOR3DAppCtlVNav::CreateVNav(viewer));
  if (!cube || !cube->GetControl()) {
    out << "FAILED: no navigation cube\n";
    return;
  }
  viewer->Update();
  QORV3DCtl* impl = cube->GetControl();
  QORViewpoint* cubeView = impl->GetViewpoint();
  out << "the cube is shown in the viewer: " << (cubeView && cubeView->GetViewer() == viewer ? "yes" : "no")
      << ", through a viewpoint of its own drawn over the model (placement "
      << viewer->GetViewpointPlacement(cubeView) << ")\n";

  QORV3DCtlHandle* top = Handle(impl, "TopFace");
  if (!top) {
    out << "FAILED: the cube has no Top face\n";
    return;
  }
  const int delay = QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::AnimationTime);
  out << "click on the Top face, AnimationTime " << delay << " ms:\n";
  PrintView(out, "start  ", viewpoint);
  session.PressMouse(700, 80, QORMouseDevice::LeftButton, 0, top->GetManipulator());
  session.ReleaseMouse(700, 80, QORMouseDevice::LeftButton, 0, top->GetManipulator());
  session.EndTransaction();
  for (int step = 1; QOR3DAppViewAnimationServices::GetAnimateData(); ++step) {
    if (step > 1 && session.AdvanceTime(delay) != 1) {
      out << "FAILED: step " << step << " did not run after " << delay << " ms\n";
      QOR3DAppViewAnimationServices::FinishCurrentViewSwitchCmdAnimation();
      return;
    }
    std::ostringstream label;
    label << "step " << std::setw(2) << step;
    PrintView(out, label.str(), viewpoint);
    if (step > 40) break;
  }
  if (!(viewpoint->GetSightDirection().GetValue() == QORMathVector(0, 0, -1)))
    out << "FAILED: the view did not end looking down onto the top\n";

  out << "click on the view-point ring, twice:\n";
  LockListener listener(out);
  listener.AddCallback(cube.Get(), cube->GetLockedToCurrentViewNotification()->GetNotificationName(),
                       &LockListener::OnLock);
  if (QORV3DCtlHandle* ring = Handle(impl, "VPRotate")) {
    for (int i = 0; i < 2; ++i) {
      session.PressMouse(700, 40, QORMouseDevice::LeftButton, 0, ring->GetManipulator());
      session.ReleaseMouse(700, 40, QORMouseDevice::LeftButton, 0, ring->GetManipulator());
      out << "  lock mode now " << static_cast<int>(cube->GetLockMode()) << "\n";
    }
  }
  out << "the view turns by 10 degrees: the lock ends by itself\n";
  viewpoint->BeginModification();
  viewpoint->SetSightDirection(QORMathVector(0.1736, 0, -0.9848));
  viewpoint->EndModification(1);
  out << "  lock mode now " << static_cast<int>(cube->GetLockMode()) << "\n";
  session.EndTransaction();
}

const bool registered = QORHeadlessScenarios::Register(
    "navigation-cube", "the navigation cube: a face clicked, the animated view switch, the lock modes", &Play);
}  // namespace
