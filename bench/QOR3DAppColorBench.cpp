// Benchmarks of the colour service: switching the colour template with every role bound to widget properties, reading one role's colour, and reading settings metadata.
#include "QOR3DAppBenchSession.h"
#include "QOR3DAppColorFactory.h"
#include "QOR3DAppColorManager.h"
#include "QOR3DAppColorRoleRegistry.h"
#include "QOR3DAppColorSettings.h"

#include "QORBoxingOf.h"
#include "QORGetEnv.h"
#include "QORSYPDataBlock.h"
#include "QORSYPDataBlockFactory.h"
#include "QORVar.h"
#include "QORVidColor.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
// Widgets with colour properties, as styles bind them.
class QOR3DAppColorBenchWidgets {
 public:
  QOR3DAppColorBenchWidgets(int widgets, int propertiesPerWidget) {
    for (int p = 0; p < propertiesPerWidget; ++p) _properties.push_back("Colour" + std::to_string(p));
    for (int w = 0; w < widgets; ++w) {
      QORSYPDataBlockFactory factory;
      for (const std::string& property : _properties) {
        QORBaseUnknown* box = QORBoxingOfQORVidColor::Box(QORVidColor());
        factory.AddProperty(property.c_str(), "QORVidColor", 0, "", box, 1, 0, "");
        box->Release();
      }
      _widgets.push_back(QORSmartPtr<QORSYPDataBlock>::Adopt(factory.CreateDataBlock()));
    }
  }
  const std::vector<QORSmartPtr<QORSYPDataBlock>>& Widgets() const { return _widgets; }
  const std::vector<std::string>& Properties() const { return _properties; }

 private:
  std::vector<std::string> _properties;
  std::vector<QORSmartPtr<QORSYPDataBlock>> _widgets;
};

void HalveAlpha(QORVidRGBA& colour) { colour.SetAlpha(static_cast<uint8_t>(colour.GetAlpha() / 2)); }

// One template switch (high contrast, then back to the default, alternately) with the 40 roles
// bound to 100 properties of 10 widgets; every fourth binding has a modifier.
void BM_QOR3DAppColor_SwitchTemplate(benchmark::State& state) {
  QOR3DAppBenchSession env;
  if (env.Session().GetUserSettingPath().empty()) {
    state.SkipWithError("no user settings folder");
    return;
  }
  {
    QOR3DAppColorManager manager;
    QOR3DAppColorSettings settings;
    QOR3DAppColorBenchWidgets widgets(10, 10);
    int binding = 0;
    for (const auto& widget : widgets.Widgets()) {
      const QORISYPIntrospectable_var target(widget.Get());
      for (const std::string& property : widgets.Properties()) {
        const auto role = static_cast<QOR3DAppColorFactory::Role>(binding % QOR3DAppColorFactory::RoleCount);
        manager.ConnectSypProperty(target, property.c_str(), QOR3DAppColorFactory::GetRole(role),
                                   binding % 4 == 3 ? QOR3DAppColorModifier(&HalveAlpha) : QOR3DAppColorModifier());
        ++binding;
      }
    }
    int changed = 0;
    manager.SetCallbackFunction([&](const std::vector<QOR3DAppColorRole>& roles) { changed += int(roles.size()); });
    for (int v = 0; v < QOR3DAppColorFactory::RoleCount; ++v)
      manager.AddCallback(QOR3DAppColorFactory::GetRole(static_cast<QOR3DAppColorFactory::Role>(v)));
    bool highContrast = false;
    for (auto _ : state) {
      highContrast = !highContrast;
      if (highContrast)
        settings.LoadHighContrastColors();
      else
        settings.LoadDefaultColors();
    }
    if (changed == 0) state.SkipWithError("no role changed");
    state.counters["roles changed per switch"] =
        benchmark::Counter(double(changed) / double(state.iterations()), benchmark::Counter::kDefaults);
    settings.LoadDefaultColors();
    manager.DisconnectAllSypProperties();
  }
}
BENCHMARK(BM_QOR3DAppColor_SwitchTemplate)->Unit(benchmark::kMillisecond);

// Reading one role's colour, as components do when they paint (with and without modifier).
void BM_QOR3DAppColor_GetColor(benchmark::State& state) {
  QOR3DAppBenchSession env;
  if (env.Session().GetUserSettingPath().empty()) {
    state.SkipWithError("no user settings folder");
    return;
  }
  {
    QOR3DAppColorManager manager;
    const QOR3DAppColorRole& role = QOR3DAppColorFactory::GetRole(QOR3DAppColorFactory::ManipulatorDefault);
    const QOR3DAppColorModifier modifier = state.range(0) ? QOR3DAppColorModifier(&HalveAlpha) : QOR3DAppColorModifier();
    unsigned int sum = 0;
    for (auto _ : state) {
      sum += manager.GetColorInt(role, modifier);
      benchmark::DoNotOptimize(sum);
    }
    if (sum == 0) state.SkipWithError("no colour read");
  }
}
BENCHMARK(BM_QOR3DAppColor_GetColor)->ArgName("modifier")->Arg(0)->Arg(1);

// Reading the colour roles of a metadata file of state.range(0) attributes, each holding one
// triple, laid out side by side (nested 0) or each inside the one before (nested 1). Both give one
// role per attribute; the time should grow alike with the count in both layouts.
void BM_QOR3DAppColor_LoadMetadata(benchmark::State& state) {
  QOR3DAppBenchSession env;
  const std::filesystem::path installation = std::filesystem::path(env.Session().GetUserSettingPath()) / "installation";
  const std::filesystem::path folder = installation / "resources" / "SettingsMetadata";
  std::filesystem::create_directories(folder);
  QORSetEnv("QORInstallPath", installation.c_str());
  const int attributes = static_cast<int>(state.range(0));
  const bool nested = state.range(1) != 0;
  std::string body;
  for (int i = 0; i < attributes; ++i) {
    body += "<st:attribute Name=\"A" + std::to_string(i) + "\">";
    if (!nested) body += "<st:uint size=\"3\"/></st:attribute>\n";
  }
  if (nested) {
    body += "<st:uint size=\"3\"/>";
    for (int i = 0; i < attributes; ++i) body += "</st:attribute>";
  }
  const std::filesystem::path document = folder / "Document.xml";
  std::ofstream(document) << "<?xml version=\"1.0\"?>\n<st:settingsMetadata xmlns:st=\"urn:bench\">\n"
                          << body << "</st:settingsMetadata>\n";
  // The registry reads a repository once per process: each run reads the same file under a new name.
  static int run = 0;
  int roles = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string repository = "BenchMetadata" + std::to_string(run++);
    std::filesystem::create_symlink(document, folder / (repository + ".xml"));
    state.ResumeTiming();
    if (QOR3DAppColorRoleRegistry::LoadRepositoryMetadata(QORString(repository.c_str())) != S_OK) {
      state.SkipWithError("no role read");
      break;
    }
    const QOR3DAppColorRoleRegistry::RoleRange range =
        QOR3DAppColorRoleRegistry::GetRepositoryRoles(QORString(repository.c_str()));
    roles = static_cast<int>(std::distance(range.first, range.second));
  }
  if (roles != attributes) state.SkipWithError("not one role per attribute");
}
// Few iterations: the registry keeps every role it read for the life of the process.
BENCHMARK(BM_QOR3DAppColor_LoadMetadata)
    ->ArgNames({"attributes", "nested"})
    ->ArgsProduct({{1000, 10000, 40000}, {0, 1}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
}  // namespace
