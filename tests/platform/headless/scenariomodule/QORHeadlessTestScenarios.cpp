// A client library as the demo host sees one: loading it registers its scenarios.
#include "QORApplication.h"
#include "QORHeadlessScenarios.h"
#include "QORHeadlessSession.h"

#include <ostream>

namespace {
void Tick(QORCommand*, int, void* data) {
  *static_cast<std::ostream*>(data) << "tick at " << QORApplication::MainApplication()->GetCurrentTime() << "\n";
}

const bool registered =
    QORHeadlessScenarios::Register("test-first", "writes its name",
                                   [](QORHeadlessSession&, std::ostream& out) { out << "first ran\n"; }) &&
    QORHeadlessScenarios::Register("test-timer", "waits for a time-out",
                                   [](QORHeadlessSession& session, std::ostream& out) {
                                     QORApplication::AddTimeOut(40, nullptr, &out, Tick);
                                     session.AdvanceTime(100);
                                   });
}  // namespace

// Lets the tests see that the initialiser ran in this library.
extern "C" __attribute__((visibility("default"))) int QORHeadlessTestScenariosRegistered() {
  return registered ? 1 : 0;
}
