// Ending a transaction: the cleaner's releases, once, without re-entering.
#include "QORTransaction.h"

#include "QORCleaner.h"

namespace {
bool g_ending = false;
int g_endCount = 0;
}  // namespace

int QORTransaction::End() {
  if (g_ending) return 0;
  g_ending = true;
  int released = QORCleaner::ReleasePending();
  g_ending = false;
  ++g_endCount;
  return released;
}

bool QORTransaction::IsEnding() { return g_ending; }

int QORTransaction::GetEndCount() { return g_endCount; }
