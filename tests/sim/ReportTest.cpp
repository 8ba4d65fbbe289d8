#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "sim/Report.h"

namespace {

using nlohmann::json;

// One player's day at the slots with a single win. The prize must not be 0, since its count would
// then overwrite the count of empty plays.
sim::Tally OnePlayer(int64_t goldPrize, int64_t plays) {
  sim::Tally t;
  t.players = 1;
  sim::GameTally& slots = t.games[static_cast<size_t>(sim::Game::Slots)];
  slots.plays = plays;
  slots.goldPrizes[0] = plays - 1;
  slots.goldPrizes[goldPrize] = 1;
  slots.goldWon = goldPrize;
  slots.hits = 1;
  slots.cashPrizes[0] = plays;
  sim::DayTally& day = t.days.emplace_back();
  day.players = 1;
  day.goldSources = goldPrize;
  // Cash is tallied in hundredths: 250 here is reported as 2.5, and 5 videos / 2.5 gives 2 videos
  // per cash.
  day.cashSources = 250;
  day.rewardedWatched = 5;
  day.redeemAffordable[1] = 1;
  t.goldEnd = goldPrize;
  return t;
}

// The prize figures come from the counts of each prize: 99 plays of nothing and one of 10000.
TEST(ReportTest, FiguresComeFromThePrizeCounts) {
  const json r = sim::Report::Build(sim::RunInfo{}, OnePlayer(10000, 100));
  const json& slots = r["games"]["slots"];
  EXPECT_EQ(slots["plays"], 100);
  EXPECT_EQ(slots["goldPerPlay"], 100.0);
  EXPECT_EQ(slots["hitFrequency"], 0.01);
  EXPECT_EQ(slots["goldPrize99"], 0);  // 99 of the 100 plays paid nothing
  // The mean is 100 and the mean square 10000 * 10000 / 100 = 1000000, so the deviation is
  // sqrt(1000000 - 10000) = 994.987.
  EXPECT_NEAR(slots["goldVolatility"].get<double>(), 994.987437, 1e-6);
  EXPECT_EQ(slots["lockHoursHeld"], nullptr);             // no lock met
  EXPECT_EQ(r["games"]["dice"]["goldPerPlay"], nullptr);  // never played
  const json& day = r["perDay"][0];
  EXPECT_EQ(day["cashEarned"], 2.5);
  EXPECT_EQ(day["videosPerCash"], 2.0);
  EXPECT_EQ(r["redeem"][1]["item"], "Dollar");
  EXPECT_EQ(r["redeem"][1]["shareByLastDay"], 1.0);
  EXPECT_EQ(r["redeem"][0]["shareByLastDay"], 0.0);
  // With two prize plays in 100 the 99th percentile reaches the prize.
  sim::Tally two = OnePlayer(10000, 100);
  two.games[static_cast<size_t>(sim::Game::Slots)].goldPrizes = {{0, 98}, {10000, 2}};
  EXPECT_EQ(sim::Report::Build(sim::RunInfo{}, two)["games"]["slots"]["goldPrize99"], 10000);
}

// A report's tally reads back into the same report, whatever order tallies were added in.
TEST(ReportTest, TheTallyReadsBackAndAddsInAnyOrder) {
  sim::RunInfo run;
  run.seed = 5;
  run.players = 3;
  run.days = 1;
  run.policyDigest = "p";
  run.configDigest = "c";
  run.policy = json::object();
  // The prize 100 occurs in both a and c, so adding has to sum counts under a shared key as well
  // as bring in new ones.
  sim::Tally a = OnePlayer(100, 4), b = OnePlayer(7000, 9), c = OnePlayer(100, 2);
  sim::Tally abc, cba;
  for (const sim::Tally* t : {&a, &b, &c}) abc.Add(*t);
  for (const sim::Tally* t : {&c, &b, &a}) cba.Add(*t);
  const std::string text = sim::Report::Text(sim::Report::Build(run, abc));
  EXPECT_EQ(text, sim::Report::Text(sim::Report::Build(run, cba)));

  sim::RunInfo readRun;
  sim::Tally readTally;
  std::string error;
  ASSERT_TRUE(sim::Report::Read(text, readRun, readTally, error)) << error;
  EXPECT_EQ(readRun.seed, 5u);
  EXPECT_FALSE(readRun.slice);
  // Rebuilding from what was read must give the same text, so a field lost on the way through Read
  // shows up here.
  EXPECT_EQ(sim::Report::Text(sim::Report::Build(readRun, readTally)), text);
}

// Every whole number of a tally (top, per game, per day) is given its own value;
// adding the tally to itself must double each of them.
TEST(ReportTest, AddingTalliesSumsEveryCountedField) {
  sim::Tally shape;
  shape.days.resize(2);
  json numbered = shape.ToJson();
  int64_t next = 1;
  std::function<void(json&)> number = [&](json& node) {
    if (node.is_number_integer()) node = next++;
    if (node.is_structured())
      for (json& child : node) number(child);
  };
  number(numbered);
  ASSERT_GT(next, 40) << "the tally holds fewer counts than expected";
  std::string error;
  std::optional<sim::Tally> tally = sim::Tally::FromJson(numbered, error);
  ASSERT_TRUE(tally) << error;

  sim::Tally sum = *tally;
  sum.Add(*tally);
  std::function<void(json&)> twice = [&](json& node) {
    if (node.is_number_integer()) node = node.get<int64_t>() * 2;
    if (node.is_structured())
      for (json& child : node) twice(child);
  };
  json expected = numbered;
  twice(expected);
  EXPECT_EQ(sum.ToJson(), expected);
}

TEST(ReportTest, WhatIsNoReportIsRefused) {
  sim::RunInfo run;
  sim::Tally tally;
  std::string error;
  EXPECT_FALSE(sim::Report::Read("{", run, tally, error));
  EXPECT_EQ(error, "not valid JSON");
  EXPECT_FALSE(sim::Report::Read(R"({"tool":"tandory simulate","version":99})", run, tally, error));
  EXPECT_NE(error.find("version"), std::string::npos);
  // A head field of the wrong kind is named by its path.
  json head = sim::Report::Build(run, OnePlayer(1, 1));
  head["shard"] = {{"index", "one"}, {"count", 2}, {"first", 0}, {"end", 1}};
  EXPECT_FALSE(sim::Report::Read(head.dump(), run, tally, error));
  EXPECT_NE(error.find("$.shard.index: must be a whole number"), std::string::npos) << error;
  json cut = sim::Report::Build(run, OnePlayer(1, 1));
  cut["tally"]["games"]["dice"].erase("plays");
  EXPECT_FALSE(sim::Report::Read(cut.dump(), run, tally, error));
  EXPECT_NE(error.find("$.tally.games.dice.plays: missing key"), std::string::npos) << error;
}

}  // namespace
