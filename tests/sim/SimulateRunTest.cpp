#include <gtest/gtest.h>

#include "SimFixture.h"
#include "sim/Invariants.h"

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
// The shipped configuration forces the outcome of slot plays 1 to 7, 9, 10 and
// 12: those of one player are counted apart from its steady plays, which hold
// the rest, and each part carries its errors.
TEST_F(SimulateRunTest, TheScriptedFirstSpinsAreCountedApart) {
  ASSERT_EQ(Run(Options(1, 2, "one")), 0) << err_.str();
  const json slots = Report("one")["games"]["slots"];
  const int64_t plays = slots["plays"].get<int64_t>();
  ASSERT_GT(plays, 0);
  int64_t forced = 0;
  for (int64_t n : {1, 2, 3, 4, 5, 6, 7, 9, 10, 12}) forced += n <= plays ? 1 : 0;
  ASSERT_TRUE(slots.contains("scripted")) << slots.dump();
  EXPECT_EQ(slots["scripted"]["plays"], forced);
  EXPECT_EQ(slots["steady"]["plays"], plays - forced);
  EXPECT_TRUE(slots["steady"]["standardError"].contains("goldPerPlay"));
  EXPECT_FALSE(Report("one")["games"]["dice"].contains("scripted"));  // no dice roll is forced
}

// Bots that open the shop and press every get button they see trade: each
// trade is counted for its row, and every player is counted once by the day
// of its first trade of each row (or as never having traded it).
TEST_F(SimulateRunTest, TradesInTheShopAreCountedByRowAndByTheirFirstDay) {
  std::ofstream(policy_) << R"({"sessionsPerDay": {"min": 2, "max": 2}, "sessionMinutes": {"min": 6, "max": 6},
                               "playsPerVisit": {"min": 2, "max": 2}, "ads": {"videoSeconds": 1},
                               "buttons": {"shop": 0.3, "trade": 1}})";
  ASSERT_EQ(Run(Options(2, 2, "shop")), 0) << err_.str();
  int64_t trades = 0;
  const json report = Report("shop");
  for (const json& row : report["redeem"]) {
    int64_t players = row["neverTraded"].get<int64_t>();
    for (const json& n : row["firstTradeDay"]) players += n.get<int64_t>();
    EXPECT_EQ(players, 2) << row.dump();
    EXPECT_EQ(row["trades"].get<int64_t>() == 0, row["neverTraded"] == 2) << row.dump();
    trades += row["trades"].get<int64_t>();
  }
  EXPECT_GT(trades, 0);
}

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
  EXPECT_EQ(out_.str(),
            "no differences\ncompare: the two runs side by side in " + (dir_ / "a" / "compare.html").string() + "\n");
  compare.compare = {dir_ / "a", dir_ / "b"};
  EXPECT_EQ(Run(compare), 1);
  EXPECT_NE(out_.str().find("seed: 11 -> 99"), std::string::npos) << out_.str();
  EXPECT_EQ(out_.str().find("tally"), std::string::npos);
}

}  // namespace

namespace {

class SimulateCheckTest : public SimFixture {
 protected:
  std::filesystem::path WritePolicy(const std::string& name, const std::string& text) {
    const std::filesystem::path file = dir_ / name;
    std::ofstream(file) << text;
    return file;
  }
};

// Every prize counts for the play that drew it, also one taken after its session ended:
// the games' gold and cash add up to the days' sources.
TEST_F(SimulateCheckTest, EveryPrizeCountsForItsPlay) {
  // Short sessions and long videos: many end with a prize pop still open.
  sim::SimulationOptions o = Options(2, 2, "run");
  o.policy = WritePolicy("long-videos.json", R"({"sessionsPerDay": {"min": 3, "max": 3},
      "sessionMinutes": {"min": 2, "max": 3}, "ads": {"videoSeconds": 30}})");
  ASSERT_EQ(Run(o), 0) << err_.str();
  const json t = Report("run")["tally"];
  int64_t gold = 0, cash = 0, goldIn = 0, cashIn = 0;
  for (const auto& [name, g] : t["games"].items()) {
    gold += g["goldWon"].get<int64_t>();
    cash += g["cashWon"].get<int64_t>();
  }
  for (const json& d : t["days"]) {
    goldIn += d["goldSources"].get<int64_t>();
    cashIn += d["cashSources"].get<int64_t>();
  }
  EXPECT_GT(goldIn, 0);
  EXPECT_EQ(gold, goldIn);
  EXPECT_EQ(cash, cashIn);
}

// The bonus slots' video spin (and every other video) with no ad fill, pressed again and
// again: the bot is counted stuck and goes on to play.
TEST_F(SimulateCheckTest, ABotRepeatingAPressThatChangesNothingIsCountedAndMovesOn) {
  sim::SimulationOptions o = Options(1, 1, "stuck");
  o.policy =
      WritePolicy("nofill.json", R"({"sessionsPerDay": {"min": 1, "max": 1}, "sessionMinutes": {"min": 8, "max": 8},
      "games": {"dice": 1, "scratch": 0, "slots": 0, "wheel": 0}, "playsPerVisit": {"min": 50, "max": 50},
      "watchVideo": 1, "ads": {"fillRate": 0, "videoSeconds": 1}})");
  ASSERT_EQ(Run(o), 0) << err_.str();
  const json r = Report("stuck");
  EXPECT_GT(r["stuckMoments"].get<int64_t>(), 0);
  EXPECT_GT(r["games"]["dice"]["plays"].get<int64_t>(), 5);
}

// The chaos policy (kills, quits, clock jumps, every button) still gives the same bytes whatever
// --jobs is, and --check exits 1 exactly when report.json lists a break.
TEST_F(SimulateCheckTest, AChaosRunIsTheSameWhateverTheJobsAndCheckFollowsItsBreaks) {
  sim::SimulationOptions one = Options(3, 1, "one");
  one.policy = std::filesystem::path(TANDORY_ASSETS) / "Simulation" / "ChaosPolicy.json";
  one.jobs = 1;
  one.check = true;
  sim::SimulationOptions three = one;
  three.report = dir_ / "three";
  three.jobs = 3;
  const int code = Run(one);
  ASSERT_EQ(Run(three), code) << err_.str();
  EXPECT_EQ(ReportText("one"), ReportText("three"));
  const json r = Report("one");
  EXPECT_EQ(code, r["breaks"].empty() ? 0 : 1) << r["breaks"].dump();
  EXPECT_GT(r["sessionsEnded"]["worlds"].get<int64_t>(), 3);
  EXPECT_EQ(r["rules"].size(), sim::Rules().size());
}

// A slice whose index is above its count (3 of 2) is refused: its players would be counted twice.
TEST_F(SimulateCheckTest, MergeRefusesASliceOutsideItsCount) {
  for (int i = 1; i <= 2; ++i) {
    sim::SimulationOptions slice = Options(2, 1, "slice" + std::to_string(i));
    slice.shardIndex = i;
    slice.shardCount = 2;
    ASSERT_EQ(Run(slice), 0) << err_.str();
  }
  json forged = Report("slice2");
  forged["shard"]["index"] = 3;
  std::filesystem::create_directories(dir_ / "forged");
  std::ofstream(dir_ / "forged" / "report.json") << forged.dump(2);
  sim::SimulationOptions merge;
  merge.merge = {dir_ / "slice1", dir_ / "slice2", dir_ / "forged"};
  merge.report = dir_ / "merged";
  EXPECT_EQ(Run(merge), 2);
  EXPECT_NE(err_.str().find("slice 3 of 2 is no slice of a run of 2 players"), std::string::npos) << err_.str();
  EXPECT_FALSE(std::filesystem::exists(dir_ / "merged" / "report.json"));
}

}  // namespace
