// Recorded check reports, echoed to standard error.
#include "QORCheck.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <limits>
#include <mutex>

namespace {
// Reports pass from the check functions through Record into a bounded in-memory log and, unless
// quieted, out to standard error. The QORCheckLog functions read, count and clear that log, and
// its mutex guards both sides, so checks may fire on several threads. A fatal check takes the same
// path before it aborts the process.
struct Log {
  std::mutex mutex;
  std::deque<QORCheckReport> reports;
  int dropped = 0;
  bool quiet = false;
};
// Allocated on first use and never deleted, so a check that fires in a static destructor still
// finds a live log.
Log& TheLog() {
  static Log* log = new Log();
  return *log;
}
const char* KindName(QORCheckKind k) {
  switch (k) {
    case QORCheckKind::Failure: return "check failure";
    case QORCheckKind::Pointer: return "null pointer";
    case QORCheckKind::True: return "check failed";
    case QORCheckKind::Abend: return "abend";
    case QORCheckKind::Fatal: return "fatal check";
  }
  return "check";
}
void Record(QORCheckKind kind, const char* message, const char* detail, const char* file, int line) {
  Log& log = TheLog();
  QORCheckReport r{kind, message ? message : "", detail ? detail : "", file ? file : "", line};
  // Copied while the lock is held and tested after it is released, so writing to standard error
  // does not hold up other threads.
  bool quiet;
  {
    std::lock_guard<std::mutex> lock(log.mutex);
    // The oldest report makes room for the new one, so the log never holds more than Capacity.
    if (log.reports.size() >= static_cast<size_t>(QORCheckLog::Capacity)) {
      log.reports.pop_front();
      // Saturates rather than wrapping: a count is only read as "how many at least".
      if (log.dropped < std::numeric_limits<int>::max()) ++log.dropped;
    }
    log.reports.push_back(r);
    quiet = log.quiet;
  }
  // A fatal report ends the process, and the recorded copy with it: it is always written.
  if (!quiet || kind == QORCheckKind::Fatal)
    std::fprintf(stderr, "[%s] %s%s%s (%s:%d)\n", KindName(kind), r.message.c_str(), r.detail.empty() ? "" : ": ",
                 r.detail.c_str(), r.file.c_str(), r.line);
}
}  // namespace

void CheckFailure__(const char* message, const char* detail, const char* file, int line) {
  Record(QORCheckKind::Failure, message, detail, file, line);
}
void Check_Pointer_Failed__(const char* expression, const char* detail, const char* file, int line) {
  Record(QORCheckKind::Pointer, expression, detail, file, line);
}
void Check_TRUE_Failed__(const char* expression, const char* detail, const char* file, int line) {
  Record(QORCheckKind::True, expression, detail, file, line);
}
void Check_Fatal_Failed__(const char* expression, const char* detail, const char* file, int line) {
  // Recorded first because abort does not return.
  Record(QORCheckKind::Fatal, expression, detail, file, line);
  std::abort();
}
void QORSysLogAbend(const char* message, const char* file, int line) {
  Record(QORCheckKind::Abend, message, "", file, line);
}

std::vector<QORCheckReport> QORCheckLog::Reports() {
  Log& log = TheLog();
  std::lock_guard<std::mutex> lock(log.mutex);
  return std::vector<QORCheckReport>(log.reports.begin(), log.reports.end());
}
int QORCheckLog::Count() {
  Log& log = TheLog();
  std::lock_guard<std::mutex> lock(log.mutex);
  const int kept = static_cast<int>(log.reports.size());
  // Tested by subtraction because the sum itself could overflow: with dropped at the maximum less
  // 2 and 5 kept, the result is the maximum.
  return log.dropped > std::numeric_limits<int>::max() - kept ? std::numeric_limits<int>::max() : log.dropped + kept;
}
int QORCheckLog::Dropped() {
  Log& log = TheLog();
  std::lock_guard<std::mutex> lock(log.mutex);
  return log.dropped;
}
int QORCheckLog::Count(const char* message) {
  Log& log = TheLog();
  std::lock_guard<std::mutex> lock(log.mutex);
  int n = 0;
  // Searches the kept reports only, not the dropped ones. A null message counts nothing, as the
  // test stops before comparing.
  for (auto& r : log.reports) n += message && r.message == message;
  return n;
}
void QORCheckLog::Clear() {
  Log& log = TheLog();
  std::lock_guard<std::mutex> lock(log.mutex);
  log.reports.clear();
  // The quiet setting survives a clear.
  log.dropped = 0;
}
bool QORCheckLog::SetQuiet(bool quiet) {
  Log& log = TheLog();
  std::lock_guard<std::mutex> lock(log.mutex);
  bool old = log.quiet;
  log.quiet = quiet;
  // The previous setting is returned so that a caller can restore it.
  return old;
}
