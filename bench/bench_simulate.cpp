// The simulator's speed and size, with every rule checked after every frame:
// simulated player-hours of full-layer play per core-second (goal: at least
// 30), the players per second of 15 threads against one thread, side by side
// (goal: at least 13 times), the peak memory of a running player (goal: at
// most 2 MB), and the report of both runs byte for byte the same.

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "sim/BotPlayer.h"
#include "sim/PlayerPool.h"
#include "sim/Report.h"

namespace {

host::GameWorldOptions Shipped() {
  host::GameWorldOptions options;
  options.assets = TANDORY_ASSETS;
  return options;
}

// The resident set's high-water mark or its size now, in kB, from /proc.
long ProcStatus(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  return -1;
}

// The machine's load average over the last minute, or -1 where there is none.
double LoadAverage() {
  std::ifstream loadavg("/proc/loadavg");
  double load = -1.0;
  loadavg >> load;
  return load;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main() {
  std::atomic<bool> stop{false};
  std::string error;
  const long baseline = ProcStatus("VmRSS:");

  // One player, one day of one hour-long session: the hour of play, the world's launch included.
  sim::Policy hour;
  hour.sessionsPerDay = {1, 1};
  hour.sessionMinutes = {60, 60};
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    sim::BotPlayer player(Shipped(), hour, 1, sim::BotPlayer::PlayerSeed(1, run));
    if (!player.Play(stop, error)) {
      std::fprintf(stderr, "bench_simulate: %s\n", error.c_str());
      return 1;
    }
    best = std::min(best, Seconds(start));
  }
  const long oneHigh = ProcStatus("VmHWM:");
  std::printf(
      "one simulated player-hour on one core: %.3f s: %.1f player-hours per core-second (goal 30; %.0f times "
      "real time)\n",
      best, 1.0 / best, 3600.0 / best);
  std::printf("one player running: %.2f MB over the process's start (the one-off costs of a first world included)\n",
              (oneHigh - baseline) / 1024.0);

  // Players per second: one thread, then 15, over the same kind of player (two 10-minute sessions).
  sim::Policy day;
  day.sessionsPerDay = {2, 2};
  day.sessionMinutes = {10, 10};
  const int32_t jobs = 15;
  const unsigned cores = std::thread::hardware_concurrency();
  sim::PlayerPool pool(Shipped(), day, 1, 7);
  std::string reports[2];
  auto rate = [&](int64_t players, int32_t threads, std::string& report) {
    const auto start = std::chrono::steady_clock::now();
    sim::PlayerPool::Outcome outcome = pool.Run(0, players, threads, stop, [](int64_t) {});
    const double perSecond = static_cast<double>(outcome.finished) / Seconds(start);
    sim::RunInfo run;
    run.players = players;
    report = sim::Report::Text(sim::Report::Build(run, outcome.tally));
    return perSecond;
  };
  // Enough players per thread that the last few, finishing on fewer threads, weigh little.
  constexpr int64_t kPlayersPerThread = 40;
  const double loadBefore = LoadAverage();
  const double single = rate(kPlayersPerThread * jobs, 1, reports[0]);
  const long oneRunning = ProcStatus("VmHWM:");
  const double many = rate(kPlayersPerThread * jobs, jobs, reports[1]);
  const long manyHigh = ProcStatus("VmHWM:");
  std::printf("players per second: %.2f with --jobs 1, %.2f with --jobs %d on %u cores: %.1f times (goal 13)\n", single,
              many, jobs, cores, many / single);
  std::printf("the report of --jobs 1 and of --jobs %d: %s\n", jobs,
              reports[0] == reports[1] ? "byte for byte the same" : "DIFFERENT");
  // Threads can only scale onto idle cores: the machine's load says how many there were.
  if (const double load = LoadAverage(); load >= 0.0)
    std::printf("load average of the machine: %.1f before, %.1f after, on %u cores\n", loadBefore, load, cores);
  // The peak with 15 running over the peak with one running: what each further player costs.
  std::printf("peak memory per running player with --jobs %d: %.2f MB (goal at most 2 MB)\n", jobs,
              (manyHigh - oneRunning) / 1024.0 / (jobs - 1));
  return 0;
}
