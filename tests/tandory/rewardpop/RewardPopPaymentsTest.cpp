#include <string>
#include <vector>

#include "RewardPopFixture.h"

namespace {

using Fill = sdk::SimulatedAdSettings::Fill;

enum class Leave {
  Main,       // presses the main button (a video where the style asks for one)
  MainTwice,  // the main button, then the revealed "Claim" (AdRandom gold)
  Link,       // the secondary link, behind an interstitial
  NoVideo,    // presses twice while no video is ready: the ad facade closes the pop
};

struct PayCase {
  const char* what;
  Tandory::TD_RewardPanelType style;
  Tandory::TD_RewardType kind;
  int32_t num;
  // Handed to Show as it stands. The AdRandom gold rows use panel 1, where this multiple is kept,
  // so 40 x 3.0 gives a fixed 120.
  float mutiple;
  int32_t gamePanel;
  Leave leave;
  // Expected.
  int32_t paid;
  // An empty list asserts that leaving the pop made no ad request at all.
  std::vector<std::string> requests;  // kind + ": " + description, in order
};

class RewardPopPaymentsTest : public RewardPopFixture {
 protected:
  // The parameter is written "enum Leave" because inside the class the method's name hides the
  // enum's. "Leave::Main" still works, since a name before "::" is looked up among types and
  // namespaces only.
  void Leave(enum Leave how) {
    switch (how) {
      case Leave::Main:
        PressMain();
        break;
      case Leave::MainTwice:
        PressMain();
        RunFor(1.0f);  // the video plays and pays
        // A failed ASSERT returns from this helper only, so the calling test still goes on to its
        // own checks.
        ASSERT_TRUE(PopOpen());
        PressMain();
        break;
      case Leave::Link:
        PressLink();
        break;
      case Leave::NoVideo:
        // The network is emptied before the first press, or that press would get a video. Both
        // presses are recorded, which is why the NoVideo rows expect the same request twice.
        Network().Apply({.rewarded = Fill::None});
        PressMain();
        PressMain();
        RunFor(7.0f);  // the facade gives up after about six seconds
        break;
    }
  }
};

// AdDouble and AdRandom still pay the base amount when given up (150 and 40), while AdClaim then
// pays 0. The free styles pay at once: 3 x 2.5 = 7.5 is cut to 7.
TEST_F(RewardPopPaymentsTest, WhatEachStyleAndWayOutPays) {
  const std::string dd = "rewarded_request: Get Gold Reward in AdDouble RewardPanel";
  const PayCase cases[] = {
      {"AdDouble by video pays double", Style::AdDouble, Kind::Gold, 150, 1.0f, -1, Leave::Main, 300, {dd}},
      {"AdDouble given up pays the base",
       Style::AdDouble,
       Kind::Gold,
       150,
       1.0f,
       -1,
       Leave::Link,
       150,
       {"interstitial_request: Givp up Gold Reward in AdDouble RewardPanel"}},
      {"AdDouble without a video pays the base when the facade closes it",
       Style::AdDouble,
       Kind::Gold,
       150,
       1.0f,
       -1,
       Leave::NoVideo,
       150,
       {dd, dd}},
      {"AdClaim by video pays the amount",
       Style::AdClaim,
       Kind::Diamond,
       5,
       1.0f,
       -1,
       Leave::Main,
       5,
       {"rewarded_request: Get Diamond Reward in AdClaim RewardPanel"}},
      {"AdClaim given up pays nothing",
       Style::AdClaim,
       Kind::Diamond,
       5,
       1.0f,
       -1,
       Leave::Link,
       0,
       {"interstitial_request: Givp up Diamond Reward in AdClaim RewardPanel"}},
      {"AdClaim without a video pays nothing",
       Style::AdClaim,
       Kind::Diamond,
       5,
       1.0f,
       -1,
       Leave::NoVideo,
       0,
       {"rewarded_request: Get Diamond Reward in AdClaim RewardPanel",
        "rewarded_request: Get Diamond Reward in AdClaim RewardPanel"}},
      {"AdRandom gold on the dice board: video reveals, Claim pays",
       Style::AdRandom,
       Kind::Gold,
       40,
       3.0f,
       1,
       Leave::MainTwice,
       120,
       {"rewarded_request: Get Gold Reward in AdRandom RewardPanel"}},
      {"AdRandom gold given up pays the base",
       Style::AdRandom,
       Kind::Gold,
       40,
       3.0f,
       1,
       Leave::Link,
       40,
       {"interstitial_request: Givp up Gold Reward in AdRandom RewardPanel"}},
      {"AdRandom scratch tickets given up pay the base",
       Style::AdRandom,
       Kind::ScratchTicket,
       2,
       1.0f,
       0,
       Leave::Link,
       2,
       {"interstitial_request: Givp up ScratchTicket Reward in AdRandom RewardPanel"}},
      {"FreeMutipleClaim truncates 2.5 x 3", Style::FreeMutipleClaim, Kind::Gold, 3, 2.5f, -1, Leave::Main, 7, {}},
      {"FreeClaim pays the amount", Style::FreeClaim, Kind::WheelTicket, 4, 1.0f, 3, Leave::Main, 4, {}},
  };
  for (const PayCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A NoVideo row leaves the network without videos, and the row after it expects one to play,
    // so each row needs a fresh start.
    Relaunch();
    // Set before Show, because the showing picks the button label by the open panel.
    Save::Current_GamePanel(c.gamePanel);
    const int32_t before = Balance(c.kind);
    // Marks the end of the history so far, so that requests from before this showing are not
    // counted.
    const size_t from = HistorySize();
    Show(c.style, c.kind, c.num, c.mutiple);
    Leave(c.leave);
    // A video pays some time after the press, so the balance is read once the pop has closed.
    ASSERT_TRUE(RunUntilClosed());
    EXPECT_EQ(Balance(c.kind) - before, c.paid);
    std::vector<std::string> requests;
    for (const AdHistoryEntry& e : RequestsSince(from)) requests.push_back(e.kind + ": " + e.description);
    // Comparing whole lists catches a missing, an extra and a swapped request alike.
    EXPECT_EQ(requests, c.requests);
  }
}

// The press counter outlives a failed request: the first press is recorded with click 1, the
// second with click 2, and the counter is 0 after the video has paid.
TEST_F(RewardPopPaymentsTest, EveryPressCountsUntilTheVideoPays) {
  Network().Apply({.rewarded = Fill::None});
  Show(Style::AdClaim, Kind::Diamond, 5, 1.0f);
  const size_t from = HistorySize();
  PressMain();
  RunFor(7.0f);  // one press without a video: the pop stays
  ASSERT_TRUE(PopOpen());
  // Fields left out of the braces take their defaults, which also ends the None fill set above.
  Network().Apply({.videoSeconds = 0.5f});
  PressMain();
  ASSERT_TRUE(RunUntilClosed());
  std::vector<int32_t> clicks;
  for (const AdHistoryEntry& e : RequestsSince(from)) clicks.push_back(e.clickTime);
  EXPECT_EQ(clicks, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(Pop().clickAdTime, 0);
  EXPECT_EQ(Manager().Get_Save_CurrentDiamond(), 5);
}

TEST_F(RewardPopPaymentsTest, AGoldRevealShowsTheMultipliedAmountBehindAFreeClaim) {
  Save::Current_GamePanel(1);
  Show(Style::AdRandom, Kind::Gold, 40, 3.0f);
  // Before the video the pop shows the handed amount, not the product 40 x 3.0.
  EXPECT_EQ(Pop().text_rewardNum->text, "+40");
  EXPECT_EQ(Pop().text_buttonText->text, "    Random x1~5");
  // Waits until the link is visible, so that its absence further down is the work of the reveal
  // and not of the entry delay.
  RunFor(1.6f);
  ASSERT_TRUE(LinkShown());
  const int32_t before = Manager().Get_Save_Gold();
  PressMain();
  RunFor(1.0f);
  Tandory::UI::TD_PopPanel_Reward& pop = Pop();
  ASSERT_TRUE(PopOpen());
  EXPECT_EQ(Manager().Get_Save_Gold(), before);  // nothing paid by the video itself
  EXPECT_EQ(pop.text_rewardNum->text, "+120");
  EXPECT_EQ(pop.text_buttonText->text, "Claim");
  EXPECT_FALSE(pop.go_adIcon->activeSelf());
  // The button height of a showing without an ad icon; showings with one use -238.
  EXPECT_FLOAT_EQ(pop.trans_btn->localPosition().y, -284.0f);
  EXPECT_EQ(pop.cg_nothanks->alpha, 0.0f);
  // A group with alpha 0 can still take taps, so the raycast flag is checked separately.
  EXPECT_FALSE(pop.cg_nothanks->blocksRaycasts);
  RunFor(2.0f);  // the link does not come back
  EXPECT_EQ(pop.cg_nothanks->alpha, 0.0f);
}

struct KindCase {
  Tandory::TD_RewardType kind;
  bool flies;
  // Compared only when flies is true; the Cash row has a value here just to fill the struct.
  Tandory::UI::TD_MenuFlyTarget target;
};

TEST_F(RewardPopPaymentsTest, EachKindPaysThroughItsAdderAndFliesToItsCounter) {
  using T = Tandory::UI::TD_MenuFlyTarget;
  const KindCase cases[] = {
      {Kind::Gold, true, T::OneGold},
      {Kind::Cash, false, T::OneGold},
      {Kind::Diamond, true, T::Diamond},
      {Kind::StarCoin, true, T::StarCoin},
      {Kind::Cherry, true, T::Cherry},
      {Kind::Orange, true, T::Orange},
      {Kind::Watermalen, true, T::Watermalen},
      {Kind::SSS, true, T::SSS},
      {Kind::ScratchTicket, true, T::ScratchTicket},
      {Kind::WheelTicket, true, T::WheelTicket},
      {Kind::RedDiamond, true, T::RedDiamond},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(Tandory::EnumNameOrNumber(c.kind));
    Relaunch();
    const int32_t before = Balance(c.kind);
    const int32_t fruitsBefore = Manager().Get_Save_CurrentFruits();
    Show(Style::FreeClaim, c.kind, 4, 1.0f);
    // Read before the press, while the pop is still open and its icon in place.
    const engine::Vector3 icon = Pop().img_rewardIcon->transform().position();
    // A marker put into StartPos: the Cash row passes only if the press leaves it untouched.
    const engine::Vector3 none{-1.0f, -1.0f, -1.0f};
    Fly().StartPos = none;
    PressMain();
    EXPECT_EQ(Balance(c.kind) - before, c.flies ? 4 : 0);
    // These three kinds share one fruit balance, so it must rise by 4 for them and stay unchanged
    // for the others.
    const bool fruit = c.kind == Kind::Cherry || c.kind == Kind::Orange || c.kind == Kind::Watermalen;
    EXPECT_EQ(Manager().Get_Save_CurrentFruits() - fruitsBefore, fruit ? 4 : 0);
    if (c.flies) {
      EXPECT_EQ(Fly().flyType, c.target);
      EXPECT_EQ(Fly().flyNum, 4);
      EXPECT_FLOAT_EQ(Fly().StartPos.x, icon.x);
      EXPECT_FLOAT_EQ(Fly().StartPos.y, icon.y);
    } else {
      EXPECT_FLOAT_EQ(Fly().StartPos.x, none.x);  // nothing flew
    }
    ASSERT_TRUE(RunUntilClosed());
  }
}

// The cast makes a kind that matches no listed value. It must not fall back to gold, and the pop
// must still close.
TEST_F(RewardPopPaymentsTest, AKindOutsideTheListPaysNothingAndStillCloses) {
  const int32_t gold = Manager().Get_Save_Gold();
  Show(Style::FreeClaim, static_cast<Kind>(42), 4, 1.0f);
  PressMain();
  ASSERT_TRUE(RunUntilClosed());
  EXPECT_EQ(Manager().Get_Save_Gold(), gold);
  EXPECT_TRUE(
      Logged(engine::Log::Level::Error, "Get TD_PopPanel_Reward Error : unknown reward type, nothing is paid."));
}

struct AmountCase {
  int32_t num;
  float mutiple;
  int32_t granted;
};

// Cutting goes toward zero, so -3 x 2.5 = -7.5 gives -7, where rounding down would give -8.
// 2000000000 x 10 does not fit 32 bits and stops at 2147483647; converting such a float directly
// would be undefined in C++.
TEST_F(RewardPopPaymentsTest, TheGrantedAmountIsTheFloatProductCutTowardZero) {
  const AmountCase cases[] = {
      {3, 2.5f, 7}, {40, 3.0f, 120}, {10, 2.99f, 29}, {7, 0.5f, 3}, {-3, 2.5f, -7}, {2000000000, 10.0f, 2147483647},
      {5, 0.0f, 0},
  };
  Tandory::UI::TD_PopPanel_Reward* pop = nullptr;
  // One showing is enough to get hold of the pop; the loop then writes its two fields directly and
  // calls GrantedAmount without paying.
  Show(Style::FreeClaim, Kind::Gold, 1, 1.0f);
  pop = &Pop();
  for (const AmountCase& c : cases) {
    pop->RewardNum = c.num;
    pop->RewardMutiple = c.mutiple;
    EXPECT_EQ(pop->GrantedAmount(), c.granted) << c.num << " x " << c.mutiple;
  }
}

// A video that ends after the player gave the prize up must not pay it a second time.
TEST_F(RewardPopPaymentsTest, AVideoThatArrivesAfterTheGiveUpPaysNothingMore) {
  Show(Style::AdDouble, Kind::Gold, 150, 1.0f);
  RunFor(1.6f);
  ASSERT_TRUE(LinkShown());
  const int32_t before = Manager().Get_Save_Gold();
  // The video arrives after 1.5 seconds and plays for 0.5, so it ends about 2 seconds after the
  // request, well within the 4 seconds waited below.
  Network().Apply({.rewarded = Fill::After, .rewardedAfterSeconds = 1.5f, .videoSeconds = 0.5f});
  PressMain();  // no video yet: the facade waits for one
  Tap(*Pop().btn_claim);
  ASSERT_TRUE(RunUntilClosed());
  // The link pays the base of 150; a late video that also paid would push the second check above
  // it.
  EXPECT_EQ(Manager().Get_Save_Gold() - before, 150);
  RunFor(4.0f);  // the video turns up, plays and is rewarded
  EXPECT_EQ(Manager().Get_Save_Gold() - before, 150);
}

// Two presses while no video is ready, then the link: the facade's wait runs
// on after the pop has gone. The next prize's pop, shown before that wait
// ends, is no pop that asked for a video: it stays open and pays only when
// its player chooses.
TEST_F(RewardPopPaymentsTest, AWaitLeftByAGivenUpPopNeitherClosesNorPaysTheNextOne) {
  Show(Style::AdRandom, Kind::Diamond, 40, 1.0f);
  Network().Apply({.rewarded = Fill::None});
  PressMain();
  RunFor(0.5f);
  PressMain();  // the second press: its wait closes the pop that asked, when it ends
  RunFor(1.2f);
  ASSERT_TRUE(LinkShown());
  Tap(*Pop().btn_claim);
  ASSERT_TRUE(RunUntilClosed());
  const int32_t gold = Manager().Get_Save_Gold();
  Show(Style::AdDouble, Kind::Gold, 300, 1.0f);
  RunFor(7.0f);  // past the end of the wait
  EXPECT_TRUE(PopOpen());
  EXPECT_EQ(Manager().Get_Save_Gold(), gold);
}

}  // namespace
