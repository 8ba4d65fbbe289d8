/*
 * Checks the dice draws against small configurations built in memory: the range index that follows
 * from lifetime cash, the gift step, the brick table, the jackpot and the prizes written to the
 * hand-off fields. A case empties the store, sets a lifetime total where one matters, builds new
 * draws through Use and then compares results, hand-off fields or log lines. The row helpers keep
 * each maximum one above its minimum, which leaves one possible amount, so random draws can be
 * compared exactly. The last test runs the shipped configuration instead and looks for complaints
 * in the log.
 */
#include <sstream>
#include <string>
#include <vector>

#include "DrawsFixture.h"

namespace Tandory {
namespace {

using GameConfig::TD_Dice_BrickType;
using K = TD_PopRewardPanel_RewardType;

// A gold gift is exactly 700 and a cash gift exactly 40, so the two rates alone decide the
// outcome. rangeIndex is 0 in every row made here, even when a list holds two: rows are found by
// their place in the list.
nlohmann::json ExtraBonusRow(int step, float goldRate, float cashRate) {
  return {{"rangeIndex", 0},     {"needTargetStep", step}, {"goldBonusRate", goldRate}, {"cashBonusRate", cashRate},
          {"maxGoldBonus", 701}, {"minGoldBonus", 700},    {"maxCashBonus", 41},        {"minCashBonus", 40}};
}
nlohmann::json SpecialPropsRow() {
  return {{"rangeIndex", 0},     {"maxGoldReward", 151}, {"minGoldReward", 150}, {"maxCashReward", 31},
          {"minCashReward", 30}, {"goldMutiple", {4}},   {"cashMutiple", {1.5}}};
}
nlohmann::json JackpotRow(float none, float gold, float cash) {
  return {{"noRewardRate", none}, {"goldRewardRate", gold}, {"cashRewardRate", cash},
          {"goldPool", {1000}},   {"cashPool", {25}},       {"mutiplePool", {2}}};
}
// The minimum doubles as a marker that tells two rows of the same kind apart.
nlohmann::json BrickRow(std::string_view kind, int min) {
  return {{"brickType", kind}, {"minRandomNum", min}, {"maxRandomNum", min + 1}, {"weight", 1}, {"maxCanGetValue", 0}};
}

class DiceDrawTest : public DrawsFixture {
 protected:
  // Default stream formatting drops trailing zeros, so a multiplier of 4.0 reads "x4" and 1.5
  // reads "x1.5".
  std::string HandOffText() const {
    std::ostringstream text;
    text << Name(RewardType) << " " << Name(RewardPanelType) << " " << RewardNum << " x" << RewardMutiple;
    return text.str();
  }
};

TEST_F(DiceDrawTest, TheRangeIndexIsTheFirstThresholdAtOrAboveTheLifetimeCash) {
  struct Case {
    std::vector<int> thresholds;
    int32_t cents;
    int32_t expected;
  };
  // The index moves on only when the total exceeds a threshold: 1000 cents stay in range 0, 1001
  // enter range 1, and 5000 are still in range 1. A single threshold gives 0 for any total, and an
  // empty list gives -1.
  const std::vector<Case> cases{
      {{0, 1000, 5000}, 0, 0},    {{0, 1000, 5000}, 1000, 0},
      {{0, 1000, 5000}, 1001, 1}, {{0, 1000, 5000}, 5000, 1},
      {{0, 1000, 5000}, 5001, 2}, {{0, 1000, 5000}, 9000, 2},
      {{500, 1000}, 0, 0},  // the first threshold is never compared
      {{7}, 100000, 0},           {{}, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cents) + " cents over " + std::to_string(c.thresholds.size()) + " thresholds");
    // Reset replaces the store, so it has to come before SetTotal or the total would be lost.
    Reset();
    SetTotal(TD_Shop_ItemType::Dollar, c.cents);
    EXPECT_EQ(Use(ConfigOf({{"TD_Dice_CashRange", c.thresholds}})).Get_Config_DiceRewardRangeIndex(), c.expected);
  }
}

TEST_F(DiceDrawTest, TheNextGiftStepIsTheStepOfTheRangeRow) {
  const auto config = ConfigOf({{"TD_Dice_CashRange", {0, 1000}},
                                {"TD_Dice_ExtraBonusConfigs", {ExtraBonusRow(5, 1, 0), ExtraBonusRow(8, 1, 0)}}});
  EXPECT_EQ(Use(config).Get_Config_NextGiftStep(), 5);
  // 2000 cents exceed the second threshold of 1000, which selects the second row. Calling Use
  // again gives draws with empty caches, so the step of the first row cannot be answered from
  // memory.
  SetTotal(TD_Shop_ItemType::Dollar, 2000);
  EXPECT_EQ(Use(config).Get_Config_NextGiftStep(), 8);
}

TEST_F(DiceDrawTest, ARepeatedBrickRowIsReportedAndTheFirstKept) {
  TD_RewardDraws& draws =
      Use(ConfigOf({{"TD_Dice_BricksConfigs", {BrickRow("Cash", 1), BrickRow("Gold", 2), BrickRow("Cash", 9)}}}));
  const auto table = draws.Get_Config_DiceBrick();
  ASSERT_EQ(table.size(), 2u);
  // The repeated Cash row has a minimum of 9; finding 1 here shows that it did not overwrite the
  // first.
  EXPECT_EQ(table.at(ToInt(TD_Dice_BrickType::Cash)).minRandomNum, 1);
  EXPECT_EQ(table.at(ToInt(TD_Dice_BrickType::Gold)).minRandomNum, 2);
  EXPECT_TRUE(LoggedError("Get TD_DicBrickConfig Error : config repeat bricktype."));
  EXPECT_EQ(ErrorCount(), 1u);
}

TEST_F(DiceDrawTest, TheJackpotPaysByItsRates) {
  struct Case {
    float none, gold, cash;
    std::string expected;  // amount, gold or cash, multiplier
  };
  // One rate is 1 and the others are 0, so the outcome is certain, and the one-entry pools fix
  // amount and multiplier.
  const std::vector<Case> cases{
      {1, 0, 0, "0 gold x0"},
      {0, 1, 0, "1000 gold x2"},
      {0, 0, 1, "25 cash x2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Reset();
    TD_RewardDraws& draws =
        Use(ConfigOf({{"TD_Dice_CashRange", {0}}, {"TD_Dice_JackpotConfigs", {JackpotRow(c.none, c.gold, c.cash)}}}));
    for (int spin = 0; spin < 10; ++spin) {
      // The starting values differ from those of a losing spin, which must report gold and a
      // multiplier of 0. A draw that left either one unset would show up in the text.
      bool isGold = false;
      float mutiple = -1;
      const int32_t amount = draws.Random_DiceSlotsReward(isGold, mutiple);
      std::ostringstream text;
      text << amount << (isGold ? " gold x" : " cash x") << mutiple;
      EXPECT_EQ(text.str(), c.expected);
    }
  }
}

TEST_F(DiceDrawTest, DicePrizesFillTheHandOff) {
  struct Case {
    K kind;
    float goldRate, cashRate;  // of the gift
    std::string expected;
  };
  // Before every draw the hand-off reads "SSS FreeClaim 9 x9".
  const std::vector<Case> cases{
      {K::Gold, 1, 0, "Gold AdRandom 150 x4"},    {K::Cash, 1, 0, "Cash AdRandom 30 x1.5"},
      {K::Extra, 1, 0, "Gold FreeClaim 700 x1"},  // the gift keeps the collect style
      {K::Extra, 0, 1, "Cash FreeClaim 40 x1"},   {K::ExtraCash, 1, 0, "SSS FreeClaim 9 x9"},
      {K::ExtraGold, 1, 0, "SSS FreeClaim 9 x9"}, {K::SignGold, 1, 0, "SSS FreeClaim 9 x9"},
      {K::SignCash, 1, 0, "SSS FreeClaim 9 x9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.kind)) + " " + c.expected);
    Reset();
    TD_RewardDraws& draws = Use(ConfigOf({{"TD_Dice_CashRange", {0}},
                                          {"TD_Dice_ExtraBonusConfigs", {ExtraBonusRow(5, c.goldRate, c.cashRate)}},
                                          {"TD_Dice_SpecialPropsConfigs", {SpecialPropsRow()}}}));
    // Set after Use and still seen by the draw, because the hand-off refers to these fields of the
    // fixture. The odd values make it visible which fields a kind writes: Gold and Cash replace
    // all four, Extra keeps the panel type.
    RewardType = TD_RewardType::SSS;
    RewardPanelType = TD_RewardPanelType::FreeClaim;
    RewardNum = 9;
    RewardMutiple = 9;
    draws.Random_DiceOrExtraReward(c.kind);
    EXPECT_EQ(HandOffText(), c.expected);
  }
}

TEST_F(DiceDrawTest, TheShippedTuningDrawsEveryDicePrizeAtEveryRangeWithoutComplaint) {
  const auto config = ShippedConfig();
  ASSERT_TRUE(config);
  for (int32_t cents : {0, 1000, 1001, 5001, 20001, 50001, 2000000}) {
    SCOPED_TRACE(cents);
    // Clearing the log for each total ties any complaint found below to the total named in the
    // trace.
    Reset();
    SetTotal(TD_Shop_ItemType::Dollar, cents);
    TD_RewardDraws& draws = Use(config);
    // Repeated draws give the less likely outcomes of the weighted tables a chance to come up.
    for (int i = 0; i < 50; ++i) {
      for (K kind : {K::Gold, K::Cash, K::Extra}) draws.Random_DiceOrExtraReward(kind);
      bool isGold = false;
      float mutiple = 0;
      draws.Random_DiceSlotsReward(isGold, mutiple);
      int32_t scratchKind = 0;
      draws.Random_ScratchCardReward(scratchKind);
      draws.Random_WheelReward(false);
      draws.Random_WheelReward(true);
    }
    EXPECT_GT(draws.Get_Config_NextGiftStep(), 0);
    EXPECT_EQ(draws.Get_Config_DiceBrick().size(), 6u);
    // Only the missing UI manager is reported: the pops cannot be queued here.
    for (const auto& line : log.lines()) EXPECT_NE(line.text.find("no UI manager"), std::string::npos) << line.text;
  }
}

}  // namespace
}  // namespace Tandory
