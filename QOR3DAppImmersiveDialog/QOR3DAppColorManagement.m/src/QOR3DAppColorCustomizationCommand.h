// QOR3DAppColorCustomizationCommand: the one-shot command that opens the colour customisation panel, or closes it when it is open.
#pragma once

#include "QORCommand.h"

// Created by name from its command header ("QOR3DAppColorCustomizationCommand"). All the work
// happens in the constructor, which then asks for the command's delayed destruction: the panel
// it opens outlives it. The open panel is known module-wide by its component weak reference, so
// that a panel the user closed, or one already closing, counts as gone and the next run opens a
// new one.
class QOR3DAppColorCustomizationCommand : public QORCommand {
  QOR_DECLARE_CLASS(QOR3DAppColorCustomizationCommand)

 public:
  QOR3DAppColorCustomizationCommand();

 protected:
  ~QOR3DAppColorCustomizationCommand() override;
};
