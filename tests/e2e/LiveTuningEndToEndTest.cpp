#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DriverGameTest.h"
#include "support/XwdPicture.h"

using nlohmann::json;

namespace {

// `play --config FILE --watch` under the driver: the test rewrites FILE between
// frames and reads what the game made of it through draws, widgets and the log.
class LiveTuningEndToEndTest : public DriverGameTest {
 protected:
  void SetUp() override {
    DriverGameTest::SetUp();
    file_ = dataDir_ / "live.json";
    shipped_ = json::parse(std::ifstream(std::string(TANDORY_ASSETS) + "/TD_ConfigAssets/TD_Config.json"));
    Write(shipped_);
  }

  DriverProcess StartWatching() const { return Start({"--config", file_.string(), "--watch"}); }
  // True once the game answers: from then on it has checked the file written in SetUp.
  static bool Answers(DriverProcess& game) { return game.started() && game.Send(R"({"cmd":"state"})")["ok"] == true; }

  void Write(const json& config) const { WriteText(config.dump(1)); }
  void WriteText(const std::string& text) const { std::ofstream(file_, std::ios::binary | std::ios::trunc) << text; }

  // The shipped configuration whose slots pay `gold` gold on every spin.
  json SlotsPayOnly(int gold) const {
    json config = shipped_;
    for (json& row : config["TD_Slots_Configs"]) {
      const bool isGold = row["rewardType"] == "Gold";
      row["weight"] = isGold ? 1 : 0;
      if (isGold) row["rewardPercentRangeMin"] = gold, row["rewardPercentRangeMax"] = gold + 1;
    }
    return config;
  }

  static json Ok(DriverProcess& game, const json& command) {
    json reply = game.Send(command);
    EXPECT_EQ(reply["ok"], true) << command.dump() << " -> " << reply.dump();
    return reply;
  }
  // Frames enough for two looks at the file: one that sees a change, one that finds it settled.
  static void LetTheWatchLook(DriverProcess& game) { Ok(game, {{"cmd", "frames"}, {"n", 65}}); }
  static json Get(DriverProcess& game, const std::string& name) { return Ok(game, {{"cmd", "get"}, {"name", name}}); }
  // The slots draw's outcome and amount, as the next spin would get them.
  static std::pair<std::string, int> SlotsDraw(DriverProcess& game) {
    const json reply = Ok(game, {{"cmd", "call"}, {"op", "Random_SlotsReward"}, {"args", {1}}});
    return {reply["result"], reply["out"][0]};
  }
  // The live tuning lines logged after line `since`; `since` moves past them.
  static std::vector<std::string> WatchLines(DriverProcess& game, int& since) {
    std::vector<std::string> lines;
    const json reply = Ok(game, {{"cmd", "log"}, {"since", since}});
    for (const json& line : reply["lines"]) {
      since = line["n"];
      const std::string text = line["text"];
      if (text.rfind("Live tuning: ", 0) == 0 && text.find("watching") == std::string::npos) lines.push_back(text);
    }
    return lines;
  }

  json shipped_;
  std::filesystem::path file_;
};

TEST_F(LiveTuningEndToEndTest, AChangedFileThatPassesIsTakenByTheNextDrawAndTheShownWheel) {
  DriverProcess game = StartWatching();
  ASSERT_TRUE(Answers(game));
  int since = 0;
  Ok(game, {{"cmd", "frames"}, {"n", 5}});
  // The out-wheel pop that opens at start-up shows its first sector's amount.
  const json firstSector = {{"cmd", "get"}, {"name", "text_AllTexts_0"}, {"under", "TD_PopPanel_OutWheel"}};
  EXPECT_EQ(Ok(game, firstSector)["text"], "x300");
  // A spin before the change, so the slots have built their rows from the shipped configuration.
  EXPECT_NE(SlotsDraw(game).second, 777);

  json tuned = SlotsPayOnly(777);
  tuned["TD_OutWheel_Configs"][0]["rewardNum"] = 4321;
  Write(tuned);
  LetTheWatchLook(game);
  EXPECT_EQ(WatchLines(game, since), std::vector<std::string>{"Live tuning: took " + file_.string()});
  EXPECT_EQ(SlotsDraw(game), (std::pair<std::string, int>{"Gold", 777}));
  EXPECT_EQ(Ok(game, firstSector)["text"], "x4,321");
  const json toast = Get(game, "ConfigWatch_ToastText");
  EXPECT_EQ(toast["active"], true);
  EXPECT_EQ(toast["text"], "Configuration taken: live.json");
  EXPECT_EQ(Get(game, "ConfigWatch_Problems")["active"], false);

  // The toast goes by itself; a second change is taken as the first was.
  Ok(game, {{"cmd", "wait"}, {"seconds", 3.5}});
  EXPECT_EQ(Get(game, "ConfigWatch_Toast")["active"], false);
  Write(SlotsPayOnly(55));
  LetTheWatchLook(game);
  EXPECT_EQ(WatchLines(game, since).size(), 1u);
  EXPECT_EQ(SlotsDraw(game), (std::pair<std::string, int>{"Gold", 55}));
  EXPECT_EQ(Get(game, "ConfigWatch_Toast")["active"], true);
}

// A file caught half-way through its writing is let finish: the watch reads it
// once it has settled, and takes the whole of it without a word about the half.
TEST_F(LiveTuningEndToEndTest, AFileBeingWrittenIsReadOnceItsWriterIsDone) {
  DriverProcess game = StartWatching();
  ASSERT_TRUE(Answers(game));
  int since = 0;
  const std::string text = SlotsPayOnly(321).dump(1);
  WriteText(text.substr(0, text.size() / 2));
  Ok(game, {{"cmd", "frames"}, {"n", 30}});  // one look, which finds the file changing
  std::ofstream(file_, std::ios::binary | std::ios::app) << text.substr(text.size() / 2);
  LetTheWatchLook(game);
  EXPECT_EQ(WatchLines(game, since), std::vector<std::string>{"Live tuning: took " + file_.string()});
  EXPECT_EQ(SlotsDraw(game), (std::pair<std::string, int>{"Gold", 321}));
}

// Each bad file is left alone: one line, the card says what is wrong (each
// problem with its JSON path), the draws go on with the configuration taken
// before, and the player can dismiss the card. A good file after them is taken.
TEST_F(LiveTuningEndToEndTest, ABadFileIsNotTakenAndItsProblemsAreShownUntilDismissed) {
  DriverProcess game = StartWatching();
  ASSERT_TRUE(Answers(game));
  int since = 0;
  Write(SlotsPayOnly(777));
  LetTheWatchLook(game);
  ASSERT_EQ(WatchLines(game, since).size(), 1u);

  json wrongKinds = SlotsPayOnly(1);
  wrongKinds["TD_Slots_Configs"][0]["weight"] = "heavy";
  wrongKinds["TD_Wheel_Configs"][2]["bogus"] = 1;
  json brokenRule = SlotsPayOnly(1);
  brokenRule["TD_Slots_Configs"][0]["weight"] = -5;
  const std::string half = SlotsPayOnly(1).dump(1).substr(0, 200);
  const struct {
    const char* name;
    std::function<void()> spoil;
    std::string logged;                 // in the one line
    std::string title;                  // of the card
    std::vector<std::string> problems;  // each in the card's list
  } cases[] = {
      {"values of the wrong kind and an unknown key",
       [&] { Write(wrongKinds); },
       "not taken (2 problems)",
       "live.json not taken: 2 problems",
       {"$.TD_Slots_Configs[0].weight: ", "$.TD_Wheel_Configs[2].bogus: unknown key"}},
      {"a broken rule",
       [&] { Write(brokenRule); },
       "not taken (",
       "live.json not taken: ",
       {"$.TD_Slots_Configs[0].weight"}},
      {"half a file, its writer gone",
       [&] { WriteText(half); },
       "not taken (not JSON",
       "live.json not taken: it is not JSON",
       {"$: not JSON"}},
      {"a file that is not JSON at all",
       [&] { WriteText("weight = 600\n"); },
       "not taken (not JSON",
       "live.json not taken: it is not JSON",
       {"$: not JSON"}},
      {"a file that disappears",
       [&] { std::filesystem::remove(file_); },
       "is gone",
       "live.json is gone",
       {"the file is no longer there"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.spoil();
    LetTheWatchLook(game);
    const std::vector<std::string> lines = WatchLines(game, since);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("the game goes on with the configuration it had"), std::string::npos) << lines[0];
    EXPECT_EQ(SlotsDraw(game), (std::pair<std::string, int>{"Gold", 777}));
    const json title = Get(game, "ConfigWatch_ProblemsTitle");
    EXPECT_EQ(title["active"], true);
    EXPECT_EQ(title["text"].get<std::string>().rfind(c.title, 0), 0u) << title["text"];
    const std::string list = Get(game, "ConfigWatch_ProblemsList")["text"];
    for (const std::string& problem : c.problems) EXPECT_NE(list.find(problem), std::string::npos) << list;

    Ok(game, {{"cmd", "tap"}, {"name", "ConfigWatch_Dismiss"}, {"strict", true}});
    EXPECT_EQ(Get(game, "ConfigWatch_Problems")["active"], false);
    // Nothing more is said while the file stays as it is.
    LetTheWatchLook(game);
    EXPECT_TRUE(WatchLines(game, since).empty());
  }

  // Only the first file was taken.
  EXPECT_EQ(Ok(game, {{"cmd", "call"}, {"op", "ConfigVersion"}, {"args", json::array()}})["result"], 1);
  Write(SlotsPayOnly(99));
  LetTheWatchLook(game);
  EXPECT_EQ(WatchLines(game, since), std::vector<std::string>{"Live tuning: took " + file_.string()});
  EXPECT_EQ(SlotsDraw(game), (std::pair<std::string, int>{"Gold", 99}));
}

// A good file taken while the card is up takes the card down: what it listed is past.
TEST_F(LiveTuningEndToEndTest, AGoodFileTakesDownTheCardOfABadOne) {
  DriverProcess game = StartWatching();
  ASSERT_TRUE(Answers(game));
  WriteText("{");
  LetTheWatchLook(game);
  EXPECT_EQ(Get(game, "ConfigWatch_Problems")["active"], true);
  Write(SlotsPayOnly(12));
  LetTheWatchLook(game);
  EXPECT_EQ(Get(game, "ConfigWatch_Problems")["active"], false);
  EXPECT_EQ(Get(game, "ConfigWatch_Toast")["active"], true);
}

bool Near(const XwdPicture::Rgb& seen, const XwdPicture::Rgb& expected) {
  for (size_t c = 0; c < 3; ++c)
    if (std::abs(seen[c] - expected[c]) > 16) return false;
  return true;
}

std::string Text(const XwdPicture::Rgb& rgb) {
  return std::to_string(rgb[0]) + "," + std::to_string(rgb[1]) + "," + std::to_string(rgb[2]);
}

// In the window on a virtual display: a good change puts the green toast at
// the top, a file that is not JSON the red card, and a click on the card's
// button (xdotool) takes the card away. The window is captured with xwd and
// read pixel by pixel where the toast and the card have no text.
TEST_F(LiveTuningEndToEndTest, InTheWindowTheToastAndTheCardShowAndAClickDismissesTheCard) {
  if (std::system("(command -v xvfb-run && command -v xdotool && command -v xwd) >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no xvfb-run, xdotool or xwd (x11-apps)";
  json tuned = shipped_;
  tuned["TD_OutWheel_Configs"][0]["rewardNum"] = 4321;
  std::ofstream(dataDir_ / "good.json") << tuned.dump(1);
  std::ofstream(dataDir_ / "bad.json") << "{\"TD_Dice_CashRange\": [1,";
  const std::filesystem::path err = dataDir_ / "err.txt";
  const std::string d = dataDir_.string();
  // Waits up to 10 s for a line in the game's log.
  auto awaitLine = [&](const std::string& text) {
    return "for i in $(seq 50); do grep -q '" + text + "' " + err.string() + " && break; sleep 0.2; done; sleep 0.4\n";
  };
  auto capture = [&](const std::string& name) { return "xwd -silent -id $id -out " + d + "/" + name + ".xwd\n"; };
  std::ostringstream script;
  script
      << "ASAN_OPTIONS=detect_leaks=0 " << TANDORY_BINARY << " play --data-dir " << d
      << " --switch-port 9 --attribution-port 9 --config " << file_.string() << " --watch 2>" << err.string() << " &\n"
      << "pid=$!\n"
      << "id=$(xdotool search --sync --name Tandory | head -1); sleep 2\n"
      << capture("before") << "cp " << d << "/good.json " << file_.string() << "\n"
      << awaitLine("Live tuning: took") << capture("toast") << "cp " << d << "/bad.json " << file_.string() << "\n"
      << awaitLine("not taken")
      << capture("card")
      // The window is 540 x 960 over the 1080 x 1920 canvas: the card's button is at canvas (540, 1285) from the top.
      << "xdotool mousemove --window $id 270 642 click 1; sleep 0.5\n"
      << capture("dismissed") << "kill -INT $pid; sleep 0.5; kill $pid 2>/dev/null; wait $pid\n";
  std::ofstream(dataDir_ / "watch.sh") << script.str();
  const std::string run = "timeout 60 xvfb-run -a -s '-screen 0 1280x1024x24' sh " + (dataDir_ / "watch.sh").string();
  std::system(run.c_str());
  const std::optional<XwdPicture> before = XwdPicture::Read(dataDir_ / "before.xwd");
  if (!before) GTEST_SKIP() << "the window did not open on the virtual display";

  std::stringstream log;
  log << std::ifstream(err).rdbuf();
  EXPECT_NE(log.str().find("Live tuning: took " + file_.string()), std::string::npos) << log.str();
  EXPECT_NE(log.str().find("Live tuning: " + file_.string() + " not taken (not JSON"), std::string::npos) << log.str();

  // Left of the toast's words (canvas 80, 120 from the top) and of the card's list (canvas 60, 800).
  constexpr int toastX = 40, toastY = 60, cardX = 30, cardY = 400;
  const XwdPicture::Rgb toastGreen{28, 110, 62}, cardRed{92, 20, 23};
  // The toast fades on its own time, so it is looked for only where it must be.
  const struct {
    const char* shot;
    std::optional<bool> toast;
    bool card;
  } shots[] = {{"before", false, false},
               {"toast", true, false},
               {"card", std::nullopt, true},
               {"dismissed", std::nullopt, false}};
  for (const auto& shot : shots) {
    SCOPED_TRACE(shot.shot);
    const std::optional<XwdPicture> picture = XwdPicture::Read(dataDir_ / (std::string(shot.shot) + ".xwd"));
    ASSERT_TRUE(picture) << "no capture";
    ASSERT_EQ(picture->width(), 540);
    const XwdPicture::Rgb toast = picture->At(toastX, toastY), card = picture->At(cardX, cardY);
    if (shot.toast) {
      EXPECT_EQ(Near(toast, toastGreen), *shot.toast) << "toast spot " << Text(toast);
    }
    EXPECT_EQ(Near(card, cardRed), shot.card) << "card spot " << Text(card);
  }
}

}  // namespace
