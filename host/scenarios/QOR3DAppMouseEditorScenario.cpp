// Demo scenario: a sketching tool owns a mouse-editor wrapper plugged into the viewer; a press, a drag and a
// release of the left button reach the tool's actions, and what it declines goes to the viewer's default editor.
#include "QOR3DAppMouseEditorWrapper.h"
#include "QOR3DViewer.h"
#include "QORHeadlessScenarios.h"
#include "QORHeadlessSession.h"
#include "QORMouseDevice.h"
#include "QORMouseDeviceEditor.h"
#include "QORMouseEvent.h"
#include "QORVar.h"

#include <ostream>
#include <string>

namespace {

// The owner: it takes the left button's press, drags and release, and tells which action it chose.
class QOR3DAppDemoSketchTool : public QORBaseUnknown {
 public:
  explicit QOR3DAppDemoSketchTool(std::ostream& out) : _out(out) {}

  // Only chooses: it returns the member function to run for an interaction, or null to decline it.
  // The chosen action runs afterwards, so each "chose" line comes before its "ran" line.
  QORIMouseEditor::Action SelectAction(QORMouseInteraction_Id id, QORNotification*, void*, QORManipulator*,
                                       QORManipulator*) {
    switch (id) {
      case QORMouseInteraction_PressLeft:
        // Casts a pointer to a member of this class to one of a base class. Calling through it is
        // valid only on an object that really is this tool, which is why the wrapper is given the
        // tool itself along with the functions.
        return Chose("BeginStroke", static_cast<QORIMouseEditor::Action>(&QOR3DAppDemoSketchTool::BeginStroke));
      case QORMouseInteraction_MoveLeft:
        return Chose("ExtendStroke", static_cast<QORIMouseEditor::Action>(&QOR3DAppDemoSketchTool::ExtendStroke));
      case QORMouseInteraction_ReleaseLeft:
        return Chose("EndStroke", static_cast<QORIMouseEditor::Action>(&QOR3DAppDemoSketchTool::EndStroke));
      default:
        _out << "  interaction " << id << ": the tool declines\n";
        return nullptr;
    }
  }
  // Hands out a reference to a member, so it is valid only as long as the tool lives.
  const QORIMouseEditor::InteractorPriority& GetPriority() { return _priority; }

  int BeginStroke(QORNotification* n, void*, QORManipulator*, QORManipulator*) {
    // Cleared before Ran counts, so the press itself becomes point 1 of the new stroke.
    _points = 0;
    return Ran("BeginStroke", n);
  }
  int ExtendStroke(QORNotification* n, void*, QORManipulator*, QORManipulator*) { return Ran("ExtendStroke", n); }
  int EndStroke(QORNotification* n, void*, QORManipulator*, QORManipulator*) {
    // Counts the release before the total is printed, so the printed number includes it.
    Ran("EndStroke", n);
    _out << "    stroke of " << _points << " points\n";
    return 1;
  }

  int GetPointCount() const { return _points; }

 private:
  QORIMouseEditor::Action Chose(const char* name, QORIMouseEditor::Action action) {
    _out << "  chose " << name << "\n";
    return action;
  }
  // Adds a point for each action run, even when the notification is not a mouse event; only the
  // printed position depends on the cast. The count is kept after the release, so Play can still
  // read it.
  int Ran(const char* name, QORNotification* n) {
    ++_points;
    if (const QORMouseEvent* e = QORSysDynamicCast<QORMouseEvent>(n))
      _out << "    ran " << name << " at (" << e->GetPosition().GetX() << ", " << e->GetPosition().GetY() << ")\n";
    return 1;
  }

  std::ostream& _out;
  QORIMouseEditor::InteractorPriority _priority{1, 0};
  int _points = 0;
};

// Reports a failed check without ending the scenario, so the editor is still unplugged at the end.
void Expect(std::ostream& out, bool ok, const char* what) {
  if (!ok) out << "FAILED: " << what << "\n";
}

void Play(QORHeadlessSession& session, std::ostream& out) {
  QOR3DViewer* viewer = session.CreateViewer(800.0f, 600.0f);
  QORSmartPtr<QOR3DAppDemoSketchTool> tool =
      QORSmartPtr<QOR3DAppDemoSketchTool>::Adopt(new QOR3DAppDemoSketchTool(out));
  // The wrapper gets the tool with its selector and priority getter. It is declared after the tool
  // and so is destroyed first, and the tool it calls outlives it.
  QORSmartPtr<QOR3DAppMouseEditorWrapper> wrapper = QORSmartPtr<QOR3DAppMouseEditorWrapper>::Adopt(
      new QOR3DAppMouseEditorWrapper(
          tool.Get(),
          static_cast<QOR3DAppMouseEditorWrapper::ActionSelector>(&QOR3DAppDemoSketchTool::SelectAction),
          static_cast<QOR3DAppMouseEditorWrapper::PriorityGetter>(&QOR3DAppDemoSketchTool::GetPriority)));
  // The owner plugs its wrapper into the viewer itself.
  viewer->AddMouseDeviceEditor(wrapper.Get(), 0);
  out << "the tool's wrapper is plugged with priority " << wrapper->GetPriority().priority << "\n";

  out << "press the left button at (100, 80):\n";
  Expect(out, session.PressMouse(100, 80) == 1, "the press did not reach the tool");
  out << "drag to (160, 120) in three steps:\n";
  // DragMouse gives the number of steps taken, so 3 means that each of the three moves was
  // handled.
  Expect(out, session.DragMouse(160, 120, 3) == 3, "the drag steps did not reach the tool");
  out << "release the left button:\n";
  Expect(out, session.ReleaseMouse(160, 120) == 1, "the release did not reach the tool");
  // One point for the press, three for the drag steps and one for the release: 1 + 3 + 1 = 5.
  Expect(out, tool->GetPointCount() == 5, "the stroke does not have its five points");

  out << "move without a button:\n";
  QORMouseDevice* mouse = viewer->GetMouseDevice();
  // The count covers all requests so far, so it is read before the move and must then grow by
  // exactly one.
  const int before = mouse->GetEditorRequestCount(QORMouseDeviceEditor::MoveMoveoverOrPreactivateRequest);
  // With no button down, SelectAction reaches its default case and returns null. The move then
  // counts as not taken, hence 0, and is left to the viewer's default editor.
  Expect(out, session.MoveMouse(200, 150) == 0, "a declined move was taken");
  const bool toDefault =
      mouse->GetEditorRequestCount(QORMouseDeviceEditor::MoveMoveoverOrPreactivateRequest) == before + 1;
  out << "  the viewer's default editor " << (toDefault ? "had it" : "did not have it") << "\n";
  Expect(out, toDefault, "the declined move did not reach the default editor");

  // Unplugged while the wrapper's pointer still holds it, so the viewer does not keep an editor
  // that is released when Play returns.
  viewer->RemoveMouseDeviceEditor(wrapper.Get());
}

// The initialiser runs for its side effect at program start: it enters Play under the name by
// which the scenario is chosen.
const bool registered = QORHeadlessScenarios::Register(
    "mouse-editor", "a tool's mouse-editor wrapper: press, drag and release reach the actions it chooses", &Play);
}  // namespace
