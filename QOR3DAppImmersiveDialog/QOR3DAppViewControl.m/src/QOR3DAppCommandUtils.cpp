// The standard command messages, each sent from a command to itself and freed with the transaction; the current viewer.
#include "QOR3DAppCommandUtils.h"

#include "QORCleaner.h"
#include "QORCommand.h"
#include "QORFrmLayout.h"
#include "QORFrmWindow.h"
#include "QORNotifyActivate.h"
#include "QORNotifyCancel.h"
#include "QORNotifyDesactivate.h"

namespace {
// Three of the public calls share one template, which creates the message type they name and sends
// it with the command as both sender and receiver. Deletion is deferred rather than done after the
// send, so a receiver may keep the pointer until the transaction ends. A null command creates no
// message.
template <class Message>
void SendToItself(QORCommand* command) {
  if (!command) return;
  Message* notification = new Message();
  command->SendNotification(command, notification);
  QORCleaner::DeleteOnTransactionEnd(notification);
}
}  // namespace

void QOR3DAppCommandUtils::ActivateCommand(QORCommand* command) { SendToItself<QORNotifyActivate>(command); }

void QOR3DAppCommandUtils::DeactivateCommand(QORCommand* command) { SendToItself<QORNotifyDesactivate>(command); }

void QOR3DAppCommandUtils::CancelCommand(QORCommand* command) { SendToItself<QORNotifyCancel>(command); }

QORViewer* QOR3DAppCommandUtils::GetViewer() {
  // Goes from layout to window to viewer, and gives null as soon as one is missing.
  QORFrmLayout* layout = QORFrmLayout::GetCurrentLayout();
  QORFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  return window ? window->GetViewer() : nullptr;
}
