// The plugging mouse-device editor base: into a viewer for two modifier states, inactive on request.
#include "QOR3DAppMouseEditorBase.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QORVar.h"

// Plugs an editor into one viewer at a time, once for each modifier state in the list, and unplugs
// it by the same list. The plugged flag can outlast the viewer, which is held weakly, so the flag
// counts only together with a live reference. Interactions go to the subclass unless the editor is
// inactive.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppMouseEditorBase, QORExtIMouseEditor)

namespace {
// The modifier states the editors are plugged for: none, and Ctrl.
constexpr unsigned int kEditorKinds[] = {0, 4};
}  // namespace

QOR3DAppMouseEditorBase::QOR3DAppMouseEditorBase(int priority, unsigned short subPriority)
    : _priority(priority, subPriority) {}

QOR3DAppMouseEditorBase::~QOR3DAppMouseEditorBase() {
  RemoveFromViewer();
  _viewer.Reset();
}

// Without this step, a flag left by a dead viewer would make AddToViewer refuse a new one.
void QOR3DAppMouseEditorBase::ForgetDeadViewer() {
  if (_plugged && _viewer.IsNull()) {
    _plugged = false;
    _inactive = false;
  }
}

bool QOR3DAppMouseEditorBase::IsPlugged() const { return _plugged && !_viewer.IsNull(); }

QORViewer* QOR3DAppMouseEditorBase::GetViewer() const { return _viewer.Peek(); }

void QOR3DAppMouseEditorBase::AddToViewer(QORViewer* viewer) {
  ForgetDeadViewer();
  if (_plugged) return;
  // A null viewer clears the reference here and leaves the editor unplugged.
  _viewer.Set(viewer);
  if (!viewer) return;
  for (const unsigned int& kind : kEditorKinds) viewer->AddMouseDeviceEditor(this, kind);
  _plugged = true;
}

void QOR3DAppMouseEditorBase::RemoveFromViewer() {
  if (!_plugged) return;
  // Get hands over a reference, adopted here, which keeps the viewer alive through both removals.
  // It is null when the viewer has died, and then just the state is reset.
  QORSmartPtr<QORViewer> viewer = QORSmartPtr<QORViewer>::Adopt(_viewer.Get());
  if (viewer)
    for (const unsigned int& kind : kEditorKinds) viewer->RemoveMouseDeviceEditor(this, kind);
  _plugged = false;
  _viewer.Reset();
  _inactive = false;
}

void QOR3DAppMouseEditorBase::SetInactive(bool inactive) {
  ForgetDeadViewer();
  if (_plugged) _inactive = inactive;
}

QORIMouseEditor::Action QOR3DAppMouseEditorBase::GetActionForInteraction(QORMouseInteraction_Id id,
                                                                         QORNotification* notification, void* data,
                                                                         QORManipulator* first,
                                                                         QORManipulator* second) {
  if (_inactive) return nullptr;
  return DoGetActionForInteraction(id, notification, data, first, second);
}
