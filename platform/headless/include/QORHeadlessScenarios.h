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
//
// The scenarios are a session's: those registered while a session lives (by the libraries it
// loads or by the host itself) and those registered since the previous session ended belong to
// it, and are forgotten when it ends. A library loaded by an earlier session stays mapped and
// its initialisers do not run again, so loading it in a later session registers again what it
// registered the first time.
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

 private:
  friend class QORHeadlessSession;
  // Registrations made until EndLoading are library's, which a session is loading.
  static void BeginLoading(const std::string& library);
  static void EndLoading();
  // Registers again what library registered while a session loaded it, each refused (reported)
  // when its name is taken. Returns how many were registered.
  static int RegisterAgain(const std::string& library);
  // Forgets the current scenarios, as the session that holds them ends.
  static void Forget();
};
