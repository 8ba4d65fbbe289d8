#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "support/PerTestDir.h"

namespace {

std::vector<std::string> Simulate(std::vector<std::string> more) {
  std::vector<std::string> args = {"simulate", "--assets", TANDORY_ASSETS};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(SimulateCommandLineTest, TheOptionsReachTheSimulation) {
  std::string error;
  std::optional<app::Invocation> inv = app::ParseCommandLine(
      Simulate({"--players", "12", "--days", "3", "--seed", "9", "--report", "out", "--jobs", "4", "--shard", "2/5"}),
      error);
  ASSERT_TRUE(inv) << error;
  EXPECT_EQ(inv->mode, app::Invocation::Mode::Simulate);
  const sim::SimulationOptions& s = inv->simulation;
  EXPECT_EQ(s.players, 12);
  EXPECT_EQ(s.days, 3);
  EXPECT_EQ(s.seed, 9u);
  EXPECT_EQ(s.report, "out");
  EXPECT_EQ(s.jobs, 4);
  EXPECT_EQ(s.shardIndex, 2);
  EXPECT_EQ(s.shardCount, 5);

  inv = app::ParseCommandLine(Simulate({"--merge", "a", "b", "c", "--report", "all"}), error);
  ASSERT_TRUE(inv) << error;
  EXPECT_EQ(inv->simulation.merge, (std::vector<std::filesystem::path>{"a", "b", "c"}));
  inv = app::ParseCommandLine(Simulate({"--compare", "a", "b"}), error);
  ASSERT_TRUE(inv) << error;
  EXPECT_EQ(inv->simulation.compare, (std::vector<std::filesystem::path>{"a", "b"}));
  inv =
      app::ParseCommandLine(Simulate({"--sweep", "v.json", "--players", "5", "--days", "2", "--report", "out"}), error);
  ASSERT_TRUE(inv) << error;
  EXPECT_EQ(inv->simulation.sweep, std::filesystem::path("v.json"));
}

TEST(SimulateCommandLineTest, EachBadLineIsRefusedWithOneLine) {
  const std::filesystem::path dir = PerTestDir("simulate-cli");
  struct Case {
    std::vector<std::string> args;
    std::string named;
  };
  const std::vector<Case> cases = {
      {{"--days", "1", "--report", "r"}, "simulate needs --players N"},
      {{"--players", "1", "--report", "r"}, "simulate needs --days D"},
      {{"--players", "1", "--days", "1"}, "simulate needs --report DIR"},
      {{"--players", "-3", "--days", "1", "--report", "r"}, "--players needs a whole number from 1"},
      {{"--players", "0", "--days", "1", "--report", "r"}, "--players"},
      {{"--players", "2", "--days", "-1", "--report", "r"}, "--days"},
      {{"--players", "2", "--days", "1", "--report", "r", "--jobs", "0"}, "--jobs"},
      {{"--players", "2", "--days", "1", "--report", "r", "--shard", "4/3"}, "--shard needs I/K"},
      {{"--players", "2", "--days", "1", "--report", "r", "--shard", "0/3"}, "--shard"},
      {{"--players", "2", "--days", "1", "--report", "r", "--shard", "2"}, "--shard"},
      {{"--players", "2", "--days", "1", "--report", "r", "--policy", (dir / "gone.json").string()},
       "--policy " + (dir / "gone.json").string() + ": no such file"},
      {{"--players", "2", "--days", "1", "--report", "r", "--config", dir.string()}, "--config"},
      {{"--players", "2", "--days", "1", "--report", ""}, "--report needs a folder"},
      {{"--players", "2", "--days", "1", "--report", "r", "--plyers", "3"}, "did you mean '--players'"},
      {{"--compare", "a"}, "--compare needs two reports"},
      {{"--compare", "a", "b", "--report", "r"}, "takes nothing else"},
      {{"--merge", "a", "--players", "3", "--report", "r"}, "drop --players"},
      {{"--merge", "a"}, "simulate needs --report DIR"},
      {{"--players", "2", "--days", "1", "--report", "r", "--record", "x.jsonl"}, "add --player I"},
      {{"--players", "2", "--days", "1", "--report", "r", "--player", "-1"}, "--player needs a player's index"},
      {{"--players", "4", "--days", "1", "--report", "r", "--player", "1", "--shard", "1/2"}, "drop --shard"},
      {{"--players", "2", "--days", "1", "--report", "r", "--player", "1", "--record", dir.string()},
       "a folder, not a file"},
      {{"--players", "2", "--days", "1", "--report", "r", "--check=yes"}, "--check takes no value"},
      {{"--players", "2", "--days", "1", "--report", "r", "--player", "1", "--sweep", "v.json"}, "drop --sweep"},
      {{"--merge", "a", "--report", "r", "--sweep", "v.json"}, "drop --players, --days and --sweep"},
      {{"--compare", "a", "b", "--sweep", "v.json"}, "takes nothing else"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(app::ParseCommandLine(Simulate(c.args), error)) << c.named;
    EXPECT_NE(error.find(c.named), std::string::npos) << c.named << " -> " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(app::ParseCommandLine({"simulat"}, error));
  EXPECT_NE(error.find("did you mean 'simulate'"), std::string::npos) << error;
}

TEST(SimulateCommandLineTest, TheHelpDocumentsThePolicy) {
  const std::string help = app::ModeHelp("simulate");
  for (const char* field : {"\"sessionsPerDay\"", "\"sessionMinutes\"", "\"games\"", "\"playsPerVisit\"",
                            "\"watchVideo\"", "\"giveUp\"", "\"claim\"", "\"fillRate\"", "\"videoSeconds\""})
    EXPECT_NE(help.find(field), std::string::npos) << field;
  EXPECT_NE(app::GeneralHelp().find("\n  simulate"), std::string::npos);
}

}  // namespace
