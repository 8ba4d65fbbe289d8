/*
 * Spreads the plays of a run over threads and merges their tallies. Workers draw play numbers from
 * one shared counter and put each result in the slot of that number, while the calling thread
 * reports progress. The merge waits until the threads are joined and goes by slot, so the order in
 * which plays finish does not affect it.
 */
#include "sim/PlayerPool.h"

#include <chrono>
#include <mutex>
#include <thread>

#include "sim/BotPlayer.h"

namespace sim {

PlayerPool::PlayerPool(host::GameWorldOptions world, Policy policy, int32_t days, uint64_t seed)
    : PlayerPool(std::vector<host::GameWorldOptions>{std::move(world)}, std::move(policy), days, seed) {}

PlayerPool::PlayerPool(std::vector<host::GameWorldOptions> worlds, Policy policy, int32_t days, uint64_t seed)
    : worlds_(std::move(worlds)), policy_(std::move(policy)), days_(days), seed_(seed) {}

PlayerPool::Outcome PlayerPool::Run(int64_t first, int64_t end, int32_t jobs, const std::atomic<bool>& stop,
                                    const std::function<void(int64_t)>& progress) const {
  // Play i is player first + i / W in world i % W: each player's worlds side by side.
  if (worlds_.empty()) return {};
  const int64_t worlds = static_cast<int64_t>(worlds_.size());
  const int64_t count = std::max<int64_t>(0, end - first) * worlds;
  // Sized once before the threads start; each play writes only its own slot, so the slots need no
  // lock.
  std::vector<std::optional<Tally>> results(static_cast<size_t>(count));
  std::atomic<int64_t> next{0};
  std::atomic<int64_t> finished{0};
  std::atomic<bool> failed{false};
  std::mutex errorLock;
  std::string error;

  auto work = [&] {
    for (;;) {
      if (stop.load() || failed.load()) return;
      const int64_t i = next.fetch_add(1);
      if (i >= count) return;
      std::string problem;
      // With first 10 and two worlds, play 5 is player 12 in world 1. The seed comes from the
      // player's index, not from the play number, so both worlds get the same one.
      const int64_t index = first + i / worlds;
      BotPlayer player(worlds_[static_cast<size_t>(i % worlds)], policy_, days_, BotPlayer::PlayerSeed(seed_, index));
      player.SetIndex(index);
      results[static_cast<size_t>(i)] = player.Play(stop, problem);
      if (results[static_cast<size_t>(i)]) {
        finished.fetch_add(1);
      } else if (!problem.empty()) {
        std::lock_guard<std::mutex> hold(errorLock);
        // Keeps the first problem to arrive, which need not be the lowest player's. Other threads
        // finish the player they are on before they see the flag.
        if (error.empty()) error = "player " + std::to_string(index) + ": " + problem;
        failed.store(true);
      }
    }
  };
  const int64_t wanted = jobs > 0 ? jobs : std::max<int64_t>(1, std::thread::hardware_concurrency());
  // No more threads than plays; with no plays, one thread still starts and returns at once.
  const int32_t threads = static_cast<int32_t>(std::clamp<int64_t>(wanted, 1, std::max<int64_t>(count, 1)));
  std::vector<std::thread> pool;
  for (int32_t t = 0; t < threads; ++t) pool.emplace_back(work);
  while (finished.load() < count && !stop.load() && !failed.load()) {
    progress(finished.load());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  for (std::thread& t : pool) t.join();

  Outcome outcome;
  outcome.tallies.resize(worlds_.size());
  // Slots left empty by a stop or a failure are skipped, so the tallies hold finished plays only.
  for (size_t i = 0; i < results.size(); ++i)
    if (results[i]) outcome.tallies[i % worlds_.size()].AddPlayer(*results[i]);
  outcome.tally = outcome.tallies.front();
  outcome.finished = finished.load();
  // Also true after a failed player, since the count then falls short as well.
  outcome.stopped = outcome.finished < count;
  outcome.error = error;
  progress(outcome.finished);
  return outcome;
}

}  // namespace sim
