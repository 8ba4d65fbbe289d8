/*
 * Drives the two out-wheel pops in a simulated game world: the one the menu opens when its
 * two-minute countdown runs out, and the one the host opens through the manager. A test acts, runs
 * frames, and only then reads the panel or the manager, because videos, turns and pop changes need
 * frames to happen. OutWheelTest begins with the start-up pop closed and the countdown running,
 * OutWheelAtStartTest with that pop open and a spin on offer.
 */
#include <functional>
#include <iterator>

#include "WheelFixture.h"

namespace {

using Tandory::UI::TD_PopPanel_OutWheel;
using Tandory::UI::TD_WheelSpin;

class OutWheelTest : public WheelFixture {
 protected:
  TD_PopPanel_OutWheel& Out() { return *OutWheel(); }
  bool Open(Pop type) { return UI().HasShow_PopPanel(type); }
  // The pop in front is the last entry of the stack; the empty check is needed because back() on
  // an empty vector is undefined.
  std::string Top() {
    std::vector<std::string> stack = UI().PopStackNames();
    return stack.empty() ? "" : stack.back();
  }
  // A half-faded button counts as not usable: alpha must be exactly 1 and the image must take
  // taps.
  bool CloseUsable(const Tandory::UI::TD_OutWheelPop& pop) {
    return pop.img_giveup->color.a == 1.0f && pop.img_giveup->raycastTarget;
  }
  // A video spin: the tap, the video, the turn and the prize pop in front.
  void VideoSpin(Tandory::UI::TD_OutWheelPop& pop) {
    Tap(*pop.btn_Speedup);
    // The turn starts only after the video, so isRotating is polled for up to 30 frames instead of
    // being read right after the tap.
    for (int i = 0; i < 30 && !pop.isRotating; ++i) Frames(1);
    ASSERT_TRUE(pop.isRotating) << "the video did not start a spin";
    for (int i = 0; i < 600 && pop.isRotating; ++i) Frames(1);
    ASSERT_FALSE(pop.isRotating);
    Settle();
  }
};

class OutWheelAtStartTest : public OutWheelTest {
 protected:
  // The flag must be set in the constructor: gtest calls SetUp after it, and SetUp already
  // launches the world and closes the start-up pop if the flag is false.
  OutWheelAtStartTest() { keepStartupOutWheel_ = true; }
};

TEST_F(OutWheelAtStartTest, AtStartUpItOffersTheSpin) {
  ASSERT_EQ(Top(), "TD_PopPanel_OutWheel");
  EXPECT_TRUE(Shown(Out().btn_Speedup));
  EXPECT_FALSE(Shown(Out().go_lock));
  EXPECT_EQ(Out().canvasGroup->alpha, 1.0f);
}

TEST_F(OutWheelTest, TheRunOutTimerOpensItWithTheFreeSpinAndAFadingClose) {
  // 119 s in quarter-second steps are 476 frames; five more steps make 120.25 s, just past the
  // countdown's end.
  RunFor(119.0f, 0.25f);
  EXPECT_FALSE(Open(Pop::OutWheelPanel));
  RunFor(1.25f, 0.25f);
  Settle();
  ASSERT_EQ(Top(), "TD_PopPanel_OutWheel");
  EXPECT_TRUE(Shown(Out().btn_Speedup));
  EXPECT_FALSE(Shown(Out().go_lock));
  EXPECT_FALSE(CloseUsable(Out())) << "the close button waits a second before it fades in";
  RunFor(0.5f);
  EXPECT_FALSE(CloseUsable(Out()));
  RunFor(1.1f);
  EXPECT_TRUE(CloseUsable(Out()));
}

TEST_F(OutWheelAtStartTest, AVideoSpinPaysAnOutWheelSectorThenTheLockShowsOneFiftyNine) {
  const int tickets = Manager().Get_Save_WheelTickets();
  VideoSpin(Out());
  const int sector = Out().rewardIndex;
  EXPECT_EQ(Out().rect_wheel->localRotation(), TD_WheelSpin::EndAngle(sector));
  EXPECT_EQ(AdRequests("rewarded_request", "out wheel spin"), 1);
  EXPECT_EQ(Manager().Get_Save_OutWheelTotalTimes(), 1);
  EXPECT_EQ(Manager().Get_Save_WheelTickets(), tickets) << "no ticket is spent";
  // The out-wheel's amounts in the shipped configuration, clockwise from the top
  // sector; the gift sector (9) opens the gift pop, which draws its own prize.
  const int32_t amounts[] = {300, 5, 50, 1, 1, 800, 30, 1, 20, 1, 10, 1500};
  ASSERT_GE(sector, 0);
  ASSERT_LT(sector, static_cast<int>(std::size(amounts)));
  if (sector != 9) {
    EXPECT_EQ(Manager().RewardNum, amounts[sector]) << "the amount of sector " << sector;
  }
  EXPECT_NE(Top(), "TD_PopPanel_OutWheel") << "the prize pop is in front";
  EXPECT_TRUE(CloseUsable(Out()));

  // The prize pop closes: the out-wheel is back on top, locked for two minutes.
  UI().CloseTopPopPanelAsync();
  Settle();
  Frames(2);
  ASSERT_EQ(Top(), "TD_PopPanel_OutWheel");
  EXPECT_TRUE(Shown(Out().go_lock));
  EXPECT_FALSE(Shown(Out().btn_Speedup));
  // A few frames have run off the 120 s, so 119 and a fraction shows as 01:59. Sixty seconds later
  // it reads 00:59, and the next sixty use up the rest.
  EXPECT_EQ(Out().text_locktime->text, "01:59");
  EXPECT_FALSE(Menu().canFreeRotateWheel);
  RunFor(60.0f, 0.25f);
  EXPECT_EQ(Out().text_locktime->text, "00:59");
  RunFor(60.0f, 0.25f);
  EXPECT_FALSE(Shown(Out().go_lock)) << "the countdown ran out";
  EXPECT_TRUE(Shown(Out().btn_Speedup));
}

TEST_F(OutWheelAtStartTest, ClosingItWithoutASpinRestartsTheCountdown) {
  RunFor(1.6f);
  Tap(*Out().btn_Close);
  Settle();
  EXPECT_FALSE(Open(Pop::OutWheelPanel));
  // More than 118 s left means the countdown was set back to about 120 s and has lost only the
  // frames of the closing.
  EXPECT_GT(Menu().freeWheeltimer, 118.0f) << "the free spin not taken is lost";
  EXPECT_FALSE(Menu().canFreeRotateWheel);
  EXPECT_EQ(Out().clickTime, 0);
}

TEST_F(OutWheelAtStartTest, TheCloseButtonDoesNothingDuringASpin) {
  // The close button must be usable before the spin starts, so that the ignored tap is due to the
  // spin and not to the fade.
  RunFor(1.6f);
  Tap(*Out().btn_Speedup);
  Frames(2);
  ASSERT_TRUE(Out().isRotating);
  Tap(*Out().btn_Close);
  Settle();
  EXPECT_TRUE(Open(Pop::OutWheelPanel));
}

TEST_F(OutWheelTest, OpenedThirtySecondsAfterASpinItShowsTheLockAndClosesAtOnce) {
  // No spin is made here; the countdown has run since the start-up pop was closed. 120 - 30 leaves
  // 90 s, and the frames of the opening bring the text to 01:29.
  RunFor(30.0f, 0.25f);
  Menu().OnWheelOutButtonClick();
  Settle();
  Frames(1);
  ASSERT_EQ(Top(), "TD_PopPanel_OutWheel");
  EXPECT_TRUE(Shown(Out().go_lock));
  EXPECT_EQ(Out().text_locktime->text, "01:29");
  EXPECT_FALSE(Shown(Out().btn_Speedup));
  EXPECT_TRUE(CloseUsable(Out())) << "usable at once";
}

TEST_F(OutWheelTest, EachSectorKindPaysThroughItsPop) {
  using Kind = Tandory::GameConfig::TD_Wheel_RewardType;
  using Style = Tandory::TD_RewardPanelType;
  using Prize = Tandory::TD_RewardType;
  Menu().OnWheelOutButtonClick();
  Settle();
  struct Case {
    Kind kind;
    Style style;
    Prize prize;
  };
  const Case cases[] = {{Kind::Gold, Style::AdDouble, Prize::Gold},
                        {Kind::Cash, Style::AdClaim, Prize::Cash},
                        {Kind::Scratch, Style::AdDouble, Prize::ScratchTicket},
                        {Kind::StarCoin, Style::AdRandom, Prize::StarCoin},
                        {Kind::WheelTicket, Style::AdDouble, Prize::WheelTicket},
                        {Kind::Diamond, Style::AdRandom, Prize::Diamond},
                        {Kind::RedDiamond, Style::AdDouble, Prize::RedDiamond}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.kind)));
    // Rewriting sector 0 and calling the payout step directly reaches each kind without a video, a
    // turn or a lucky draw.
    Out()._Wheel_RewardTypes[0] = c.kind;
    Out()._Wheel_RewardNums[0] = 7;
    Out().rewardIndex = 0;
    // Cleared so that the 7 of the previous case cannot pass for this one's.
    Manager().RewardNum = 0;
    Out().OnIntersititialCallback();
    EXPECT_EQ(Manager().RewardPanelType, c.style);
    EXPECT_EQ(Manager().RewardType, c.prize);
    EXPECT_EQ(Manager().RewardNum, 7);
    Settle();
    UI().CloseTopPopPanelAsync();
    Settle();
  }
}

TEST_F(OutWheelTest, TheFreeWheelWaitsInsideAGameAndWhileTheHostWheelIsOpen) {
  struct Case {
    const char* name;
    std::function<void()> hold;
    std::function<void()> release;
  };
  const Case cases[] = {
      {"inside a game", [this] { Menu().OnWheelButtonClick(); }, [this] { Menu().OnBackOrSettingButtonClick(); }},
      {"menu slid out", [this] { Menu().HideOrShowMenuPanel(false); }, [this] { Menu().HideOrShowMenuPanel(true); }},
      {"host wheel open", [this] { Manager().OnYourGameRewardWheel(); },
       [this] { UI().ClosePopPanelAsync(Pop::OutWheel_F_Panel); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world restarts the countdown for each case, and the 125 s then carry it past its end
    // while the hold is in force.
    Relaunch();
    c.hold();
    RunFor(125.0f, 0.25f);
    Settle();
    EXPECT_FALSE(Open(Pop::OutWheelPanel));
    c.release();
    Settle();
    // Settle runs no frame when the queue is already idle, so these two make sure the game gets a
    // chance to queue the waiting pop before the second Settle.
    Frames(2);
    Settle();
    EXPECT_TRUE(Open(Pop::OutWheelPanel)) << "once the player is back outside";
    EXPECT_TRUE(Menu().canFreeRotateWheel);
  }
}

TEST_F(OutWheelTest, TheHostWheelGivesOneSpinAndClosesAfterItsPrize) {
  Manager().OnYourGameRewardWheel();
  Settle();
  auto& pop = *HostWheel();
  ASSERT_EQ(Top(), "TD_PopPanel_OutWheel_f");
  EXPECT_TRUE(pop.gameObject().activeSelf()) << "it stays on screen";
  EXPECT_EQ(pop.canvasGroup->alpha, 1.0f);
  EXPECT_TRUE(Shown(pop.btn_Speedup));
  VideoSpin(pop);
  EXPECT_EQ(Manager().Get_Save_OutWheelTotalTimes(), 1);
  // The prize pop must be in front here, or the next call would close the host wheel itself and
  // the check that it closes on its own would prove nothing.
  ASSERT_NE(Top(), "TD_PopPanel_OutWheel_f");
  UI().CloseTopPopPanelAsync();
  Settle();
  Frames(2);
  Settle();
  EXPECT_TRUE(UI().PopStackNames().empty()) << "the host wheel closed itself after its prize";
  // The next opening offers a spin again.
  Manager().OnYourGameRewardWheel();
  Settle();
  EXPECT_EQ(Top(), "TD_PopPanel_OutWheel_f");
  EXPECT_FALSE(pop.isRotating);
}

}  // namespace
