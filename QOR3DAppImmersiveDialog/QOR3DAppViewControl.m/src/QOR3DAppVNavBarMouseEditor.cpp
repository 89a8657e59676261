// The navigation bar's mouse editor and its dictionary row.
#include "QOR3DAppVNavBarMouseEditor.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DAppVNavBarWidget.h"

// Watches mouse interactions in the viewer on behalf of the bar's widget, and offers no action of
// its own for any of them.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppVNavBarMouseEditor, QOR3DAppMouseEditorBase)
QOR3DAPP_REGISTER_BOA(QORIMouseEditor, QOR3DAppVNavBarMouseEditor)

QOR3DAppVNavBarMouseEditor::QOR3DAppVNavBarMouseEditor(QOR3DAppVNavBarWidget* widget)
    : QOR3DAppMouseEditorBase(3, 9999), _widget(widget) {}

// The pointer is only cleared, not released, because the editor never took a reference on the
// widget.
QOR3DAppVNavBarMouseEditor::~QOR3DAppVNavBarMouseEditor() { _widget = nullptr; }

QORIMouseEditor::Action QOR3DAppVNavBarMouseEditor::DoGetActionForInteraction(QORMouseInteraction_Id id,
                                                                               QORNotification*, void*,
                                                                               QORManipulator*, QORManipulator*) {
  const int code = static_cast<int>(id);
  if (code >= 1 && code <= 3) {
    if (_widget) _widget->CloseAllOptionPanels();
    // Done after the panels are closed, so the editor ends up inactive whatever closing them did
    // to its state.
    SetInactive(true);
  }
  return nullptr;
}
