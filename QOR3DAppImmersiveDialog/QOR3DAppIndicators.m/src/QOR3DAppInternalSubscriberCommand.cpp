// The subscription command: its one-shot callback and the removal of its subscription.
#include "QOR3DAppInternalSubscriberCommand.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QORApplication.h"
#include "QORCheck.h"
#include "QORVar.h"

// Wraps a callable in a command so that the main application can call it back once. The subscribed
// flag ties the paths together: Unsubscribe is reached from the callback and from delayed
// destruction, and the cleared flag makes a second call do nothing.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppInternalSubscriberCommand, QORCommand)

QOR3DAppInternalSubscriberCommand::QOR3DAppInternalSubscriberCommand(const std::function<void()>& callable, int kind)
    : QORCommand(nullptr, QORString("QOR3DAppInternalSubscriberCommand")), _callable(callable), _kind(kind) {}

QOR3DAppInternalSubscriberCommand::~QOR3DAppInternalSubscriberCommand() = default;

void QOR3DAppInternalSubscriberCommand::Unsubscribe() {
  if (!_subscribed) return;
  if (QORApplication* application = QORApplication::MainApplication()) {
    const int res = application->RemoveSubscribe(_kind, this);
    if (res != 0) Check_TRUE_Failed__("res == 0", "", __FILE__, __LINE__);
  }
  _subscribed = 0;
}

void QOR3DAppInternalSubscriberCommand::OnMainLoop(QORCommand* command, int, void*) {
  QOR3DAppInternalSubscriberCommand* self = QORSysDynamicCast<QOR3DAppInternalSubscriberCommand>(command);
  if (!self) return;
  // The callable may cancel its owner's subscriptions, which releases this command.
  QORSmartPtr<QOR3DAppInternalSubscriberCommand> keep(self);
  if (self->_callable) self->_callable();
  // Does nothing when the callable has already cancelled this command, since the flag is then 0;
  // keep holds the object until this call is over.
  self->Unsubscribe();
}

void QOR3DAppInternalSubscriberCommand::RequestDelayedDestruction() {
  Unsubscribe();
  QORCommand::RequestDelayedDestruction();
}
