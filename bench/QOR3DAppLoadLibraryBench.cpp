// Loading the library with its 66 registrations, as the host loads it: each iteration starts
// a fresh process (QOR3DAppLoadProbe, beside this executable) that loads it once and reports
// how long the load itself took.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

extern char** environ;

namespace {

std::string ProbePath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : (self.parent_path() / "QOR3DAppLoadProbe").string();
}

// The nanoseconds the probe measured, or a negative value when it failed.
long long RunProbe(const std::string& probe) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  char* argv[] = {const_cast<char*>(probe.c_str()), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, probe.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  std::string out;
  char buffer[64];
  ssize_t n = 0;
  while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
    if (n > 0) out.append(buffer, static_cast<size_t>(n));
  close(pipeEnds[0]);
  if (spawned != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  char* end = nullptr;
  const long long ns = std::strtoll(out.c_str(), &end, 10);
  return end != out.c_str() && ns >= 0 ? ns : -1;
}

void BM_LoadLibraryImmersiveDialog(benchmark::State& state) {
  const std::string probe = ProbePath();
  for (auto _ : state) {
    const long long ns = RunProbe(probe);
    if (ns < 0) {
      state.SkipWithError("the probe did not load the library with its 66 entries");
      return;
    }
    state.SetIterationTime(static_cast<double>(ns) * 1e-9);
  }
}
BENCHMARK(BM_LoadLibraryImmersiveDialog)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
