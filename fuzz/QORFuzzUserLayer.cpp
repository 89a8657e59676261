// Fuzz target: a settings repository opened over any user file: it reads what the file reader
// reads, a refused file gives no user value and stays as it was, and a value written and saved
// survives the next opening along with the others.
#include "QORFuzzSupport.h"

#include "QORCheck.h"
#include "QORSettingsFile.h"
#include "QORSysSettingRepository.h"

#include <climits>
#include <cmath>
#include <iterator>
#include <string>

namespace {
// No installation ships this repository, so every value read comes from the user file.
constexpr const char* kRepository = "QORFuzzUserLayer";

// The repository gives key exactly the values the file reader found under it.
template <class T, class Stored>
bool ReadsAs(const QORSysSettingRepository& repository, const std::string& key, const std::vector<Stored>& expected) {
  std::vector<T> read(expected.size() + 1);
  const int count = repository.ReadAttr(key.c_str(), read.data(), static_cast<int>(read.size()));
  if (count != static_cast<int>(expected.size())) return false;
  for (size_t i = 0; i < expected.size(); ++i) {
    if constexpr (std::is_same_v<T, QORString>) {
      if (read[i].str() != expected[i]) return false;
    } else if (!QORFuzz::SameValue(read[i], static_cast<T>(expected[i]))) {
      return false;
    }
  }
  return true;
}

bool ReadsAsStored(const QORSysSettingRepository& repository, const std::string& key, const QORSettingValue& value) {
  switch (value.index()) {
    case 0: return ReadsAs<int>(repository, key, std::get<0>(value));
    case 1: return ReadsAs<unsigned int>(repository, key, std::get<1>(value));
    case 2: return ReadsAs<float>(repository, key, std::get<2>(value));
    case 3: return ReadsAs<double>(repository, key, std::get<3>(value));
    default: return ReadsAs<QORString>(repository, key, std::get<4>(value));
  }
}

QORSysSettingRepository* Reopened() {
  QORSysSettingRepository::ForgetAll();
  QORSysSettingRepository* repository = QORSysSettingRepository::GetRepository(kRepository, 0);
  QOR_FUZZ_EXPECT(repository != nullptr, "the repository does not open");
  return repository;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QORFuzz::BeginInput();
  const std::filesystem::path file = QORFuzz::UserFolder() / (std::string(kRepository) + ".QORSettings");
  QORFuzz::WriteFile(file, data, size);

  // What the file holds, as the file reader sees it on its own.
  QORSettingMap expected;
  std::string error;
  const bool loaded = QORSettingsFile::Load(file, expected, error) == QORSettingsFile::Status::Loaded;

  QORSysSettingRepository* repository = Reopened();
  if (!loaded) {
    QOR_FUZZ_EXPECT(QORCheckLog::Count() > 0, "a refused user file was not reported");
    QOR_FUZZ_EXPECT(repository->SaveRepository() == S_FALSE, "nothing written, yet something saved");
    QOR_FUZZ_EXPECT(QORFuzz::ReadFile(file) == QORFuzz::Text(data, size), "a refused user file was changed");
  }
  for (const auto& [key, value] : expected)
    QOR_FUZZ_EXPECT(ReadsAsStored(*repository, key, value), "the repository does not read " + key + " as stored");

  // A value of every kind written and saved; all of it is there when the repository opens again.
  const int integers[] = {static_cast<int>(size), INT_MIN, INT_MAX};
  const double reals[] = {-0.0, 1.0 / 3.0, 1e308};
  const QORString text(std::string(QORFuzz::Text(data, size).substr(0, 64)).c_str());
  QOR_FUZZ_EXPECT(repository->WriteAttr("FuzzIntegers", integers, 3) == 1, "an integer write refused");
  QOR_FUZZ_EXPECT(repository->WriteAttr("FuzzReals", reals, 3) == 1, "a real write refused");
  QOR_FUZZ_EXPECT(repository->WriteAttr("FuzzText", &text, 1) == 1, "a text write refused");
  expected.insert_or_assign("FuzzIntegers", std::vector<int>(std::begin(integers), std::end(integers)));
  expected.insert_or_assign("FuzzReals", std::vector<double>(std::begin(reals), std::end(reals)));
  expected.insert_or_assign("FuzzText", std::vector<std::string>{text.str()});
  QOR_FUZZ_EXPECT(repository->SaveRepository() == S_OK, "the user values cannot be saved");

  repository = Reopened();
  for (const auto& [key, value] : expected)
    QOR_FUZZ_EXPECT(ReadsAsStored(*repository, key, value), "after saving, " + key + " does not read back");
  return 0;
}
