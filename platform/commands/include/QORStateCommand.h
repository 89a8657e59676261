// QORStateCommand: an interactive command whose dialog runs through states, one current at a time.
#pragma once

#include "QORCommand.h"
#include "QORVar.h"

#include <vector>

class QORDialogState;

// The command owns its states (one reference each, released when it dies); at most one is
// current. Derived commands build their states and agents and move between states; readers
// such as the empty-selection command look at the current state's agents.
class QORStateCommand : public QORCommand {
  QOR_DECLARE_CLASS(QORStateCommand)

 public:
  explicit QORStateCommand(QORCommand* father = nullptr, const QORString& name = QORString(""));

  // A new state of this command (its father), kept by the command; never null.
  QORDialogState* AddDialogState(const QORString& name);
  int GetDialogStateCount() const { return static_cast<int>(_states.size()); }

  // The current state, without a reference added; null when the dialog has none.
  QORDialogState* GetCurrentState() const { return _current; }
  // Makes state current (null: none). Refused, with a check report, for a state of another
  // command, which the command would not keep alive.
  bool SetCurrentState(QORDialogState* state);

 protected:
  ~QORStateCommand() override;

 private:
  std::vector<QORSmartPtr<QORDialogState>> _states;
  QORDialogState* _current = nullptr;
};
