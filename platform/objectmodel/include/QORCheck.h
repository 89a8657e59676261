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

// What was reported so far in this process, oldest first.
class QORCheckLog {
 public:
  static std::vector<QORCheckReport> Reports();
  static int Count();
  // Reports whose message equals message.
  static int Count(const char* message);
  static void Clear();
  // Silences standard error (the reports are still recorded); returns the previous setting.
  static bool SetQuiet(bool quiet);
};

#define QOR_CHECK_POINTER(p) \
  ((p) ? true : (Check_Pointer_Failed__(#p, "", __FILE__, __LINE__), false))
#define QOR_CHECK_TRUE(cond) \
  ((cond) ? true : (Check_TRUE_Failed__(#cond, "", __FILE__, __LINE__), false))
#define QOR_CHECK_TRUE_DETAIL(cond, detail) \
  ((cond) ? true : (Check_TRUE_Failed__(#cond, detail, __FILE__, __LINE__), false))
#define QOR_CHECK_FAILURE(message, detail) CheckFailure__(message, detail, __FILE__, __LINE__)
