/*
 * Runs the reward draws against absent or defective configurations and checks that each gives its
 * fallback value and exactly one error line. Each row of the case table joins a configuration, a
 * lifetime total in cents and a call with the text and log line expected from it. The helpers
 * flatten return values, out-parameters and reward fields into one string, so draws with different
 * signatures can share the table. For each row the loop resets the fixture, sets a known hand-off
 * and total, and only then draws.
 */
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DrawsFixture.h"

namespace Tandory {
namespace {

using K = TD_PopRewardPanel_RewardType;

// Draws over configurations that lack what they index: one error line each and
// the neutral result, never a read out of bounds (the sanitizers watch).
class BrokenConfigTest : public DrawsFixture {
 protected:
  using Call = std::function<std::string(TD_RewardDraws&)>;

  // num starts at -1, so the 0 in "Null 0" must have been written by the draw and is not a
  // leftover.
  std::string SlotsText(TD_RewardDraws& d) {
    int32_t num = -1;
    const auto kind = d.Random_SlotsReward(1, num);
    return std::string(Name(kind)) + " " + std::to_string(num);
  }
  // Amount first, then kind. The kind starts at -9, so "1 0" shows that the failing draw still set
  // it to 0.
  std::string ScratchText(TD_RewardDraws& d) {
    int32_t kind = -9;
    const int32_t amount = d.Random_ScratchCardReward(kind);
    return std::to_string(amount) + " " + std::to_string(kind);
  }
  // Both out-parameters start at values the failing draw must overwrite: "0 gold x0" means isGold
  // went from false to true and the multiplier from -1 to 0.
  std::string JackpotText(TD_RewardDraws& d) {
    bool isGold = false;
    float mutiple = -1;
    const int32_t amount = d.Random_DiceSlotsReward(isGold, mutiple);
    // A stream prints a float of 0 as "0", where std::to_string would give "0.000000".
    std::ostringstream text;
    text << amount << (isGold ? " gold x" : " cash x") << mutiple;
    return text.str();
  }
  // The hand-off after a dice prize draw; it starts as "Gold AdClaim 1 x1".
  std::string DiceText(TD_RewardDraws& d, K kind) {
    // The result is read from the reward fields and not from a return value, so an unchanged
    // starting text means the failing draw left the hand-off alone.
    d.Random_DiceOrExtraReward(kind);
    std::ostringstream text;
    text << Name(RewardType) << " " << Name(RewardPanelType) << " " << RewardNum << " x" << RewardMutiple;
    return text.str();
  }
};

// Builds the threshold list that turns the lifetime total into a range index: with {0, 1000, 5000}
// a total of 9000 gives index 2, with {0, 1000} a total of 1001 gives index 1. Without any list
// the index is -1.
nlohmann::json Ranges(std::vector<int> thresholds) { return thresholds; }

// Only the multiplier lists vary, so a case can empty one and keep the other filled. An empty list
// has to be passed as json::array(), since a default-constructed json is null and not an array.
nlohmann::json SpecialProps(nlohmann::json goldMutiple, nlohmann::json cashMutiple) {
  return {{"rangeIndex", 0},    {"maxGoldReward", 2},         {"minGoldReward", 1},        {"maxCashReward", 2},
          {"minCashReward", 1}, {"goldMutiple", goldMutiple}, {"cashMutiple", cashMutiple}};
}
// With noRewardRate at 0 there is no miss, and gold is passed as 1 or 0 to force the kind: 1 leads
// to goldPool, 0 to the cash pool, which is always filled. That way the draw arrives at the one
// list a case leaves empty.
nlohmann::json JackpotRow(float gold, nlohmann::json goldPool, nlohmann::json mutiplePool) {
  return {{"noRewardRate", 0},    {"goldRewardRate", gold}, {"cashRewardRate", 1 - gold},
          {"goldPool", goldPool}, {"cashPool", {5}},        {"mutiplePool", mutiplePool}};
}
// Used as the single row of its list, so index 0 is the only valid one; the cases reach for index
// 1 and 2.
nlohmann::json ExtraBonus() {
  return {{"rangeIndex", 0},   {"needTargetStep", 3}, {"goldBonusRate", 1}, {"cashBonusRate", 0},
          {"maxGoldBonus", 2}, {"minGoldBonus", 1},   {"maxCashBonus", 2},  {"minCashBonus", 1}};
}

TEST_F(BrokenConfigTest, EachDrawLogsOneLineAndGivesItsNeutralResult) {
  auto wheelTable = [](TD_RewardDraws& d) {
    // Starts with two entries, so the second 0 in "0 0" shows that the draw emptied the caller's
    // list.
    std::vector<int32_t> amounts{1, 2};
    const auto kinds = d.Get_Config_WheelReward(amounts, false);
    return std::to_string(kinds.size()) + " " + std::to_string(amounts.size());
  };
  auto number = [](int32_t value) { return std::to_string(value); };
  // Nine slots rows: SS_Other is missing.
  nlohmann::json nineSlots = SlotsRows();
  nineSlots.erase(nineSlots.size() - 1);

  struct Case {
    const char* what;
    // nullopt means that no configuration is loaded at all, which is a different error from a
    // loaded one that lacks a row, a range or a pool.
    std::optional<GameConfig::TD_Config> config;
    // Stored as the Dollar total before the draw. It matters only in rows with a
    // TD_Dice_CashRange, where it selects the range index.
    int32_t lifetimeCents;
    Call call;
    std::string expected;
    std::string line;
  };
  // The neutral result depends on the draw: -1 for the wheel and the range index, 0 for the gift
  // step and the size of the brick table, amount 1 with kind 0 for the scratch card. The dice
  // prize rows expect the hand-off exactly as the loop set it. In the rows about ranges and pools
  // the rest of the path is filled in, so the draw gets as far as the defect named in its log
  // line.
  const std::vector<Case> cases{
      // No configuration at all.
      {"slots", std::nullopt, 0, [&](auto& d) { return SlotsText(d); }, "Null 0",
       "Random TD_SlotsReward Error : config is not loaded."},
      {"scratch", std::nullopt, 0, [&](auto& d) { return ScratchText(d); }, "1 0",
       "Random ScratchReward Error : config is not loaded."},
      {"wheel", std::nullopt, 0, [&](auto& d) { return number(d.Random_WheelReward(true)); }, "-1",
       "Random TD_Wheel Reward Error : config is not loaded."},
      {"wheel sectors", std::nullopt, 0, wheelTable, "0 0", "Get TD_WheelConfig Error : config is not loaded."},
      {"range index", std::nullopt, 0, [&](auto& d) { return number(d.Get_Config_DiceRewardRangeIndex()); }, "-1",
       "Get TD_DiceRangeIndex Error : config is not loaded."},
      {"gift step", std::nullopt, 0, [&](auto& d) { return number(d.Get_Config_NextGiftStep()); }, "0",
       "Get TD_NextGiftStep Error : config is not loaded."},
      {"brick table", std::nullopt, 0, [&](auto& d) { return number(int32_t(d.Get_Config_DiceBrick().size())); }, "0",
       "Get TD_DicBrickConfig Error : config is not loaded."},
      {"dice gold", std::nullopt, 0, [&](auto& d) { return DiceText(d, K::Gold); }, "Gold AdClaim 1 x1",
       "Random TD_DiceReward Error : config is not loaded."},
      {"jackpot", std::nullopt, 0, [&](auto& d) { return JackpotText(d); }, "0 gold x0",
       "Random TD_DiceSlotsReward Error : config is not loaded."},
      // A missing row.
      {"slots without SS_Other", ConfigOf({{"TD_Slots_Configs", nineSlots}}), 0, [&](auto& d) { return SlotsText(d); },
       "Null 0", "Random TD_SlotsReward Error : config has no row for SS_Other."},
      // Range indices beyond their lists.
      {"gift step beyond its list",
       ConfigOf({{"TD_Dice_CashRange", Ranges({0, 1000, 5000})}, {"TD_Dice_ExtraBonusConfigs", {ExtraBonus()}}}), 9000,
       [&](auto& d) { return number(d.Get_Config_NextGiftStep()); }, "0",
       "Get TD_NextGiftStep Error : range index 2 is beyond TD_Dice_ExtraBonusConfigs."},
      {"gift beyond its list",
       ConfigOf({{"TD_Dice_CashRange", Ranges({0, 1000})}, {"TD_Dice_ExtraBonusConfigs", {ExtraBonus()}}}), 9000,
       [&](auto& d) { return DiceText(d, K::Extra); }, "Gold AdClaim 1 x1",
       "Random TD_DiceReward Error : range index 1 is beyond TD_Dice_ExtraBonusConfigs."},
      {"dice gold beyond its list",
       ConfigOf(
           {{"TD_Dice_CashRange", Ranges({0, 1000, 5000})}, {"TD_Dice_SpecialPropsConfigs", {SpecialProps({2}, {2})}}}),
       9000, [&](auto& d) { return DiceText(d, K::Gold); }, "Gold AdClaim 1 x1",
       "Random TD_DiceReward Error : range index 2 is beyond TD_Dice_SpecialPropsConfigs."},
      {"dice cash with no ranges", ConfigOf({{"TD_Dice_SpecialPropsConfigs", {SpecialProps({2}, {2})}}}), 0,
       [&](auto& d) { return DiceText(d, K::Cash); }, "Gold AdClaim 1 x1",
       "Random TD_DiceReward Error : range index -1 is beyond TD_Dice_SpecialPropsConfigs."},
      {"jackpot beyond its list",
       ConfigOf({{"TD_Dice_CashRange", Ranges({0, 1000})}, {"TD_Dice_JackpotConfigs", {JackpotRow(1, {500}, {1})}}}),
       1001, [&](auto& d) { return JackpotText(d); }, "0 gold x0",
       "Random TD_DiceSlotsReward Error : range index 1 is beyond TD_Dice_JackpotConfigs."},
      // Empty pools.
      {"gold multipliers empty",
       ConfigOf({{"TD_Dice_CashRange", Ranges({0})},
                 {"TD_Dice_SpecialPropsConfigs", {SpecialProps(nlohmann::json::array(), {2})}}}),
       0, [&](auto& d) { return DiceText(d, K::Gold); }, "Gold AdClaim 1 x1",
       "Random TD_DiceReward Error : TD_Dice_SpecialPropsConfigs[0].goldMutiple is empty."},
      {"cash multipliers empty",
       ConfigOf({{"TD_Dice_CashRange", Ranges({0})},
                 {"TD_Dice_SpecialPropsConfigs", {SpecialProps({2}, nlohmann::json::array())}}}),
       0, [&](auto& d) { return DiceText(d, K::Cash); }, "Gold AdClaim 1 x1",
       "Random TD_DiceReward Error : TD_Dice_SpecialPropsConfigs[0].cashMutiple is empty."},
      {"jackpot gold pool empty",
       ConfigOf({{"TD_Dice_CashRange", Ranges({0})},
                 {"TD_Dice_JackpotConfigs", {JackpotRow(1, nlohmann::json::array(), {1})}}}),
       0, [&](auto& d) { return JackpotText(d); }, "0 gold x0",
       "Random TD_DiceSlotsReward Error : TD_Dice_JackpotConfigs[0].goldPool is empty."},
      {"jackpot multipliers empty",
       ConfigOf({{"TD_Dice_CashRange", Ranges({0})},
                 {"TD_Dice_JackpotConfigs", {JackpotRow(0, {500}, nlohmann::json::array())}}}),
       0, [&](auto& d) { return JackpotText(d); }, "0 gold x0",
       "Random TD_DiceSlotsReward Error : TD_Dice_JackpotConfigs[0].mutiplePool is empty."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Has to come first: the check for exactly one error would fail if lines from the previous row
    // were still in the log.
    Reset();
    // These four fields form the "Gold AdClaim 1 x1" that DiceText expects to find untouched.
    RewardType = TD_RewardType::Gold;
    RewardPanelType = TD_RewardPanelType::AdClaim;
    RewardNum = 1;
    RewardMutiple = 1;
    SetTotal(TD_Shop_ItemType::Dollar, c.lifetimeCents);
    EXPECT_EQ(c.call(Use(c.config)), c.expected);
    // On failure the message shows the last logged line; the empty check is needed because back()
    // on an empty list is undefined.
    EXPECT_TRUE(LoggedError(c.line)) << (log.lines().empty() ? "nothing logged" : log.lines().back().text);
    // Together with the check above, this means the expected line is the only error, so a draw
    // that logs and then runs on into a second error fails.
    EXPECT_EQ(ErrorCount(), 1u);
  }
}

}  // namespace
}  // namespace Tandory
