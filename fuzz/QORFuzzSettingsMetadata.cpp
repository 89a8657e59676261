// Fuzz target: a settings-metadata file of any content installed for a colour repository: the role
// registry registers its colours once, together, under that repository, and finds them again.
#include "QORFuzzSupport.h"

#include "QOR3DAppColorRoleRegistry.h"

#include <iterator>
#include <string>
#include <system_error>

// Gives the input to the registry as the metadata file of a repository name not used before in the
// process, then checks the load's status, the role count and the listed roles against each other.
// The count taken before the load is the base of the later checks, so nothing else may register
// roles during an input. A load either returns S_OK and adds roles, or returns E_FAIL and adds
// none; a second load must return 1 and leave the count as it was.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QORFuzz::BeginInput();
  // The registry reads a repository once per process: each input describes a repository of its own.
  static int inputNumber = 0;
  const std::string repository = "QORFuzzColors" + std::to_string(++inputNumber);
  const std::filesystem::path file =
      QORFuzz::OverlayInstallation() / "resources" / "SettingsMetadata" / (repository + ".xml");
  QORFuzz::WriteFile(file, data, size);

  const int before = QOR3DAppColorRoleRegistry::GetRoleCount();
  const long status = QOR3DAppColorRoleRegistry::LoadRepositoryMetadata(QORString(repository.c_str()));
  const int added = QOR3DAppColorRoleRegistry::GetRoleCount() - before;
  std::error_code ec;
  // The checks below ask only the registry, so the file can go now; otherwise one would pile up
  // per input.
  std::filesystem::remove(file, ec);

  QOR_FUZZ_EXPECT(status == S_OK ? added > 0 : status == E_FAIL && added == 0,
                  "status " + std::to_string(status) + " with " + std::to_string(added) + " roles registered");
  const QOR3DAppColorRoleRegistry::RoleRange range =
      QOR3DAppColorRoleRegistry::GetRepositoryRoles(QORString(repository.c_str()));
  QOR_FUZZ_EXPECT(std::distance(range.first, range.second) == added,
                  std::to_string(added) + " roles registered, " +
                      std::to_string(std::distance(range.first, range.second)) + " listed");
  // IDs continue from the old count: with 40 roles before and 3 added, the range must give 40, 41
  // and 42 in that order.
  int id = before;
  for (auto role = range.first; role != range.second; ++role, ++id) {
    QOR_FUZZ_EXPECT(role->GetID() == id && role->GetSettingsRepositoryName().str() == repository,
                    "role " + std::to_string(role->GetID()) + " of " + role->GetSettingsRepositoryName().str());
    const QOR3DAppColorRole* found = QOR3DAppColorRoleRegistry::FindRole(role->GetSettingsRepositoryName(),
                                                                         role->GetAttributeName());
    // A lower ID is accepted because a file may repeat an attribute name: if roles 40 and 42 share
    // one, finding 40 for both passes.
    QOR_FUZZ_EXPECT(found && found->GetID() <= role->GetID() && found->GetAttributeName() == role->GetAttributeName(),
                    "role " + role->GetAttributeName().str() + " is not found again");
  }
  QOR_FUZZ_EXPECT(QOR3DAppColorRoleRegistry::LoadRepositoryMetadata(QORString(repository.c_str())) == 1 &&
                      QOR3DAppColorRoleRegistry::GetRoleCount() == before + added,
                  "a repository read twice");
  return 0;
}
