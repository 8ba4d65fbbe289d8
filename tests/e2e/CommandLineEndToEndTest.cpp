/*
 * Runs the built binary through a shell, launch by launch, and checks what its command line
 * accepts, refuses and prints. RunCapturingErrors gives back the exit code and both outputs apart;
 * the tests compare them and then look in the test's own folder for traces of a game that started.
 * Exit code 2 stands for a launch that is refused, and 1 for a config check that read the file and
 * found problems in it. Files a test writes must be closed before the launch, since the program
 * reads them from another process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/DriverProcess.h"
#include "support/PerTestDir.h"

namespace {

// What one run left behind. The code stays -1 unless the run ended by a normal exit, so it matches
// none of the codes 0, 1 and 2 that the tests expect.
struct Refusal {
  int code = -1;
  std::string out;
  std::string err;
};

// Runs the binary with no input; its exit code and both of its outputs.
Refusal RunCapturingErrors(const std::string& args, const std::filesystem::path& dir) {
  const std::filesystem::path errFile = dir / "stderr.txt";
  // popen reads only standard output, so the errors go through a file in dir, which must already
  // exist for the shell to create the file in it. The shell gets args as they are, so callers
  // quote their own paths.
  std::string command = std::string(TANDORY_BINARY) + " " + args + " 2>'" + errFile.string() + "' </dev/null";
  Refusal result;
  FILE* p = popen(command.c_str(), "r");
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) result.out.append(buf, n);
  // pclose waits for the command, so the errors file is complete when it is read below. Reading
  // the output to its end first keeps the child from blocking on a full pipe.
  int status = pclose(p);
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  FILE* err = std::fopen(errFile.c_str(), "r");
  while (err && (n = fread(buf, 1, sizeof buf, err)) > 0) result.err.append(buf, n);
  if (err) std::fclose(err);
  return result;
}

TEST(CommandLineEndToEndTest, BadLinesEndWithOneLineAndCode2BeforeTheGameStarts) {
  const std::filesystem::path dir = PerTestDir("tandory-cli-e2e");
  std::filesystem::create_directories(dir / "empty");
  const std::string missing = (dir / "missing").string();
  const std::string empty = (dir / "empty").string();
  struct Case {
    std::string args;
    std::string named;  // the option, and the path where there is one
  };
  const Case cases[] = {
      {"play --headless --bogus", "unknown option '--bogus'"},
      {"play --headless --driver --config '" + missing + "'", "--config: " + missing},
      {"play --headless --driver --assets '" + missing + "'", "--assets: " + missing},
      {"play --headless --driver --assets '" + empty + "'", "--assets: " + empty},
      {"play --headless --driver --data-dir ''", "--data-dir"},
      {"config check '" + missing + "'", "config check " + missing},
      {"screenshot --out '" + (dir / "shots").string() + "' --assets '" + empty + "'", "--assets: " + empty},
      {"play --headless --driver --culture xx-XX", "--culture"},
      {"play --headless --driver --clock tomorrow", "--clock"},
  };
  for (const Case& c : cases) {
    Refusal run = RunCapturingErrors(c.args, dir);
    EXPECT_EQ(run.code, 2) << c.args;
    EXPECT_EQ(run.out, "") << c.args;
    // An empty text must stop here: find would give npos and size() - 1 would wrap round to the
    // same value, so the one-line check below would pass on it.
    ASSERT_FALSE(run.err.empty()) << c.args;
    // The first line break is also the last character, which means exactly one line: for two
    // letters and a line break both sides are 2.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.args << ": " << run.err;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << c.args << ": " << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "shots")) << "the screenshot mode started on an empty assets folder";
  std::filesystem::remove_all(dir);
}

// Every file the program reads is read only when it is a regular file within the
// bound of its kind: a device never ends and a pipe never answers, so each is
// refused at once with one line.
TEST(CommandLineEndToEndTest, FilesThatAreNoRegularFilesOrTooLargeAreRefusedAtOnce) {
  const std::filesystem::path dir = PerTestDir("tandory-cli-e2e");
  const std::string fifo = (dir / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = (dir / "big.json").string();
  // One byte over the limit: 16 << 20 is 16777216, and the file holds 16777217 spaces. The
  // temporary stream closes at the end of the statement, so the file is complete before a launch
  // reads it.
  std::ofstream(big) << std::string((size_t{16} << 20) + 1, ' ');
  const std::string data = (dir / "data").string();
  const std::string report = (dir / "report").string();
  const struct {
    std::string args;
    std::string named;
  } cases[] = {
      {"replay /dev/zero", "replay /dev/zero: cannot read the file: it is not a regular file"},
      {"replay /dev/urandom", "replay /dev/urandom: cannot read the file: it is not a regular file"},
      {"replay '" + fifo + "'", "replay " + fifo + ": cannot read the file: it is not a regular file"},
      {"config check '" + fifo + "'", "config check " + fifo + ": cannot read the file: it is not a regular file"},
      {"config check /dev/zero", "config check /dev/zero: cannot read the file: it is not a regular file"},
      {"config check '" + big + "'",
       "config check " + big + ": cannot read the file: it is larger than the limit of 16 MiB"},
      {"play --headless --driver --data-dir '" + data + "' --config /dev/zero", "--config: /dev/zero: cannot read"},
      {"simulate --players 1 --days 1 --report '" + report + "' --policy /dev/zero",
       "--policy: /dev/zero: cannot read"},
      {"simulate --players 1 --days 1 --report '" + report + "' --config '" + fifo + "'", "--config: " + fifo},
  };
  for (const auto& c : cases) {
    Refusal run = RunCapturingErrors(c.args, dir);
    EXPECT_EQ(run.code, 2) << c.args;
    ASSERT_FALSE(run.err.empty()) << c.args;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.args << ": " << run.err;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << c.args << ": " << run.err;
  }
}

TEST(CommandLineEndToEndTest, AConfigurationThatFailsTheCheckIsRefusedAtLaunchWithItsProblems) {
  const std::filesystem::path dir = PerTestDir("tandory-cli-config");
  const std::filesystem::path broken = dir / "broken.json";
  {
    std::FILE* f = std::fopen(broken.c_str(), "w");
    // 1e400 is beyond the largest double, about 1.8e308, so this value cannot be held as a number.
    std::fputs("{\"TD_Dice_CashRange\": [1e400]}", f);
    std::fclose(f);
  }
  for (const std::string& mode :
       std::vector<std::string>{"play --headless --driver", "screenshot --out '" + (dir / "shots").string() + "'"}) {
    Refusal run = RunCapturingErrors(
        mode + " --data-dir '" + (dir / "data").string() + "' --config '" + broken.string() + "'", dir);
    EXPECT_EQ(run.code, 2) << mode;
    EXPECT_EQ(run.out, "") << mode;
    EXPECT_NE(run.err.find("--config " + broken.string() + " fails the configuration check"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("1e400"), std::string::npos) << "the problem itself is listed: " << run.err;
  }
  // A launch that goes through makes its data folder, so its absence shows that the refusal came
  // first.
  EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "the game started";
  EXPECT_FALSE(std::filesystem::exists(dir / "shots"));
  std::filesystem::remove_all(dir);
}

// The shipped configuration with one value a draw cannot use: it still reads,
// so only the rule check stands between it and a game that starts.
struct RuleBreakCase {
  const char* name;
  // Edits a parsed copy of the shipped configuration in place. The edits rely on the keys and a
  // first row being there: on a json that can be changed, [] creates a missing key instead of
  // failing.
  std::function<void(nlohmann::json&)> breakIt;
  std::string problem;  // a part of the listed problem
};

TEST(CommandLineEndToEndTest, AConfigurationWithValuesNoDrawCanUseFailsTheCheckAndIsRefusedAtLaunch) {
  const std::filesystem::path dir = PerTestDir("tandory-cli-rules");
  nlohmann::json shipped;
  std::ifstream(std::filesystem::path(TANDORY_BINARY).parent_path() / "assets/TD_ConfigAssets/TD_Config.json") >>
      shipped;
  // Each value still reads as a number and breaks one rule. 3e38 fits a float, whose largest value
  // is about 3.4e38, but 3e38 + 3e38 does not. 500000 is under the 2147483647 allowed for one
  // multiplier, so it is the product with the pool amount that goes too far.
  const RuleBreakCase cases[] = {
      {"multiplier beyond 32 bits",
       [](nlohmann::json& d) { d["TD_Dice_JackpotConfigs"][0]["mutiplePool"][0] = 1.8e19; },
       "$.TD_Dice_JackpotConfigs[0].mutiplePool[0]: must be at most 2147483647"},
      {"rates beyond the float range",
       [](nlohmann::json& d) {
         d["TD_Dice_ExtraBonusConfigs"][0]["goldBonusRate"] = 3e38;
         d["TD_Dice_ExtraBonusConfigs"][0]["cashBonusRate"] = 3e38;
       },
       "$.TD_Dice_ExtraBonusConfigs[0]: goldBonusRate and cashBonusRate add up beyond the float range"},
      {"pool amount times multiplier beyond 32 bits",
       [](nlohmann::json& d) { d["TD_Dice_JackpotConfigs"][0]["mutiplePool"][0] = 500000; },
       "$.TD_Dice_JackpotConfigs[0].mutiplePool: the largest pool amount times the largest multiplier pays up to"},
      {"negative weight", [](nlohmann::json& d) { d["TD_Scratch_Configs"][0]["sssWeight"] = -1; },
       "$.TD_Scratch_Configs[0].sssWeight: must not be negative"},
  };
  for (const RuleBreakCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so one broken value does not carry over into the next.
    nlohmann::json doc = shipped;
    c.breakIt(doc);
    const std::filesystem::path file = dir / "broken.json";
    std::ofstream(file) << doc.dump();

    Refusal check = RunCapturingErrors("config check '" + file.string() + "'", dir);
    EXPECT_EQ(check.code, 1);
    // The problem may come on either output, so both are searched.
    EXPECT_NE((check.out + check.err).find(c.problem), std::string::npos) << check.out << check.err;

    Refusal play = RunCapturingErrors(
        "play --headless --driver --data-dir '" + (dir / "data").string() + "' --config '" + file.string() + "'", dir);
    EXPECT_EQ(play.code, 2);
    EXPECT_NE(play.err.find(c.problem), std::string::npos) << play.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "the game started";
  }
  std::filesystem::remove_all(dir);
}

// A data folder that is not there is made and named once on stderr; the next
// launch on it says nothing. Common options before the mode reach it too.
TEST(CommandLineEndToEndTest, AMissingDataFolderIsMadeAndNamedOnce) {
  const std::filesystem::path dir = PerTestDir("tandory-cli-e2e");
  const std::filesystem::path data = dir / "new" / "data";
  const std::string line = "created the data folder " + data.string() + "\n";
  const std::string args = "--seed 5 --data-dir '" + data.string() + "' play --headless --driver";
  Refusal first = RunCapturingErrors(args, dir);
  // Standard input is /dev/null, so the driver meets the end of its input at once and the launch
  // ends by itself with code 0.
  EXPECT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(first.err, "tandory: " + line);
  EXPECT_TRUE(std::filesystem::is_regular_file(data / "settings.sqlite3"));
  Refusal second = RunCapturingErrors(args, dir);
  EXPECT_EQ(second.code, 0) << second.err;
  EXPECT_EQ(second.err.find("created"), std::string::npos) << second.err;
  std::filesystem::remove_all(dir);
}

TEST(CommandLineEndToEndTest, EveryModeHasItsHelp) {
  const std::pair<const char*, const char*> cases[] = {
      {"--help", "Common options"},
      {"play --help", "{\"cmd\":\"ops\"}"},
      {"screenshot --help", "--out DIR"},
      {"config check --help", "FILE"},
  };
  // The texts are samples from each help page; play --help must show a driver command in its JSON
  // form.
  for (const auto& [args, shown] : cases) {
    auto [code, out] = RunTandory(args);
    EXPECT_EQ(code, 0) << args;
    EXPECT_NE(out.find(shown), std::string::npos) << args << ":\n" << out;
  }
}

}  // namespace
