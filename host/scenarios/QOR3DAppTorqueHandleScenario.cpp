// Demo scenario: a client command shows a torque handle on an axis, the user lengthens it with the translation arrow
// and turns it with the rotation arrow, and the command prints each notification it receives.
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
#include <sstream>
#include <ostream>
#include <string>

namespace {

std::string Text(const QORMathVector& v) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(3) << "(" << v.GetX() << ", " << v.GetY() << ", " << v.GetZ() << ")";
  return s.str();
}

// The client: it owns the handle and reads the radius and the axis after each notification.
class QOR3DAppDemoAxisCommand : public QORCommand {
 public:
  explicit QOR3DAppDemoAxisCommand(std::ostream& out) : QORCommand(nullptr, QORString("AxisCommand")), _out(out) {}

  bool AnalyseNotification(QORCommand* sender, QORNotification* n) override {
    auto* notif = QORSysDynamicCast<QOR3DAppTorqueHandleManipulatorNotif>(n);
    auto* handle = QORSysDynamicCast<QOR3DAppTorqueHandleManipulator>(sender);
    if (!notif || !handle) return QORCommand::AnalyseNotification(sender, n);
    ++_count;
    _out << "  received " << notif->IsA() << " from part " << notif->GetSendingManipulator() << ": radius "
         << std::fixed << std::setprecision(3) << handle->GetRadius() << ", lever "
         << Text(handle->GetRepAxis().GetFirstDirection()) << "\n";
    return true;
  }
  int GetCount() const { return _count; }

 private:
  std::ostream& _out;
  int _count = 0;
};

void Expect(std::ostream& out, bool ok, const char* what) {
  if (!ok) out << "FAILED: " << what << "\n";
}

QOR3DManipulator* ManipulatorOf(QORRep* rep) {
  return rep ? QORSysDynamicCast<QOR3DManipulator>(rep->GetManipulator()) : nullptr;
}

void Play(QORHeadlessSession& session, std::ostream& out) {
  if (FAILED(session.LoadLibrary("QOR3DAppImmersiveDialog"))) {
    out << "FAILED: the library did not load\n";
    return;
  }
  QOR3DViewer* viewer = session.CreateViewer(800.0f, 600.0f);
  viewer->GetMain3DViewpoint()->Set(QORMathPoint(0, 0, 200), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
  QORSmartPtr<QOR3DAppDemoAxisCommand> command =
      QORSmartPtr<QOR3DAppDemoAxisCommand>::Adopt(new QOR3DAppDemoAxisCommand(out));

  auto* handle = new QOR3DAppTorqueHandleManipulator(command.Get(), QORString("AxisHandle"), true);
  handle->SetRepAxis(QORMathAxis(QORMathPoint(10, 0, 0)));
  handle->SetRadius(25.0, true);
  handle->SetRotationMode(QOR3DAppTorqueHandleManipulator::RotationMode(1));  // about the axis's z
  out << "the handle shows on the axis at (10, 0, 0), radius " << handle->GetRadius() << "\n";

  // The viewer finds the handle's graphics through the editor's interactive set.
  QORISO* iso = session.GetEditor()->GetISO();
  auto* bag = iso ? QORSysDynamicCast<QOR3DBagRep>(iso->GetRepOfElement(1)) : nullptr;
  auto* root = bag ? QORSysDynamicCast<QOR3DBagRep>(bag->GetChild(0)) : nullptr;
  Expect(out, root && root->GetChildCount() == 11, "the handle's parts are not in the interactive set");
  if (!root) return;
  QOR3DManipulator* second = ManipulatorOf(root->GetChild(1));
  QOR3DManipulator* translation = ManipulatorOf(root->GetChild(6));
  QOR3DManipulator* rotation = ManipulatorOf(root->GetChild(8));
  Expect(out, second && translation && rotation, "a part has no manipulator");
  if (!second || !translation || !rotation) return;

  out << "the pointer moves over the second point: both arrows appear\n";
  second->Preactivate();
  Expect(out, root->GetChild(6)->IsShown() && root->GetChild(8)->IsShown(), "the arrows did not appear");
  second->EndPreactivate();

  out << "drag the translation arrow by 5 then 10 along the lever:\n";
  translation->Preactivate();
  translation->BeginManipulate();
  translation->Translate(QORMathVector(5, 0, 0));
  translation->Translate(QORMathVector(10, 0, 0));
  translation->EndManipulate();
  Expect(out, std::fabs(handle->GetRadius() - 40.0) < 1e-9, "the radius is not 40");

  out << "drag the rotation arrow by a quarter turn in two steps:\n";
  rotation->Preactivate();
  rotation->BeginManipulate();
  rotation->Rotate(QORPI / 4.0);
  rotation->Rotate(QORPI / 4.0);
  rotation->EndManipulate();
  Expect(out, std::fabs(handle->GetRepAxis().GetFirstDirection().GetY() - 1.0) < 1e-9,
         "the lever does not point along y");
  Expect(out, command->GetCount() == 8, "the command did not receive eight notifications");

  handle->RequestDelayedDestruction();
  session.EndTransaction();
  out << "the handle ended: " << iso->GetSize() << " object left in the interactive set\n";
}

const bool registered = QORHeadlessScenarios::Register(
    "torque-handle", "a torque handle on an axis: its length and rotation dragged, its notifications received", &Play);
}  // namespace
