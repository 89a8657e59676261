// The registry of demo scenarios, usable from static initialisers of any library.
#include "QORHeadlessScenarios.h"

#include "QORCheck.h"

#include <map>

namespace {
struct RegistryState {
  // What All answers: the current session's scenarios, or outside a session those registered
  // since the last one ended, which the next session takes as its own.
  std::vector<QORHeadlessScenarios::Scenario> current;
  // What each library a session loaded registered from its initialisers. Its code stays mapped
  // while the process lives, but its initialisers run only once: a later session that loads it
  // is given these again.
  std::map<std::string, std::vector<QORHeadlessScenarios::Scenario>> offered;
  // The library a session is loading now, whose initialisers are running; "" otherwise.
  std::string loading;
};

// Built on first use, so that a static initialiser running before this library's own finds
// it ready; never destroyed, since its functions may live in libraries unloaded at exit.
RegistryState& State() {
  static auto* state = new RegistryState();
  return *state;
}

bool Add(QORHeadlessScenarios::Scenario scenario) {
  if (QORHeadlessScenarios::Find(scenario.name.c_str())) {
    CheckFailure__("scenario registered twice", scenario.name.c_str(), __FILE__, __LINE__);
    return false;
  }
  State().current.push_back(std::move(scenario));
  return true;
}
}  // namespace

bool QORHeadlessScenarios::Register(const char* name, const char* description, Function function) {
  if (!name || !*name || !function) {
    Check_TRUE_Failed__("name && *name && function", "a scenario needs a name and a function", __FILE__, __LINE__);
    return false;
  }
  Scenario scenario{name, description ? description : "", std::move(function)};
  RegistryState& state = State();
  if (!state.loading.empty()) state.offered[state.loading].push_back(scenario);
  return Add(std::move(scenario));
}

const std::vector<QORHeadlessScenarios::Scenario>& QORHeadlessScenarios::All() { return State().current; }

const QORHeadlessScenarios::Scenario* QORHeadlessScenarios::Find(const char* name) {
  if (!name) return nullptr;
  for (const Scenario& s : State().current)
    if (s.name == name) return &s;
  return nullptr;
}

void QORHeadlessScenarios::BeginLoading(const std::string& library) { State().loading = library; }

void QORHeadlessScenarios::EndLoading() { State().loading.clear(); }

int QORHeadlessScenarios::RegisterAgain(const std::string& library) {
  auto found = State().offered.find(library);
  if (found == State().offered.end()) return 0;
  int added = 0;
  for (const Scenario& s : found->second) added += Add(s) ? 1 : 0;
  return added;
}

void QORHeadlessScenarios::Forget() { State().current.clear(); }
