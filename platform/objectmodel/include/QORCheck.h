// Check routines and the abend log: broken expectations are reported, recorded for tests to
// read, printed to standard error, and the caller carries on.
#pragma once

#include <string>
#include <vector>

enum class QORCheckKind { Failure, Pointer, True, Abend, Fatal };

struct QORCheckReport {
  QORCheckKind kind;
  std::string message;  // the failed expression, or the message of a failure or abend
  std::string detail;
  std::string file;
  int line = 0;
};

void CheckFailure__(const char* message, const char* detail, const char* file, int line);
void Check_Pointer_Failed__(const char* expression, const char* detail, const char* file, int line);
void Check_TRUE_Failed__(const char* expression, const char* detail, const char* file, int line);
// A consistency failure the process cannot survive: reported, then the process aborts.
[[noreturn]] void Check_Fatal_Failed__(const char* expression, const char* detail, const char* file, int line);
// A non-fatal anomaly.
void QORSysLogAbend(const char* message, const char* file = "", int line = 0);

// What was reported in this process since the last Clear. A long-running process that reports at
// every drag step must not grow without end, so only the latest Capacity reports are kept: the
// oldest go first, and how many went stays readable.
class QORCheckLog {
 public:
  static constexpr int Capacity = 1024;

  // The kept reports, oldest first (at most Capacity).
  static std::vector<QORCheckReport> Reports();
  // Every report made since the last Clear, dropped ones included, so that a count taken before
  // an operation and one taken after tell how many it made, however full the log is.
  static int Count();
  // Kept reports whose message equals message.
  static int Count(const char* message);
  // Reports made since the last Clear that are no longer kept: Count() minus the kept ones.
  static int Dropped();
  static void Clear();
  // Silences standard error (the reports are still recorded; a fatal one is written all the
  // same, as nothing of the process outlives it); returns the previous setting.
  static bool SetQuiet(bool quiet);
};

#define QOR_CHECK_POINTER(p) \
  ((p) ? true : (Check_Pointer_Failed__(#p, "", __FILE__, __LINE__), false))
#define QOR_CHECK_TRUE(cond) \
  ((cond) ? true : (Check_TRUE_Failed__(#cond, "", __FILE__, __LINE__), false))
#define QOR_CHECK_TRUE_DETAIL(cond, detail) \
  ((cond) ? true : (Check_TRUE_Failed__(#cond, detail, __FILE__, __LINE__), false))
#define QOR_CHECK_FAILURE(message, detail) CheckFailure__(message, detail, __FILE__, __LINE__)
