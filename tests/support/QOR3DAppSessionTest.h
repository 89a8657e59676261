// Test fixture of the library's tests: a headless session over the library's shipped
// resources, with a private user settings folder, and helpers around settings files.
#pragma once

#include "QORCheck.h"
#include "QORGetEnv.h"
#include "QORHeadlessSession.h"
#include "QORSysSettingRepository.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

class QOR3DAppSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session = std::make_unique<QORHeadlessSession>(QOR3DAPP_SOURCE_DIR);
    user = session->GetUserSettingPath();
    QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();
  }
  void TearDown() override {
    QORSysSettingRepository::ForgetAll();
    session.reset();
  }
  // An installation without any administrator values, for reads that must find nothing stored.
  void UseEmptyInstallation() {
    std::filesystem::path empty = user / "empty-installation";
    std::filesystem::create_directories(empty);
    QORSetEnv("QORInstallPath", empty.c_str());
  }
  std::filesystem::path UserFile(const char* repository) const {
    return user / (std::string(repository) + ".QORSettings");
  }
  // The repository as the next process would see it, read again from the files.
  static QORSysSettingRepository* Reopened(const char* repository) {
    QORSysSettingRepository::ForgetAll();
    return QORSysSettingRepository::GetRepository(repository, 0);
  }

  std::unique_ptr<QORHeadlessSession> session;
  std::filesystem::path user;
};
