// The main-application subscriber: one command per one-shot subscription, released once fired or cancelled.
#include "QOR3DAppMainApplicationSubscriber.h"

#include "QOR3DAppInternalSubscriberCommand.h"
#include "QORApplication.h"
#include "QORCheck.h"

#include <algorithm>
#include <new>

// Turns callables into one-shot main-loop subscriptions, each carried by its own command in
// _commands. A fired command only clears its subscribed flag and stays listed; the next Subscribe
// sweeps such commands out, and UnsubscribeAll ends whatever is left. Owners call UnsubscribeAll
// before destruction, since the destructor reports a list that is not empty.
QOR3DAppMainApplicationSubscriber::QOR3DAppMainApplicationSubscriber() = default;

QOR3DAppMainApplicationSubscriber::~QOR3DAppMainApplicationSubscriber() {
  if (!_commands.empty())
    QORSysLogAbend(
        "Found active subscribtions during dtor! Please call 'UnsubscribeAll' separately at an appropriate "
        "time/place.",
        __FILE__, __LINE__);
  UnsubscribeAll();
}

bool QOR3DAppMainApplicationSubscriber::Subscribe(SubscriptionType type, const std::function<void()>& callable) {
  RemoveUnsubscribedCommands();
  const int kind = type == 0 ? 1 : 2;
  QOR3DAppInternalSubscriberCommand* command = new (std::nothrow) QOR3DAppInternalSubscriberCommand(callable, kind);
  if (!command) return false;
  // Listed before the application is looked up: with no application the command stays here
  // unsubscribed, and the next sweep or UnsubscribeAll releases it.
  _commands.push_back(command);
  QORApplication* application = QORApplication::MainApplication();
  if (!application) return false;
  const int res = application->Subscribe(kind, command, nullptr, &QOR3DAppInternalSubscriberCommand::OnMainLoop);
  if (res != 0) Check_TRUE_Failed__("res == 0", "", __FILE__, __LINE__);
  command->SetSubscribed(1);
  return true;
}

void QOR3DAppMainApplicationSubscriber::UnsubscribeAll() {
  // Taken out first: a command's release may run code that subscribes again.
  std::vector<QOR3DAppInternalSubscriberCommand*> commands;
  commands.swap(_commands);
  for (QOR3DAppInternalSubscriberCommand* command : commands) {
    if (!command) continue;
    command->Unsubscribe();
    command->RequestDelayedDestruction();
  }
}

void QOR3DAppMainApplicationSubscriber::RemoveUnsubscribedCommands() {
  for (QOR3DAppInternalSubscriberCommand*& command : _commands) {
    if (command && !command->IsSubscribed()) {
      command->RequestDelayedDestruction();
      // Nulled rather than erased, so that the loop's iterators stay valid; the erase below closes
      // the gaps.
      command = nullptr;
    }
  }
  _commands.erase(std::remove(_commands.begin(), _commands.end(), nullptr), _commands.end());
}
