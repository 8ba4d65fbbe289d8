/*
 * Checks which kind and amount the slots draw gives for a set of configuration rows and the
 * counters and totals in the save. A play in a forced list is decided by that list; other plays
 * draw a number on a line of weights, and a kind at its cap passes the draw on to the next. Chance
 * is kept out by giving one kind all the weight, by ranges that can yield a single number, or by a
 * second source with the same seed. Saved values are written after Reset, which empties the store,
 * and before Use, which builds draws with empty caches.
 */
#include <set>
#include <string>
#include <vector>

#include "DrawsFixture.h"

namespace Tandory {
namespace {

using GameConfig::TD_Slots_RewardType;
using Save::TD_SaveManager;
using T = TD_Slots_RewardType;

// Kind and amount in one text, such as "Cash 200", so that one comparison covers both and a
// failure prints both.
std::string Show(T kind, int32_t num) { return std::string(Name(kind)) + " " + std::to_string(num); }

class SlotsDrawTest : public DrawsFixture {
 protected:
  std::string Spin(TD_RewardDraws& draws) {
    // Starts at -1, which no expected text contains, so a draw that left the amount unwritten
    // would fail.
    int32_t num = -1;
    T kind = draws.Random_SlotsReward(100, num);
    return Show(kind, num);
  }
};

TEST_F(SlotsDrawTest, ForcedListsDecideInTheirFixedOrderWhateverTheCaps) {
  // Every cap is 0 and the daily quota is spent, so only the forced lists can pay;
  // an unforced play falls to the weighted draw, where only Null weighs.
  const auto config = ConfigOf(
      {{"TD_Slots_Configs",
        SlotsRows({
            {"Gold",
             {{"rewardThisWhereIndex", {1, 12}}, {"rewardPercentRangeMin", 100}, {"rewardPercentRangeMax", 101}}},
            {"Cash", {{"rewardThisWhereIndex", {1, 2}}, {"rewardPercentRangeMin", 2}, {"rewardPercentRangeMax", 2}}},
            {"Diamond", {{"rewardThisWhereIndex", {3}}, {"rewardPercentRangeMin", 5}, {"rewardPercentRangeMax", 6}}},
            {"Gift", {{"rewardThisWhereIndex", {4}}}},
            {"Cherry", {{"rewardThisWhereIndex", {5}}}},
            {"Orange", {{"rewardThisWhereIndex", {6}}}},
            {"Watermalen", {{"rewardThisWhereIndex", {7}}}},
            {"SSS", {{"rewardThisWhereIndex", {8}}}},
            {"SS_Other", {{"rewardThisWhereIndex", {9, 11}}}},
            {"Null", {{"rewardThisWhereIndex", {10, 11}}, {"weight", 1}}},
        })}});
  struct Case {
    int32_t plays;
    std::string expected;
  };
  // Plays 2 and 12 are the second entries of their lists, so the whole list is searched and not
  // just its head. Plays 13 and 0 are in no list and reach the weighted draw.
  const std::vector<Case> cases{
      {1, "Gold 100"},  // in the Gold and the Cash lists: Gold is checked first
      {2, "Cash 200"},  // whole units times 100
      {3, "Diamond 5"},  {4, "Gift 1"},       {5, "Cherry 1"},
      {6, "Orange 1"},   {7, "Watermalen 1"}, {8, "Null 0"},       // a forced SSS is a losing spin
      {9, "SS_Other 0"}, {10, "Null 0"},      {11, "SS_Other 0"},  // SS_Other is checked before Null
      {12, "Gold 100"},  {13, "Null 0"},      {0, "Null 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("plays " + std::to_string(c.plays));
    Reset();
    TD_SaveManager::TodayExtraRewardTimes(0);
    // The stored count is compared with the lists as it is: a count of 1 matches the entry 1. The
    // wheel differs, as it looks for the stored count plus one.
    TD_SaveManager::SlotsTotalPlayTimes(c.plays);
    EXPECT_EQ(Spin(Use(config)), c.expected);
  }
}

TEST_F(SlotsDrawTest, ACappedCashBandFallsThroughToTheNextKindItsCapAllows) {
  // Only the Cash band has weight, so every draw lands in it. Ranges whose two
  // bounds are equal draw that bound, so the amounts are exact.
  const auto config = ConfigOf(
      {{"TD_Slots_Configs",
        SlotsRows({
            {"Cash",
             {{"weight", 10}, {"maxCanGetValue", 3}, {"rewardPercentRangeMin", 2}, {"rewardPercentRangeMax", 2}}},
            {"Diamond", {{"maxCanGetValue", 5}, {"rewardPercentRangeMin", 7}, {"rewardPercentRangeMax", 8}}},
            {"Gift", {{"maxCanGetValue", 4}}},
            {"Cherry", {{"maxCanGetValue", 10}}},
            {"Orange", {{"maxCanGetValue", 20}}},
            {"Watermalen", {{"maxCanGetValue", 30}}},
        })}});
  // The totals stored before the draw. The cash total is in cents while the cap is in whole units,
  // so the cap of 3 is reached at 300.
  struct Case {
    const char* what;
    int32_t cents, diamonds, fruit, quota;
    std::string expected;
  };
  // A cap is held against the total alone, not the total plus the new amount: 299 cents still pay
  // 200. The gift's cap of 4 is also held against the cash total, so 400 cents close it. All three
  // fruits share one total: 10 stops Cherry, 20 stops Orange as well, and 30 stops the last of
  // them.
  const std::vector<Case> cases{
      {"cash below its cap", 299, 0, 0, 50, "Cash 200"},      {"cash at its cap", 300, 0, 0, 50, "Diamond 7"},
      {"diamonds at their cap too", 300, 5, 0, 50, "Gift 1"}, {"gift cap reached", 400, 5, 0, 50, "Cherry 1"},
      {"no quota left for a gift", 300, 5, 0, 0, "Cherry 1"}, {"cherry cap reached", 400, 5, 10, 50, "Orange 1"},
      {"orange cap reached", 400, 5, 20, 50, "Watermalen 1"}, {"every cap reached", 400, 5, 30, 50, "Null 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    SetTotal(TD_Shop_ItemType::Dollar, c.cents);
    SetTotal(TD_Shop_ItemType::Diamond, c.diamonds);
    SetTotal(TD_Shop_ItemType::Fruits, c.fruit);
    // A quota of 50 in a row means the store is left untouched, as on a first start; smaller
    // values are written.
    if (c.quota < 50) TD_SaveManager::TodayExtraRewardTimes(c.quota);
    TD_RewardDraws& draws = Use(config);
    // The first row expects the same cash ten times, although 299 plus one payment of 200 would
    // pass the cap: drawing does not count as receiving.
    for (int spin = 0; spin < 10; ++spin) EXPECT_EQ(Spin(draws), c.expected);
  }
}

TEST_F(SlotsDrawTest, TheOnlyWeightedKindComesEveryTimeAndLosersPayNothing) {
  struct Case {
    const char* weighted;
    std::string expected;
  };
  // The default range runs from 1 to 2 with the upper bound left out, so Gold and Diamond can give
  // nothing but 1.
  const std::vector<Case> cases{
      {"Gold", "Gold 1"},
      {"Cash", "Cash 100"},
      {"Diamond", "Diamond 1"},
      {"Gift", "Gift 1"},
      {"Cherry", "Cherry 1"},
      {"Orange", "Orange 1"},
      {"Watermalen", "Watermalen 1"},
      {"SSS", "Null 0"},  // the sevens band never pays
      {"Null", "Null 0"},
      {"SS_Other", "SS_Other 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weighted);
    Reset();
    nlohmann::json patches;
    // With the default cap of 0 these six kinds would pass the draw on. Gold is not among them,
    // since it is expected to pay with its cap still at 0.
    for (const char* capped : {"Cash", "Diamond", "Gift", "Cherry", "Orange", "Watermalen"})
      patches[capped]["maxCanGetValue"] = 1000;
    patches["Cash"]["rewardPercentRangeMax"] = 1;  // an empty range draws its lower bound: 100 cents
    // The other weights are 0, so this band fills the whole line, and an unexpected kind cannot be
    // blamed on the number drawn.
    patches[c.weighted]["weight"] = 7;
    TD_RewardDraws& draws = Use(ConfigOf({{"TD_Slots_Configs", SlotsRows(patches)}}));
    for (int spin = 0; spin < 25; ++spin) EXPECT_EQ(Spin(draws), c.expected);
  }
}

TEST_F(SlotsDrawTest, TheDrawnNumberFallsInTheBandOfItsPlaceOnTheWeightLine) {
  // Line: Gold [0,3), Cash [3,5), Null [5,6), SS_Other [6,7). A twin source with
  // the same seed tells which number the draw takes.
  const auto config = ConfigOf({{"TD_Slots_Configs", SlotsRows({
                                                         {"Gold", {{"weight", 3}}},
                                                         {"Cash", {{"weight", 2}, {"maxCanGetValue", 1000}}},
                                                         {"Null", {{"weight", 1}}},
                                                         {"SS_Other", {{"weight", 1}}},
                                                     })}});
  std::set<int32_t> seen;
  for (uint64_t seed = 1; seed <= 80; ++seed) {
    // The weights 3, 2, 1 and 1 add up to 7. This foretells the draw as long as picking the band
    // is the first thing the draw asks of its source; a number taken earlier would shift the two
    // apart.
    const int32_t r = engine::Random(seed).RangeInt(0, 7);
    seen.insert(r);
    // For example, 4 is past Gold's three numbers and below 5, so it is Cash. Cash has a high cap
    // in this configuration, or it would pass the draw on.
    const T expected = r < 3 ? T::Gold : r < 5 ? T::Cash : r < 6 ? T::Null : T::SS_Other;
    int32_t num = 0;
    EXPECT_EQ(Use(config, seed).Random_SlotsReward(1, num), expected) << "r = " << r;
  }
  EXPECT_EQ(seen.size(), 7u) << "the seeds should reach every number of the line";
}

TEST_F(SlotsDrawTest, ShippedTuningNeverPaysSevensAndPaysWithinItsRanges) {
  // One object serves all the plays, with the default seed, so a failure comes back on the next
  // run.
  TD_RewardDraws& draws = Use(ShippedConfig());
  std::set<T> kinds;
  for (int32_t plays = 1; plays <= 3000; ++plays) {
    // The count is moved on by hand, so that forced plays in the shipped lists come up at their
    // turn. The test adds nothing to the totals.
    TD_SaveManager::SlotsTotalPlayTimes(plays);
    int32_t num = -1;
    const T kind = draws.Random_SlotsReward(100, num);
    kinds.insert(kind);
    switch (kind) {
      case T::Gold:
        EXPECT_TRUE(num >= 100 && num < 501) << num;
        break;
      case T::Cash:
        EXPECT_TRUE(num >= 100 && num < 300) << num;
        break;
      case T::Diamond:
        // Paid cut down to tens: the shipped amounts are large enough to survive it.
        EXPECT_TRUE(num >= 100 && num < 501) << num;
        break;
      case T::Null:
      case T::SS_Other:
        EXPECT_EQ(num, 0);
        break;
      // Gift and the three fruits pay exactly one. SSS would also land here and is ruled out after
      // the loop.
      default:
        EXPECT_EQ(num, 1) << Name(kind);
    }
  }
  EXPECT_FALSE(kinds.contains(T::SSS));
  // There are ten kinds, and all but SSS have to turn up at least once, so each branch above has
  // really been tried.
  EXPECT_EQ(kinds.size(), 9u);
  EXPECT_EQ(ErrorCount(), 0u);
}

}  // namespace
}  // namespace Tandory
