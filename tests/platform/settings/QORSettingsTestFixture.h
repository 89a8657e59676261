// Test fixture of the settings tests: private installation and user folders, and file helpers.
#pragma once

#include "QORCheck.h"
#include "QORGetEnv.h"
#include "QORSysSettingRepository.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Every test gets its own folder tree, with both path variables pointing into it, so real settings
// stay untouched. Repositories, environment and log belong to the process, hence the clean-up on
// both sides of a test.
class QORSettingsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "QORSettingsTest-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs the string's own buffer,
    // and root can be set only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
    install = root / "install";
    user = root / "user";
    std::filesystem::create_directories(install / "resources" / "settings");
    std::filesystem::create_directories(user);
    QORSetEnv("QORInstallPath", install.c_str());
    QORSetEnv("QORUserSettingPath", user.c_str());
    QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();
  }
  void TearDown() override {
    // A repository kept in memory would give the next test values from this test's deleted
    // folders.
    QORSysSettingRepository::ForgetAll();
    QORSetEnv("QORInstallPath", nullptr);
    QORSetEnv("QORUserSettingPath", nullptr);
    std::error_code ec;
    // With ec a failed removal does not throw.
    std::filesystem::remove_all(root, ec);
  }

  // A settings document holding the given Attr elements.
  static std::string Doc(const std::string& attrs) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QORSettings version=\"1\">\n" + attrs + "</QORSettings>\n";
  }
  static void WriteText(const std::filesystem::path& file, const std::string& text) {
    // Binary mode keeps \r\n as given.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
  }
  // A file that cannot be opened gives an empty string.
  static std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  static std::vector<std::string> Entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // Directory order is unspecified, and the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path AdminFile(const std::string& name) const {
    return install / "resources" / "settings" / (name + ".QORSettings");
  }
  std::filesystem::path UserFile(const std::string& name) const { return user / (name + ".QORSettings"); }

  std::filesystem::path root, install, user;
};
