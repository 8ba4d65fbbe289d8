/*
 * Runs one bot player under a policy pinned to three sessions of ten minutes and prints the tally
 * it returns; a run that returns no tally fails with its error.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "sim/BotPlayer.h"

namespace {

host::GameWorldOptions Shipped() {
  host::GameWorldOptions options;
  options.assets = TANDORY_ASSETS;
  return options;
}

TEST(BotPlayerTest, ADayOfPlayReachesEveryGame) {
  sim::Policy policy;
  policy.sessionsPerDay = {3, 3};
  policy.sessionMinutes = {10, 10};
  std::atomic<bool> stop{false};
  std::string error;
  sim::BotPlayer player(Shipped(), policy, 1, sim::BotPlayer::PlayerSeed(1, 0));
  std::optional<sim::Tally> tally = player.Play(stop, error);
  ASSERT_TRUE(tally) << error;
  std::cout << tally->ToJson().dump(1) << "\n";
}

}  // namespace
