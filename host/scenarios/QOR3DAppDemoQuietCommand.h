// A client command that only owns what a scenario shows: it takes its components' notifications and does nothing
// with them.
#pragma once

#include "QORCommand.h"

class QOR3DAppDemoQuietCommand : public QORCommand {
 public:
  explicit QOR3DAppDemoQuietCommand(const char* name) : QORCommand(nullptr, name) {}
  bool AnalyseNotification(QORCommand*, QORNotification*) override { return true; }
};
