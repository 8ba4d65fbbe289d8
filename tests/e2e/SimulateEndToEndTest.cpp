/*
 * Runs the real binary's simulate command as a child process and checks the files it leaves
 * behind. One test spawns it directly, polls its redirected output until some players are done,
 * interrupts it and reads the partial report. The other goes through the shell, records a single
 * player and feeds that recording to the replay command. Both write a small policy file first, and
 * their checks depend on its session counts or on the player numbers in the arguments.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/PerTestDir.h"

extern char** environ;

namespace {

// A file that is missing yields an empty string rather than an error, so callers can poll a file
// before the child has created it.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Ctrl-C in the middle of a run: the players finished so far make a report marked partial.
TEST(SimulateEndToEndTest, AnInterruptWritesThePlayersFinishedSoFar) {
  const std::filesystem::path dir = PerTestDir("simulate-e2e");
  // The temporary stream closes at the end of this statement, so the policy is fully on disk
  // before the child starts.
  std::ofstream(dir / "policy.json")
      << R"({"sessionsPerDay": {"min": 2, "max": 2}, "sessionMinutes": {"min": 5, "max": 5}})";
  const std::filesystem::path out = dir / "stdout.txt";
  std::vector<std::string> args = {TANDORY_BINARY, "simulate",
                                   "--players",    "200",
                                   "--days",       "1",
                                   "--seed",       "4",
                                   "--jobs",       "2",
                                   "--policy",     (dir / "policy.json").string(),
                                   "--report",     (dir / "report").string()};
  std::vector<char*> argv;
  // The pointers refer to the strings inside args, so args must not change or go away before the
  // spawn; posix_spawn also needs the closing null pointer.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  ASSERT_EQ(posix_spawn(&pid, TANDORY_BINARY, &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);

  // Off a terminal the progress is a line at every tenth: the first says players have finished.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  // The text searched for repeats the --players value, so the two must change together. On a
  // timeout the loop just ends, and the child is still interrupted and reaped below.
  while (Read(out).find(" of 200 players") == std::string::npos && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // No shell sits in between, so pid is the simulator itself and the signal reaches it directly.
  kill(pid, SIGINT);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  // 130 is the shell convention for an interrupt: 128 plus SIGINT, which is 2.
  EXPECT_EQ(WEXITSTATUS(status), 130) << Read(out);

  const nlohmann::json report = nlohmann::json::parse(Read(dir / "report" / "report.json"));
  EXPECT_EQ(report["partial"], true);
  EXPECT_EQ(report["players"], 200);
  // A tenth of 200 players is 20, the least that can be finished once the first progress line
  // shows.
  EXPECT_GE(report["playersSimulated"].get<int64_t>(), 20);
  EXPECT_LT(report["playersSimulated"].get<int64_t>(), 200);
  // With --days 1 the first day's entry covers the same players as the whole report.
  EXPECT_EQ(report["perDay"][0]["players"], report["playersSimulated"]);
  EXPECT_NE(Read(dir / "report" / "report.html").find("Partial"), std::string::npos);
  EXPECT_NE(Read(out).find("interrupted"), std::string::npos);
}

// The binary records one player of a run alone: a quit, a kill and a clock jump make several
// worlds; the file holds the last one (no rule broke in this short play), which replays equal.
TEST(SimulateEndToEndTest, OnePlayerAloneIsRecordedAndReplaysEqual) {
  const std::filesystem::path dir = PerTestDir("simulate-record");
  std::ofstream(dir / "policy.json")
      << R"({"sessionsPerDay": {"min": 3, "max": 3}, "sessionMinutes": {"min": 1, "max": 1},
      "games": {"dice": 1, "scratch": 0, "slots": 0, "wheel": 0}, "sessionEnd": {"pause": 0, "quit": 1, "kill": 1},
      "ads": {"videoSeconds": 1}})";
  const std::string base = std::string(TANDORY_BINARY) + " simulate --players 3 --days 1 --seed 8 --policy " +
                           (dir / "policy.json").string();
  const std::string record = base + " --report " + (dir / "one").string() + " --player 2 --record " +
                             (dir / "p2.jsonl").string() + " > " + (dir / "record.txt").string();
  ASSERT_EQ(WEXITSTATUS(std::system(record.c_str())), 0) << Read(dir / "record.txt");
  const nlohmann::json one = nlohmann::json::parse(Read(dir / "one" / "report.json"));
  EXPECT_EQ(one["playersSimulated"], 1);
  // Three sessions a day with a pause weight of 0 leave quit or kill as each session's end, hence
  // at least three worlds.
  EXPECT_GE(one["sessionsEnded"]["worlds"].get<int64_t>(), 3);
  EXPECT_TRUE(one["breaks"].empty()) << one["breaks"].dump();
  EXPECT_NE(Read(dir / "record.txt").find("holds the player's last world"), std::string::npos);

  const std::string replay = std::string(TANDORY_BINARY) + " replay --headless " + (dir / "p2.jsonl").string() + " > " +
                             (dir / "replay.txt").string() + " 2>/dev/null";
  EXPECT_EQ(WEXITSTATUS(std::system(replay.c_str())), 0) << Read(dir / "replay.txt");
  EXPECT_NE(Read(dir / "replay.txt").find("replay: equal"), std::string::npos) << Read(dir / "replay.txt");
}

}  // namespace
