// Benchmarks of the navigation settings facade: reading one setting by id, as components do per event.
#include "QOR3DAppVNavSettings.h"

#include "QORCheck.h"
#include "QORGetEnv.h"
#include "QORSysSettingRepository.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
// A private user settings folder and the shipped administrator values of the source tree, for the
// life of one benchmark.
class QOR3DAppVNavSettingsBenchEnv {
 public:
  QOR3DAppVNavSettingsBenchEnv() {
    std::string pattern = (std::filesystem::temp_directory_path() / "QOR3DAppVNavSettingsBench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) _folder = pattern;
    const std::filesystem::path library =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "QOR3DAppImmersiveDialog";
    QORSetEnv("QORInstallPath", library.c_str());
    QORSetEnv("QORUserSettingPath", _folder.c_str());
    QORSysSettingRepository::ForgetAll();
  }
  ~QOR3DAppVNavSettingsBenchEnv() {
    QORSysSettingRepository::ForgetAll();
    std::error_code ec;
    if (!_folder.empty()) std::filesystem::remove_all(_folder, ec);
  }
  bool Ready() const { return !_folder.empty() && QOR3DAppVNavSettings::GetRepository() != nullptr; }

 private:
  std::filesystem::path _folder;
};

void BM_QOR3DAppVNavSettings_ReadInt(benchmark::State& state) {
  QOR3DAppVNavSettingsBenchEnv env;
  if (!env.Ready()) {
    state.SkipWithError("no navigation settings repository");
    return;
  }
  // The administrator value, or a user value when the argument asks for one.
  if (state.range(0)) QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::AnimationTime, 30);
  int sum = 0;
  for (auto _ : state) {
    sum += QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::AnimationTime);
    benchmark::DoNotOptimize(sum);
  }
  if (sum <= 0) state.SkipWithError("ReadInt did not find AnimationTime");
}
BENCHMARK(BM_QOR3DAppVNavSettings_ReadInt)->ArgName("user")->Arg(0)->Arg(1);
}  // namespace
