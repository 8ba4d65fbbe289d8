// A sweep against one run of as many plays: four variants of 500 players over
// 7 days (the base and three changes) against one run of 2,000 players over 7
// days, both on 15 threads through `tandory simulate`'s own command, reports
// written. Goal: the sweep takes at most 1.2 times the run's time.

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "sim/SimulateCommand.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Runs the command and gives its time in seconds, or a negative time when it failed.
double Timed(const sim::SimulationOptions& options) {
  std::ostringstream out, err;
  sim::SimulateCommand command(out, err, false);
  std::atomic<bool> stop{false};
  const auto start = std::chrono::steady_clock::now();
  const int code = command.Run(options, stop);
  const double seconds = Seconds(start);
  if (code != 0) {
    std::fprintf(stderr, "bench_sweep: exit %d: %s", code, err.str().c_str());
    return -1;
  }
  return seconds;
}

}  // namespace

int main() {
  char folder[] = "/tmp/bench-sweep-XXXXXX";
  if (!mkdtemp(folder)) {
    std::perror("bench_sweep: mkdtemp");
    return 1;
  }
  const std::filesystem::path dir = folder;
  const int32_t jobs = static_cast<int32_t>(std::min(15u, std::max(1u, std::thread::hardware_concurrency())));
  sim::SimulationOptions run;
  run.days = 7;
  run.seed = 5;
  run.jobs = jobs;
  run.assets = TANDORY_ASSETS;

  sim::SimulationOptions single = run;
  single.players = 2000;
  single.report = dir / "single";
  const double one = Timed(single);

  std::ofstream(dir / "variants.json") << R"({"variants": [
      {"name": "base", "set": {}},
      {"name": "more-gold", "set": {"$.TD_Slots_Configs[0].weight": 600}},
      {"name": "rich-wheel", "set": {"$.TD_Wheel_Configs[0].weight": 40}},
      {"name": "both", "set": {"$.TD_Slots_Configs[0].weight": 600, "$.TD_Wheel_Configs[0].weight": 40}}]})";
  sim::SimulationOptions sweep = run;
  sweep.players = 500;
  sweep.sweep = dir / "variants.json";
  sweep.report = dir / "sweep";
  const double four = Timed(sweep);

  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  if (one < 0 || four < 0) return 1;
  std::printf("one run of 2000 players x 7 days on %d threads: %.1f s\n", jobs, one);
  std::printf(
      "a sweep of 4 variants x 500 players x 7 days on %d threads: %.1f s: %.2f times the run (goal at most "
      "1.2)\n",
      jobs, four, four / one);
  return 0;
}
