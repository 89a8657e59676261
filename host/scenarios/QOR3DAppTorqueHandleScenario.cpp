// Demo scenario: a client command shows a torque handle on an axis, the user lengthens it with the translation arrow
// and turns it with the rotation arrow, and the command prints each notification it receives.
#include "QOR3DAppDemoHand.h"
#include "QOR3DAppDemoView.h"
#include "QOR3DAppTorqueHandleManipulator.h"
#include "QOR3DAppTorqueHandleManipulatorNotif.h"
#include "QOR3DBagRep.h"
#include "QOR3DManipulator.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORCommand.h"
#include "QORFrmEditor.h"
#include "QORHeadlessScenarios.h"
#include "QORHeadlessSession.h"
#include "QORISO.h"
#include "QORMathConstants.h"
#include "QORVar.h"

#include <cmath>
#include <iomanip>
#include <ostream>
#include <string>

namespace {

// The client: it owns the handle and reads the radius and the axis after each notification.
class QOR3DAppDemoAxisCommand : public QORCommand {
 public:
  // The stream is kept by reference, so it must outlive the command.
  explicit QOR3DAppDemoAxisCommand(std::ostream& out) : QORCommand(nullptr, QORString("AxisCommand")), _out(out) {}

  // Play's checks rest on the count kept here, so a notification counts only when both its type
  // and its sender match; anything else goes to the base class uncounted and unprinted.
  bool AnalyseNotification(QORCommand* sender, QORNotification* n) override {
    auto* notif = QORSysDynamicCast<QOR3DAppTorqueHandleManipulatorNotif>(n);
    auto* handle = QORSysDynamicCast<QOR3DAppTorqueHandleManipulator>(sender);
    if (!notif || !handle) return QORCommand::AnalyseNotification(sender, n);
    ++_count;
    // The notification carries the part number, while radius and lever are read from the sending
    // handle, so the line shows the handle's state at the moment of the call. std::fixed and the
    // precision stay set on the stream, so later numbers in Play also print with three decimals.
    _out << "  received " << notif->IsA() << " from part " << notif->GetSendingManipulator() << ": radius "
         << std::fixed << std::setprecision(3) << handle->GetRadius() << ", lever "
         << QOR3DAppDemoText(handle->GetRepAxis().GetFirstDirection()) << "\n";
    return true;
  }
  int GetCount() const { return _count; }

 private:
  std::ostream& _out;
  int _count = 0;
};

// Only reports and lets the scenario go on; where a failed check would leave a null pointer to be
// used, Play tests again and returns.
void Expect(std::ostream& out, bool ok, const char* what) {
  if (!ok) out << "FAILED: " << what << "\n";
}

// Gives null for a null rep and for a manipulator of another type, so Play can test both arrows in
// one check.
QOR3DManipulator* ManipulatorOf(QORRep* rep) {
  return rep ? QORSysDynamicCast<QOR3DManipulator>(rep->GetManipulator()) : nullptr;
}

void Play(QORHeadlessSession& session, std::ostream& out) {
  if (FAILED(session.LoadLibrary("QOR3DAppImmersiveDialog"))) {
    out << "FAILED: the library did not load\n";
    return;
  }
  QOR3DViewer* viewer = session.CreateViewer(800.0f, 600.0f);
  // Looking down -z with y up puts x to the right in the window, so a drag along the lever changes
  // only the pixel's X.
  viewer->GetMain3DViewpoint()->Set(QORMathPoint(0, 0, 200), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
  QORSmartPtr<QOR3DAppDemoAxisCommand> command =
      QORSmartPtr<QOR3DAppDemoAxisCommand>::Adopt(new QOR3DAppDemoAxisCommand(out));

  auto* handle = new QOR3DAppTorqueHandleManipulator(command.Get(), QORString("AxisHandle"), true);
  handle->SetRepAxis(QORMathAxis(QORMathPoint(10, 0, 0)));
  // With the axis at (10, 0, 0) and the lever along x, radius 25 puts the second point at (35, 0,
  // 0).
  handle->SetRadius(25.0, true);
  handle->SetRotationMode(QOR3DAppTorqueHandleManipulator::RotationMode(1));  // about the axis's z
  out << "the handle shows on the axis at (10, 0, 0), radius " << handle->GetRadius() << "\n";

  // The viewer finds the handle's graphics through the editor's interactive set.
  QORISO* iso = session.GetEditor()->GetISO();
  // Each step down to the handle's root passes a null on, so the one test of root below covers the
  // whole chain, including iso, which is used again at the end.
  auto* bag = iso ? QORSysDynamicCast<QOR3DBagRep>(iso->GetRepOfElement(1)) : nullptr;
  auto* root = bag ? QORSysDynamicCast<QOR3DBagRep>(bag->GetChild(0)) : nullptr;
  Expect(out, root && root->GetChildCount() == 11, "the handle's parts are not in the interactive set");
  if (!root) return;
  // Children 6 and 8 are picked by position, so these indexes depend on the order in which the
  // handle builds its parts.
  QOR3DManipulator* translation = ManipulatorOf(root->GetChild(6));
  QOR3DManipulator* rotation = ManipulatorOf(root->GetChild(8));
  Expect(out, translation && rotation, "an arrow has no manipulator");
  if (!translation || !rotation) return;

  QOR3DAppDemoHand hand(session);
  QOR3DViewpoint* viewpoint = viewer->GetMain3DViewpoint();
  const QORMathPoint axisOrigin(10, 0, 0);
  auto pixel = [&](const QORMathPoint& p) { return hand.PixelOf(viewpoint, p); };
  // Computed afresh on each call from the handle's current radius and axis: (35, 0, 0) at first,
  // (50, 0, 0) once the radius is 40.
  auto secondPoint = [&] { return axisOrigin + handle->GetRadius() * handle->GetRepAxis().GetFirstDirection(); };

  out << "the pointer moves over the second point: both arrows appear\n";
  // The arrows are expected to show only once the pointer is over the second point, so this move
  // comes before looking for their tips.
  hand.MoveTo(pixel(secondPoint()));
  Expect(out, root->GetChild(6)->IsShown() && root->GetChild(8)->IsShown(), "the arrows did not appear");
  hand.PictureZoomed("zoomed-out", viewpoint, 0.5);

  // The user grabs the translation arrow at its far end, beyond the second point along the lever.
  const QORMathPoint2Df lever = pixel(secondPoint()), beyond = pixel(secondPoint() + QORMathI);
  QORMathPoint2Df grab;
  if (!hand.TipOf(viewpoint, translation, secondPoint(), QORMathI, grab)) {
    out << "FAILED: the translation arrow is drawn nowhere along the lever\n";
    return;
  }
  out << "drag the translation arrow by 5 then 10 along the lever:\n";
  // Pixels per model unit along the lever, from two points one unit apart at the same depth; it
  // turns model distances into pointer offsets.
  const float perUnit = beyond.GetX() - lever.GetX();
  hand.MoveTo(grab);
  Expect(out, session.PressMouse(grab.GetX(), grab.GetY()) == 1, "the press did not reach the translation arrow");
  // The offsets count from the grab point, not from the previous step: 5, then 15, which is the
  // further 10 announced above.
  for (float by : {5.0f, 15.0f})
    Expect(out, session.DragMouse(grab.GetX() + by * perUnit, grab.GetY()) == 1, "a drag step did not reach the arrow");
  // Released where the last step ended, so the release adds no movement: 25 + 15 gives the radius
  // of 40 checked next.
  Expect(out, session.ReleaseMouse(grab.GetX() + 15.0f * perUnit, grab.GetY()) == 1,
         "the release did not reach the translation arrow");
  Expect(out, std::fabs(handle->GetRadius() - 40.0) < 1e-3, "the radius is not 40");

  // The rotation arrow leaves the second point across the lever, on one side of it.
  hand.MoveTo(pixel(secondPoint()));
  QORMathPoint2Df arc;
  // The side on which the arrow lies is not assumed: +y is tried first, and -y only if that fails,
  // so arc keeps the first hit.
  const bool seen = hand.TipOf(viewpoint, rotation, secondPoint(), QORMathJ, arc) ||
                    hand.TipOf(viewpoint, rotation, secondPoint(), -1.0 * QORMathJ, arc);
  if (!seen) {
    out << "FAILED: the rotation arrow is drawn nowhere beside the second point\n";
    return;
  }
  // The point of the arc grabbed, carried round the axis's origin.
  const QORMathVector fromOrigin = hand.ModelAt(viewpoint, arc, axisOrigin) - axisOrigin;
  // Rotates the grabbed offset about z by an angle measured from the grab, not from the previous
  // step. An offset of (40, 3) turned by a quarter becomes (-3, 40). The result is placed in the
  // axis's plane, z = 0.
  auto turned = [&](double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return pixel(axisOrigin + QORMathVector(c * fromOrigin.GetX() - s * fromOrigin.GetY(),
                                            s * fromOrigin.GetX() + c * fromOrigin.GetY(), 0));
  };
  out << "drag the rotation arrow by a quarter turn in two steps:\n";
  hand.MoveTo(arc);
  Expect(out, session.PressMouse(arc.GetX(), arc.GetY()) == 1, "the press did not reach the rotation arrow");
  for (double angle : {QORPI / 4.0, QORPI / 2.0}) {
    const QORMathPoint2Df at = turned(angle);
    Expect(out, session.DragMouse(at.GetX(), at.GetY()) == 1, "a drag step did not reach the rotation arrow");
  }
  const QORMathPoint2Df last = turned(QORPI / 2.0);
  Expect(out, session.ReleaseMouse(last.GetX(), last.GetY()) == 1, "the release did not reach the rotation arrow");
  // A quarter turn from x towards y takes the lever from (1, 0, 0) to (0, 1, 0).
  Expect(out, std::fabs(handle->GetRepAxis().GetFirstDirection().GetY() - 1.0) < 1e-4,
         "the lever does not point along y");
  // Each arrow's drag is one press, two steps and one release, four notifications, so two drags
  // make eight; hovering must add none.
  Expect(out, command->GetCount() == 8, "the command did not receive eight notifications");
  hand.MoveTo(QORMathPoint2Df(0, 0));

  // The handle must not be used after this request; the transaction is ended before the
  // interactive set's size is read.
  handle->RequestDelayedDestruction();
  session.EndTransaction();
  out << "the handle ended: " << iso->GetSize() << " object left in the interactive set\n";
}

// Initialising this constant is what registers the scenario; its value is not read here.
const bool registered = QORHeadlessScenarios::Register(
    "torque-handle", "a torque handle on an axis: its length and rotation dragged, its notifications received", &Play);
}  // namespace
