/*
 * Checks how the wheel draw picks a sector's index from the configured list, for the menu of
 * sectors of both the wheel and the out-wheel. A sector forced for the next play wins outright;
 * otherwise the sectors below their caps are laid end to end by weight and a number picks one.
 * After a draw, list_index_info tells which sectors took part and where each one lies. As with the
 * slots, saved values go in after Reset and before Use.
 */
#include <set>
#include <string>
#include <vector>

#include "DrawsFixture.h"

namespace Tandory {
namespace {

using GameConfig::TD_Wheel_RewardType;
using Save::TD_SaveManager;

// Works on its own copy of the row. The play number counts from 1, so the 0 that WheelRow puts in
// never matches a play.
nlohmann::json Forced(nlohmann::json row, int play) {
  row["rewardThisWhereIndex"] = play;
  return row;
}
// A cap of 0 shuts a capped kind out from the start, because a total of 0 already reaches it.
nlohmann::json Capped(nlohmann::json row, int cap) {
  row["maxCanGetValue"] = cap;
  return row;
}

class WheelDrawTest : public DrawsFixture {
 protected:
  // "1" for each sector that took part in the last draw, "0" for each that did not.
  std::string Taking(const TD_RewardDraws& draws) {
    // One mark for each row, in the order of the configuration. It says something after
    // Random_WheelReward has run, as the draw fills the list.
    std::string marks;
    for (const auto& info : draws.list_index_info) marks += info.hasThis ? '1' : '0';
    return marks;
  }
};

TEST_F(WheelDrawTest, ASharedBoundaryGoesToTheEarlierSector) {
  // Weights 3 and 2: intervals [0, 3] and [3, 5], both ends included; the draw
  // takes a number of [0, 5), which a twin source with the same seed foretells.
  const auto config = ConfigOf({{"TD_Wheel_Configs", {WheelRow("Gold", 3), WheelRow("Scratch", 2)}}});
  std::set<int32_t> seen;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    // The number 3 lies in both intervals and goes to sector 0, and 4 goes to sector 1. The first
    // sector thus gets four of the five numbers although its weight is 3.
    const int32_t r = engine::Random(seed).RangeInt(0, 5);
    seen.insert(r);
    EXPECT_EQ(Use(config, seed).Random_WheelReward(false), r <= 3 ? 0 : 1) << "r = " << r;
  }
  // Without these two numbers the loop could pass and never touch the boundary.
  EXPECT_TRUE(seen.contains(3) && seen.contains(4));
}

TEST_F(WheelDrawTest, TheNextPlayNumberForcesItsSectorEvenWhenItsKindIsCapped) {
  const auto config = ConfigOf({
      {"TD_Wheel_Configs", {WheelRow("Gold", 1), Forced(WheelRow("Cash", 0), 1), Forced(WheelRow("StarCoin", 0), 3)}},
      {"TD_OutWheel_Configs",
       {Forced(WheelRow("Gold", 1), 2), Forced(WheelRow("RedDiamond", 0), 1), WheelRow("Diamond", 0)}},
  });
  struct Case {
    bool isOutWheel;
    int32_t wheelPlays, outWheelPlays;
    int32_t expected;
  };
  // The stored count is that of finished plays, so 0 looks for play 1 and 2 looks for play 3. The
  // forced sectors have weight 0, and the weighted draw could not have picked them.
  const std::vector<Case> cases{
      {false, 0, 0, 1},  // first play: the capped cash sector
      {false, 2, 0, 2},  // third play: the capped star-coin sector
      {false, 1, 0, 0},  // nothing forced: the only sector with weight
      {true, 0, 0, 1},   // the out-wheel has its own list
      {true, 3, 1, 0},   // and its own play counter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("out-wheel " + std::to_string(c.isOutWheel) + ", plays " + std::to_string(c.wheelPlays) + "/" +
                 std::to_string(c.outWheelPlays));
    Reset();
    TD_SaveManager::WheelTotalPlayTimes(c.wheelPlays);
    // Both counters are written in every case. The last case has three wheel plays and one
    // out-wheel play, and it is the out-wheel's play 2 that forces sector 0.
    TD_SaveManager::OutWheelTotalPlayTimes(c.outWheelPlays);
    EXPECT_EQ(Use(config).Random_WheelReward(c.isOutWheel), c.expected);
  }
  EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(WheelDrawTest, CapsDecideWhichSectorsTakePart) {
  const auto config =
      ConfigOf({{"TD_Wheel_Configs",
                 {WheelRow("Gold", 1), Capped(WheelRow("Cash", 1), 100), Capped(WheelRow("StarCoin", 1), 10),
                  Capped(WheelRow("Diamond", 1), 10), Capped(WheelRow("RedDiamond", 1), 3), WheelRow("Scratch", 1),
                  WheelRow("Gift", 1), WheelRow("WheelTicket", 1)}}});
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas below cannot capture; they reach the save through
    // static calls.
    void (*prepare)();
    std::string taking;
  };
  // Each row closes at most the one sector its value belongs to. Cash is compared without scaling,
  // a stored 100 against a cap of 100, unlike the slots, where a cap of 3 means 300. Red diamonds
  // are held against the balance, while the true passed for the other tokens selects the running
  // total.
  const std::vector<Case> cases{
      {"fresh install", [] {}, "11111111"},
      {"cash total at its cap", [] { TD_SaveManager::Set_Token_Num(TD_Shop_ItemType::Dollar, true, 100); }, "10111111"},
      {"cash quota spent", [] { TD_SaveManager::TodayExtraRewardTimes(0); }, "10111111"},
      {"star coins at their cap", [] { TD_SaveManager::Set_Token_Num(TD_Shop_ItemType::StarCoin, true, 10); },
       "11011111"},
      {"diamonds at their cap", [] { TD_SaveManager::Set_Token_Num(TD_Shop_ItemType::Diamond, true, 10); }, "11101111"},
      {"red diamond balance at its cap", [] { TD_SaveManager::RedDiamond(3); }, "11110111"},
      {"spent balances do not count", [] { TD_SaveManager::Set_Token_Num(TD_Shop_ItemType::Diamond, false, 10); },
       "11111111"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    c.prepare();
    TD_RewardDraws& draws = Use(config);
    const int32_t index = draws.Random_WheelReward(false);
    EXPECT_EQ(Taking(draws), c.taking);
    // Ends the test on -1 or a number past the list, before the index is used on the text below.
    ASSERT_TRUE(index >= 0 && index < 8);
    EXPECT_EQ(c.taking[static_cast<size_t>(index)], '1') << "sector " << index << " did not take part";
  }
}

TEST_F(WheelDrawTest, SectorsTakingPartLieEndToEndOnTheWeightLine) {
  // Puts cash exactly at its cap, so the middle sector drops out.
  TD_SaveManager::Set_Token_Num(TD_Shop_ItemType::Dollar, true, 100);
  TD_RewardDraws& draws = Use(
      ConfigOf({{"TD_Wheel_Configs", {WheelRow("Gold", 4), Capped(WheelRow("Cash", 9), 100), WheelRow("Gift", 2)}}}));
  draws.Random_WheelReward(false);
  std::vector<std::string> line;
  for (const auto& info : draws.list_index_info)
    line.push_back(std::to_string(info.hasThis) + ":" + std::to_string(info.startIndex) + "-" +
                   std::to_string(info.endIndex));
  // Gift starts at 4, where Gold ends: the weight of 9 between them takes up no room, and the
  // sector left out keeps 0 for both ends.
  EXPECT_EQ(line, (std::vector<std::string>{"1:0-4", "0:0-0", "1:4-6"}));
}

TEST_F(WheelDrawTest, ASectorOfWeightZeroComesUpOnlyWhenForced) {
  // The sector of weight 0 comes first on purpose. Both ends of an interval count and a shared
  // number goes to the earlier sector, so a drawn 0 would land on it if it were not passed over.
  TD_RewardDraws& draws = Use(ConfigOf({{"TD_Wheel_Configs", {WheelRow("Gold", 0), WheelRow("Gold", 5)}}}));
  for (int spin = 0; spin < 60; ++spin) EXPECT_EQ(draws.Random_WheelReward(false), 1);
}

TEST_F(WheelDrawTest, NoSectorToDrawGivesMinusOne) {
  struct Case {
    const char* what;
    nlohmann::json sectors;
  };
  // Two ways to end up with nothing: no rows at all, or rows with weight that are all shut out by
  // their caps.
  const std::vector<Case> cases{
      {"no sectors", nlohmann::json::array()},
      {"every sector capped", {Capped(WheelRow("Cash", 3), 0), Capped(WheelRow("Diamond", 3), 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    EXPECT_EQ(Use(ConfigOf({{"TD_Wheel_Configs", c.sectors}})).Random_WheelReward(false), -1);
    EXPECT_TRUE(LoggedError("Random TD_Wheel Reward Error : no reward random."));
  }
}

TEST_F(WheelDrawTest, TheSectorTableFollowsTheChosenList) {
  TD_RewardDraws& draws = Use(ConfigOf({
      {"TD_Wheel_Configs", {WheelRow("Gold", 1, 500), WheelRow("Cash", 1, 100)}},
      {"TD_OutWheel_Configs", {WheelRow("Diamond", 1, 5)}},
  }));
  // Starts with a stray value to show that the call replaces the contents instead of adding to
  // them. The second call, which goes from two amounts down to one, shows it again.
  std::vector<int32_t> amounts{42};
  EXPECT_EQ(draws.Get_Config_WheelReward(amounts, false),
            (std::vector<TD_Wheel_RewardType>{TD_Wheel_RewardType::Gold, TD_Wheel_RewardType::Cash}));
  EXPECT_EQ(amounts, (std::vector<int32_t>{500, 100}));
  EXPECT_EQ(draws.Get_Config_WheelReward(amounts, true),
            std::vector<TD_Wheel_RewardType>{TD_Wheel_RewardType::Diamond});
  EXPECT_EQ(amounts, std::vector<int32_t>{5});
}

}  // namespace
}  // namespace Tandory
