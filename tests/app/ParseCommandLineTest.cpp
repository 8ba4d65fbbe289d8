/*
 * Feeds argument lists to the command-line parser and checks either the Invocation it fills in or
 * the one-line error it gives instead. Refused lines run from a table against a small folder tree
 * that the fixture builds and removes for each test. Accepted lines are checked field by field,
 * including the world options that several modes share. The parser looks at the disk for some
 * paths, so files that must exist are written before the parse. Help requests are tested apart,
 * because they succeed even on lines that would otherwise be refused.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "support/PerTestDir.h"

namespace {

using app::Invocation;
using app::ParseCommandLine;

// Returns an empty optional when the line is refused, with the reason in error. Check the result
// before reading through it.
std::optional<Invocation> Parse(const std::vector<std::string>& args, std::string& error) {
  return ParseCommandLine(args, error);
}

// Folders and files the bad lines point at: one of each kind a check tells apart.
class BadCommandLineTest : public ::testing::Test {
 protected:
  // Makes an empty folder and a plain file. The third kind, a path that does not exist, is any
  // name not created here, such as "missing".
  void SetUp() override {
    dir_ = PerTestDir("tandory-cli");
    std::filesystem::create_directories(dir_ / "empty");
    std::ofstream(dir_ / "plain.txt") << "not a folder";
  }
  // GoogleTest runs this after a failed assertion too, so the tree does not stay behind for the
  // next run.
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

// The parser must tell apart errors that look alike, so each case pins the words that set its
// message off from its neighbours: "no such file" for a missing path, "not a file" for a folder
// given as one.
TEST_F(BadCommandLineTest, EachIsRefusedWithOneLineThatNamesTheOptionAndThePath) {
  // One argument list and the fragments its error must contain. A case passes only if all
  // fragments are found, but their order is not checked.
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> named;  // what the line must name
  };
  const std::string missing = Path("missing");
  // Some groups differ in a single word. An option right after --seed is not taken as its value,
  // so "--seed --headless" reports a missing value, while "--seed x" reports a bad one. "8x4000"
  // has the right shape for --screen and is still refused, so the numbers have a range as well.
  // The same option can be valid in one mode and unknown in another, as --record is for play and
  // screenshot, and then the message says which mode takes it.
  const std::vector<Case> cases = {
      {{"play", "--bogus"}, {"unknown option '--bogus'", "tandory play --help"}},
      {{"play", "--headless", "--sed", "1"}, {"'--sed'", "did you mean '--seed'"}},
      {{"screenshot", "--bench-frames", "3", "--out", missing}, {"unknown option '--bench-frames'"}},
      {{"play", "stray"}, {"unknown argument 'stray'"}},
      {{"flyaway"}, {"unknown mode 'flyaway'"}},
      {{"ply"}, {"did you mean 'play'"}},
      {{"--seed", "1"}, {"no mode for --seed", "tandory --help"}},
      {{"--no-ifa", "help"}, {"no mode for --no-ifa"}},
      {{"help", "stray"}, {"unknown argument 'stray'"}},
      {{"--record", "s.jsonl", "play"}, {"unknown option '--record'", "--record is an option of play and simulate"}},
      {{"--seed", "1", "simulate", "--players", "1", "--days", "1", "--report", missing},
       {"simulate takes none of the common options", "--seed"}},
      {{"--no-ifa", "replay", Path("plain.txt")}, {"replay takes none of the common options", "--no-ifa"}},
      {{"--seed", "x", "play"}, {"--seed: needs a whole number", "x"}},
      {{"config"}, {"config check [FILE]"}},
      {{"config", "chek"}, {"'chek'"}},
      {{"simulate"}, {"simulate"}},
      {{"play", "--seed"}, {"--seed: needs a value"}},
      {{"play", "--seed", "--headless"}, {"--seed: needs a value"}},
      {{"play", "--data-dir", "--headless"}, {"--data-dir: needs a value"}},
      {{"play", "--seed", "x"}, {"--seed", "x"}},
      {{"play", "--seed", "-1"}, {"--seed"}},
      {{"play", "--clock", "yesterday"}, {"--clock", "yesterday"}},
      {{"play", "--screen", "10"}, {"--screen", "10"}},
      {{"play", "--screen", "8x4000"}, {"--screen"}},
      {{"play", "--culture", "de-DX"}, {"--culture", "de-DX", "did you mean 'de-DE'"}},
      {{"play", "--culture", "fr-FR"}, {"unknown culture 'fr-FR'", "invariant", "en-US", "de-DE"}},
      {{"play", "--switch-port", "70000"}, {"--switch-port", "70000"}},
      {{"play", "--attribution-port", "0"}, {"--attribution-port", "0"}},
      {{"play", "--switch-host", ""}, {"--switch-host"}},
      {{"play", "--bench-frames", "0"}, {"--bench-frames", "0"}},
      {{"play", "--driver"}, {"--driver needs --headless"}},
      {{"play", "--watch"}, {"--watch needs --config FILE"}},
      {{"play", "--config", Path("plain.txt"), "--watch", "--record", Path("s.jsonl")}, {"--watch", "--record"}},
      {{"play", "--headless=3"}, {"--headless: takes no value"}},
      {{"play", "--no-ifa=yes"}, {"--no-ifa: takes no value"}},
      {{"play", "--headless", "--bench-frames", "5"}, {"--bench-frames"}},
      {{"play", "--config", missing}, {"--config", missing, "no such file"}},
      {{"play", "--config", Path("empty")}, {"--config", Path("empty"), "not a file"}},
      {{"play", "--config", ""}, {"--config"}},
      {{"play", "--assets", missing}, {"--assets", missing, "no such folder"}},
      {{"play", "--assets", Path("empty")}, {"--assets", Path("empty"), "no game assets"}},
      {{"play", "--assets", Path("plain.txt")}, {"--assets", Path("plain.txt"), "not a folder"}},
      {{"play", "--data-dir", ""}, {"--data-dir", "empty"}},
      {{"play", "--data-dir", Path("plain.txt")}, {"--data-dir", Path("plain.txt"), "not a folder"}},
      {{"screenshot"}, {"--out"}},
      {{"screenshot", "--out", ""}, {"--out"}},
      {{"screenshot", "--out", Path("plain.txt")}, {"--out", Path("plain.txt")}},
      {{"config", "check", missing}, {"config check", missing, "no such file"}},
      {{"config", "check", Path("empty")}, {"config check", Path("empty")}},
      {{"config", "check", "a.json", "b.json"}, {"'b.json'"}},
      {{"play", "--record", ""}, {"--record", "empty"}},
      {{"play", "--record", Path("empty")}, {"--record", Path("empty"), "a folder"}},
      {{"screenshot", "--out", Path("empty"), "--record", Path("s.jsonl")},
       {"unknown option '--record'", "an option of play", "tandory screenshot --help"}},
      {{"config", "check", "--record", Path("s.jsonl")}, {"unknown option '--record'", "an option of play"}},
      {{"replay"}, {"replay needs the FILE"}},
      {{"replay", missing}, {"replay", missing, "no such file"}},
      {{"replay", Path("plain.txt"), "--until-frame", "0"}, {"--until-frame", "0"}},
      {{"replay", Path("plain.txt"), "--screenshot-at", "x"}, {"--screenshot-at", "x"}},
      {{"replay", Path("plain.txt"), "--screenshot-at", "5"}, {"--screenshot-at needs --out DIR"}},
      {{"replay", Path("plain.txt"), "--seed", "1"}, {"unknown option '--seed'", "tandory replay --help"}},
      {{"replay", Path("plain.txt"), "--out", Path("plain.txt")}, {"--out", Path("plain.txt")}},
  };
  for (const Case& c : cases) {
    std::string line;
    // The quotes make an empty argument visible as '' when a failure is printed.
    for (const std::string& a : c.args) line += "'" + a + "' ";
    // Fresh for each case, so that a message left by the case before cannot satisfy the checks
    // below.
    std::string error;
    EXPECT_FALSE(Parse(c.args, error)) << line;
    EXPECT_FALSE(error.empty()) << line;
    // The error has to stay on one line, without even a line break at its end.
    EXPECT_EQ(error.find('\n'), std::string::npos) << line << ": " << error;
    for (const std::string& part : c.named) EXPECT_NE(error.find(part), std::string::npos) << line << ": " << error;
  }
}

// Gives each common option a value of its own, so that one stored in the wrong field shows up: the
// two hosts and the two ports all differ. The mode's own switches --headless and --driver go
// along, and must end up on the invocation and not in the world options.
TEST(ParseCommandLineTest, EveryCommonOptionReachesTheWorldOptions) {
  const std::filesystem::path dir = PerTestDir("tandory-cli");
  const std::filesystem::path config = dir / "config.json";
  // --config is refused for a file that does not exist, so the file is written first. The data
  // folder is not created: a path with nothing there yet is accepted.
  std::ofstream(config) << "{}";
  std::string error;
  std::optional<Invocation> inv = Parse({"play",
                                         "--headless",
                                         "--driver",
                                         "--data-dir",
                                         (dir / "data").string(),
                                         "--seed",
                                         "18446744073709551615",
                                         "--clock",
                                         "2026-03-01T10:00:00",
                                         "--screen",
                                         "540x960",
                                         "--culture",
                                         "de-DE",
                                         "--switch-host",
                                         "switch.test",
                                         "--switch-port",
                                         "9",
                                         "--attribution-host",
                                         "attr.test",
                                         "--attribution-port=65535",
                                         "--no-ifa",
                                         "--assets",
                                         TANDORY_ASSETS,
                                         "--config",
                                         config.string()},
                                        error);
  // Stops the test here on a refusal, since the lines below read through the optional.
  ASSERT_TRUE(inv) << error;
  EXPECT_EQ(inv->mode, Invocation::Mode::Play);
  EXPECT_TRUE(inv->headless);
  EXPECT_TRUE(inv->driver);
  const host::GameWorldOptions& w = inv->world;
  EXPECT_EQ(w.dataDir, dir / "data");
  // The largest unsigned 64-bit number, 2^64 - 1. Parsing it as a signed number or through a
  // double would fail or change it, so this holds the seed to its full range.
  EXPECT_EQ(w.seed, 18446744073709551615ull);
  EXPECT_EQ(w.clock, "2026-03-01T10:00:00");
  EXPECT_EQ(w.screenWidth, 540);
  EXPECT_EQ(w.screenHeight, 960);
  EXPECT_EQ(w.culture, "de-DE");
  EXPECT_EQ(w.switchHost, "switch.test");
  EXPECT_EQ(w.switchPort, 9);
  EXPECT_EQ(w.attributionHost, "attr.test");
  // The highest port, and the one option here written with "=". Both ways of joining a value to
  // its option must give the same result.
  EXPECT_EQ(w.attributionPort, 65535);
  EXPECT_TRUE(w.noIfa);
  EXPECT_EQ(w.config, config);
  EXPECT_EQ(w.assets, std::filesystem::path(TANDORY_ASSETS));
  std::filesystem::remove_all(dir);
}

// The common options are taken before the mode as after it; given on both
// sides, the one after the mode wins, as the last of a repeated one does.
TEST(ParseCommandLineTest, CommonOptionsBeforeTheModeAreTakenToo) {
  // Serves only to build a --data-dir path that belongs to this test; nothing is written into it.
  const std::filesystem::path dir = PerTestDir("tandory-cli");
  std::string error;
  std::optional<Invocation> play = Parse({"--seed", "5", "--culture", "de-DE", "--no-ifa", "--data-dir",
                                          (dir / "data").string(), "play", "--headless", "--driver"},
                                         error);
  ASSERT_TRUE(play) << error;
  EXPECT_EQ(play->mode, Invocation::Mode::Play);
  EXPECT_TRUE(play->driver);
  EXPECT_EQ(play->world.seed, 5u);
  EXPECT_EQ(play->world.culture, "de-DE");
  EXPECT_TRUE(play->world.noIfa);
  EXPECT_EQ(play->world.dataDir, dir / "data");

  // 5 stands before the mode and 6 after it, so the seed must be 6.
  std::optional<Invocation> both = Parse({"--seed", "5", "screenshot", "--out", "shots", "--seed", "6"}, error);
  ASSERT_TRUE(both) << error;
  EXPECT_EQ(both->mode, Invocation::Mode::Screenshot);
  EXPECT_EQ(both->world.seed, 6u);

  // The "=" form works before the mode as well, and the mode that follows may be two words.
  std::optional<Invocation> check = Parse({"--screen=540x960", "config", "check"}, error);
  ASSERT_TRUE(check) << error;
  EXPECT_EQ(check->mode, Invocation::Mode::ConfigCheck);
  EXPECT_EQ(check->world.screenWidth, 540);

  // A common option in front does not hide the help request: the topic is still the mode, not the
  // general help.
  std::optional<Invocation> help = Parse({"--seed", "5", "play", "--help"}, error);
  ASSERT_TRUE(help) << error;
  EXPECT_EQ(help->helpTopic, "play");
  std::filesystem::remove_all(dir);
}

// Checks the fields that belong to single modes, and that those not given stay empty. Of the two
// seeds on the first line, 1 and then 2, the second is kept.
TEST(ParseCommandLineTest, ModesReadTheirOwnOptionsAndTheLastOfARepeatedOne) {
  std::string error;
  std::optional<Invocation> shots = Parse({"screenshot", "--out", "gallery", "--seed", "1", "--seed", "2"}, error);
  ASSERT_TRUE(shots) << error;
  EXPECT_EQ(shots->mode, Invocation::Mode::Screenshot);
  EXPECT_EQ(shots->outDir, std::filesystem::path("gallery"));
  EXPECT_EQ(shots->world.seed, 2u);
  EXPECT_FALSE(shots->world.dataDir);  // the store lives in memory unless --data-dir is given
  // Without --assets, the assets beside the binary: here the build tree's copy, with its entry scene.
  EXPECT_TRUE(std::filesystem::is_regular_file(shots->world.assets / "scenes" / "Entry.json")) << shots->world.assets;

  // A benchmark is accepted without --headless and does not switch it on; the two together are
  // refused in the table of bad lines above.
  std::optional<Invocation> bench = Parse({"play", "--bench-frames", "600"}, error);
  ASSERT_TRUE(bench) << error;
  EXPECT_EQ(bench->benchFrames, 600);
  EXPECT_FALSE(bench->headless);

  // FILE is optional for this mode, and leaving it out shows as an empty optional rather than an
  // empty path.
  std::optional<Invocation> check = Parse({"config", "check"}, error);
  ASSERT_TRUE(check) << error;
  EXPECT_EQ(check->mode, Invocation::Mode::ConfigCheck);
  EXPECT_FALSE(check->configFile);

  // The recording is a file still to be written, so its name is accepted without the file being
  // there and is kept as a relative path.
  std::optional<Invocation> recorded = Parse({"play", "--headless", "--record", "session.jsonl"}, error);
  ASSERT_TRUE(recorded) << error;
  EXPECT_EQ(recorded->recordFile, std::filesystem::path("session.jsonl"));

  const std::filesystem::path dir = PerTestDir("tandory-cli");
  const std::filesystem::path file = dir / "session.jsonl";
  // Unlike the recording, the file to replay is read, and the parser refuses one that is missing.
  std::ofstream(file) << "{}\n";
  std::optional<Invocation> replay =
      Parse({"replay", file.string(), "--until-frame", "300", "--screenshot-at", "120", "--out", "shots"}, error);
  // --out has to be on this line because --screenshot-at is refused without it.
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(replay->mode, Invocation::Mode::Replay);
  EXPECT_EQ(replay->replayFile, file);
  EXPECT_EQ(replay->untilFrame, 300);
  EXPECT_EQ(replay->screenshotAt, 120);
  EXPECT_EQ(replay->outDir, std::filesystem::path("shots"));
  // The session being replayed goes into replayFile; recordFile stays empty, as nothing is
  // recorded here.
  EXPECT_FALSE(replay->recordFile);
  std::filesystem::remove_all(dir);
}

// Help is found wherever it stands on the line, even after an unknown option, a bad number or a
// missing file. The expected topic is the mode as far as it was spelled out: "config" alone and
// "config check" have separate help, and an empty topic means the general one. An empty line
// counts as a request for help too.
TEST(ParseCommandLineTest, HelpWinsOverBadValuesAndNamesItsMode) {
  struct Case {
    std::vector<std::string> args;
    std::string topic;
  };
  const std::vector<Case> cases = {
      {{}, ""},
      {{"help"}, ""},
      {{"--help"}, ""},
      {{"-h"}, ""},
      {{"play", "--help"}, "play"},
      {{"play", "--seed", "x", "--bogus", "-h"}, "play"},
      {{"screenshot", "--help"}, "screenshot"},
      {{"config", "--help"}, "config"},
      {{"config", "check", "--help"}, "config check"},
      {{"config", "check", "/no/such/file.json", "--help"}, "config check"},
      {{"replay", "--help"}, "replay"},
      {{"replay", "/no/such/session.jsonl", "--help"}, "replay"},
  };
  for (const Case& c : cases) {
    std::string error;
    std::optional<Invocation> inv = Parse(c.args, error);
    // Must stop the test on a refusal, because the next two checks read the invocation.
    ASSERT_TRUE(inv) << c.topic << ": " << error;
    EXPECT_EQ(inv->mode, Invocation::Mode::Help) << c.topic;
    EXPECT_EQ(inv->helpTopic, c.topic);
  }
}

}  // namespace
