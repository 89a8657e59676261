// QORMouseDeviceEditor: the default handling of mouse interactions on the manipulators of a mouse device.
#include "QORMouseDeviceEditor.h"

#include "QORManipulator.h"
#include "QORMouseDevice.h"
#include "QORVizViewer.h"

#include <new>

// Turns four kinds of mouse request into state changes of manipulators: one makes a manipulator
// Active and current, one asks whether it still is, one preactivates what is pointed at, and one
// puts the current manipulator back to Idle. Each handler first goes through Count, which tallies
// the request and finds the viewer's mouse device. The current and preactivated manipulators are
// kept on that device, so the handlers share their state through it.
QOR_IMPLEMENT_CLASS(QORMouseDeviceEditor, QORBaseUnknown, "QORSceneGraph")

static_assert(QORMouseDeviceEditor::RequestCount == 4, "QORMouseDevice counts four kinds of request");

QORMouseDeviceEditor* QORMouseDeviceEditor::CreateQORMouseDeviceEditor(QORVizViewer* vizViewer) {
  return vizViewer ? new (std::nothrow) QORMouseDeviceEditor(vizViewer) : nullptr;
}

QORMouseDeviceEditor::QORMouseDeviceEditor(QORVizViewer* vizViewer) : _vizViewer(vizViewer) {}

QORMouseDeviceEditor::~QORMouseDeviceEditor() = default;

QORVizViewer* QORMouseDeviceEditor::GetVizViewer() const { return _vizViewer.Peek(); }

int QORMouseDeviceEditor::GetRequestCount(Request request) const {
  return request >= 0 && request < RequestCount ? _requests[request] : 0;
}

// The editor's own tally grows even when the viewer or its device is missing; the null returned
// then tells the handler to stop.
QORMouseDevice* QORMouseDeviceEditor::Count(Request request) {
  ++_requests[request];
  QORVizViewer* viz = _vizViewer.Peek();
  QORMouseDevice* device = viz ? viz->GetMouseDevice() : nullptr;
  if (device) device->NoteEditorRequest(request);
  return device;
}

int QORMouseDeviceEditor::ActivateAndBeginManipulate(QORNotification*, void*, QORManipulator* first,
                                                     QORManipulator*) {
  QORMouseDevice* device = Count(ActivateAndBeginManipulateRequest);
  if (!device || !first) return 0;
  QORManipulator* previous = device->GetCurrentManipulator();
  if (previous && previous != first) previous->SetDeviceState(QORManipulator::Idle);
  // What becomes current leaves the preactivated slot, so it does not fill both roles.
  if (device->GetPreactivatedManipulator() == first) device->SetPreactivatedManipulator(nullptr);
  first->SetDeviceState(QORManipulator::Active);
  device->SetCurrentManipulator(first);
  return 1;
}

int QORMouseDeviceEditor::ContinueManipulate(QORNotification*, void*, QORManipulator*, QORManipulator*) {
  QORMouseDevice* device = Count(ContinueManipulateRequest);
  QORManipulator* current = device ? device->GetCurrentManipulator() : nullptr;
  return current && current->GetDeviceState() == QORManipulator::Active ? 1 : 0;
}

namespace {
void Preactivate(QORMouseDevice* device, QORManipulator* manipulator) {
  QORSmartPtr<QORManipulator> previous(device->GetPreactivatedManipulator());
  // The current manipulator is spared, so that a change of preactivation does not reset its state.
  // A null manipulator just idles the previous one and empties the slot.
  if (previous && previous.Get() != manipulator && previous.Get() != device->GetCurrentManipulator())
    previous->SetDeviceState(QORManipulator::Idle);
  if (manipulator) manipulator->SetDeviceState(QORManipulator::Preactivated);
  device->SetPreactivatedManipulator(manipulator);
}
}  // namespace

int QORMouseDeviceEditor::MoveMoveoverOrPreactivatePointedManip(QORNotification*, void*, QORManipulator* first,
                                                                QORManipulator*) {
  QORMouseDevice* device = Count(MoveMoveoverOrPreactivateRequest);
  if (!device) return 0;
  QORManipulator* current = device->GetCurrentManipulator();
  // During a manipulation the pointer may pass over other manipulators; they stay as they are
  // until the current one is no longer Active.
  if (current && current->GetDeviceState() == QORManipulator::Active) return 0;
  Preactivate(device, first);
  return first ? 1 : 0;
}

int QORMouseDeviceEditor::EndPlugedActionPreactivateNewManip(QORNotification*, void*, QORManipulator*,
                                                             QORManipulator* target) {
  QORMouseDevice* device = Count(EndPlugedActionRequest);
  // Ending answers 1 even with no device, where the other handlers answer 0.
  if (!device) return 1;
  // Held while the device lets go of it: the device may hold its last reference.
  QORSmartPtr<QORManipulator> current(device->GetCurrentManipulator());
  // Idle comes before the preactivation below: when target is the manipulator just let go, it must
  // end up Preactivated, not Idle.
  if (current) current->SetDeviceState(QORManipulator::Idle);
  device->ResetCurrentManipulator();
  if (target) Preactivate(device, target);
  return 1;
}
