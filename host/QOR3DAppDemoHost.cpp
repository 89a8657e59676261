// The demo host: loads the library by name through the platform, lists what it registered,
// and plays the scenarios that the demo's client library offers, writing pictures of them when asked.
#include "QOR3DAppDemoPictures.h"
#include "QORCheck.h"
#include "QORFillDictionary.h"
#include "QORHeadlessScenarios.h"
#include "QORHeadlessSession.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {
// Turns the command line into a picture setup and a list of scenarios, then does the rest in one
// headless session: the library is loaded and its registrations listed before the scenario library
// is loaded and the scenarios are played. Each scenario writes to its own buffer and is guarded by
// its own catch, so a failure is counted and the next one still plays. The exit code is 2 when the
// usage is shown, 1 when a library does not load, a scenario fails or nothing was played, and 0
// otherwise.
const char* const kLibrary = "QOR3DAppImmersiveDialog";
const char* const kScenarios = "QOR3DAppDemoScenarios";

// The README's pictures: which picture of which scenario, under which file name.
const std::map<std::pair<std::string, std::string>, std::string> kReadmePictures = {
    {{"robot-and-cube", "robot-on-selection"}, "robot-and-cube.png"},
    {{"crown-menu", "menu-popped"}, "crown-menu.png"},
    {{"indicator-flags", "flags-apart"}, "indicator-flags.png"},
};

const char* const kUsage =
    "usage: QOR3DAppDemoHost [--pictures FOLDER | --readme-pictures FOLDER] [SCENARIO...]\n"
    "  --pictures FOLDER         a PNG picture of each step that changes what a scenario shows\n"
    "  --readme-pictures FOLDER  only the README's pictures, from the scenarios that show them\n"
    "  SCENARIO...               the scenarios to play, all of them when none is named\n";

struct Options {
  std::string pictures;
  bool readme = false;
  std::vector<std::string> chosen;
};

// False, with the usage shown, for an option that is not known or lacks its folder.
bool ReadOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--pictures" || arg == "--readme-pictures") {
      // A folder already set means a picture option came before, so the two options exclude each
      // other and neither can be repeated.
      if (i + 1 >= argc || !options.pictures.empty()) return false;
      options.pictures = argv[++i];
      options.readme = arg == "--readme-pictures";
      // An empty folder name is refused because main reads an empty string as "no pictures asked
      // for".
      if (options.pictures.empty()) return false;
    } else if (arg == "--help" || arg == "-h") {
      return false;
    } else if (arg.rfind("-", 0) == 0) {
      // Whatever else starts with a dash is refused, so a mistyped option is not taken for a
      // scenario name.
      return false;
    } else {
      options.chosen.push_back(arg);
    }
  }
  return true;
}

const char* KindName(QORDictionaryKind kind) {
  switch (kind) {
    case QORDictionaryKind::ClassByName: return "created by name";
    case QORDictionaryKind::InterfaceImplementation: return "interface implementations";
    case QORDictionaryKind::InterfaceIdentifier: return "interface identifiers";
    case QORDictionaryKind::NamedCreator: return "named creators";
  }
  // Reached only by a value outside the enumerators; the switch has no default.
  return "?";
}

void ListRegistrations(std::ostream& out) {
  std::map<QORDictionaryKind, std::vector<std::string>> byKind;
  for (const QORDictionaryRow& row : QORObjectDictionary::Rows(kLibrary)) {
    std::string text = row.name;
    if (row.kind == QORDictionaryKind::InterfaceImplementation && row.interfaceMeta)
      text = std::string(row.interfaceMeta->GetClassName()) + " on " + row.name;
    byKind[row.kind].push_back(text);
  }
  int total = 0;
  for (QORDictionaryKind kind : {QORDictionaryKind::ClassByName, QORDictionaryKind::InterfaceImplementation,
                                 QORDictionaryKind::InterfaceIdentifier, QORDictionaryKind::NamedCreator}) {
    // The lookup adds an empty list for a kind without rows, so that kind is still printed, with
    // 0.
    const auto& names = byKind[kind];
    total += static_cast<int>(names.size());
    out << "  " << KindName(kind) << ": " << names.size() << "\n";
    for (const std::string& n : names) out << "    " << n << "\n";
  }
  out << "  registrations in all: " << total << "\n";
}
}  // namespace

int main(int argc, char** argv) {
  // Names given on the command line choose the scenarios; none plays them all.
  Options options;
  if (!ReadOptions(argc, argv, options)) {
    std::cout << kUsage;
    return 2;
  }
  std::vector<std::string>& chosen = options.chosen;
  if (options.readme) {
    // The choice filters pictures, not scenarios: a scenario named by the user still plays in
    // full, but only its pictures in the map are written.
    QOR3DAppDemoPictures::Choose(kReadmePictures);
    if (chosen.empty())
      for (const auto& [key, file] : kReadmePictures) chosen.push_back(key.first);
  }
  // Drawing happens only for pictures asked for; a folder that cannot be made is reported here, once.
  if (!options.pictures.empty()) QOR3DAppDemoPictures::Start(options.pictures, std::cout);
  QORHeadlessSession session;
  std::cout << "loading " << kLibrary << "\n";
  if (FAILED(session.LoadLibrary(kLibrary))) {
    std::cout << "FAILED: the library could not be loaded\n";
    return 1;
  }
  ListRegistrations(std::cout);
  if (FAILED(session.LoadLibrary(kScenarios))) {
    std::cout << "FAILED: the demo scenarios could not be loaded\n";
    return 1;
  }

  int played = 0, failed = 0;
  for (const QORHeadlessScenarios::Scenario& s : QORHeadlessScenarios::All()) {
    // Only membership counts here: scenarios play in the order of All(), and a name given twice
    // plays once.
    if (!chosen.empty() && std::find(chosen.begin(), chosen.end(), s.name) == chosen.end()) continue;
    std::cout << "\n== " << s.name << ": " << s.description << "\n";
    // The log's count runs on over the session, so each scenario reports the difference: 5 before
    // and 7 after prints 2.
    int reportsBefore = QORCheckLog::Count();
    std::ostringstream out;
    QOR3DAppDemoPictures::BeginScenario(s.name);
    // There may be no layout yet, which counts as no windows.
    const int windowsBefore = session.GetLayout() ? session.GetLayout()->GetWindowCount() : 0;
    try {
      s.function(session, out);
      // A scenario that shows a viewer and asked for no picture is pictured as it ends.
      const int windows = session.GetLayout() ? session.GetLayout()->GetWindowCount() : 0;
      // Only pictures written are counted. With the README's choice "end" is in no entry, so this
      // call then draws nothing.
      if (windows > windowsBefore && QOR3DAppDemoPictures::GetScenarioCount() == 0)
        QOR3DAppDemoPictures::TakeIfChanged(session, "end");
      session.EndTransaction();
    } catch (const std::exception& e) {
      out << "FAILED: " << e.what() << "\n";
      ++failed;
    }
    // Printed after the catch, so what a failing scenario wrote before it threw is shown too,
    // ahead of its FAILED line.
    std::cout << out.str();
    if (QOR3DAppDemoPictures::IsOn()) {
      const int pictures = QOR3DAppDemoPictures::GetScenarioCount();
      std::cout << "  (" << pictures << (pictures == 1 ? " picture" : " pictures") << ")\n";
    }
    int reports = QORCheckLog::Count() - reportsBefore;
    if (reports > 0) std::cout << "  (" << reports << " check reports)\n";
    // Failed scenarios count as played: "played: 3, failed: 1" means two succeeded.
    ++played;
  }
  std::cout << "\nscenarios played: " << played << ", failed: " << failed << "\n";
  // Depends on the option, not on IsOn(), so the total also appears when pictures were given up
  // midway.
  if (!options.pictures.empty())
    std::cout << "pictures written: " << QOR3DAppDemoPictures::GetWritten().size() << " in " << options.pictures << "\n";
  // Requiring one played scenario makes a command line whose names match nothing end with 1.
  return failed == 0 && played > 0 ? 0 : 1;
}
