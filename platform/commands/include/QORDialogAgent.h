// QORDialogAgent: a command that stands for one input of a state command's dialog.
#pragma once

#include "QORCommand.h"

// An agent lives in the dialog states of its state command (QORDialogState::AddDialogAgent) and
// usually has that command as its father, so that what it sends and does not handle itself
// reaches the state command. Kinds of agents are classes derived from it, told apart with
// IsAKindOf. A notification sent to an agent from itself (a QORActivate, say) is analysed by the
// agent first, then by its fathers, as for every command.
class QORDialogAgent : public QORCommand {
  QOR_DECLARE_CLASS(QORDialogAgent)

 public:
  explicit QORDialogAgent(const QORString& name = QORString(""), QORCommand* father = nullptr);

 protected:
  ~QORDialogAgent() override;
};
