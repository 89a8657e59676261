// Fuzz target: the settings file reader: nothing it reads expands beyond the file, whatever it
// accepts it can write, and what it wrote reads back to the same values and the same bytes.
#include "QORFuzzSupport.h"

#include "QORSettingsFile.h"

#include <cmath>
#include <sstream>
#include <string>

namespace {
bool SameValues(const QORSettingValue& a, const QORSettingValue& b) {
  if (a.index() != b.index()) return false;
  return std::visit(
      [&b](const auto& left) {
        const auto& right = std::get<std::decay_t<decltype(left)>>(b);
        if (left.size() != right.size()) return false;
        for (size_t i = 0; i < left.size(); ++i)
          if (!QORFuzz::SameValue(left[i], right[i])) return false;
        return true;
      },
      a);
}

std::string Describe(const QORSettingMap& map) {
  std::ostringstream out;
  for (const auto& [key, value] : map) out << key << " (kind " << value.index() << ") ";
  return out.str();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QORFuzz::BeginInput();
  const std::filesystem::path folder = QORFuzz::UserFolder() / "settings-file";
  const std::filesystem::path input = folder / "input.QORSettings";
  const std::filesystem::path saved = folder / "saved.QORSettings";
  QORFuzz::WriteFile(input, data, size);

  QORSettingMap values;
  std::string error;
  const QORSettingsFile::Status status = QORSettingsFile::Load(input, values, error);
  if (status != QORSettingsFile::Status::Loaded) {
    QOR_FUZZ_EXPECT(values.empty(), "a refused file left values: " + Describe(values));
    QOR_FUZZ_EXPECT(status == QORSettingsFile::Status::Malformed && !error.empty(),
                    "a readable file refused as status " + std::to_string(static_cast<int>(status)) +
                        " without saying why");
    return 0;
  }
  // Only the predefined entities and character references expand, never to more than they take.
  size_t textSize = 0;
  for (const auto& [key, value] : values) {
    QOR_FUZZ_EXPECT(std::visit([](const auto& v) { return !v.empty(); }, value), "no value under " + key);
    textSize += key.size();
    if (const auto* texts = std::get_if<std::vector<std::string>>(&value))
      for (const std::string& text : *texts) textSize += text.size();
  }
  QOR_FUZZ_EXPECT(textSize <= size, "keys and texts longer than the file");

  QOR_FUZZ_EXPECT(QORSettingsFile::Save(saved, values, error), "accepted values cannot be saved: " + error);
  QORSettingMap reread;
  QOR_FUZZ_EXPECT(QORSettingsFile::Load(saved, reread, error) == QORSettingsFile::Status::Loaded,
                  "a saved file does not read back: " + error);
  QOR_FUZZ_EXPECT(reread.size() == values.size(), Describe(values) + "became " + Describe(reread));
  for (const auto& [key, value] : values) {
    auto found = reread.find(key);
    QOR_FUZZ_EXPECT(found != reread.end() && SameValues(value, found->second), "the values of " + key + " changed");
  }
  // Saving what was read back writes the same file again.
  const std::string first = QORFuzz::ReadFile(saved);
  QOR_FUZZ_EXPECT(QORSettingsFile::Save(saved, reread, error), error);
  QOR_FUZZ_EXPECT(QORFuzz::ReadFile(saved) == first, "a second save wrote other bytes");
  return 0;
}
