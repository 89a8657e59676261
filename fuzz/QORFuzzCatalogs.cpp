// Fuzz target: a message and a resource catalogue of any content: every entry line is found under
// its key, and parameters fill every place of the text.
#include "QORFuzzSupport.h"

#include "QORCatalogFile.h"
#include "QORMsgCatalog.h"
#include "QORRscCatalog.h"

#include <map>
#include <string>
#include <string_view>

namespace {
constexpr const char* kCatalog = "QORFuzzCatalog";

std::string Trimmed(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return std::string();
  return std::string(s.substr(first, s.find_last_not_of(" \t\r") - first + 1));
}

// The key of each entry line, as the catalogue format defines an entry, with the line of its last
// entry: a blank or '#' line is none, the key is what stands before the first '='.
std::map<std::string, int> EntryKeys(std::string_view text) {
  std::map<std::string, int> keys;
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (++number == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    const std::string trimmed = Trimmed(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    const size_t equals = trimmed.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = Trimmed(std::string_view(trimmed).substr(0, equals));
    if (!key.empty()) keys[key] = number;
  }
  return keys;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QORFuzz::BeginInput();
  const std::filesystem::path folder = QORFuzz::OverlayInstallation() / "resources" / "msgcatalog";
  QORFuzz::WriteFile(folder / (std::string(kCatalog) + ".QORMsg"), data, size);
  QORFuzz::WriteFile(folder / (std::string(kCatalog) + ".QORRsc"), data, size);

  const std::shared_ptr<const QORCatalogFile> messages = QORCatalogFile::Find(kCatalog, ".QORMsg");
  QOR_FUZZ_EXPECT(messages != nullptr, "the message catalogue is not found");
  const std::map<std::string, int> keys = EntryKeys(QORFuzz::Text(data, size));
  // A key holding a line feed cannot come from a line; one holding a NUL cannot be asked for.
  QOR_FUZZ_EXPECT(messages->GetEntryCount() == static_cast<int>(keys.size()),
                  std::to_string(keys.size()) + " entry lines, " + std::to_string(messages->GetEntryCount()) +
                      " entries read");

  const QORUnicodeString params[9] = {"<1>", "<2>", "<3>", "<4>", "<5>", "<6>", "<7>", "<8>", "<9>"};
  const QORString rscParams[9] = {"<1>", "<2>", "<3>", "<4>", "<5>", "<6>", "<7>", "<8>", "<9>"};
  for (const auto& [key, line] : keys) {
    const std::string where = "the entry " + key + " of line " + std::to_string(line);
    if (key.find('\0') != std::string::npos) continue;
    std::string raw;
    QOR_FUZZ_EXPECT(messages->Lookup(QORString(key.c_str()), raw) == S_OK, where + " is not found");
    QOR_FUZZ_EXPECT(QORMsgCatalog::HasMessage(kCatalog, key.c_str()), where + " is not a message");
    QOR_FUZZ_EXPECT(QORMsgCatalog::BuildMessage(kCatalog, key.c_str()).str() == raw,
                    where + " without parameters is not its text");
    // Every place {1} to {9} is filled when nine values are given, and the values are not read
    // again for places.
    const QORUnicodeString message = QORMsgCatalog::BuildMessage(kCatalog, key.c_str(), params, 9, "<default>");
    for (char n = '1'; n <= '9'; ++n)
      QOR_FUZZ_EXPECT(message.str().find(std::string("{") + n + "}") == std::string::npos,
                      where + " keeps a place: \"" + message.str() + "\"");
    // Both kinds of catalogue read one file the same way.
    QORString resource;
    QOR_FUZZ_EXPECT(QORRscCatalog::BuildResource(kCatalog, key.c_str(), resource, rscParams, 9) == S_OK &&
                        resource.str() == message.str(),
                    where + " is another resource: \"" + resource.str() + "\"");
  }
  QORString missing;
  QOR_FUZZ_EXPECT(QORRscCatalog::BuildResource(kCatalog, "", missing, nullptr, 0, "fallback") == E_FAIL &&
                      missing.str() == "fallback",
                  "an empty key found \"" + missing.str() + "\"");
  return 0;
}
