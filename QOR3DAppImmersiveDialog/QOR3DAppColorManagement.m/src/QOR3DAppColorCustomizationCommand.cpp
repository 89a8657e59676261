// The colour customisation command: the panel it opens or closes, and the module-wide reference to the open one.
#include "QOR3DAppColorCustomizationCommand.h"

#include "QOR3DAppColorCustomizationWidget.h"
#include "QOR3DAppImmersiveDialogModule.h"
#include "QORVidFraPanel.h"
#include "QORWeakRef.h"

#include <new>

QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppColorCustomizationCommand, QORCommand)
QOR3DAPP_REGISTER_CLASS(QOR3DAppColorCustomizationCommand)

namespace {
// The panel that is open; empty when none is (or it has been destroyed since).
QORSysWeakRef<QORBaseUnknown> g_openPanel;
}  // namespace

QOR3DAppColorCustomizationCommand::QOR3DAppColorCustomizationCommand()
    : QORCommand(nullptr, QORString("QOR3DAppColorCustomizationCommand")) {
  // Resolved and dropped in one go: whatever the reference designated, it is not kept.
  const QORBaseUnknown_var open = QORBaseUnknown_var::Adopt(g_openPanel.Get());
  g_openPanel.Reset();
  QORVidFraPanel* panel = QORSysDynamicCast<QORVidFraPanel>(open.Get());
  // A panel that is already going away (its destruction requested in this transaction) is as
  // good as closed: this run opens a new one rather than closing it a second time.
  if (panel && !panel->IsDelayedDestructionRequested()) {
    panel->RequestDelayedDestruction();
    RequestDelayedDestruction();
    return;
  }

  QOR3DAppColorCustomizationWidget* widget =
      new (std::nothrow) QOR3DAppColorCustomizationWidget(this, QORString("QOR3DAppColorCustomizationWidget"));
  if (widget) {
    QORVidFraPanel* opened =
        new (std::nothrow) QORVidFraPanel(nullptr, QORString("QOR3DAppColorCustomizationPanel"), 2, 0);
    if (opened) {
      opened->SetAutoCloseFlag(1);
      opened->SetCompactFlag(0);
      opened->SetVerticallyCompactFlag(0);
      opened->SetResizableFlag(1);
      opened->SetApplicativeWidget(widget);
      opened->SetTitle(QORUnicodeString("Color Customization"));
      opened->SetVisibleFlag(1);
      // The panel lives on its creation reference until it is destroyed.
      g_openPanel = opened->GetComponentWeakRef();
    }
    // The panel holds the widget now; without a panel the widget goes.
    widget->Release();
  }
  RequestDelayedDestruction();
}

QOR3DAppColorCustomizationCommand::~QOR3DAppColorCustomizationCommand() = default;
