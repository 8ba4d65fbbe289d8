#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "sim/Report.h"

namespace {

using nlohmann::json;

// One player of one day who played the slots: its plays' prizes in gold, and
// the balance the day's gains leave it.
sim::Tally Player(const std::vector<int64_t>& prizes) {
  sim::Tally t;
  t.players = 1;
  sim::GameTally& slots = t.games[static_cast<size_t>(sim::Game::Slots)];
  for (int64_t prize : prizes) {
    ++slots.plays;
    ++slots.goldPrizes[prize];
    ++slots.cashPrizes[0];
    slots.goldWon += prize;
    slots.hits += prize > 0 ? 1 : 0;
  }
  sim::DayTally& day = t.days.emplace_back();
  day.players = 1;
  day.goldSources = slots.goldWon;
  return t;
}

json ReportOf(const std::vector<std::vector<int64_t>>& players) {
  sim::Tally run;
  for (const auto& prizes : players) run.AddPlayer(Player(prizes));
  return sim::Report::Build(sim::RunInfo{}, run);
}

// The errors are over players, each a cluster of its plays. Three players:
// 1 play of 2, 2 plays of 2, 3 plays of 3. Gold per play 15/6 = 2.5; the
// players' deviations y - 2.5 x are -0.5, -1 and 1.5, so the error is
// sqrt(3/2 * 3.5) / 6. Plays per player 1, 2, 3: sample deviation 1, error
// 1/sqrt(3), and 3 times that for the total of plays.
TEST(StandardErrorTest, RatiosAndTotalsAreErredOverPlayers) {
  const json slots = ReportOf({{2}, {2, 2}, {3, 3, 3}})["games"]["slots"];
  const json& e = slots["standardError"];
  EXPECT_EQ(slots["goldPerPlay"], 2.5);
  EXPECT_NEAR(e["goldPerPlay"].get<double>(), 0.381881, 1e-6);
  EXPECT_NEAR(e["playsPerPlayer"].get<double>(), 0.577350, 1e-6);
  EXPECT_NEAR(e["plays"].get<double>(), 1.732051, 1e-6);
  EXPECT_EQ(e["hitFrequency"], 0.0);  // every play hit
  EXPECT_EQ(e["goldPrize99"], nullptr);
}

// Prizes {0}, {10} and {10, 10}: the spread over the plays is sqrt(75 - 7.5^2);
// to first order the players move it by 37.5, -12.5 and -25 over 2 V N, which
// gives sqrt(3/2 * 2187.5) / (8 sqrt(18.75)).
TEST(StandardErrorTest, TheSpreadOfAPrizeIsErredOverPlayers) {
  const json slots = ReportOf({{0}, {10}, {10, 10}})["games"]["slots"];
  EXPECT_NEAR(slots["goldVolatility"].get<double>(), 4.330127, 1e-6);
  EXPECT_NEAR(slots["standardError"]["goldVolatility"].get<double>(), 1.653595, 1e-6);
}

// Players that played alike leave no error, however much their plays vary;
// one player alone has none to tell.
TEST(StandardErrorTest, AlikePlayersLeaveNoErrorAndOnePlayerHasNone) {
  const json alike = ReportOf({{0, 100, 5}, {0, 100, 5}, {0, 100, 5}});
  for (const char* figure : {"goldPerPlay", "hitFrequency", "goldVolatility", "playsPerPlayer"})
    EXPECT_EQ(alike["games"]["slots"]["standardError"][figure], 0.0) << figure;
  EXPECT_EQ(alike["perDay"][0]["standardError"]["goldSources"], 0.0);
  const json alone = ReportOf({{0, 100, 5}});
  EXPECT_EQ(alone["games"]["slots"]["standardError"]["goldPerPlay"], nullptr);
  EXPECT_EQ(alone["perDay"][0]["standardError"]["goldSources"], nullptr);
}

// Balances at a day's end are the start and the day's gains and losses; their
// percentiles are of the players who played the day.
TEST(StandardErrorTest, DayBalancesGiveTheirPercentiles) {
  std::vector<std::vector<int64_t>> players;
  for (int64_t gold = 100; gold <= 1000; gold += 100) players.push_back({gold});
  const json day = ReportOf(players)["perDay"][0];
  EXPECT_EQ(day["goldBalance"], (json{{"p10", 100.0}, {"p50", 500.0}, {"p90", 900.0}}));
  EXPECT_NEAR(day["goldSources"].get<double>(), 550.0, 1e-9);
  // Ten players from 100 to 1000: sample deviation 302.765, error 302.765 / sqrt(10).
  EXPECT_NEAR(day["standardError"]["goldSources"].get<double>(), 95.742711, 1e-6);
}

}  // namespace
