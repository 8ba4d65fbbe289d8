/*
 * Checks the command line of the simulate mode: the options that reach the simulation, the lines
 * that are refused, and the slice that --shard auto takes from the scheduler. Most lines go
 * through one helper that puts the mode and the assets folder in front. The --shard auto tests use
 * the real environment of the process, so a guard object clears the scheduler's variables first
 * and restores them at the end of each block. The help is checked last, for the policy fields it
 * has to document.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "support/PerTestDir.h"

namespace {

// Puts the mode first, so the options in more, --seed among them, are read as simulate's own.
// Naming the assets makes each line independent of the default folder.
std::vector<std::string> Simulate(std::vector<std::string> more) {
  std::vector<std::string> args = {"simulate", "--assets", TANDORY_ASSETS};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(SimulateCommandLineTest, TheOptionsReachTheSimulation) {
  std::string error;
  // "2/5" is split into index 2 and count 5, and the index keeps counting from 1.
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

  // --merge takes the words up to the next option, so three folders are read and "all" still
  // belongs to --report. This run needs neither --players nor --days.
  inv = app::ParseCommandLine(Simulate({"--merge", "a", "b", "c", "--report", "all"}), error);
  ASSERT_TRUE(inv) << error;
  EXPECT_EQ(inv->simulation.merge, (std::vector<std::filesystem::path>{"a", "b", "c"}));
  // --compare stands alone with its two reports; adding --report is refused in the next test.
  inv = app::ParseCommandLine(Simulate({"--compare", "a", "b"}), error);
  ASSERT_TRUE(inv) << error;
  EXPECT_EQ(inv->simulation.compare, (std::vector<std::filesystem::path>{"a", "b"}));
  const std::filesystem::path variants = PerTestDir("simulate-sweep") / "v.json";
  // The unnamed stream is closed at the end of this statement, so the file is complete before the
  // parser looks for it.
  std::ofstream(variants) << "{}";
  inv = app::ParseCommandLine(
      Simulate({"--sweep", variants.string(), "--players", "5", "--days", "2", "--report", "out"}), error);
  ASSERT_TRUE(inv) << error;
  EXPECT_EQ(inv->simulation.sweep, variants);
}

// Covers options that are missing, values out of range and options that do not go together. For
// --shard the index must lie from 1 to the count, so 0/3 and 4/3 are both refused, and the count
// may not exceed 100000. The word auto must be in lower case.
TEST(SimulateCommandLineTest, EachBadLineIsRefusedWithOneLine) {
  const std::filesystem::path dir = PerTestDir("simulate-cli");
  const std::string variants = (dir / "v.json").string();
  // The sweep file has to exist here, so that those lines are refused for the combination and not
  // for a missing file.
  std::ofstream(variants) << "{}";
  struct Case {
    std::vector<std::string> args;
    std::string named;
  };
  const std::vector<Case> cases = {
      {{"--days", "1", "--report", "r"}, "simulate needs --players N"},
      {{"--players", "1", "--report", "r"}, "simulate needs --days D"},
      {{"--players", "1", "--days", "1"}, "simulate needs --report DIR"},
      {{"--players", "-3", "--days", "1", "--report", "r"}, "--players: needs a whole number from 1"},
      {{"--players", "0", "--days", "1", "--report", "r"}, "--players"},
      {{"--players", "2", "--days", "-1", "--report", "r"}, "--days"},
      {{"--players", "2", "--days", "1", "--report", "r", "--jobs", "0"}, "--jobs"},
      {{"--players", "2", "--days", "1", "--report", "r", "--shard", "4/3"}, "--shard: needs I/K"},
      {{"--players", "2", "--days", "1", "--report", "r", "--shard", "0/3"}, "--shard"},
      {{"--players", "2", "--days", "1", "--report", "r", "--shard", "2"}, "--shard: needs I/K"},
      {{"--players", "2", "--days", "1", "--report", "r", "--shard", "1/100001"}, "--shard: needs I/K"},
      {{"--players", "2", "--days", "1", "--report", "r", "--shard", "Auto"}, "or auto, not Auto"},
      {{"--players", "2", "--days", "1", "--report", "r", "--shard", "--jobs", "2"}, "--shard: needs I/K"},
      {{"--players", "2", "--days", "1", "--report", "r", "--shard", "auto", "--shards", "0"},
       "--shards: needs a count of slices from 1 to 100000, not 0"},
      {{"--players", "2", "--days", "1", "--report", "r", "--shards", "4"}, "--shards K goes with --shard auto"},
      {{"--players", "2", "--days", "1", "--report", "r", "--shard", "1/4", "--shards", "4"},
       "goes with --shard auto, not --shard 1/4"},
      {{"--players", "2", "--days", "1", "--report", "r", "--policy", (dir / "gone.json").string()},
       "--policy: " + (dir / "gone.json").string() + ": no such file"},
      {{"--players", "2", "--days", "1", "--report", "r", "--config", dir.string()}, "--config"},
      {{"--players", "2", "--days", "1", "--report", ""}, "--report: needs a folder"},
      {{"--players", "2", "--days", "1", "--report", "r", "--plyers", "3"}, "did you mean '--players'"},
      {{"--compare", "a"}, "--compare needs two reports"},
      {{"--compare", "a", "b", "--report", "r"}, "takes nothing else"},
      {{"--merge", "a", "--players", "3", "--report", "r"}, "drop --players"},
      {{"--merge", "a"}, "simulate needs --report DIR"},
      {{"--players", "2", "--days", "1", "--report", "r", "--record", "x.jsonl"}, "add --player I"},
      {{"--players", "2", "--days", "1", "--report", "r", "--player", "-1"}, "--player: needs a player's index"},
      {{"--players", "4", "--days", "1", "--report", "r", "--player", "1", "--shard", "1/2"}, "drop --shard"},
      {{"--players", "2", "--days", "1", "--report", "r", "--player", "1", "--record", dir.string()},
       "a folder, not a file"},
      {{"--players", "2", "--days", "1", "--report", "r", "--check=yes"}, "--check: takes no value"},
      {{"--players", "2", "--days", "1", "--report", "r", "--player", "1", "--sweep", variants}, "drop --sweep"},
      {{"--merge", "a", "--report", "r", "--sweep", variants}, "drop --players, --days and --sweep"},
      {{"--compare", "a", "b", "--sweep", variants}, "takes nothing else"},
      {{"--players", "2", "--days", "1", "--report", "r", "--sweep", (dir / "gone.json").string()}, "--sweep"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(app::ParseCommandLine(Simulate(c.args), error)) << c.named;
    EXPECT_NE(error.find(c.named), std::string::npos) << c.named << " -> " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  std::string error;
  // Parsed without the helper, which would put the correct mode name in front.
  EXPECT_FALSE(app::ParseCommandLine({"simulat"}, error));
  EXPECT_NE(error.find("did you mean 'simulate'"), std::string::npos) << error;
}

using Variables = std::map<std::string, std::string>;

// Sets the scheduler's variables for one test and puts back what was there.
class SchedulerEnvironment {
 public:
  // Clears all the listed names before setting any, so a test run that is itself a Slurm or
  // Kubernetes job does not see its own slice. Only the listed names are put back later: a
  // variable passed in set must be in the list too, or it stays set after the test.
  explicit SchedulerEnvironment(const Variables& set = {}) {
    for (const char* name : {"SLURM_JOB_ID", "SLURM_ARRAY_TASK_ID", "SLURM_ARRAY_TASK_MIN", "SLURM_ARRAY_TASK_COUNT",
                             "SLURM_ARRAY_TASK_STEP", "JOB_COMPLETION_INDEX"}) {
      const char* value = std::getenv(name);
      // The text is copied before unsetenv, since the pointer from getenv may not stay valid once
      // the environment changes.
      saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
      unsetenv(name);
    }
    for (const auto& [name, value] : set) setenv(name.c_str(), value.c_str(), 1);
  }
  // Runs at the end of the block even when an ASSERT leaves the test early, so the next block
  // starts from the original environment.
  ~SchedulerEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        // A variable that was not set is removed again; setting it to "" would leave it present.
        unsetenv(name.c_str());
      }
    }
  }

 private:
  // What each name held before, with nullopt for one that was not set.
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(SimulateCommandLineTest, ShardAutoTakesTheSliceOfThisProcesssScheduler) {
  // Has no --shards, so the count must come from the environment; withShards() adds one to a copy.
  const std::vector<std::string> run = Simulate({"--players", "9", "--days", "1", "--report", "r", "--shard", "auto"});
  auto withShards = [&](const char* k) {
    std::vector<std::string> args = run;
    args.insert(args.end(), {"--shards", k});
    return args;
  };
  std::string error;
  {
    // Task 7 of an array from 5 is slice 7 - 5 + 1 = 3 of 4. The step is left unset, and ids one
    // apart are then assumed.
    SchedulerEnvironment env(
        Variables{{"SLURM_ARRAY_TASK_ID", "7"}, {"SLURM_ARRAY_TASK_MIN", "5"}, {"SLURM_ARRAY_TASK_COUNT", "4"}});
    std::optional<app::Invocation> inv = app::ParseCommandLine(run, error);
    ASSERT_TRUE(inv) << error;
    EXPECT_EQ(inv->simulation.shardIndex, 3);
    EXPECT_EQ(inv->simulation.shardCount, 4);
  }
  {
    // The completion index gives only the position, 0 becoming slice 1. The same environment
    // without --shards is therefore refused just below.
    SchedulerEnvironment env(Variables{{"JOB_COMPLETION_INDEX", "0"}});
    std::optional<app::Invocation> inv = app::ParseCommandLine(withShards("6"), error);
    ASSERT_TRUE(inv) << error;
    EXPECT_EQ(inv->simulation.shardIndex, 1);
    EXPECT_EQ(inv->simulation.shardCount, 6);
    EXPECT_FALSE(app::ParseCommandLine(run, error));
    EXPECT_NE(error.find("add --shards K"), std::string::npos) << error;
  }
  {
    // --shards gives a count but no index, so it cannot make up for a missing scheduler.
    SchedulerEnvironment env;  // none of them set
    EXPECT_FALSE(app::ParseCommandLine(withShards("4"), error));
    EXPECT_TRUE(error.starts_with("--shard auto: no slice in the environment")) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // The help is not refused for a value its line would refuse.
    std::optional<app::Invocation> help = app::ParseCommandLine(Simulate({"--shard", "9/2", "--help"}), error);
    ASSERT_TRUE(help) << error;
    EXPECT_EQ(help->mode, app::Invocation::Mode::Help);
    EXPECT_EQ(help->helpTopic, "simulate");
  }
}

TEST(SimulateCommandLineTest, TheHelpDocumentsThePolicy) {
  const std::string help = app::ModeHelp("simulate");
  // The names are searched for with their JSON quotes, so the same word in running text does not
  // count.
  for (const char* field : {"\"sessionsPerDay\"", "\"sessionMinutes\"", "\"games\"", "\"playsPerVisit\"",
                            "\"watchVideo\"", "\"giveUp\"", "\"claim\"", "\"fillRate\"", "\"videoSeconds\""})
    EXPECT_NE(help.find(field), std::string::npos) << field;
  EXPECT_NE(app::GeneralHelp().find("\n  simulate"), std::string::npos);
}

}  // namespace
