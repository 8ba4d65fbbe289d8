#include <gtest/gtest.h>

#include "SimFixture.h"

namespace {

using nlohmann::json;

class SimulateRunTest : public SimFixture {};

// The same seed gives the same bytes whether the players run one after another or side by side.
TEST_F(SimulateRunTest, TheReportIsTheSameWhateverTheJobs) {
  sim::SimulationOptions one = Options(3, 1, "one");
  one.jobs = 1;
  sim::SimulationOptions three = Options(3, 1, "three");
  three.jobs = 3;
  ASSERT_EQ(Run(one), 0) << err_.str();
  ASSERT_EQ(Run(three), 0) << err_.str();
  const std::string a = ReportText("one"), b = ReportText("three");
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  // Another seed plays differently.
  sim::SimulationOptions other = Options(3, 1, "other");
  other.seed = 12;
  ASSERT_EQ(Run(other), 0);
  EXPECT_NE(ReportText("other"), a);
}

// Three slices merged are the single run, byte for byte, given in any order.
TEST_F(SimulateRunTest, ShardsMergedAreTheSingleRun) {
  ASSERT_EQ(Run(Options(4, 1, "whole")), 0) << err_.str();
  for (int i = 1; i <= 3; ++i) {
    sim::SimulationOptions slice = Options(4, 1, "slice" + std::to_string(i));
    slice.shardIndex = i;
    slice.shardCount = 3;
    ASSERT_EQ(Run(slice), 0) << err_.str();
    EXPECT_EQ(Report("slice" + std::to_string(i))["shard"]["count"], 3);
  }
  EXPECT_EQ(Report("slice2")["playersSimulated"], 1);  // 4 players in three slices: 1, 1, 2
  sim::SimulationOptions merge;
  merge.merge = {dir_ / "slice3", dir_ / "slice1", dir_ / "slice2"};
  merge.report = dir_ / "merged";
  ASSERT_EQ(Run(merge), 0) << err_.str();
  EXPECT_EQ(ReportText("merged"), ReportText("whole"));

  // A slice missing or given twice is refused and nothing is written.
  merge.merge = {dir_ / "slice1", dir_ / "slice3"};
  merge.report = dir_ / "gap";
  EXPECT_EQ(Run(merge), 2);
  EXPECT_NE(err_.str().find("slice 2 of 3 is missing"), std::string::npos) << err_.str();
  merge.merge = {dir_ / "slice1", dir_ / "slice1", dir_ / "slice2", dir_ / "slice3"};
  EXPECT_EQ(Run(merge), 2);
  EXPECT_NE(err_.str().find("the same slice twice"), std::string::npos) << err_.str();
  EXPECT_FALSE(std::filesystem::exists(dir_ / "gap" / "report.json"));

  // A slice of another run does not fit in.
  sim::SimulationOptions stranger = Options(4, 1, "stranger");
  stranger.seed = 12;
  stranger.shardIndex = 2;
  stranger.shardCount = 3;
  ASSERT_EQ(Run(stranger), 0) << err_.str();
  merge.merge = {dir_ / "slice1", dir_ / "stranger", dir_ / "slice3"};
  EXPECT_EQ(Run(merge), 2);
  EXPECT_NE(err_.str().find("another run"), std::string::npos) << err_.str();
}

// More slices than players: some slices are empty, and the merge is still the single run.
TEST_F(SimulateRunTest, MoreSlicesThanPlayersStillMerge) {
  ASSERT_EQ(Run(Options(2, 1, "whole")), 0) << err_.str();
  sim::SimulationOptions merge;
  merge.report = dir_ / "merged";
  for (int i = 1; i <= 3; ++i) {
    sim::SimulationOptions slice = Options(2, 1, "slice" + std::to_string(i));
    slice.shardIndex = i;
    slice.shardCount = 3;
    ASSERT_EQ(Run(slice), 0) << err_.str();
    merge.merge.push_back(slice.report);
  }
  EXPECT_EQ(Report("slice1")["playersSimulated"], 0);
  ASSERT_EQ(Run(merge), 0) << err_.str();
  EXPECT_EQ(ReportText("merged"), ReportText("whole"));
}

// A small run's figures hold together: every game was played, and what came in
// less what went out is what the stores hold at the end.
TEST_F(SimulateRunTest, ASmallRunHasSaneFigures) {
  ASSERT_EQ(Run(Options(2, 2, "run")), 0) << err_.str();
  const json r = Report("run");
  EXPECT_EQ(r["partial"], false);
  EXPECT_EQ(r["playersSimulated"], 2);
  for (const char* game : {"dice", "scratch", "slots", "wheel"}) {
    const json& g = r["games"][game];
    EXPECT_GT(g["plays"].get<int64_t>(), 0) << game;
    EXPECT_GE(g["hitFrequency"].get<double>(), 0.0) << game;
    EXPECT_LE(g["hitFrequency"].get<double>(), 1.0) << game;
    EXPECT_GE(g["goldPrize99"].get<int64_t>(), 0) << game;
  }
  // The slot machine is the one game that costs gold.
  EXPECT_GT(r["games"]["slots"]["goldSpentPerPlay"].get<double>(), 0.0);
  EXPECT_EQ(r["games"]["dice"]["goldSpentPerPlay"].get<double>(), 0.0);

  const json& b = r["balances"];
  EXPECT_EQ(b["goldStart"].get<int64_t>() + b["goldSources"].get<int64_t>() - b["goldSinks"].get<int64_t>(),
            b["goldEnd"].get<int64_t>());
  EXPECT_NEAR(b["cashStart"].get<double>() + b["cashSources"].get<double>() - b["cashSinks"].get<double>(),
              b["cashEnd"].get<double>(), 1e-6);
  EXPECT_GT(b["goldSources"].get<int64_t>(), 0);
  EXPECT_GT(b["cashSources"].get<double>(), 0.0);

  ASSERT_EQ(r["perDay"].size(), 2u);
  int64_t goldIn = 0;
  for (const json& day : r["perDay"]) {
    EXPECT_EQ(day["players"], 2);
    EXPECT_EQ(day["sessionsPerPlayer"], 2.0);
    EXPECT_GT(day["rewardedWatched"].get<double>(), 0.0);
    EXPECT_GE(day["quotaUsed"].get<double>(), 0.0);
    EXPECT_LE(day["quotaUsed"].get<double>(), 50.0);
    goldIn += static_cast<int64_t>(day["goldSources"].get<double>() * 2 + 0.5);
  }
  EXPECT_EQ(goldIn, b["goldSources"].get<int64_t>());
  ASSERT_EQ(r["redeem"].size(), 5u);
  for (const json& row : r["redeem"]) EXPECT_EQ(row["shareByDay"].size(), 2u);

  // The page stands alone: charts drawn inline, nothing fetched.
  const std::string html = Read(dir_ / "run" / "report.html");
  EXPECT_NE(html.find("<svg"), std::string::npos);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("src="), std::string::npos);
  EXPECT_EQ(html.find("href="), std::string::npos);
  EXPECT_NE(html.find(r["configDigest"].get<std::string>()), std::string::npos);
}

// A stop raised before any player finished still writes a report, marked partial.
TEST_F(SimulateRunTest, AStoppedRunWritesAPartialReport) {
  std::atomic<bool> stop{true};
  EXPECT_EQ(Run(Options(3, 1, "stopped"), stop), 130);
  const json r = Report("stopped");
  EXPECT_EQ(r["partial"], true);
  EXPECT_EQ(r["playersSimulated"], 0);
  EXPECT_EQ(r["players"], 3);
  // A partial report cannot pass for a slice.
  sim::SimulationOptions merge;
  merge.merge = {dir_ / "stopped"};
  merge.report = dir_ / "merged";
  EXPECT_EQ(Run(merge), 2);
  EXPECT_NE(err_.str().find("partial"), std::string::npos);
}

// Two runs of other seeds differ in their figures; a report against itself does not.
TEST_F(SimulateRunTest, CompareNamesTheFiguresThatDiffer) {
  sim::SimulationOptions a = Options(1, 1, "a"), b = Options(1, 1, "b");
  b.seed = 99;
  ASSERT_EQ(Run(a), 0);
  ASSERT_EQ(Run(b), 0);
  sim::SimulationOptions compare;
  compare.compare = {dir_ / "a", dir_ / "a" / "report.json"};
  EXPECT_EQ(Run(compare), 0);
  EXPECT_EQ(out_.str(), "no differences\n");
  compare.compare = {dir_ / "a", dir_ / "b"};
  EXPECT_EQ(Run(compare), 1);
  EXPECT_NE(out_.str().find("seed: 11 -> 99"), std::string::npos) << out_.str();
  EXPECT_EQ(out_.str().find("tally"), std::string::npos);
}

}  // namespace
