// The check reports a test looks for: counted by message and a part of their detail.
#pragma once

#include "QORCheck.h"

#include <string>

// How many recorded reports carry message and hold part in their detail ("" matches any).
inline int QORTestReportsContaining(const char* message, const std::string& part) {
  int n = 0;
  for (const QORCheckReport& r : QORCheckLog::Reports())
    if (r.message == message && r.detail.find(part) != std::string::npos) ++n;
  return n;
}
