#include <string>
#include <vector>

#include "RewardPopFixture.h"

namespace {

struct GrantStep {
  Tandory::TD_RewardType kind;
  // Expected at entry.
  const char* label;
  const char* amount;
  bool video;
  // Expected pay. A random multiple is the one the fixture's seed draws, times the 50 handed over.
  int32_t paid;
};

class RewardPopTokensTest : public RewardPopFixture {
 protected:
  // Shows each step as an AdRandom prize of 50, presses the main button and
  // checks what the pop offered, whether a video was asked for and what it paid.
  void Run(const std::vector<GrantStep>& steps) {
    int n = 0;
    for (const GrantStep& s : steps) {
      SCOPED_TRACE("grant " + std::to_string(++n) + " of " + Tandory::EnumNameOrNumber(s.kind));
      Show(Style::AdRandom, s.kind, 50, 1.0f);
      Tandory::UI::TD_PopPanel_Reward& pop = Pop();
      EXPECT_EQ(pop.text_buttonText->text, s.label);
      EXPECT_EQ(pop.text_rewardNum->text, s.amount);
      EXPECT_EQ(pop.go_adIcon->activeSelf(), s.video);
      EXPECT_FLOAT_EQ(pop.trans_btn->localPosition().y, s.video ? -238.0f : -284.0f);
      const int32_t before = Balance(s.kind);
      const size_t from = HistorySize();
      PressMain();
      ASSERT_TRUE(RunUntilClosed());
      EXPECT_EQ(Balance(s.kind) - before, s.paid);
      EXPECT_EQ(RequestsSince(from).size(), s.video ? 1u : 0u);
    }
  }
};

TEST_F(RewardPopTokensTest, StarCoinsPayThreeThenTwoThenTwoByVideoThenTheRandomMultiple) {
  Run({
      {Kind::StarCoin, "Claim", "+3", false, 3},
      {Kind::StarCoin, "Claim", "+2", false, 2},
      {Kind::StarCoin, "    Claim", "+2", true, 2},
      {Kind::StarCoin, "    Random x2~10", "+50", true, 300},  // x6
      {Kind::StarCoin, "    Random x2~10", "+50", true, 150},  // x3
  });
  EXPECT_EQ(Save::GetStarcoinTimes(), 5);
}

TEST_F(RewardPopTokensTest, TheThreeFruitsShareOneCountAndLuckySevensKeepTheirOwn) {
  Save::GuidScratch(true);  // the lucky-seven guide would hold the next showing
  Run({
      {Kind::Cherry, "Claim", "+3", false, 3},
      {Kind::Watermalen, "Claim", "+2", false, 2},
      {Kind::SSS, "Claim", "+3", false, 3},
      {Kind::Orange, "    Claim", "+2", true, 2},
      {Kind::SSS, "Claim", "+2", false, 2},
      {Kind::Cherry, "    Random x2~10", "+50", true, 300},  // x6
      {Kind::StarCoin, "Claim", "+3", false, 3},
  });
}

TEST_F(RewardPopTokensTest, TheLinkOfAFreeFirstGrantPaysTheSameFixedAmount) {
  Show(Style::AdRandom, Kind::StarCoin, 50, 1.0f);
  EXPECT_EQ(Pop().text_buttonText->text, "Claim");
  const size_t from = HistorySize();
  PressLink();
  ASSERT_TRUE(RunUntilClosed());
  EXPECT_EQ(Manager().Get_Save_CurrentStarCoin(), 3);
  std::vector<AdHistoryEntry> requests = RequestsSince(from);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].description, "Givp up StarCoin Reward in AdRandom RewardPanel");
}

TEST_F(RewardPopTokensTest, TokenCountsOnlyShapeAdRandom) {
  // Fixed first grants belong to AdRandom: the other styles pay what was handed over.
  Show(Style::FreeClaim, Kind::StarCoin, 9, 1.0f);
  EXPECT_EQ(Pop().text_rewardNum->text, "+9");
  PressMain();
  ASSERT_TRUE(RunUntilClosed());
  Show(Style::AdClaim, Kind::Cherry, 6, 1.0f);
  EXPECT_EQ(Pop().text_buttonText->text, "    Claim");
  PressMain();
  ASSERT_TRUE(RunUntilClosed());
  EXPECT_EQ(Manager().Get_Save_CurrentStarCoin(), 9);
  EXPECT_EQ(Manager().Get_Save_CurrentFruits(), 6);
}

}  // namespace
