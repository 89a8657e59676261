// QORCleaner: objects whose reference is released at the end of the current transaction.
#pragma once

class QORBaseUnknown;

// The user-interface thread hands over objects it is done with but that may still be in use
// further up the call stack (a notification being delivered, a command finishing its own
// constructor); QORTransaction::End releases them, oldest first. Handing an object is handing
// over one of its references. An object handed again before it is released counts once, so
// it is released once. Objects handed while the transaction ends are released by that end.
class QORCleaner {
 public:
  static void DeleteOnTransactionEnd(QORBaseUnknown* object);

  // Whether object waits for the end of the transaction.
  static bool IsPending(const QORBaseUnknown* object);
  static int GetPendingCount();

 private:
  friend class QORTransaction;
  // Releases every waiting object, including those handed meanwhile; returns how many.
  static int ReleasePending();
};
