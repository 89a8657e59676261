// QOR3DAppInternalSubscriberCommand: the command that carries one main-loop subscription of the main-application subscriber.
#pragma once

#include "QORCommand.h"

#include <functional>

// The platform subscribes commands, so each subscription has one. Made without father under the
// name "QOR3DAppInternalSubscriberCommand"; its delayed destruction ends a pending subscription.
class QOR3DAppInternalSubscriberCommand : public QORCommand {
  QOR_DECLARE_CLASS(QOR3DAppInternalSubscriberCommand)

 public:
  QOR3DAppInternalSubscriberCommand(const std::function<void()>& callable, int kind);

  int GetKind() const { return _kind; }
  unsigned char IsSubscribed() const { return _subscribed; }
  void SetSubscribed(unsigned char subscribed) { _subscribed = subscribed; }

  // Removes the platform subscription when it exists (reports "res == 0" when refused).
  void Unsubscribe();

  // The one-shot callback given to the main application: runs the callable, then ends the
  // subscription. Nothing for a null command.
  static void OnMainLoop(QORCommand* command, int id, void* data);

  void RequestDelayedDestruction() override;

 protected:
  ~QOR3DAppInternalSubscriberCommand() override;

 private:
  std::function<void()> _callable;
  int _kind;
  unsigned char _subscribed = 0;
};
