// QORCommandSelector: the editor's command that knows which interactive command is active.
#pragma once

#include "QORCommand.h"
#include "QORObjectMacros.h"
#include "QORWeakRef.h"

// The active command is followed by a weak reference: once it is gone the selector reports none.
// Whoever starts an interactive command in the editor makes it active (SetActiveCommand).
class QORCommandSelector : public QORCommand {
  QOR_DECLARE_CLASS(QORCommandSelector)

 public:
  QORCommandSelector();

  // The active command, without a reference added; null when none or gone.
  QORCommand* GetActiveCommand() const { return _active.Peek(); }
  void SetActiveCommand(QORCommand* command) { _active.Set(command); }

 protected:
  ~QORCommandSelector() override;

 private:
  QORSysWeakRef<QORCommand> _active;
};
