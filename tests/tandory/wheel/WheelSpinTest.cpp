/*
 * Covers the wheel game's spin from the tap to the prize pop, along with the angle, amount and
 * countdown functions behind it. The plain TEST cases call static functions without a world; the
 * others open the panel, tap, and run frames until the handle flashes or isRotating falls. The
 * sector is already in rewardIndex after the tap, so tests keep it and compare the resting angle
 * with EndAngle. The last fixture launches with sector lists of the wrong length to show that the
 * wheels still spin and can be left.
 */
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <nlohmann/json.hpp>

#include "WheelFixture.h"
#include "engine/gfx/Sprite.h"
#include "support/PerTestDir.h"

namespace {

using Tandory::UI::TD_GamePanel_Wheel;
using Tandory::UI::TD_WheelSectors;
using Tandory::UI::TD_WheelSpin;

// The angles follow 270 - 30 * index, brought into one turn: sector 9 gives 0, sector 10 gives -30
// and so 330. Index 12 wraps round to the angle of sector 0, which matters for a list longer than
// the wheel.
TEST(WheelSpin, EachSectorHasItsEndAngle) {
  struct Case {
    int index;
    float angle;
  };
  const Case cases[] = {{0, 270.0f}, {1, 240.0f}, {3, 180.0f}, {9, 0.0f}, {10, 330.0f}, {11, 300.0f}, {12, 270.0f}};
  for (const Case& c : cases) EXPECT_EQ(TD_WheelSpin::EndAngle(c.index), c.angle) << "sector " << c.index;
}

TEST(WheelSpin, AmountsAndCountdownsReadAsShown) {
  // The comma appears only from 1,000 to 999,999; a million and negative numbers stay plain
  // digits.
  const std::pair<int, const char*> amounts[] = {{1500, "1,500"},     {999, "999"},         {1000, "1,000"},
                                                 {999999, "999,999"}, {1000000, "1000000"}, {-1500, "-1500"}};
  for (auto [num, text] : amounts) EXPECT_EQ(TD_WheelSectors::GetShowNumString(num), text) << num;
  // A sector shows a count as "x" + the amount and cash, held in cents, as money.
  using Kind = TD_WheelSectors::Kind;
  // Cash takes no comma at all: 123456 cents read $1234.56, while 1500 gold reads x1,500.
  const struct {
    Kind kind;
    int amount;
    const char* text;
  } sectors[] = {{Kind::Cash, 100, "$1.00"},   {Kind::Cash, 5, "$0.05"},      {Kind::Cash, 123456, "$1234.56"},
                 {Kind::Gold, 1500, "x1,500"}, {Kind::StarCoin, 100, "x100"}, {Kind::Diamond, 2000, "x2,000"},
                 {Kind::RedDiamond, 1, "x1"}};
  for (const auto& c : sectors)
    EXPECT_EQ(TD_WheelSectors::SectorText(c.kind, c.amount), c.text) << Name(c.kind) << " " << c.amount;
  const std::pair<int, const char*> countdowns[] = {{3599, "Unlock after 00:59:59"},
                                                    {35999, "Unlock after 09:59:59"},
                                                    {36000, "Unlock after 10:00:00"},
                                                    {61, "Unlock after 00:01:01"}};
  for (auto [seconds, text] : countdowns) EXPECT_EQ(TD_GamePanel_Wheel::UnlockText(seconds), text) << seconds;
  // The result is 86399 less the seconds since midnight: 23:00:00 is 82800 s, which leaves 3599. A
  // refused time also gives 0, the same value as 23:59:59. The range has to be checked before
  // multiplying, since INT_MAX * 3600 overflows a 32-bit int, which is undefined.
  const struct {
    int32_t hour, minute, second, expect;
  } toMidnight[] = {
      {23, 0, 0, 3599},
      {23, 59, 59, 0},
      {0, 0, 0, 86399},
      // No time of day: refused with one line, 0, and no overflow on the way.
      {INT_MIN, INT_MIN, INT_MIN, 0},
      {INT_MAX, INT_MAX, INT_MAX, 0},
      {-1, 30, 0, 0},
      {12, 75, -3, 0},
  };
  for (const auto& c : toMidnight)
    EXPECT_EQ(TD_GamePanel_Wheel::SecondsToMidnight(c.hour, c.minute, c.second), c.expect)
        << c.hour << ":" << c.minute << ":" << c.second;
}

class WheelSpinTest : public WheelFixture {};

TEST_F(WheelSpinTest, TheSectorsShowTheWheelListsPrizes) {
  // The wheel's prizes in the shipped configuration, clockwise from the top sector;
  // cash sectors hold cents and show what they pay.
  const struct {
    const char* sprite;
    const char* text;
  } sectors[] = {
      {"TD_Sprite_Wheel_Gold", "x500"},    {"TD_Sprite_Wheel_Cash", "$1.00"},    {"TD_Sprite_Wheel_Scratch", "x2"},
      {"TD_Sprite_Wheel_StarCoin", "x50"}, {"TD_Sprite_Wheel_Gold", "x1,000"},   {"TD_Sprite_Wheel_WheelTicket", "x2"},
      {"TD_Sprite_Wheel_Cash", "$0.50"},   {"TD_Sprite_Wheel_Gift", "x1"},       {"TD_Sprite_Wheel_Gold", "x2,000"},
      {"TD_Sprite_Wheel_Scratch", "x3"},   {"TD_Sprite_Wheel_StarCoin", "x100"}, {"TD_Sprite_Wheel_Cash", "$5.00"},
  };
  Wheel& wheel = OpenWheel();
  // Both sizes are fatal checks because the loop indexes the two lists by the table's length.
  ASSERT_EQ(wheel.img_AllIcons.size(), std::size(sectors));
  ASSERT_EQ(wheel.text_AllTexts.size(), std::size(sectors));
  for (size_t i = 0; i < std::size(sectors); ++i) {
    SCOPED_TRACE("sector " + std::to_string(i));
    ASSERT_NE(wheel.img_AllIcons[i]->sprite, nullptr);
    EXPECT_EQ(wheel.img_AllIcons[i]->sprite->name, sectors[i].sprite);
    EXPECT_EQ(wheel.text_AllTexts[i]->text, sectors[i].text);
  }
  // A fresh save holds 15 tickets, the count the ticket tests below start from.
  EXPECT_EQ(wheel.text_wheelticket->text, "Ticket x15");
  EXPECT_EQ(wheel.text_speedup->text, "SPIN");
  EXPECT_FALSE(Shown(wheel.go_lock));
}

// Frame times a phone can produce: steady 60 and 10 per second, and long
// frames at the worst moments (in the fast turn, the overshoot and the swing).
TEST_F(WheelSpinTest, ASpinStopsExactlyOnTheDrawnSectorWhateverTheFrameTimes) {
  struct Case {
    const char* name;
    std::function<float(int)> dt;  // the frame time of frame n of the spin
  };
  // The argument n restarts at 0 for each spin. In the third case frames 3, 7, 11 and so on last
  // 0.7 s, longer than the whole 0.6 s turn, so a single frame can step over a phase of the spin.
  const Case cases[] = {
      {"60 per second", [](int) { return 1.0f / 60.0f; }},
      {"10 per second", [](int) { return 0.1f; }},
      {"long frames", [](int n) { return n % 4 == 3 ? 0.7f : 1.0f / 60.0f; }},
      {"one long frame after the turn", [](int n) { return n == 40 ? 2.5f : 1.0f / 30.0f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Relaunch();
    Wheel& wheel = OpenWheel();
    // The second spin starts from wherever the first one stopped, not from the opening angle. A
    // third would lock the wheel, so two is the limit without lifting the lock.
    for (int spin = 0; spin < 2; ++spin) {
      Tap(*wheel.btn_Speedup);
      ASSERT_TRUE(wheel.isRotating);
      const int sector = wheel.rewardIndex;
      // Run until the handle's first flash: the wheel has stopped.
      int n = 0;
      // The handle stays at alpha 0 until the wheel has stopped, so its first visible frame marks
      // the stop. The 2000-frame cap turns a wheel that never stops into a failure instead of a
      // hang.
      for (; n < 2000 && wheel.img_midhandle->color.a == 0.0f; ++n) Frames(1, c.dt(n));
      ASSERT_LT(n, 2000) << "the wheel never stopped";
      // The comparison is exact on purpose: the stop must set the end angle itself, not come close
      // to it by adding up frame steps.
      EXPECT_EQ(wheel.rect_wheel->localRotation(), TD_WheelSpin::EndAngle(sector)) << "sector " << sector;
      EXPECT_TRUE(FacesPointer(wheel, sector)) << "sector " << sector << " is not under the pointer";
      ASSERT_TRUE(RunUntilSpun(wheel));
      EXPECT_EQ(wheel.rect_wheel->localRotation(), TD_WheelSpin::EndAngle(sector)) << "moved after the stop";
      Settle();
      CloseAllPops();
    }
  }
}

TEST_F(WheelSpinTest, AtSixtyFramesTheWheelOvershootsAboutSixteenDegreesAndSwingsBack) {
  Wheel& wheel = OpenWheel();
  Tap(*wheel.btn_Speedup);
  const float end = TD_WheelSpin::EndAngle(wheel.rewardIndex);
  // Most of the 0.6 s turn (480 degrees clockwise); the snap comes within the next frames.
  Frames(32);
  float deepest = 0.0f;
  int frames = 0;
  for (; frames < 60 && wheel.img_midhandle->color.a == 0.0f; ++frames) {
    Frames(1);
    // Clockwise lowers the angle, so end minus rotation is how far the wheel has gone past. With
    // end 240, a rotation of 224 gives 16; a rotation of 260 gives -20, which reduces to 340 and
    // is turned back into -20, so falling short never counts as overshoot.
    float past = TD_WheelSpin::Reduced(end - wheel.rect_wheel->localRotation());
    if (past > 180.0f) past -= 360.0f;
    deepest = std::max(deepest, past);
  }
  EXPECT_NEAR(deepest, 16.0f, 1.0f) << "degrees clockwise past the sector";
  // 8 frames of overshoot and 10 of swing-back make the lower bound of 18; the upper bound leaves
  // 7 for the end of the turn and for rounding.
  EXPECT_GE(frames, 18);
  EXPECT_LE(frames, 25) << "the overshoot takes 8 frames and the swing-back about 10";
}

TEST_F(WheelSpinTest, ASpinTakesOneTicketAndPressesDuringItDoNothing) {
  Wheel& wheel = OpenWheel();
  Tap(*wheel.btn_Speedup);
  EXPECT_FALSE(Manager().canChangeGame) << "the player stays on the wheel while it turns";
  // Three extra taps during the turn must leave 14 of 15 tickets and one counted spin, and must
  // not ask for the unlock video either.
  for (int i = 0; i < 3; ++i) Tap(*wheel.btn_Speedup);
  EXPECT_EQ(Manager().Get_Save_WheelTickets(), 14);
  EXPECT_EQ(Manager().Get_Save_WheelTotalTimes(), 1);
  EXPECT_EQ(wheel.text_wheelticket->text, "Ticket x14");
  Menu().OnScratchButtonClick();
  EXPECT_EQ(UI().Current_GamePanel, &wheel) << "no game switch during a spin";
  ASSERT_TRUE(RunUntilSpun(wheel));
  EXPECT_TRUE(Manager().canChangeGame);
  EXPECT_EQ(AdRequests("rewarded_request", "wheel unlock"), 0);
}

TEST_F(WheelSpinTest, OnlyEvenSpinsAreFollowedByAnInterstitial) {
  Wheel& wheel = OpenWheel();
  // The running total after spins 1 to 4 is spin / 2 in whole numbers, so it grows at spins 2 and
  // 4 only.
  const int expected[] = {0, 1, 1, 2};
  for (int spin = 1; spin <= 4; ++spin) {
    // Without this the fourth tap would ask for the unlock video instead of spinning, and
    // SpinAndCollect would fail.
    if (wheel.isAdLock) wheel.AdCallback();  // the third spin's lock is lifted as a video would
    SpinAndCollect(wheel);
    EXPECT_EQ(AdRequests("interstitial_request", "wheel Interstitial video"), expected[spin - 1]) << "spin " << spin;
  }
}

TEST_F(WheelSpinTest, EachPrizeKindGoesToItsPop) {
  using Kind = Tandory::GameConfig::TD_Wheel_RewardType;
  using Style = Tandory::TD_RewardPanelType;
  using Prize = Tandory::TD_RewardType;
  Wheel& wheel = OpenWheel();
  struct Case {
    Kind kind;
    int amount;
    Style style;
    Prize prize;
  };
  const Case cases[] = {{Kind::Gold, 500, Style::AdDouble, Prize::Gold},
                        {Kind::Cash, 100, Style::AdClaim, Prize::Cash},
                        {Kind::Scratch, 2, Style::AdDouble, Prize::ScratchTicket},
                        {Kind::StarCoin, 50, Style::AdRandom, Prize::StarCoin},
                        {Kind::WheelTicket, 2, Style::AdDouble, Prize::WheelTicket}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.kind)));
    // Sector 0 is rewritten and the payout step called directly, so each kind is reached without a
    // turn. RewardNum is cleared so that an earlier case's amount cannot pass for this one.
    wheel._Wheel_RewardTypes[0] = c.kind;
    wheel._Wheel_RewardNums[0] = c.amount;
    wheel.rewardIndex = 0;
    Manager().RewardNum = 0;
    wheel.OnIntersititialCallback();
    EXPECT_EQ(Manager().RewardPanelType, c.style);
    EXPECT_EQ(Manager().RewardType, c.prize);
    EXPECT_EQ(Manager().RewardNum, c.amount);
    Settle();
    CloseAllPops();
  }
  // The wheel game pays no diamonds: the spin just ends.
  for (Kind kind : {Kind::Diamond, Kind::RedDiamond}) {
    wheel._Wheel_RewardTypes[0] = kind;
    // Set by hand because no turn precedes the callback; only then does the false below show that
    // the callback itself ended the spin.
    wheel.isRotating = true;
    wheel.OnIntersititialCallback();
    Settle();
    EXPECT_TRUE(UI().PopStackNames().empty()) << Name(kind);
    EXPECT_FALSE(wheel.isRotating);
  }
}

TEST_F(WheelSpinTest, WithoutTicketsASpinOnlyShowsTheTip) {
  Save::WheelTickets(0);
  Wheel& wheel = OpenWheel();
  // Cleared first, so that the text found below can only come from this tap.
  Manager().str_Tips.clear();
  Tap(*wheel.btn_Speedup);
  EXPECT_EQ(Manager().str_Tips, "You have no ticket.");
  EXPECT_FLOAT_EQ(Manager().time_Tips, 1.0f);
  EXPECT_FALSE(wheel.isRotating);
  EXPECT_EQ(Manager().Get_Save_WheelTotalTimes(), 0);
  EXPECT_TRUE(Shown(wheel.go_lock)) << "counting down to midnight";
}

// A configuration whose wheel lists are not the twelve sectors of the art:
// eleven on the wheel game, thirteen on the out-wheels.
class WheelMismatchTest : public WheelFixture {
 protected:
  // Replaces the base SetUp, so LaunchLayer has to be called here, after the changed configuration
  // is on disk.
  void SetUp() override {
    nlohmann::json config =
        nlohmann::json::parse(std::ifstream(std::string(TANDORY_ASSETS) + "/TD_ConfigAssets/TD_Config.json"));
    // Index 11 is the last of the twelve entries, so the other sectors keep their places.
    config["TD_Wheel_Configs"].erase(11);
    config["TD_OutWheel_Configs"].push_back(config["TD_OutWheel_Configs"][0]);
    const std::filesystem::path file = PerTestDir("wheel-config") / "TD_Config.json";
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // launch reads it.
    std::ofstream(file) << config.dump();
    host::GameWorldOptions options;
    options.config = file;
    LaunchLayer(options);
  }
};

TEST_F(WheelMismatchTest, ElevenSectorsLogTheErrorAndTheWheelStillSpins) {
  Wheel& wheel = OpenWheel();
  EXPECT_TRUE(LoggedError("Config TD_Wheel Reward Error : config file is not matched in wheel."));
  for (int spin = 0; spin < 2; ++spin) {
    Tap(*wheel.btn_Speedup);
    ASSERT_TRUE(wheel.isRotating);
    const int sector = wheel.rewardIndex;
    // The draw has to stay within the eleven configured prizes, although the wheel still has
    // twelve places to stop.
    EXPECT_LT(sector, 11);
    ASSERT_TRUE(RunUntilSpun(wheel));
    EXPECT_EQ(wheel.rect_wheel->localRotation(), TD_WheelSpin::EndAngle(sector));
    Settle();
    CloseAllPops();
  }
  Menu().OnBackOrSettingButtonClick();
  Frames(2);
  EXPECT_EQ(UI().Current_GamePanel, nullptr) << "the panel can be left";
}

TEST_F(WheelMismatchTest, ThirteenOutWheelSectorsLogTheErrorAndThePopStillSpinsAndCloses) {
  Menu().OnWheelOutButtonClick();
  Settle();
  Tandory::UI::TD_PopPanel_OutWheel& pop = *OutWheel();
  EXPECT_TRUE(LoggedError("Config TD_Wheel Reward Error : config file is not matched in wheel."));
  // The start-up pop was closed, so this one opens locked; 120.5 s in quarter-second steps take
  // the countdown past its end.
  RunFor(120.5f, 0.25f);  // until the countdown offers the spin again
  Tap(*pop.btn_Speedup);
  // Waiting for isRotating alone would end the loop at once, since the video comes before the
  // turn; a negative rewardIndex means that no sector has been drawn yet.
  for (int i = 0; i < 600 && (pop.isRotating || pop.rewardIndex < 0); ++i) Frames(1);
  EXPECT_FALSE(pop.isRotating);
  // Should the thirteenth entry be drawn, EndAngle(12) is 270, the same resting place as sector 0.
  EXPECT_EQ(pop.rect_wheel->localRotation(), TD_WheelSpin::EndAngle(pop.rewardIndex));
  Settle();
  CloseAllPops();
  EXPECT_TRUE(UI().PopStackNames().empty()) << "the pop can be left";
}

}  // namespace
