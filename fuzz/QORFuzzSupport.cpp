// The fuzz targets' shared session, overlay installation, input files and failure report.
#include "QORFuzzSupport.h"

#include "QORCheck.h"
#include "QORGetEnv.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace QORFuzz {

namespace {
// Holds the state of the whole run in a single object, built by the first call that reaches
// TheRun() and shared by the functions below. Its constructor needs a working session to place the
// overlay folder, so the session is initialised first and destroyed last.
struct Run {
  Run() {
    QORCheckLog::SetQuiet(true);
    overlay = fs::path(session.GetUserSettingPath()) / "fuzz-installation";
    fs::create_directories(overlay);
    // The session restores the variable when it ends.
    const std::string installPath = overlay.string() + ":" + session.GetInstallPath();
    QORSetEnv("QORInstallPath", installPath.c_str());
  }
  QORHeadlessSession session;
  fs::path overlay;
  // Runs ahead of the real clock: each write adds a second without reading the clock again, so
  // 1000 quick inputs end about 1000 seconds in the future.
  fs::file_time_type lastTime = fs::file_time_type::clock::now();
};

Run& TheRun() {
  static Run run;
  return run;
}
}  // namespace

QORHeadlessSession& Session() { return TheRun().session; }

const fs::path& OverlayInstallation() { return TheRun().overlay; }

fs::path UserFolder() { return fs::path(TheRun().session.GetUserSettingPath()); }

void BeginInput() {
  // Called for its effect: the session exists and the log is quiet before the input is used.
  TheRun();
  QORCheckLog::Clear();
}

void WriteFile(const fs::path& path, const uint8_t* data, size_t size) {
  Run& run = TheRun();
  std::error_code ec;
  // An error here is not tested, since a missing folder makes the stream below fail.
  fs::create_directories(path.parent_path(), ec);
  {
    // The inner block closes the stream before the time is set; a flush on closing would otherwise
    // replace that time.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) Fail("the input file could be written", path.string());
  }
  // File times come from a coarse clock: two inputs written within one tick would share one.
  run.lastTime += std::chrono::seconds(1);
  fs::last_write_time(path, run.lastTime, ec);
  if (ec) Fail("the input file's time could be set", path.string() + ": " + ec.message());
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Number(double value) {
  std::ostringstream out;
  // Seventeen significant digits tell any two doubles apart: 0.1 prints as 0.10000000000000001.
  out.precision(17);
  out << value;
  return out.str();
}

void Fail(const char* property, const std::string& detail) {
  std::fprintf(stderr, "\n==== broken property: %s\n==== %s\n", property, detail.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace QORFuzz
