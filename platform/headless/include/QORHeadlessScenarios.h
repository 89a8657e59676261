// QORHeadlessScenarios: the scenarios that client libraries offer the demo host.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

class QORHeadlessSession;

// A client library registers its scenarios from a static initialiser, so that loading it by
// name is enough for the host to list and play them:
//
//   static const bool registered = QORHeadlessScenarios::Register(
//       "robot-drag", "drags a robot handle", [](QORHeadlessSession& session, std::ostream& out) { ... });
//
// The host plays each one in a session of its own and shows what it writes to out.
class QORHeadlessScenarios {
 public:
  typedef std::function<void(QORHeadlessSession&, std::ostream&)> Function;
  struct Scenario {
    std::string name;
    std::string description;
    Function function;
  };

  // Adds a scenario after those registered before it. Refused (false, reported) without a
  // name or a function, or when the name is taken.
  static bool Register(const char* name, const char* description, Function function);
  // Every scenario, in the order of registration.
  static const std::vector<Scenario>& All();
  // The scenario of that name, or null.
  static const Scenario* Find(const char* name);
};
