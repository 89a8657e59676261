// QOR3DAppMainApplicationSubscriber: runs pieces of code once, later, from the main loop, and cancels those not yet run.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"

#include <functional>
#include <vector>

class QOR3DAppInternalSubscriberCommand;

// Each Subscribe makes one one-shot subscription of the main application, carried by a command
// of its own. A callable runs at most once, before its subscription is removed, so it may
// subscribe again on the same subscriber. Commands whose subscription has fired stay listed
// until the next Subscribe or UnsubscribeAll; an owner calls UnsubscribeAll before destroying
// the subscriber, else the destructor logs the pending list and cancels it.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppMainApplicationSubscriber {
 public:
  // 0 subscribes with the platform's kind 1, any other value with kind 2.
  enum SubscriptionType : int { MainLoopFirst = 0, MainLoopSecond = 1 };

  QOR3DAppMainApplicationSubscriber();
  virtual ~QOR3DAppMainApplicationSubscriber();
  QOR3DAppMainApplicationSubscriber(const QOR3DAppMainApplicationSubscriber&) = delete;
  QOR3DAppMainApplicationSubscriber& operator=(const QOR3DAppMainApplicationSubscriber&) = delete;

  // False, and nothing will run, without a main application. The callable must not be empty.
  bool Subscribe(SubscriptionType type, const std::function<void()>& callable);
  // Cancels every pending subscription (its callable never runs) and releases every command.
  void UnsubscribeAll();

  // Commands listed, fired or pending: what the destructor would complain about.
  int GetCommandCount() const { return static_cast<int>(_commands.size()); }

 private:
  void RemoveUnsubscribedCommands();

  std::vector<QOR3DAppInternalSubscriberCommand*> _commands;
};
