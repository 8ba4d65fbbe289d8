#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DriverGameTest.h"

using nlohmann::json;

namespace {

// Sessions recorded under the driver (and, where a virtual display exists, in
// the window) and played again by "tandory replay".
class ReplayEndToEndTest : public DriverGameTest {
 protected:
  std::filesystem::path Recording() const { return dataDir_ / "session.jsonl"; }

  // Runs the session under the driver with --record, then quits.
  void Record(const std::function<void(DriverProcess&)>& session, std::vector<std::string> extra = {}) {
    extra.insert(extra.end(), {"--record", Recording().string()});
    DriverProcess game = Start(extra);
    ASSERT_TRUE(game.started());
    session(game);
    game.Send(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Wait(), 0);
  }
  // The same for a fixed list of commands; the replies, in order.
  std::vector<json> Record(const std::vector<std::string>& commands, std::vector<std::string> extra = {}) {
    std::vector<json> replies;
    Record(
        [&](DriverProcess& game) {
          for (const std::string& command : commands) replies.push_back(game.Send(command));
        },
        std::move(extra));
    return replies;
  }

  // "tandory replay" on the recording: the exit code and what it printed on stdout and stderr.
  struct Outcome {
    int code;
    std::string out;
    std::string err;
  };
  // Headless unless `prefix` runs it in a window (such as under xvfb-run).
  Outcome Replay(const std::string& extra = "", const std::string& prefix = "") const {
    const std::filesystem::path err = dataDir_ / "replay.err";
    const std::string command = prefix + std::string(TANDORY_BINARY) + " replay " + Recording().string() + " " +
                                (prefix.empty() ? "--headless " : "") + extra + " 2>" + err.string() + " </dev/null";
    FILE* p = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    const int status = pclose(p);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    // Only the replay's own lines: the game's log goes to stderr too.
    std::string refusal;
    for (std::string line; std::getline(text, line);)
      if (line.starts_with("tandory: replay")) refusal += line + "\n";
    return {code, out, refusal};
  }

  std::vector<std::string> ReadLines() const {
    std::ifstream in(Recording());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  void WriteLines(const std::vector<std::string>& lines) const {
    std::ofstream out(Recording(), std::ios::trunc);
    for (const std::string& line : lines) out << line << "\n";
  }
};

constexpr const char* kCloseStartPop = R"({"cmd":"call","op":"ClosePopPanelAsync","args":["OutWheelPanel"]})";
constexpr const char* kCloseTop = R"({"cmd":"call","op":"CloseTopPopPanelAsync","args":[]})";
constexpr const char* kWait = R"({"cmd":"wait","seconds":1})";
constexpr const char* kState = R"({"cmd":"state"})";
// Stands for a drag through the scratch card's nine cells, made from their positions.
constexpr const char* kScratchTheCard = "scratch the card";

json ScratchDrag(DriverProcess& game) {
  json points = json::array();
  for (int row = 0; row < 3; ++row) {
    for (int col : {0, 1, 2}) {
      const int cell = row * 3 + (row % 2 ? 2 - col : col);
      json at = game.Send(R"({"cmd":"get","name":"img_Cards_)" + std::to_string(cell) + R"("})")["worldPosition"];
      points.push_back({at[0], at[1]});
    }
  }
  return json{{"cmd", "drag"}, {"points", points}};
}

std::string Tap(const std::string& name, const std::string& under) {
  return R"({"cmd":"tap","name":")" + name + R"(","under":")" + under + R"("})";
}

// Opens a game from the strip, plays it once, lets its pops come and go, and leaves.
std::vector<std::string> PlayOnce(const std::string& entry, const std::string& panel, const std::string& action) {
  std::vector<std::string> lines{Tap(entry, "TD_MenuPanel"), kWait, kState, Tap(action, panel),
                                 R"({"cmd":"wait","seconds":6})"};
  for (int i = 0; i < 3; ++i) lines.insert(lines.end(), {kCloseTop, kWait});
  return lines;
}

// Every mini-game in one session: the slot machine, a scratch card rubbed
// off, the dice board, the wheel and a trade in the redeem shop.
std::vector<std::string> EveryGameSession() {
  // The guides that would stand between one game and the next are switched off.
  std::vector<std::string> lines{R"({"cmd":"frames","n":5})",
                                 R"({"cmd":"set","field":"NeedForceCashoutGuid","value":false})",
                                 R"({"cmd":"set","field":"NeedRateusGuid","value":false})",
                                 kCloseStartPop,
                                 kWait,
                                 R"({"cmd":"save","property":"Gold","set":5000})",
                                 R"({"cmd":"store_set","key":"TD_CurrentDiamond","int":31000})"};
  auto add = [&lines](const std::vector<std::string>& more) { lines.insert(lines.end(), more.begin(), more.end()); };
  add({Tap("btn_SlotsOut", "TD_MenuPanel"), kWait});
  add(PlayOnce("btn_Slots", "TD_GamePanel_Slots", "btn_Spin"));
  add({Tap("btn_Scratch", "TD_MenuPanel"), kWait, kState, kScratchTheCard, R"({"cmd":"wait","seconds":3})", kCloseTop,
       kWait, kCloseTop, kWait, kCloseTop, kWait});
  add(PlayOnce("btn_Dice", "TD_GamePanel_Dice", "btn_Roll"));
  add(PlayOnce("btn_Wheel", "TD_GamePanel_Wheel", "btn_Speedup"));
  // Inside a game the strip hides the shop's button: the pop opens as the button opens it.
  add({R"({"cmd":"call","op":"ShowPopPanelAsync","args":["ShopPanel"]})",
       R"({"cmd":"until","top":"TD_PopPanel_Shop","seconds":2})", kWait, Tap("items_button_0", "TD_PopPanel_Shop"),
       Tap("btn_back", "TD_PopPanel_Shop"), kWait, R"({"cmd":"host","action":"level_won"})",
       R"({"cmd":"ads","watch":"close_early"})", kWait});
  return lines;
}

TEST_F(ReplayEndToEndTest, ASessionThroughEveryGameReplaysEqual) {
  const std::vector<std::string> session = EveryGameSession();
  std::vector<json> replies;
  Record([&](DriverProcess& game) {
    for (const std::string& command : session)
      replies.push_back(game.Send(command == kScratchTheCard ? ScratchDrag(game).dump() : command));
  });
  std::set<std::string> panels;
  std::string missed;  // the taps that reached no button, to say where the session went astray
  for (size_t i = 0; i < replies.size(); ++i)
    if (replies[i].contains("clicked") && replies[i]["clicked"].is_null())
      missed += session[i] + " -> " + replies[i].dump() + "\n";
  for (const json& reply : replies)
    if (reply.contains("currentGamePanel") && reply["currentGamePanel"].is_string())
      panels.insert(reply["currentGamePanel"]);
  EXPECT_EQ(panels, (std::set<std::string>{"TD_GamePanel_Slots", "TD_GamePanel_Scratch", "TD_GamePanel_Dice",
                                           "TD_GamePanel_Wheel"}))
      << missed;
  EXPECT_EQ(replies.back()["ok"], true);

  const std::vector<std::string> lines = ReadLines();
  ASSERT_FALSE(lines.empty());
  const json header = json::parse(lines.front());
  EXPECT_EQ(header["source"], "driver");
  EXPECT_EQ(header["seed"], 1);
  EXPECT_EQ(header["clock"], "2026-03-01T10:00:00");
  size_t digests = 0;
  json last;
  for (const std::string& line : lines) {
    json parsed = json::parse(line);
    if (!parsed.contains("digest")) continue;
    ++digests;
    last = parsed["parts"];
  }
  EXPECT_GT(digests, 10u);
  // The shop's trade is in the last digest: the session went all the way.
  EXPECT_EQ(last["balances"]["RedDiamond"], 1000) << missed;

  const Outcome outcome = Replay();
  EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
  EXPECT_NE(outcome.out.find("replay: equal: "), std::string::npos) << outcome.out;
  EXPECT_NE(outcome.out.find(std::to_string(digests) + " digests checked"), std::string::npos) << outcome.out;
}

// A store write edited in the recording is found at the next digest, which
// names the key and both values, and is placed at the first frame after it
// (the session's last, for a write after its last frame) with the inputs
// before that frame.
TEST_F(ReplayEndToEndTest, AnEditedStoreWriteDivergesAtTheFrameAfterIt) {
  struct Case {
    std::vector<std::string> session;
    const char* divergence;
  };
  const char* write = R"({"cmd":"store_set","key":"TD_Gold","int":5000})";
  const std::vector<Case> cases{
      {{R"({"cmd":"frames","n":100})", write, R"({"cmd":"frames","n":100})"},
       R"(replay: diverged at frame 101: after the inputs at frame 100: {"driver":{"cmd":"store_set","int":4000,"key":"TD_Gold"}}, then {"driver":{"cmd":"frames","n":100}}; the digest of frame 120: )"},
      {{R"({"cmd":"frames","n":70})", write},
       R"(replay: diverged at frame 70: after the inputs at frame 70: {"driver":{"cmd":"store_set","int":4000,"key":"TD_Gold"}}, then {"driver":{"cmd":"quit"}}; digest )"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dataDir_ / "settings.sqlite3");  // each session from a fresh store
    Record(c.session);
    std::vector<std::string> lines = ReadLines();
    bool edited = false;
    for (std::string& line : lines) {
      const size_t at = line.find(R"("int":5000)");
      if (at == std::string::npos || !line.starts_with(R"({"driver":)")) continue;
      line.replace(at, 10, R"("int":4000)");
      edited = true;
    }
    ASSERT_TRUE(edited);
    WriteLines(lines);

    const Outcome outcome = Replay();
    EXPECT_EQ(outcome.code, 1) << outcome.out;
    EXPECT_NE(outcome.out.find(c.divergence), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find(R"(store "TD_Gold": recorded {"int":5000}, replayed {"int":4000})"), std::string::npos)
        << outcome.out;
  }
}

// A hash is compared as well as the parts it is the hash of: one edited to
// another well-formed hash diverges at its frame.
TEST_F(ReplayEndToEndTest, ADigestWhoseHashWasEditedDiverges) {
  Record({R"({"cmd":"frames","n":70})"});
  std::vector<std::string> lines = ReadLines();
  bool edited = false;
  for (size_t i = 1; i < lines.size(); ++i) {
    std::string& line = lines[i];
    json digest = json::parse(line);
    if (!digest.contains("digest")) continue;
    digest["digest"] = "0000000000000000";
    line = digest.dump();
    edited = true;
    break;
  }
  ASSERT_TRUE(edited);
  WriteLines(lines);
  const Outcome outcome = Replay();
  EXPECT_EQ(outcome.code, 1) << outcome.out << outcome.err;
  EXPECT_NE(outcome.out.find("replay: diverged at frame 60: digest 0000000000000000 recorded, "), std::string::npos)
      << outcome.out;
}

// The recording's header against this build: whatever differs is named, and nothing runs.
TEST_F(ReplayEndToEndTest, ARecordingOfAnotherVersionOrConfigurationIsRefused) {
  const std::filesystem::path config = dataDir_ / "config.json";
  const std::filesystem::path shipped = std::filesystem::path(TANDORY_ASSETS) / "TD_ConfigAssets" / "TD_Config.json";
  std::filesystem::copy_file(shipped, config);
  Record({R"({"cmd":"frames","n":70})"}, {"--config", config.string()});
  ASSERT_EQ(Replay().code, 0);
  const std::vector<std::string> recorded = ReadLines();

  struct Case {
    const char* what;
    std::function<void()> change;
    std::string named;
  };
  std::vector<Case> cases{
      {"an older version",
       [&] {
         std::vector<std::string> lines = recorded;
         json header = json::parse(lines[0]);
         header["version"] = "0.0.1";
         lines[0] = header.dump();
         WriteLines(lines);
       },
       "refused: the recording is of tandory 0.0.1, this is tandory "},
      {"another configuration",
       [&] {
         WriteLines(recorded);
         std::ofstream(config, std::ios::app) << "\n";
       },
       "refused: the configuration differs: "},
      {"no header", [&] { WriteLines({R"({"frame":1,"dt":0.0166})"}); }, "refused: not a session recording"},
      {"a broken line",
       [&] {
         WriteLines({recorded[0], "{not json", recorded[1]});
       },
       "line 2 is not a JSON object"},
      {"a field of the wrong kind",
       [&] {
         WriteLines({recorded[0], R"({"driver":{"cmd":"frames"},"frame":"0"})"});
       },
       "refused: line 2 of the recording is malformed"},
      {"a header field of the wrong kind",
       [&] {
         json header = json::parse(recorded[0]);
         header["format"] = "one";
         WriteLines({header.dump()});
       },
       "refused: the recording's header is malformed"},
      {"a source no player is",
       [&] {
         std::vector<std::string> lines = recorded;
         json header = json::parse(lines[0]);
         header["source"] = "Driver";
         lines[0] = header.dump();
         WriteLines(lines);
       },
       "refused: the recording names no source (window, headless or driver)"},
  };
  // The header's options are held to the command line's bounds.
  const std::pair<const char*, json> options[] = {
      {"screen", {20000, 20000}}, {"screen", {0, 0}},     {"screen", {-1, -1}}, {"switchPort", 99999},
      {"switchPort", -1},         {"attributionPort", 0}, {"culture", "xx-XX"}, {"config", "/dev/zero"},
  };
  for (const auto& [option, value] : options) {
    cases.push_back({"an option out of range",
                     [&, option = option, value = value] {
                       std::vector<std::string> lines = recorded;
                       json header = json::parse(lines[0]);
                       header["options"][option] = value;
                       lines[0] = header.dump();
                       WriteLines(lines);
                     },
                     std::string(option) == "config" ? "refused: the configuration /dev/zero cannot be read"
                                                     : "refused: the recording's options are out of range: "});
  }
  // A digest hash that is no hash at all.
  for (const json& hash : {json("not-hex-at-all!!"), json("00"), json(42)}) {
    cases.push_back({"a malformed digest",
                     [&, hash = hash] {
                       std::vector<std::string> lines = recorded;
                       for (size_t i = 1; i < lines.size(); ++i) {
                         std::string& line = lines[i];
                         json digest = json::parse(line);
                         if (!digest.contains("digest")) continue;
                         digest["digest"] = hash;
                         line = digest.dump();
                         break;
                       }
                       WriteLines(lines);
                     },
                     "of the recording holds the digest "});
  }
  for (const Case& c : cases) {
    std::filesystem::copy_file(shipped, config, std::filesystem::copy_options::overwrite_existing);
    c.change();
    const Outcome outcome = Replay();
    EXPECT_EQ(outcome.code, 2) << c.what << ": " << outcome.out;
    EXPECT_NE(outcome.err.find(c.named), std::string::npos) << c.what << ": " << outcome.err;
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << c.what << ": one line, not " << outcome.err;
    EXPECT_EQ(outcome.out, "") << c.what;
  }
}

// A killed session leaves no end line, and maybe half a line: the replay goes
// to its last whole line and calls it incomplete, not equal, unless told that
// is enough.
TEST_F(ReplayEndToEndTest, ARecordingWithoutItsEndLineIsIncomplete) {
  Record(
      {R"({"cmd":"frames","n":130})", R"({"cmd":"save","property":"Gold","set":777})", R"({"cmd":"frames","n":100})"});
  const std::vector<std::string> lines = ReadLines();
  ASSERT_GE(lines.size(), 5u);
  // The store write: the digests before it stay whole.
  size_t write = 0;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find("777") != std::string::npos && lines[i].starts_with(R"({"driver":)")) write = i;
  ASSERT_GT(write, 0u);
  const std::string truncated = "replay: the recording is truncated: replayed its " + std::to_string(write) +
                                " whole lines, equal up to frame 130";
  struct Case {
    const char* what;
    bool halfALine;  // cut in the middle of the store write, or before it
    const char* options;
    int code;
    std::vector<std::string> said;
    std::vector<std::string> unsaid;
  };
  const std::vector<Case> cases{
      {"cut between lines",
       false,
       "",
       3,
       {"replay: incomplete: 130 frames replayed equal, no end\n"},
       {"equal: ", "truncated"}},
      {"cut in a line",
       true,
       "",
       3,
       {"replay: incomplete: 130 frames replayed equal, no end\n", truncated},
       {"equal: "}},
      {"allowed",
       true,
       "--allow-incomplete",
       0,
       {"replay: equal: 130 frames, 2 digests checked\n", "replay: the recording has no end line", truncated},
       {"incomplete: "}},
  };
  for (const Case& c : cases) {
    {
      std::ofstream out(Recording(), std::ios::trunc);
      for (size_t i = 0; i < write; ++i) out << lines[i] << "\n";
      if (c.halfALine) out << lines[write].substr(0, lines[write].size() / 2);
    }
    const Outcome outcome = Replay(c.options);
    EXPECT_EQ(outcome.code, c.code) << c.what << ": " << outcome.out << outcome.err;
    for (const std::string& text : c.said)
      EXPECT_NE(outcome.out.find(text), std::string::npos) << c.what << ": " << outcome.out;
    for (const std::string& text : c.unsaid)
      EXPECT_EQ(outcome.out.find(text), std::string::npos) << c.what << ": " << outcome.out;
  }
  // The whole recording, end line included, is equal.
  WriteLines(lines);
  const Outcome whole = Replay();
  EXPECT_EQ(whole.code, 0) << whole.out;
  EXPECT_NE(whole.out.find("replay: equal: 230 frames"), std::string::npos) << whole.out;
}

// One frame 0.5 s longer than recorded changes nothing the layer keeps, but
// the clock: the replay diverges, placed at that frame.
TEST_F(ReplayEndToEndTest, AFrameLongerThanRecordedDivergesAtThatFrame) {
  Record({R"({"cmd":"frames","n":89})", R"({"cmd":"set_dt","seconds":0.02})", R"({"cmd":"frames","n":1})",
          R"({"cmd":"set_dt","seconds":0.0166666675})", R"({"cmd":"frames","n":60})"});
  ASSERT_EQ(Replay().code, 0);
  std::vector<std::string> lines = ReadLines();
  bool edited = false;
  for (std::string& line : lines) {
    const size_t at = line.find(R"("seconds":0.02)");
    if (at == std::string::npos) continue;
    line.replace(at, 14, R"("seconds":0.52)");
    edited = true;
  }
  ASSERT_TRUE(edited);
  WriteLines(lines);
  const Outcome outcome = Replay();
  EXPECT_EQ(outcome.code, 1) << outcome.out;
  EXPECT_NE(
      outcome.out.find(
          R"(replay: diverged at frame 90: after the inputs at frame 89: {"driver":{"cmd":"set_dt","seconds":0.52}}, then {"driver":{"cmd":"frames","n":1}}; the digest of frame 120: )"),
      std::string::npos)
      << outcome.out;
  EXPECT_NE(outcome.out.find(R"(; clock "now": recorded "2026-03-01T10:00:02.)"), std::string::npos) << outcome.out;
}

TEST_F(ReplayEndToEndTest, UntilFrameStopsThereAndScreenshotAtDrawsThatFrame) {
  Record({R"({"cmd":"frames","n":200})"});
  const std::filesystem::path shots = dataDir_ / "shots";
  const Outcome outcome = Replay("--until-frame 150 --screenshot-at 90 --out " + shots.string());
  EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
  EXPECT_NE(outcome.out.find("replay: wrote " + (shots / "frame-90.png").string()), std::string::npos) << outcome.out;
  EXPECT_NE(outcome.out.find("replay: equal: 150 frames, 2 digests checked"), std::string::npos) << outcome.out;
  EXPECT_GT(std::filesystem::file_size(shots / "frame-90.png"), 1000u);
}

// The headless frame loop, ended by Ctrl-C, without a seed or a clock: the
// recording draws the seed and starts the clock at the real time.
TEST_F(ReplayEndToEndTest, AHeadlessLoopSessionEndedByCtrlCReplaysEqual) {
  const std::string play = "timeout --preserve-status -s INT 3 " + std::string(TANDORY_BINARY) +
                           " play --headless --data-dir " + dataDir_.string() + " --switch-port 9 --record " +
                           Recording().string() + " >/dev/null 2>&1";
  EXPECT_EQ(WEXITSTATUS(std::system(play.c_str())), 0);
  const std::vector<std::string> lines = ReadLines();
  ASSERT_FALSE(lines.empty());
  const json header = json::parse(lines.front());
  EXPECT_EQ(header["source"], "headless");
  EXPECT_EQ(header["clockFollowsRealTime"], true);
  EXPECT_TRUE(header["seed"].is_number_unsigned());
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(json::parse(lines.back())["end"], true) << lines.back();
  EXPECT_EQ(json::parse(lines[lines.size() - 2]).value("dt", 0.0f), 1.0f / 60) << lines[lines.size() - 2];
  const Outcome outcome = Replay();
  EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
  EXPECT_NE(outcome.out.find(" digests checked"), std::string::npos) << outcome.out;
  EXPECT_EQ(outcome.out.find(" 0 digests checked"), std::string::npos) << outcome.out;
}

// A person's session in the window (on a virtual display) replays headless equal.
TEST_F(ReplayEndToEndTest, AWindowSessionReplaysHeadlessEqual) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  // Ctrl-C reaches the game itself, which closes its window and ends the
  // recording, before the virtual display goes.
  const std::filesystem::path script = dataDir_ / "play.sh";
  std::ofstream(script) << "ASAN_OPTIONS=detect_leaks=0 " << TANDORY_BINARY << " play --data-dir " << dataDir_.string()
                        << " --switch-port 9 --record " << Recording().string() << " >/dev/null 2>&1 &\n"
                        << "pid=$!\n"
                        << "sleep 3; kill -INT $pid; sleep 1; kill $pid 2>/dev/null; wait $pid\n";
  const std::string play = "timeout 30 xvfb-run -a sh " + script.string();
  std::system(play.c_str());
  const std::vector<std::string> lines = ReadLines();
  if (lines.empty()) GTEST_SKIP() << "the window did not open on the virtual display";
  const json header = json::parse(lines.front());
  EXPECT_EQ(header["source"], "window");
  EXPECT_EQ(header["clockFollowsRealTime"], true);
  const Outcome outcome = Replay();
  EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
  EXPECT_NE(outcome.out.find("replay: equal: "), std::string::npos) << outcome.out;
  // Shown in a window, at the recorded pace, it is the same replay. (The system's
  // display libraries that SDL loads keep a few blocks to the end, which the
  // debug build's leak check would count against the exit code.)
  const Outcome shown = Replay("", "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a ");
  EXPECT_EQ(shown.code, 0) << shown.out << shown.err;
  EXPECT_EQ(shown.out, outcome.out);
}

// The mouse in the window: a click and a drag, made by xdotool on the virtual
// display, recorded in canvas coordinates and fed to the headless replay.
TEST_F(ReplayEndToEndTest, AWindowSessionWithAClickAndADragReplaysHeadlessEqual) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no xvfb-run or xdotool";
  const std::filesystem::path script = dataDir_ / "mouse.sh";
  std::ofstream(script) << "ASAN_OPTIONS=detect_leaks=0 " << TANDORY_BINARY << " play --data-dir " << dataDir_.string()
                        << " --switch-port 9 --record " << Recording().string() << " >/dev/null 2>&1 &\n"
                        << "pid=$!\n"
                        << "id=$(xdotool search --sync --name Tandory | head -1); sleep 1\n"
                        << "xdotool mousemove --window $id 270 480 mousedown 1; sleep 0.2; xdotool mouseup 1\n"
                        << "sleep 0.3\n"
                        << "xdotool mousemove --window $id 100 300 mousedown 1 sleep 0.1 mousemove --window $id 150 320"
                        << " sleep 0.1 mouseup 1\n"
                        << "sleep 0.5; kill -INT $pid; sleep 0.5; kill $pid 2>/dev/null; wait $pid\n";
  const std::string run = "timeout 30 xvfb-run -a -s '-screen 0 1280x1024x24' sh " + script.string();
  std::system(run.c_str());
  const std::vector<std::string> lines = ReadLines();
  if (lines.empty()) GTEST_SKIP() << "the window did not open on the virtual display";
  std::vector<json> pointer;
  for (const std::string& line : lines)
    if (json parsed = json::parse(line); parsed.contains("pointer")) pointer.push_back(parsed);
  ASSERT_GE(pointer.size(), 4u) << "the clicks did not reach the window";
  // The window is 540 x 960 over a 1080 x 1920 canvas: its middle is the canvas's.
  EXPECT_EQ(pointer[0]["pointer"], "down");
  EXPECT_EQ(pointer[0]["x"], 540.0);
  EXPECT_EQ(pointer[0]["y"], 960.0);
  const Outcome outcome = Replay();
  EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
  EXPECT_NE(outcome.out.find("replay: equal: "), std::string::npos) << outcome.out;
}

}  // namespace
