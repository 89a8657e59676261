// QORCmdStarter: an entry of the command tree that starts a command header by name.
#pragma once

#include "QORCmdAccess.h"

class QORCmdStarter : public QORCmdAccess {
  QOR_DECLARE_CLASS(QORCmdStarter)

 public:
  // name: the starter's own name; command: the name of the command header it starts.
  QORCmdStarter(const QORString& name, const QORString& command);

  const QORString& GetCommand() const { return _command; }

 protected:
  ~QORCmdStarter() override;

 private:
  QORString _command;
};
