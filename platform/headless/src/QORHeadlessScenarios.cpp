// The registry of demo scenarios, usable from static initialisers of any library.
#include "QORHeadlessScenarios.h"

#include "QORCheck.h"

namespace {
// Built on first use, so that a static initialiser running before this library's own finds
// it ready; never destroyed, since its functions may live in libraries unloaded at exit.
std::vector<QORHeadlessScenarios::Scenario>& Registry() {
  static auto* registry = new std::vector<QORHeadlessScenarios::Scenario>();
  return *registry;
}
}  // namespace

bool QORHeadlessScenarios::Register(const char* name, const char* description, Function function) {
  if (!name || !*name || !function) {
    Check_TRUE_Failed__("name && *name && function", "a scenario needs a name and a function", __FILE__, __LINE__);
    return false;
  }
  if (Find(name)) {
    CheckFailure__("scenario registered twice", name, __FILE__, __LINE__);
    return false;
  }
  Registry().push_back(Scenario{name, description ? description : "", std::move(function)});
  return true;
}

const std::vector<QORHeadlessScenarios::Scenario>& QORHeadlessScenarios::All() { return Registry(); }

const QORHeadlessScenarios::Scenario* QORHeadlessScenarios::Find(const char* name) {
  if (!name) return nullptr;
  for (const Scenario& s : Registry())
    if (s.name == name) return &s;
  return nullptr;
}
