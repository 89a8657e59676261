// The empty-selection command: hands the request to the active command's no-control agent, or empties the sets.
#include "QOR3DAppEmptyCSOCmd.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QORActivate.h"
#include "QORCleaner.h"
#include "QORCommandSelector.h"
#include "QORDialogAgent.h"
#include "QORDialogState.h"
#include "QORFrmEditor.h"
#include "QORSO.h"
#include "QORStateCommand.h"

QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppEmptyCSOCmd, QORCommand)
QOR3DAPP_REGISTER_CLASS(QOR3DAppEmptyCSOCmd)

namespace {
// The agent of kind "KUVNoCtrlAgent" of the active state command's current state, or null.
QORDialogAgent* FindNoControlAgent(QORFrmEditor* editor) {
  QORCommandSelector* selector = editor->GetCommandSelector();
  QORStateCommand* command = QORSysDynamicCast<QORStateCommand>(selector ? selector->GetActiveCommand() : nullptr);
  QORDialogState* state = command ? command->GetCurrentState() : nullptr;
  if (!state) return nullptr;
  for (int i = 1; i <= state->GetDialogAgentCount(); ++i) {
    QORDialogAgent* agent = QORSysDynamicCast<QORDialogAgent>(state->GetDialogAgent(i));
    if (agent && agent->IsAKindOf("KUVNoCtrlAgent")) return agent;
  }
  return nullptr;
}
}  // namespace

QOR3DAppEmptyCSOCmd::QOR3DAppEmptyCSOCmd() : QORCommand(nullptr, QORString("QOR3DAppEmptyCSOCmd")) {
  if (QORFrmEditor* editor = QORFrmEditor::GetCurrentEditor()) {
    if (QORDialogAgent* agent = FindNoControlAgent(editor)) {
      // The command decides what emptying means while it waits on that agent.
      QORActivate* activate = new QORActivate();
      agent->SendNotification(agent, activate);
      QORCleaner::DeleteOnTransactionEnd(activate);
    } else {
      if (QORSO* selected = editor->GetCSO()) selected->Empty(1);
      if (QORSO* highlighted = editor->GetHSO()) highlighted->Empty(1);
    }
  }
  RequestDelayedDestruction();
}

QOR3DAppEmptyCSOCmd::~QOR3DAppEmptyCSOCmd() = default;
