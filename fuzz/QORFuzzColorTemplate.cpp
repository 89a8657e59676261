// Fuzz target: a custom colour template file of any content, loaded as the user loads one: the
// colour service never stores or shows a colour that is not one.
#include "QORFuzzSupport.h"

#include "QOR3DAppColorRoleRegistry.h"
#include "QOR3DAppColorSettings.h"
#include "QORSysSettingRepository.h"

#include <memory>
#include <string>
#include <system_error>

namespace {
// The colour repositories' metadata declare each channel 0 to 255.
constexpr unsigned int kMaxChannel = 255;

std::string Channels(const unsigned int values[3]) {
  return std::to_string(values[0]) + " " + std::to_string(values[1]) + " " + std::to_string(values[2]);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QORFuzz::Session();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QORFuzz::BeginInput();
  // One colour service for the run, as in the application; each input starts from the
  // administrator colours.
  static QOR3DAppColorSettings settings;
  settings.LoadDefaultColors();

  // A preference repository is read once per process: each input is a template of its own name,
  // the only one in the folder, so the load lists and reads this file and no other.
  static int inputNumber = 0;
  static std::filesystem::path previous;
  std::error_code ec;
  if (!previous.empty()) std::filesystem::remove(previous, ec);
  const std::string name = "Fuzz" + std::to_string(++inputNumber);
  previous = QORFuzz::UserFolder() / ("QOR3DAppColors_" + name + ".QORPreferences");
  QORFuzz::WriteFile(previous, data, size);

  const long status = settings.LoadCustomTemplate(QORUnicodeString(name.c_str()));
  QOR_FUZZ_EXPECT(status == 0 || status == 1 || status == E_FAIL, "status " + std::to_string(status));

  // What the service now shows of each role is what its repository stores, and that is a colour.
  const QOR3DAppColorRoleRegistry::RoleRange roles = QOR3DAppColorRoleRegistry::GetRoles();
  for (auto role = roles.first; role != roles.second; ++role) {
    QORSysSettingRepository* repository =
        QORSysSettingRepository::GetRepository(role->GetSettingsRepositoryName().ConvertToChar(), 0);
    unsigned int stored[3] = {0, 0, 0};
    if (!repository || repository->ReadAttr(role->GetAttributeName().ConvertToChar(), stored, 3) != 3) continue;
    const std::string where = role->GetSettingsRepositoryName().str() + "/" + role->GetAttributeName().str();
    QOR_FUZZ_EXPECT(stored[0] <= kMaxChannel && stored[1] <= kMaxChannel && stored[2] <= kMaxChannel,
                    where + " stores " + Channels(stored));
    const QORVidRGBA shown = settings.GetColor(*role);
    QOR_FUZZ_EXPECT(shown.GetRed() == stored[0] && shown.GetGreen() == stored[1] && shown.GetBlue() == stored[2] &&
                        shown.GetAlpha() == 255,
                    where + " stores " + Channels(stored) + " but shows another colour");
  }
  return 0;
}
