// The peak memory (resident set) of "tandory play --headless --driver": once
// right after launch, once with every game panel and three pops opened. Each
// run is a child process fed a fixed driver script; its peak comes from wait4.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the driver over `script` to its end; the child's peak resident set in KiB, or -1.
long PeakKiB(const std::string& binary, const std::string& dataDir, const std::string& script) {
  int toChild[2];
  if (pipe(toChild) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 0, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
  posix_spawn_file_actions_addclose(&actions, toChild[1]);
  std::vector<std::string> args = {binary,       "play",  "--headless",    "--driver",
                                   "--data-dir", dataDir, "--switch-port", "9"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(toChild[0]);
  if (rc != 0) {
    close(toChild[1]);
    return -1;
  }
  const bool written = write(toChild[1], script.data(), script.size()) == static_cast<ssize_t>(script.size());
  close(toChild[1]);  // end of input: the driver quits cleanly
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !written || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

std::string Script(bool openPanels) {
  std::string script = "{\"cmd\":\"frames\",\"n\":5}\n";
  if (openPanels) {
    for (const char* panel : {"ScratchPanel", "DicePanel", "SlotsPanel", "WheelPanel"})
      script += std::string("{\"cmd\":\"call\",\"op\":\"ShowGamePanel\",\"args\":[\"") + panel +
                "\"]}\n{\"cmd\":\"frames\",\"n\":30}\n";
    for (const char* pop : {"ShopPanel", "SettingPanel", "BuyDiceEnergy"})
      script += std::string("{\"cmd\":\"call\",\"op\":\"ShowPopPanel\",\"args\":[\"") + pop +
                "\"]}\n{\"cmd\":\"frames\",\"n\":30}\n";
  }
  return script + "{\"cmd\":\"quit\"}\n";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string binary = argc > 1 ? argv[1] : TANDORY_BINARY;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tandory-memory-" + std::to_string(getpid()));
  struct Run {
    const char* what;
    bool openPanels;
  };
  int failures = 0;
  for (const Run& run : {Run{"after launch", false}, Run{"every game panel and three pops open", true}}) {
    // The smallest of a few runs: the figure is the program's, not the machine's moment.
    long best = -1;
    for (int i = 0; i < 5; ++i) {
      std::filesystem::remove_all(dir);
      const long kib = PeakKiB(binary, dir.string(), Script(run.openPanels));
      if (kib < 0) {
        std::fprintf(stderr, "could not run %s to its end\n", binary.c_str());
        ++failures;
        break;
      }
      best = best < 0 ? kib : std::min(best, kib);
    }
    if (best >= 0)
      std::printf("headless play, %s: peak resident set %.1f MB (goal: <= 20 MB)\n", run.what, best / 1024.0);
  }
  std::filesystem::remove_all(dir);
  return failures ? 1 : 0;
}
