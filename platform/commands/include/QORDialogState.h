// QORDialogState: one state of a state command's dialog, with the agents it waits on.
#pragma once

#include "QORCommand.h"
#include "QORVar.h"

#include <vector>

// A state holds a reference on each of its agents, in the order they were added, and releases
// them when it dies. Agents are commands; most are QORDialogAgents, which readers pick out with
// a cast. Its father is the state command that made it (QORStateCommand::AddDialogState).
class QORDialogState : public QORCommand {
  QOR_DECLARE_CLASS(QORDialogState)

 public:
  explicit QORDialogState(const QORString& name = QORString(""), QORCommand* father = nullptr);

  // Adds agent (not null, not already there) at the end; false when refused.
  bool AddDialogAgent(QORCommand* agent);
  // Removes agent and releases the state's reference; false when it was not there.
  bool RemoveDialogAgent(QORCommand* agent);

  int GetDialogAgentCount() const { return static_cast<int>(_agents.size()); }
  // The agent at position 1 to GetDialogAgentCount(), without a reference added; null elsewhere.
  QORCommand* GetDialogAgent(int position) const;

 protected:
  ~QORDialogState() override;

 private:
  std::vector<QORSmartPtr<QORCommand>> _agents;
};
