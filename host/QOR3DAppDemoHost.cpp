// The demo host: loads the library by name through the platform, lists what it registered,
// and plays the scenarios that the demo's client library offers.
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
const char* const kLibrary = "QOR3DAppImmersiveDialog";
const char* const kScenarios = "QOR3DAppDemoScenarios";

const char* KindName(QORDictionaryKind kind) {
  switch (kind) {
    case QORDictionaryKind::ClassByName: return "created by name";
    case QORDictionaryKind::InterfaceImplementation: return "interface implementations";
    case QORDictionaryKind::InterfaceIdentifier: return "interface identifiers";
    case QORDictionaryKind::NamedCreator: return "named creators";
  }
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
  std::vector<std::string> chosen(argv + 1, argv + argc);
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
    if (!chosen.empty() && std::find(chosen.begin(), chosen.end(), s.name) == chosen.end()) continue;
    std::cout << "\n== " << s.name << ": " << s.description << "\n";
    int reportsBefore = QORCheckLog::Count();
    std::ostringstream out;
    try {
      s.function(session, out);
      session.EndTransaction();
    } catch (const std::exception& e) {
      out << "FAILED: " << e.what() << "\n";
      ++failed;
    }
    std::cout << out.str();
    int reports = QORCheckLog::Count() - reportsBefore;
    if (reports > 0) std::cout << "  (" << reports << " check reports)\n";
    ++played;
  }
  std::cout << "\nscenarios played: " << played << ", failed: " << failed << "\n";
  return failed == 0 && played > 0 ? 0 : 1;
}
