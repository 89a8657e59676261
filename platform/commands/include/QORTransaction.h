// QORTransaction: the end of the current transaction, where deferred releases happen.
#pragma once

// A transaction is the handling of one event of the main loop. At its end the cleaner's
// objects are released, among them the commands that requested their delayed destruction.
// The host ends it after each event (the headless main loop does so after each time-out and
// each main-loop subscription); tests end it where an event would end.
class QORTransaction {
 public:
  // Releases everything handed to the cleaner, including what the releases themselves hand
  // over, until nothing waits. Returns the number of releases. A call made while the end is
  // running (from a destructor) returns 0: the running end takes care of it.
  static int End();
  static bool IsEnding();
  // Number of transactions ended so far in this process.
  static int GetEndCount();
};
