#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "DriverGameTest.h"

using nlohmann::json;

namespace {

// Every pop and game panel that asks for a rewarded video, with the video
// scripted to turn up only seconds after the press. Left while the video
// loads, the pop or panel must get nothing from it: no spin, no payment, no
// counter moved, one warning line. Kept while it loads, the same video pays,
// so a quiet row shows the guard and not a broken ad path.

// Driver lines, built so that the table below reads as the player's steps.
std::string Tap(const std::string& name, const std::string& under = "") {
  json line{{"cmd", "tap"}, {"name", name}, {"strict", true}};
  if (!under.empty()) line["under"] = under;
  return line.dump();
}
std::string Wait(double seconds) { return json{{"cmd", "wait"}, {"seconds", seconds}}.dump(); }
std::string Call(const std::string& op, json args) {
  return json{{"cmd", "call"}, {"op", op}, {"args", std::move(args)}}.dump();
}
std::string Set(const std::string& property, json value) {
  return json{{"cmd", "save"}, {"property", property}, {"set", std::move(value)}}.dump();
}
std::string UntilTop(json root) { return json{{"cmd", "until"}, {"top", std::move(root)}, {"seconds", 3}}.dump(); }
// Runs frames until a widget's property has the value; an assertion on the way to the press.
std::string Until(const std::string& name, const std::string& under, const std::string& property, json value) {
  return json{{"cmd", "until"}, {"name", name}, {"under", under}, {"property", property}, {"equals", std::move(value)},
              {"seconds", 6}}
      .dump();
}

// The driver's clock starts here; a lock dated at it has just begun.
constexpr const char* kClockStart = "2026-03-01T10:00:00";
// Sent just before the press: the next rewarded video is ready only 4 s later, so the press waits for it.
constexpr const char* kLateVideo = R"({"cmd":"ads","rewarded":{"after":4}})";
// Time enough after the leave for the video, a spin it might start and the pop it might open.
constexpr double kAfterArrival = 9.0;

std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

// The out-wheel pop that the menu opens at start-up goes first.
const std::vector<std::string> kMenuAlone = {Call("ClosePopPanelAsync", {"OutWheelPanel"}), UntilTop(nullptr), Wait(1)};
// Into the layer by the strip's slots entry, then to a game by its bottom button.
std::vector<std::string> IntoGame(const std::string& button) {
  return Then(kMenuAlone, {Tap("btn_SlotsOut"), Wait(1), Tap(button), Wait(0.5)});
}

struct Row {
  const char* name;
  std::vector<std::string> setup;  // from launch to just before the press, every line answering ok
  std::string press;               // asks for the video
  std::vector<std::string> leave;  // ends the showing while the video still loads
  std::string panel;               // root name of what asked
  std::string placement;           // the video's description
  // What the video changes when it arrives while the showing lasts (keys of
  // the ledger below); empty for rows whose control another row is.
  std::vector<std::string> pays;
};

// Names the row in a failure's message.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

const std::string kCash = "TD_PopPanel_CashReward";
const std::string kGift = "TD_PopPanel_Gift";
const std::string kOutWheel = "TD_PopPanel_OutWheel";
const std::string kEnergy = "TD_PopPanel_DiceBuyEnergy";
const std::string kDiceSlots = "TD_PopPanel_DiceSlots";
const std::string kSlots = "TD_GamePanel_Slots";
const std::string kScratch = "TD_GamePanel_Scratch";
const std::string kWheel = "TD_GamePanel_Wheel";

const std::vector<std::string> kCashPop =
    Then(kMenuAlone, {Call("Show_CashRewardPanel", {"AdClaim", 250, 1}), UntilTop(kCash), Wait(0.5)});
const std::vector<std::string> kCashGivenUp = {Wait(2.2), Tap("btn_giveup", kCash), UntilTop(nullptr)};
const std::vector<std::string> kEnergyPop =
    Then(kMenuAlone, {Set("DiceLife", 0), Call("ShowPopPanelAsync", {"BuyDiceEnergy"}), UntilTop(kEnergy), Wait(0.5)});
const std::vector<std::string> kEnergyClosed = {Wait(1.6), Tap("btn_Close", kEnergy), UntilTop(nullptr)};

const Row kRows[] = {
    {"CashRewardPopGivenUp",
     kCashPop,
     Tap("btn_get", kCash),
     kCashGivenUp,
     kCash,
     "Get Cash Reward in AdClaim RewardPanel",
     {"Cash", "TodayExtraRewardTimes"}},
    {"CashRewardPopGivenUpAndShownAgain",
     kCashPop,
     Tap("btn_get", kCash),
     Then(kCashGivenUp, {Call("Show_CashRewardPanel", {"AdClaim", 100, 1}), UntilTop(kCash), Wait(0.5)}),
     kCash,
     "Get Cash Reward in AdClaim RewardPanel",
     {}},
    {"GiftPopGivenUp",
     Then(kMenuAlone, {Call("Random_DiceOrExtraReward", {"Extra"}), UntilTop(kGift), Wait(0.5)}),
     Tap("btn_open", kGift),
     {Wait(1.6), Tap("btn_giveup", kGift), UntilTop(nullptr)},
     kGift,
     "Open Gift , reward is Cash",
     {"popStack"}},
    // The out-wheel that the menu opens at start-up, with its free spin due.
    {"OutWheelPopClosed",
     {Wait(0.5)},
     Tap("btn_Speedup", kOutWheel),
     {Wait(1.2), Tap("btn_Close", kOutWheel), UntilTop(nullptr)},
     kOutWheel,
     "out wheel spin",
     {"OutWheelTotalPlayTimes", "spins"}},
    {"BuyEnergyPopClosed",
     kEnergyPop,
     Tap("btn_Buy", kEnergy),
     kEnergyClosed,
     kEnergy,
     "buy dice energy",
     {"DiceLife"}},
    {"BuyEnergyPopClosedAndShownAgain",
     kEnergyPop,
     Tap("btn_Buy", kEnergy),
     Then(kEnergyClosed, {Call("ShowPopPanelAsync", {"BuyDiceEnergy"}), UntilTop(kEnergy), Wait(0.5)}),
     kEnergy,
     "buy dice energy",
     {}},
    // The free spin of this seed misses, so the next one needs a video and the link fades in.
    // On seed 1 the first two jackpot draws win; the third, the pop's free spin, loses and offers the video spin.
    {"DiceSlotsPopLeftByNoThanks",
     Then(kMenuAlone, {Call("Random_DiceSlotsReward", json::array()), Call("Random_DiceSlotsReward", json::array()),
                       Call("ShowPopPanelAsync", {"DiceSlotsPanel"}), UntilTop(kDiceSlots), Wait(0.5),
                       Tap("btn_Spin", kDiceSlots), Until("text_nothanks", kDiceSlots, "raycastTarget", true)}),
     Tap("btn_Spin", kDiceSlots),
     {Wait(0.5), Tap("text_nothanks", kDiceSlots), UntilTop(nullptr)},
     kDiceSlots,
     "dice slots extra spin",
     {"spins"}},
    {"SlotsUnlockLeftForScratch",
     Then({Set("Gold", 5000), Set("SlotsTotalPlayTimes", 5), Set("SlotsLockPlayTimeIndex", 5),
           Set("SlotsLockDate", kClockStart)},
          Then(IntoGame("btn_Slots"), {Until("go_lock", kSlots, "activeSelf", true)})),
     Tap("btn_Spin", kSlots),
     {Wait(0.5), Tap("btn_Scratch"), Wait(0.5)},
     kSlots,
     "slots unlock",
     {"SlotsLockDate"}},
    {"SlotsSpinWithoutGoldLeftForWheel",
     Then({Set("Gold", 0)},
          Then(IntoGame("btn_Slots"), {Until("img_ButtonText", kSlots, "sprite", "TD_Sprite_Slots_AdSpin")})),
     Tap("btn_Spin", kSlots),
     {Wait(0.5), Tap("btn_Wheel"), Wait(0.5)},
     kSlots,
     "slots adSpin",
     {"SlotsTotalPlayTimes", "spins"}},
    {"ScratchTicketLeftForWheel",
     Then({Set("ScratchTickets", 0)}, Then(IntoGame("btn_Scratch"), {Until("text_btn", kScratch, "text", "FREE")})),
     Tap("btn_AD", kScratch),
     {Wait(0.5), Tap("btn_Wheel"), Wait(0.5)},
     kScratch,
     "scratch get ticket",
     {"ScratchTickets"}},
    {"ScratchUnlockLeftForSlots",
     Then({Set("ScratchTickets", 3), Set("ScratchTotalPlayTimes", 5), Set("ScratchLockPlayTimesIndex", 5),
           Set("ScratchLockDate", kClockStart)},
          Then(IntoGame("btn_Scratch"), {Until("text_btn", kScratch, "text", "SPEED UP")})),
     Tap("btn_AD", kScratch),
     {Wait(0.5), Tap("btn_Slots"), Wait(0.5)},
     kScratch,
     "scratch unlock",
     {"ScratchLockDate"}},
    {"WheelUnlockLeftForScratch",
     Then({Set("WheelTickets", 5), Set("WheelTotalPlayTimes", 3), Set("WheelLockTimeIndex", 3),
           Set("WheelLastLockDate", kClockStart)},
          Then(IntoGame("btn_Wheel"), {Until("text_speedup", kWheel, "text", "SPEED UP")})),
     Tap("btn_Speedup", kWheel),
     {Wait(0.5), Tap("btn_Scratch"), Wait(0.5)},
     kWheel,
     "wheel unlock",
     {"WheelLastLockDate"}},
};

// Sends a line that must succeed and hands back its reply.
json Ok(DriverProcess& game, const std::string& line) {
  json reply = game.Send(line);
  EXPECT_EQ(reply["ok"], true) << line << " -> " << reply.dump();
  return reply;
}

class VideoRowTest : public DriverGameTest, public ::testing::WithParamInterface<Row> {
 protected:
  // Plays the row from launch up to its press for the video, which then loads late.
  static void PlayToThePress(DriverProcess& game, const Row& row) {
    ASSERT_TRUE(game.started());
    Ok(game, R"({"cmd":"frames","n":5})");  // the menu and its out-wheel pop are up
    for (const std::string& line : row.setup) {
      ASSERT_EQ(game.Send(line)["ok"], true) << "setting up: " << line;
    }
    Ok(game, kLateVideo);
    Ok(game, row.press);
  }

  // Everything a video could pay, spin, count or open, as the player's store and screen have it.
  static json Ledger(DriverProcess& game) {
    json ledger;
    const std::pair<const char*, const char*> balances[] = {
        {"Gold", "Get_Save_Gold"},
        {"Cash", "Get_Save_CurrentCash"},
        {"Diamond", "Get_Save_CurrentDiamond"},
        {"RedDiamond", "Get_Save_RedDiamond"},
        {"StarCoin", "Get_Save_CurrentStarCoin"},
        {"Fruits", "Get_Save_CurrentFruits"},
        {"SSS", "Get_Save_CurrentSSS"},
        {"ScratchTickets", "Get_Save_ScratchTicket"},
        {"WheelTickets", "Get_Save_WheelTickets"},
        {"DiceLife", "Get_Save_DiceLife"},
    };
    for (const auto& [key, op] : balances) ledger[key] = Ok(game, Call(op, json::array()))["result"];
    for (const char* property :
         {"TodayExtraRewardTimes", "SlotsTotalPlayTimes", "ScratchTotalPlayTimes", "WheelTotalPlayTimes",
          "OutWheelTotalPlayTimes", "DiceTotalPlayTimes", "TotalPlayTimes", "SlotsLockPlayTimeIndex",
          "ScratchLockPlayTimesIndex", "WheelLockTimeIndex"}) {
      ledger[property] = Ok(game, json{{"cmd", "save"}, {"property", property}}.dump())["value"];
    }
    // The lock dates as stored: their getters read an absent date as now.
    const std::pair<const char*, const char*> dates[] = {
        {"SlotsLockDate", "TD_SlotsLockDate"},
        {"ScratchLockDate", "TD_ScratchLockDate"},
        {"WheelLastLockDate", "TD_WheelLockDate"},
    };
    for (const auto& [property, key] : dates)
      ledger[property] = Ok(game, json{{"cmd", "store_get"}, {"key", key}}.dump())["value"];
    const json state = Ok(game, R"({"cmd":"state"})");
    ledger["popStack"] = state["popStack"];
    ledger["currentGamePanel"] = state["currentGamePanel"];
    // Every slot machine and wheel starts its reel sound as it spins; every payment flies.
    int spins = 0, flights = 0;
    const json sounds = Ok(game, R"({"cmd":"sounds"})");
    for (const json& sound : sounds["sounds"]) {
      spins += sound["clip"] == "TD_AudioClips/TD_AC_SpinSlots";
      flights += sound["clip"] == "TD_AudioClips/TD_AC_Fly";
    }
    ledger["spins"] = spins;
    ledger["flights"] = flights;
    return ledger;
  }

  // The ledger's entries that differ, one "key: before -> after" line each.
  static std::string Changes(const json& before, const json& after) {
    std::string changes;
    for (const auto& [key, value] : before.items())
      if (after[key] != value) changes += key + ": " + value.dump() + " -> " + after[key].dump() + "\n";
    return changes;
  }

  // The facade showed the row's video to its end and ran its callback.
  static bool VideoArrived(DriverProcess& game, const std::string& placement) {
    const json log = Ok(game, R"({"cmd":"ad_log"})");
    for (const json& e : log["events"])
      if (e["kind"] == "rewarded_closed" && e["description"] == placement && e["result"] == "paid") return true;
    return false;
  }

  static int LastLogLine(DriverProcess& game) { return Ok(game, R"({"cmd":"log","since":0})")["last"]; }
  static std::vector<std::string> LogSince(DriverProcess& game, int line) {
    std::vector<std::string> texts;
    const json log = Ok(game, json{{"cmd", "log"}, {"since", line}}.dump());
    for (const json& l : log["lines"]) texts.push_back(l["text"]);
    return texts;
  }
  static std::string LateLine(const Row& row) {
    return "Callback " + row.panel + " Error : the showing that asked for " + row.placement +
           " has ended, nothing is done.";
  }
};

class LateVideoTest : public VideoRowTest {};
class VideoInTimeTest : public VideoRowTest {};

TEST_P(LateVideoTest, AVideoThatArrivesAfterTheShowingEndedDoesNothing) {
  const Row& row = GetParam();
  DriverProcess game = Start();
  PlayToThePress(game, row);
  if (HasFatalFailure()) return;
  for (const std::string& line : row.leave) ASSERT_EQ(game.Send(line)["ok"], true) << "leaving: " << line;
  ASSERT_FALSE(VideoArrived(game, row.placement)) << "the video came before the showing ended";
  const json before = Ledger(game);
  const int logged = LastLogLine(game);

  Ok(game, Wait(kAfterArrival));
  ASSERT_TRUE(VideoArrived(game, row.placement)) << "the scripted video never came, so this row shows nothing";
  EXPECT_EQ(Changes(before, Ledger(game)), "");
  EXPECT_EQ(LogSince(game, logged), std::vector<std::string>{LateLine(row)});
  EXPECT_EQ(Ok(game, R"({"cmd":"quit"})")["ok"], true);
  EXPECT_EQ(game.Wait(), 0);
}

TEST_P(VideoInTimeTest, TheSameVideoPaysWhileTheShowingLasts) {
  const Row& row = GetParam();
  DriverProcess game = Start();
  PlayToThePress(game, row);
  if (HasFatalFailure()) return;
  const json before = Ledger(game);
  const int logged = LastLogLine(game);

  Ok(game, Wait(kAfterArrival));
  ASSERT_TRUE(VideoArrived(game, row.placement)) << "the scripted video never came";
  const json after = Ledger(game);
  for (const std::string& key : row.pays)
    EXPECT_NE(after[key], before[key]) << key << " is unchanged; all changes:\n" << Changes(before, after);
  for (const std::string& text : LogSince(game, logged))
    EXPECT_EQ(text.find("has ended, nothing is done."), std::string::npos) << text;
  EXPECT_EQ(Ok(game, R"({"cmd":"quit"})")["ok"], true);
  EXPECT_EQ(game.Wait(), 0);
}

std::string RowName(const ::testing::TestParamInfo<Row>& info) { return info.param.name; }
std::vector<Row> RowsThatPay() {
  std::vector<Row> rows;
  for (const Row& row : kRows)
    if (!row.pays.empty()) rows.push_back(row);
  return rows;
}

INSTANTIATE_TEST_SUITE_P(EveryVideo, LateVideoTest, ::testing::ValuesIn(kRows), RowName);
INSTANTIATE_TEST_SUITE_P(EveryVideo, VideoInTimeTest, ::testing::ValuesIn(RowsThatPay()), RowName);

// The card that brings the interstitial of every second ticket finishes while
// the interstitial plays. The player leaves for the wheel meanwhile (nothing
// holds the game switch during a card's finish), and comes back: the answer of
// the interstitial was dropped with the showing that ended, and the card's
// finish goes on at the return: one ticket used and one prize, no more.
class LateInterstitialTest : public DriverGameTest {};

TEST_F(LateInterstitialTest, AScratchCardLeftDuringItsInterstitialIsFinishedOnceTheGameIsBack) {
  DriverProcess game = Start();
  ASSERT_TRUE(game.started());
  Ok(game, R"({"cmd":"frames","n":5})");
  for (const std::string& line : kMenuAlone) Ok(game, line);
  Ok(game, Set("ScratchTickets", 20));
  Ok(game, Set("ScratchTotalPlayTimes", 2));  // the third card brings an interstitial
  Ok(game, Wait(30));                         // none comes in the first 30 s of a run
  Ok(game, R"({"cmd":"ads","video_seconds":3})");
  for (const std::string& line : IntoGame("btn_Scratch")) Ok(game, line);
  // A zigzag through the three rows of cells finishes the card.
  json points = json::array();
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const int cell = row * 3 + (row % 2 ? 2 - col : col);
      const json at =
          Ok(game, json{{"cmd", "get"}, {"name", "img_Cards_" + std::to_string(cell)}, {"under", kScratch}}.dump());
      points.push_back({at["worldPosition"][0], at["worldPosition"][1]});
    }
  }
  Ok(game, json{{"cmd", "drag"}, {"points", points}}.dump());
  Ok(game, Tap("btn_Wheel"));
  Ok(game, Wait(5));  // the interstitial ends on the wheel
  // Back on the cards, unless the finish already handed its prize over.
  if (Ok(game, R"({"cmd":"state"})")["popStack"].empty()) {
    Ok(game, Tap("btn_Scratch"));
    Ok(game, Wait(1));
    Ok(game, json{{"cmd", "drag"}, {"points", points}}.dump());
    Ok(game, Wait(3));
  }
  EXPECT_EQ(Ok(game, R"({"cmd":"save","property":"ScratchTickets"})")["value"], 19);
  EXPECT_EQ(Ok(game, R"({"cmd":"save","property":"ScratchTotalPlayTimes"})")["value"], 3);
  const json stack = Ok(game, R"({"cmd":"state"})")["popStack"];
  ASSERT_EQ(stack.size(), 1u) << "one prize pop: " << stack.dump();
  EXPECT_TRUE(stack[0] == "TD_PopPanel_Reward" || stack[0] == kCash) << stack.dump();
  EXPECT_EQ(Ok(game, R"({"cmd":"quit"})")["ok"], true);
  EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
