// Times the launch of "tandory play --headless --driver" to its first reply:
// start the process, send one command at once, wait for the reply line.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Measures how long a binary takes from spawn to its first answered command, as the median and
// maximum of 21 launches. Each launch ties two pipes to the child's standard input and output,
// writes one JSON line, reads up to the first newline, then closes the input and waits for the
// exit, so that runs never overlap. A negative time means a failed launch, at which main stops.
extern char** environ;

namespace {

double LaunchOnceMs(const std::string& binary, const std::string& dataDir) {
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
  posix_spawn_file_actions_addclose(&actions, toChild[1]);
  posix_spawn_file_actions_addclose(&actions, fromChild[0]);
  std::vector<std::string> args = {binary,       "play",  "--headless",    "--driver",
                                   "--data-dir", dataDir, "--switch-port", "9"};
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which must stay unchanged until posix_spawn
  // returns.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(toChild[0]);
  // If the parent kept this write end open, a child that died would give no end of file and the
  // read loop would hang.
  close(fromChild[1]);
  if (rc != 0) return -1;
  const char command[] = "{\"cmd\":\"frames\",\"n\":1}\n";
  if (write(toChild[1], command, sizeof(command) - 1) < 0) return -1;
  char c = 0;
  while (read(fromChild[0], &c, 1) == 1 && c != '\n') {
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  close(toChild[1]);  // end of input: the driver quits cleanly
  close(fromChild[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  std::string binary = argc > 1 ? argv[1] : TANDORY_BINARY;
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tandory-launch-" + std::to_string(getpid()));
  std::vector<double> times;
  for (int i = 0; i < 21; ++i) {
    double ms = LaunchOnceMs(binary, dir.string());
    if (ms < 0) {
      std::fprintf(stderr, "could not start %s\n", binary.c_str());
      return 1;
    }
    times.push_back(ms);
  }
  std::filesystem::remove_all(dir);
  // Sorted, index 21 / 2 = 10 is the true middle, with ten runs on either side.
  std::sort(times.begin(), times.end());
  std::printf("launch to first reply: median %.1f ms, max %.1f ms over %zu runs (goal: <= 100 ms)\n",
              times[times.size() / 2], times.back(), times.size());
  return 0;
}
