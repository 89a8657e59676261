// Demo scenario: the navigation cube in the viewer; a click on its Top face turns the view there step by step; the ring locks the view.
#include "QOR3DAppCtlVNav.h"
#include "QOR3DAppDemoHand.h"
#include "QOR3DAppDemoView.h"
#include "QOR3DAppVNavLockedToCurrentViewNotif.h"
#include "QOR3DAppVNavSettings.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORHeadlessScenarios.h"
#include "QORHeadlessSession.h"
#include "QORSYPMetaClass.h"
#include "QORV3DCtl.h"
#include "QORVar.h"

#include <ostream>
#include <string>

namespace {
// What the host command hears from the cube.
class LockListener : public QOREventSubscriber {
 public:
  LockListener(std::ostream& out) : _out(out) {}
  void OnLock(QORCallbackEvent, QORCallbackManager*, QORNotification* n, void*, QORCallback) {
    // The cast is the filter: a notification of another type leaves lock null and prints nothing.
    if (auto* lock = QORSysDynamicCast<QOR3DAppVNavLockedToCurrentViewNotif>(n))
      _out << "  the host hears: lock mode " << static_cast<int>(lock->GetLockMode()) << "\n";
  }

 private:
  std::ostream& _out;
};

// The pixel where the cube shows the point that lies offset (screen millimetres, in world directions) from its
// centre: a face's middle lies half the cube's edge, 10 mm, along its outward normal, the ring 20 mm out.
QORMathPoint2Df PixelOnCube(QOR3DAppDemoHand& hand, QORViewer* viewer, QOR3DViewpoint* cubeView,
                            const QORMathVector& offsetMM) {
  // The cube is centred on the origin of its own viewpoint, so the origin's pixel is the base from
  // which the offsets are measured.
  const QORMathPoint2Df centre = hand.PixelOf(cubeView, QORMathPoint(0, 0, 0));
  const double perMM = viewer->GetMMInSupportUnit();
  const QORMathVector right = cubeView->GetRightDirection().GetValue();
  const QORMathVector up = cubeView->GetUpDirection().GetValue();
  // The dot products with right and up keep the part of the offset that shows on the screen; a
  // part along the line of sight adds nothing. Pixel rows count downwards, hence the minus: at 4
  // pixels per millimetre, an offset of 10 mm along up lands 40 pixels above the centre, at a
  // smaller y.
  return QORMathPoint2Df(static_cast<float>(centre.GetX() + perMM * (offsetMM * right)),
                         static_cast<float>(centre.GetY() - perMM * (offsetMM * up)));
}

void Play(QORHeadlessSession& session, std::ostream& out) {
  QOR3DViewer* viewer = session.CreateViewer(800.0f, 600.0f);
  QOR3DViewpoint* viewpoint = viewer->GetMain3DViewpoint();
  // The eye looks along (1, 1, -1) from (-100, -100, 100), so the origin lies on the line of sight
  // and the Top face is seen aslant, ready to be clicked.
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

  auto* cubeViewpoint = QORSysDynamicCast<QOR3DViewpoint>(cubeView);
  if (!cubeViewpoint) {
    out << "FAILED: the cube has no 3D viewpoint of its own\n";
    return;
  }
  QOR3DAppDemoHand hand(session);
  const QORMathPoint2Df top = PixelOnCube(hand, viewer, cubeViewpoint, QORMathVector(0, 0, 10));
  const int delay = QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::AnimationTime);
  out << "click on the Top face at (" << top.GetX() << ", " << top.GetY() << "), AnimationTime " << delay << " ms:\n";
  QOR3DAppDemoPrintView(out, "start  ", viewpoint);
  if (!hand.Click(top)) out << "FAILED: the click on the Top face did not reach the cube\n";
  session.EndTransaction();
  // The callback asks for a picture at steps 1, 6, 11 and so on, and returns false from step 41
  // on, which bounds a switch that would not settle. A false result ends the scenario, since the
  // ring's part needs a view at rest.
  const bool followed = QOR3DAppDemoFollowAnimation(out, session, viewpoint, delay, [&](int step) {
    if (step % 5 == 1) hand.Picture("animation-step");
    return step <= 40;
  });
  if (!followed) return;
  if (!(viewpoint->GetSightDirection().GetValue() == QORMathVector(0, 0, -1)))
    out << "FAILED: the view did not end looking down onto the top\n";

  // The right direction is read again after the switch, because the view has turned. An offset of
  // 20 along it has no part along up, so the ring is clicked level with the centre, 20 mm to its
  // right, whatever way the cube is turned.
  const QORMathPoint2Df ring =
      PixelOnCube(hand, viewer, cubeViewpoint, 20.0 * QORMathVector(cubeViewpoint->GetRightDirection().GetValue()));
  out << "click on the view-point ring at (" << ring.GetX() << ", " << ring.GetY() << "), twice:\n";
  // Subscribed after the face click, so it hears the ring's clicks and the unlocking below. It is
  // declared after the cube and therefore destroyed before it.
  LockListener listener(out);
  listener.AddCallback(cube.Get(), cube->GetLockedToCurrentViewNotification()->GetNotificationName(),
                       &LockListener::OnLock);
  for (int i = 0; i < 2; ++i) {
    if (!hand.Click(ring)) out << "FAILED: the click on the ring did not reach the cube\n";
    out << "  lock mode now " << static_cast<int>(cube->GetLockMode()) << "\n";
    // The modes are expected in order, 1 after the first click and 2 after the second.
    if (static_cast<int>(cube->GetLockMode()) != i + 1) out << "FAILED: the ring's click did not lock one step more\n";
  }
  out << "the view turns by 10 degrees: the lock ends by itself\n";
  viewpoint->BeginModification();
  // 0.1736 and 0.9848 are the sine and cosine of 10 degrees, so the sight direction tilts from (0,
  // 0, -1) towards +x and keeps unit length.
  viewpoint->SetSightDirection(QORMathVector(0.1736, 0, -0.9848));
  viewpoint->EndModification(1);
  out << "  lock mode now " << static_cast<int>(cube->GetLockMode()) << "\n";
  session.EndTransaction();
}

const bool registered = QORHeadlessScenarios::Register(
    "navigation-cube", "the navigation cube: a face clicked, the animated view switch, the lock modes", &Play);
}  // namespace
