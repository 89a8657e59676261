// QOR3DAppEmptyCSOCmd: the one-shot command that clears the current selection.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORCommand.h"

// Created by name from command headers ("QOR3DAppEmptyCSOCmd"). When the active interactive
// command is a state command whose current state waits on a "KUVNoCtrlAgent" agent, the request
// goes to that agent (a QORActivate sent from the agent to itself) and the selection is left to
// the command; otherwise the current editor's selected and highlighted sets are emptied. All the
// work happens in the constructor, which then asks for the command's delayed destruction.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppEmptyCSOCmd : public QORCommand {
  QOR_DECLARE_CLASS(QOR3DAppEmptyCSOCmd)

 public:
  QOR3DAppEmptyCSOCmd();

 protected:
  ~QOR3DAppEmptyCSOCmd() override;
};
