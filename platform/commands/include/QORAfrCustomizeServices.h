// QORAfrCustomizeServices: the application's customisation of its command tree: commands added to and removed from containers.
#pragma once

#include "QORCmdContainer.h"
#include "QORCmdStarter.h"

class QORAfrCustomizeServices {
 public:
  // Adds a starter named starterName (command when empty) for command under parent (the
  // container itself when null), before position when given. number is kept for the frame's
  // own use. S_OK; E_INVALIDARG without container or command, or when the starter cannot be
  // placed there.
  static HRESULT AddCommand(QORCmdContainer* container, const QORString& command, QORCmdAccess* parent,
                            QORCmdAccess* position, double number, const QORString& starterName);
  // Takes a starter, or a container with all it holds, out of its father: S_OK, E_FAIL when it
  // has no father.
  static HRESULT RemoveCommand(QORCmdStarter* starter);
  static HRESULT RemoveGroup(QORCmdContainer* container);
};
