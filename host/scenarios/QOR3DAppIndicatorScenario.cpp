// Demo scenario: a hole-inspection command marks two 3D points with indicator flags, which the manager keeps apart; the user clicks, double-clicks and hovers them, presses Preview on the buttons bar, and a message box warns.
#include "QOR3DAppDefaultButtonsBar.h"
#include "QOR3DAppDemoHand.h"
#include "QOR3DAppIndicatorFlag.h"
#include "QOR3DAppMessageBox.h"
#include "QOR3DViewer.h"
#include "QORHeadlessScenarios.h"
#include "QORHeadlessSession.h"
#include "QORVidCtlButton.h"
#include "QORVidFraMessageBox.h"
#include "QORVidFraPanel.h"

#include <ostream>
#include <string>

namespace {

// The client command: it owns the flags and the bar, and tells what reaches it.
class QOR3DAppDemoInspectionCommand : public QORCommand {
 public:
  explicit QOR3DAppDemoInspectionCommand(std::ostream& out) : QORCommand(nullptr, QORString("HoleInspection")), _out(out) {}

  // Takes every notification it is given and returns true; only a null one is refused. Each is
  // printed before the counters change, and Play compares those counters after each gesture.
  bool AnalyseNotification(QORCommand* sender, QORNotification* notification) override {
    if (!notification) return false;
    std::string from = sender ? sender->GetName().str() : std::string("?");
    _out << "  the command received " << notification->GetMetaObject()->GetClassName() << " from " << from;
    // Both tests are needed: the hover state and alpha can be read only from a flag, and they are
    // printed only for its mouse-over notification.
    if (auto* flag = QORSysDynamicCast<QOR3DAppIndicatorFlag>(sender);
        flag && notification->IsAKindOf("QOR3DAppIndicatorMouseOver"))
      _out << " (mouse over: " << int(flag->GetMouseOver()) << ", alpha " << flag->GetAlphaValue() << ")";
    _out << "\n";
    if (notification->IsAKindOf("QOR3DAppIndicatorActivation")) ++activations;
    if (notification->IsAKindOf("QOR3DAppDefaultButtonsBarPreviewNotif")) ++previews;
    return true;
  }
  // Runs up over the whole scenario and is never reset: 1 after the click on Hole1, 2 after the
  // double click on Hole2, and still 2 after the drag.
  int activations = 0;
  int previews = 0;

 private:
  std::ostream& _out;
};

// Prints and carries on, so one run can show several failures; later checks may then fail as a
// consequence of the first.
void Expect(std::ostream& out, bool ok, const char* what) {
  if (!ok) out << "FAILED: " << what << "\n";
}

QORVidCtlButton* Pan(QOR3DAppIndicatorFlag* flag) {
  // Gives null when the flag has no button of that name. The hand's Centre, Reaches and Click
  // accept null, so a missing button ends in a FAILED line.
  return QORSysDynamicCast<QORVidCtlButton>(flag->TryRetrieveSypNamedObject("PanRect"));
}

void Where(std::ostream& out, QOR3DAppIndicatorFlag* flag) {
  // The same absolute translation is compared before and after the drag in Play, so the printed
  // places and that check use one measure.
  const QORMathVectorf p = flag->GetRelativeToAbsoluteMatrix(nullptr).GetTranslation();
  out << "  " << flag->GetName().str() << " is drawn at (" << p.GetX() << ", " << p.GetY() << "), leader line ends at ("
      << flag->GetAttachmentOnFrame().GetX() << ", " << flag->GetAttachmentOnFrame().GetY() << ")\n";
}

void Play(QORHeadlessSession& session, std::ostream& out) {
  // Comes before anything is created, so this early return has nothing to release.
  if (FAILED(session.LoadLibrary("QOR3DAppImmersiveDialog"))) {
    out << "FAILED: the library did not load\n";
    return;
  }
  session.CreateViewer(800.0f, 600.0f);
  // Adopt takes over the creation reference. The command is the father of both flags and of the
  // bar, and this pointer keeps it alive until Play returns, after their destruction has been
  // requested.
  QORSmartPtr<QOR3DAppDemoInspectionCommand> command =
      QORSmartPtr<QOR3DAppDemoInspectionCommand>::Adopt(new QOR3DAppDemoInspectionCommand(out));

  out << "two flags anchored to the same hole axis point (0, 0, 0):\n";
  QOR3DAppIndicatorFlag* first = new QOR3DAppIndicatorFlag(command, QORString("Hole1"));
  QOR3DAppIndicatorFlag* second = new QOR3DAppIndicatorFlag(command, QORString("Hole2"));
  for (QOR3DAppIndicatorFlag* flag : {first, second}) {
    flag->SetIcon(QORUnicodeString("I_QOR3DAppHole.png"));
    // Both flags deliberately ask for the same anchor and the same connection point (-60, 40), so
    // they would coincide if nothing moved one of them. The first has to keep x = -60 and the
    // second has to end at x = 60.
    flag->SetAnchorAndConnectionPoint(QORMathPointf(0, 0, 0), QORMathPoint2Df(-60.0f, 40.0f));
    flag->ConnectToFrame();
    Where(out, flag);
  }
  QORMathPointf anchor;
  QORMathPoint2Df c1, c2;
  first->GetAnchorAndConnectionPoint(anchor, c1);
  // Writes over the anchor read for the first flag. That loses nothing, since only the two
  // connection points are compared.
  second->GetAnchorAndConnectionPoint(anchor, c2);
  Expect(out, c1.GetX() == -60.0f && c2.GetX() == 60.0f, "the second flag was not moved to the free side");

  // The user points at a flag in the middle of its background button, where its icon is drawn.
  QOR3DAppDemoHand hand(session);
  // Checked before any gesture, so that a flag hidden by another widget is told apart from a click
  // that was not taken.
  for (QOR3DAppIndicatorFlag* flag : {first, second})
    Expect(out, hand.Reaches(Pan(flag)), "a flag's button is not what the mouse reaches at its middle");
  hand.Picture("flags-apart");
  out << "the user clicks Hole1:\n";
  Expect(out, hand.Click(QOR3DAppDemoHand::Centre(Pan(first))), "the click on Hole1 was not taken");
  Expect(out, command->activations == 1, "the click did not activate Hole1");
  out << "the user double-clicks Hole2:\n";
  Expect(out, hand.DoubleClick(QOR3DAppDemoHand::Centre(Pan(second))), "the double click on Hole2 was not taken");
  out << "the mouse moves over Hole1, then away:\n";
  hand.MoveTo(QOR3DAppDemoHand::Centre(Pan(first)));
  Expect(out, first->GetMouseOver() == 1, "Hole1 is not hovered under the pointer");
  // A pixel near the viewer's corner, away from the flag's button, so that the hover on Hole1 has
  // to end.
  hand.MoveTo(QORMathPoint2Df(5.0f, 5.0f));
  Expect(out, first->GetMouseOver() == 0, "Hole1 is still hovered after the pointer left");
  out << "the user drags Hole2 by (0, 30) and lets go (no activation):\n";
  const QORMathPoint2Df grab = QOR3DAppDemoHand::Centre(Pan(second));
  // Taken before the drag as the reference for the check below: x must stay the same and y must
  // grow by exactly the 30 pixels of the drag.
  const QORMathVectorf before = second->GetRelativeToAbsoluteMatrix(nullptr).GetTranslation();
  Expect(out, hand.Drag(grab, QORMathPoint2Df(grab.GetX(), grab.GetY() + 30.0f), 3), "the drag of Hole2 was not taken");
  const QORMathVectorf after = second->GetRelativeToAbsoluteMatrix(nullptr).GetTranslation();
  Expect(out, after.GetX() == before.GetX() && after.GetY() == before.GetY() + 30.0f, "Hole2 did not follow the drag");
  // The count of 2 comes from the earlier click and double click, so a third activation could only
  // come from this drag.
  Expect(out, command->activations == 2, "the release ending the drag activated Hole2");
  Where(out, second);

  out << "the command shows its OK / Preview / Cancel bar with Preview and Cancel:\n";
  QORSmartPtr<QOR3DAppDefaultButtonsBar> bar =
      QORSmartPtr<QOR3DAppDefaultButtonsBar>::Adopt(new QOR3DAppDefaultButtonsBar(command, QORString("Bar")));
  // Both buttons are made visible before the panel shows the bar, so the bar is complete when it
  // first appears.
  bar->SetPreviewVisibility(1);
  bar->SetCancelVisibility(1);
  // The command shows its bar in a frame panel, which the frame docks in the viewer; the panel is the command's
  // child, so that what the bar reports still reaches the command.
  QORVidFraPanel* barPanel = QOR3DAppDemoHand::ShowInPanel(command.Get(), "InspectionBar", bar.Get());
  out << "the user presses Preview:\n";
  auto* preview = QORSysDynamicCast<QORVidCtlButton>(bar->TryRetrieveSypNamedObject("PreviewButton"));
  Expect(out, hand.Click(preview), "the Preview button took no click at its pixel");
  Expect(out, command->previews == 1, "the command was not told of the Preview press");

  out << "the command warns:\n";
  {
    // The box is a local of this block, so it is gone before the flags and the bar are taken down
    // below.
    QOR3DAppMessageBox box(QORUnicodeString("Hole2 is deeper than its diameter allows."), QOR3DAppMessageBox::Warning,
                           QORString("DepthWarning"), nullptr);
    QORVidFraMessageBox* shown = box.GetInternalMessageBox();
    Expect(out, shown != nullptr, "no message box was shown");
    if (shown) {
      out << "  a modal box \"" << shown->GetTitle().str() << "\" (icon " << shown->GetActionIcon() << "): \""
          << shown->GetText().str() << "\"\n";
      out << "  the user acknowledges it\n";
      // The answer is given to the box directly, not by a click at a pixel. A missing box was
      // already reported above and is skipped here.
      shown->Answer(2);
    }
  }
  // Destruction is only requested here, for both flags and the panel. The transaction is ended
  // after the requests, while the command is still alive to receive what they send as they go.
  first->RequestDelayedDestruction();
  second->RequestDelayedDestruction();
  barPanel->RequestDelayedDestruction();
  // Drops the scenario's own reference to the bar, once the panel that shows it has been asked to
  // go.
  bar = nullptr;
  session.EndTransaction();
  out << "the flags are released with their notifications\n";
}

// Initialised at program start, which is what makes the scenario known under its name; nothing
// else in this code calls Play.
const bool registered = QORHeadlessScenarios::Register(
    "indicator-flags", "two indicator flags kept apart report clicks and hovering; a buttons bar and a warning box",
    &Play);

}  // namespace
