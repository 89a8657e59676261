// A dialog state and its agents.
#include "QORDialogState.h"

#include <algorithm>

// Keeps a dialog state's agents in the order they were added, each held through a smart pointer
// and listed at most once.
QOR_IMPLEMENT_CLASS(QORDialogState, QORCommand, "QORCommands")

QORDialogState::QORDialogState(const QORString& name, QORCommand* father) : QORCommand(father, name) {}

QORDialogState::~QORDialogState() = default;

bool QORDialogState::AddDialogAgent(QORCommand* agent) {
  if (!agent) return false;
  auto same = [agent](const QORSmartPtr<QORCommand>& held) { return held.Get() == agent; };
  // A second entry would survive RemoveDialogAgent, which takes out only the first match.
  if (std::any_of(_agents.begin(), _agents.end(), same)) return false;
  _agents.emplace_back(agent);
  return true;
}

bool QORDialogState::RemoveDialogAgent(QORCommand* agent) {
  auto it = std::find_if(_agents.begin(), _agents.end(),
                         [agent](const QORSmartPtr<QORCommand>& held) { return held.Get() == agent; });
  if (!agent || it == _agents.end()) return false;
  // Out of the list before the release, so that the agent's destruction sees a consistent state.
  QORSmartPtr<QORCommand> released = std::move(*it);
  _agents.erase(it);
  // The list's reference is dropped as released leaves scope here, after the erase.
  return true;
}

QORCommand* QORDialogState::GetDialogAgent(int position) const {
  // Positions count from 1: with three agents, 3 reads index 2, while 0 and 4 give null.
  if (position < 1 || position > GetDialogAgentCount()) return nullptr;
  return _agents[static_cast<size_t>(position - 1)].Get();
}
