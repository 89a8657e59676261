// The environment of one benchmark run: a headless session over the source tree's shipped
// resources, with its own user settings folder and no cached repository from an earlier run.
#pragma once

#include "QORCheck.h"
#include "QORHeadlessSession.h"
#include "QORSysSettingRepository.h"

#include <filesystem>
#include <memory>

class QOR3DAppBenchSession {
 public:
  QOR3DAppBenchSession() {
    QORCheckLog::SetQuiet(true);
    QORSysSettingRepository::ForgetAll();
    const std::filesystem::path library =
        std::filesystem::path(QOR_SOURCE_DIR) / "QOR3DAppImmersiveDialog";
    _session = std::make_unique<QORHeadlessSession>(library.string());
  }
  ~QOR3DAppBenchSession() {
    _session.reset();
    QORSysSettingRepository::ForgetAll();
  }
  QOR3DAppBenchSession(const QOR3DAppBenchSession&) = delete;
  QOR3DAppBenchSession& operator=(const QOR3DAppBenchSession&) = delete;

  QORHeadlessSession& Session() { return *_session; }

 private:
  std::unique_ptr<QORHeadlessSession> _session;
};
