// A state command: its states and the current one.
#include "QORStateCommand.h"

#include "QORCheck.h"
#include "QORDialogState.h"

#include <algorithm>

QOR_IMPLEMENT_CLASS(QORStateCommand, QORCommand, "QORCommands")

QORStateCommand::QORStateCommand(QORCommand* father, const QORString& name) : QORCommand(father, name) {}

QORStateCommand::~QORStateCommand() {
  _current = nullptr;
  // Later states first, so that each state dies while the ones made before it still exist.
  while (!_states.empty()) _states.pop_back();
}

QORDialogState* QORStateCommand::AddDialogState(const QORString& name) {
  QORDialogState* state = new QORDialogState(name, this);
  _states.push_back(QORSmartPtr<QORDialogState>::Adopt(state));
  return state;
}

bool QORStateCommand::SetCurrentState(QORDialogState* state) {
  if (state && std::none_of(_states.begin(), _states.end(),
                            [state](const QORSmartPtr<QORDialogState>& s) { return s.Get() == state; })) {
    Check_TRUE_Failed__("state is one of the command's states", "a state command's current state is its own",
                        __FILE__, __LINE__);
    return false;
  }
  _current = state;
  return true;
}
