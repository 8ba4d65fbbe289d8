/*
 * Checks a loaded configuration against the rules the game's draws rely on and words each breach
 * as a path plus a message. A RuleCheck object borrows the configuration, and its Run walks the
 * nine lists in a fixed order, so the order of the calls there is the order of the reported
 * problems. Small shared helpers test one value, range, pool or sum and append to a common problem
 * list. Warnings gather in a second list during the same pass. Checking goes on after a problem,
 * so one pass can report many of them. Check and Warnings each build a fresh object and run the
 * whole pass.
 */
#include "Tandory/TD_ConfigRules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <string>

namespace Tandory::GameConfig {
namespace {

// Held as 64 bits so that sums and products compared with it are computed in 64 bits too. It
// converts to double exactly, so the comparisons with multipliers lose nothing.
constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();

// The three overloads build on each other: list, then row, then field. Rows count from 0, so
// Path("TD_Scratch_Configs", 2, "minCash") gives "$.TD_Scratch_Configs[2].minCash", which is the
// third row.
std::string Path(std::string_view list) { return "$." + std::string(list); }
std::string Path(std::string_view list, size_t row) { return Path(list) + "[" + std::to_string(row) + "]"; }
std::string Path(std::string_view list, size_t row, std::string_view field) {
  return Path(list, row) + "." + std::string(field);
}

// std::to_string writes six decimals, and the trailing zeros and a bare point are cut off again:
// 0.4 goes from "0.400000" to "0.4", and 5 from "5.000000" to "5". The point stops the first cut,
// so the zeros of 100 survive. A magnitude that rounds to nothing in six decimals prints as 0 or
// -0.
std::string Number(double value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// Collects the problems of one configuration, list by list.
class RuleCheck {
 public:
  // Only a reference is kept, so the configuration must outlive this object.
  explicit RuleCheck(const TD_Config& config) : c_(config) {}

  // What would play badly without breaking a draw; found by the same pass.
  std::vector<TD_ConfigProblem> Warnings() {
    // The problems that Run returns are dropped here; the call is made for what it leaves in
    // warnings_.
    Run();
    return std::move(warnings_);
  }

  // Moves the collected problems out at the end, so an object is meant for a single pass. The
  // helpers do not depend on an earlier list having passed, which is why each one guards against
  // empty or broken input itself.
  std::vector<TD_ConfigProblem> Run() {
    NonEmptyLists();
    CashRange();
    ExtraBonus();
    SpecialProps();
    Jackpot();
    Bricks();
    Scratch();
    Slots();
    Wheel("TD_Wheel_Configs", c_.TD_Wheel_Configs, false);
    Wheel("TD_OutWheel_Configs", c_.TD_OutWheel_Configs, true);
    return std::move(problems_);
  }

 private:
  void Add(std::string path, std::string message) { problems_.push_back({std::move(path), std::move(message)}); }
  void Warn(std::string path, std::string message) { warnings_.push_back({std::move(path), std::move(message)}); }

  // Takes a double so that 32-bit integers and floats share one helper; both convert to it
  // exactly.
  void NotNegative(const std::string& path, double value) {
    if (value < 0) Add(path, "must not be negative (is " + Number(value) + ")");
  }

  // A [min, max) range that a draw takes a number from.
  void Range(std::string_view list, size_t row, std::string_view minName, int32_t min, std::string_view maxName,
             int32_t max) {
    // Only the lower bound is tested for its sign, because an upper bound above a non-negative
    // minimum cannot be negative.
    NotNegative(Path(list, row, minName), min);
    // Equal bounds leave nothing to draw: [3, 3) is empty, while [3, 4) is fine and yields 3 each
    // time.
    if (min >= max) {
      Add(Path(list, row, maxName), "must be above " + std::string(minName) + " (" + std::to_string(min) + ", is " +
                                        std::to_string(max) + "); the upper bound is excluded");
    }
  }

  void Positive(const std::string& path, double value) {
    // Written as a negated comparison so that a NaN, which compares false with everything, is
    // reported as well.
    if (!(value > 0)) Add(path, "must be above 0 (is " + Number(value) + ")");
  }

  // Weights of one draw: none negative, some positive, and a sum the draw can hold.
  void WeightSum(const std::string& path, int64_t sum, std::string_view what) {
    // Callers count negative weights as 0 before summing. A single bad weight therefore cannot
    // cancel good ones, and a sum of 0 means that no weight is positive. The sum arrives in 64
    // bits, since in 32 bits it could have wrapped before the test below.
    if (sum <= 0) Add(path, std::string(what) + " add up to 0; the draw has nothing to pick");
    if (sum > kIntMax) Add(path, std::string(what) + " add up beyond the 32-bit range");
  }

  // The rates of a row are chances from 0 to 1; one beyond 1 is a slip of the
  // designer's (a percentage written as 40 for 0.4), however the draw scales it.
  void Chance(const std::string& path, double rate) {
    // Only the upper side is tested, as callers pass the same rate to NotNegative. Exactly 1 is
    // accepted, and the rates of one row may add up to more than 1, for example 0.9 and 0.8.
    if (rate > 1) Add(path, "is a chance from 0 to 1 (is " + Number(rate) + ")");
  }

  // Rates are drawn from [0, sum); a sum no float holds leaves nothing to draw from.
  void RateSum(const std::string& path, double sum, std::string_view what) {
    // The sum has to be formed in double by the caller: two rates of 3e38 each fit a float, but
    // their sum of 6e38 does not.
    if (sum > static_cast<double>(std::numeric_limits<float>::max()))
      Add(path, std::string(what) + " add up beyond the float range (" + Number(sum) + ")");
  }

  // The most one draw pays is its largest amount times its largest multiplier;
  // beyond what an amount holds the pop could only pay part of it.
  void MostPaid(const std::string& path, int64_t largestAmount, const std::vector<float>& multipliers,
                std::string_view what) {
    // An empty pool is reported by PoolNotEmpty, and max_element must not be dereferenced for it.
    // With no positive amount there is nothing that could grow too large.
    if (multipliers.empty() || largestAmount <= 0) return;
    const double largest = *std::max_element(multipliers.begin(), multipliers.end());
    if (largest > static_cast<double>(kIntMax)) return;  // that multiplier is a problem of its own
    // Worked example: a largest amount of 1000000 with a largest multiplier of 3000 gives
    // 3000000000, which is above 2147483647 and is reported, although each factor fits on its own.
    const double most = static_cast<double>(largestAmount) * largest;
    if (most > static_cast<double>(kIntMax)) {
      Add(path, std::string(what) + " pays up to " + Number(most) + ", beyond the most an amount holds (" +
                    std::to_string(kIntMax) + ")");
    }
  }

  void RangeIndexMatches(std::string_view list, size_t row, int32_t rangeIndex) {
    // The row is cast to a signed 64-bit value so that a negative rangeIndex is compared as it
    // stands instead of turning into a huge unsigned number.
    if (rangeIndex != static_cast<int64_t>(row)) {
      Add(Path(list, row, "rangeIndex"), "is " + std::to_string(rangeIndex) + " in row " + std::to_string(row) +
                                             "; rows are looked up by their position");
    }
  }

  void PoolNotEmpty(std::string_view list, size_t row, std::string_view field, size_t size) {
    if (size == 0) Add(Path(list, row, field), "is empty; the draw picks one entry of it");
  }

  void NonEmptyLists() {
    // The array size must match the number of entries. A size that is too large would compile,
    // leave blank entries of size 0 and report "$." as empty.
    const std::array<std::pair<std::string_view, size_t>, 9> lists{{
        {"TD_Dice_CashRange", c_.TD_Dice_CashRange.size()},
        {"TD_Dice_ExtraBonusConfigs", c_.TD_Dice_ExtraBonusConfigs.size()},
        {"TD_Dice_SpecialPropsConfigs", c_.TD_Dice_SpecialPropsConfigs.size()},
        {"TD_Dice_JackpotConfigs", c_.TD_Dice_JackpotConfigs.size()},
        {"TD_Dice_BricksConfigs", c_.TD_Dice_BricksConfigs.size()},
        {"TD_Scratch_Configs", c_.TD_Scratch_Configs.size()},
        {"TD_Slots_Configs", c_.TD_Slots_Configs.size()},
        {"TD_Wheel_Configs", c_.TD_Wheel_Configs.size()},
        {"TD_OutWheel_Configs", c_.TD_OutWheel_Configs.size()},
    }};
    for (const auto& [name, size] : lists) {
      if (size == 0) Add(Path(name), "is empty");
    }
  }

  void CashRange() {
    const auto& range = c_.TD_Dice_CashRange;
    for (size_t i = 0; i < range.size(); ++i) {
      NotNegative(Path("TD_Dice_CashRange", i), range[i]);
      // Each threshold is compared with its direct neighbour only, and equal values count as a
      // breach. In [0, 100, 50, 80] just the 50 is reported, because 80 is above the 50 before it.
      if (i > 0 && range[i] <= range[i - 1]) {
        Add(Path("TD_Dice_CashRange", i),
            "thresholds must rise: " + std::to_string(range[i]) + " is not above " + std::to_string(range[i - 1]));
      }
    }
    // These three lists are looked up by cash range, so their length is tied to this one. The
    // other lists have length rules of their own or none.
    RowsPerRange("TD_Dice_ExtraBonusConfigs", c_.TD_Dice_ExtraBonusConfigs.size());
    RowsPerRange("TD_Dice_SpecialPropsConfigs", c_.TD_Dice_SpecialPropsConfigs.size());
    RowsPerRange("TD_Dice_JackpotConfigs", c_.TD_Dice_JackpotConfigs.size());
  }

  void RowsPerRange(std::string_view list, size_t rows) {
    const size_t ranges = c_.TD_Dice_CashRange.size();
    // An empty list on either side is already reported by NonEmptyLists; a length mismatch on top
    // of that would say nothing new.
    if (rows != ranges && ranges > 0 && rows > 0) {
      Add(Path(list), "has " + std::to_string(rows) + " rows; expected one per cash range (" + std::to_string(ranges) +
                          ", the length of TD_Dice_CashRange)");
    }
  }

  void ExtraBonus() {
    constexpr std::string_view list = "TD_Dice_ExtraBonusConfigs";
    for (size_t i = 0; i < c_.TD_Dice_ExtraBonusConfigs.size(); ++i) {
      const TD_Dice_ExtraBonusConfig& r = c_.TD_Dice_ExtraBonusConfigs[i];
      RangeIndexMatches(list, i, r.rangeIndex);
      if (r.needTargetStep < 1) {
        Add(Path(list, i, "needTargetStep"), "must be at least 1 (is " + std::to_string(r.needTargetStep) + ")");
      }
      NotNegative(Path(list, i, "goldBonusRate"), r.goldBonusRate);
      NotNegative(Path(list, i, "cashBonusRate"), r.cashBonusRate);
      Chance(Path(list, i, "goldBonusRate"), r.goldBonusRate);
      Chance(Path(list, i, "cashBonusRate"), r.cashBonusRate);
      // The first rate is widened before the addition, so the sum is formed in double and RateSum
      // can still see a value beyond the float range.
      const double rates = double{r.goldBonusRate} + r.cashBonusRate;
      // A negative rate is named above; the sum only speaks of rates that are in range.
      const bool inRange = r.goldBonusRate >= 0 && r.cashBonusRate >= 0;
      if (inRange && !(rates > 0)) {
        Add(Path(list, i), "goldBonusRate and cashBonusRate add up to 0; the gift draw has nothing to pick");
      }
      RateSum(Path(list, i), rates, "goldBonusRate and cashBonusRate");
      Range(list, i, "minGoldBonus", r.minGoldBonus, "maxGoldBonus", r.maxGoldBonus);
      Range(list, i, "minCashBonus", r.minCashBonus, "maxCashBonus", r.maxCashBonus);
    }
  }

  void Multipliers(std::string_view list, size_t row, std::string_view field, const std::vector<float>& pool) {
    // An empty pool gets this one problem; the loop below then has nothing to visit.
    PoolNotEmpty(list, row, field, pool.size());
    for (size_t j = 0; j < pool.size(); ++j) {
      const std::string path = Path(list, row, field) + "[" + std::to_string(j) + "]";
      // The path carries the position inside the pool, so several bad multipliers of one row are
      // told apart.
      Positive(path, pool[j]);
      // Even an amount of 1 times such a multiplier is beyond what a 32-bit amount holds.
      if (pool[j] > static_cast<double>(kIntMax))
        Add(path,
            "must be at most " + std::to_string(kIntMax) + ", the most an amount holds (is " + Number(pool[j]) + ")");
    }
  }

  void SpecialProps() {
    constexpr std::string_view list = "TD_Dice_SpecialPropsConfigs";
    for (size_t i = 0; i < c_.TD_Dice_SpecialPropsConfigs.size(); ++i) {
      const TD_Dice_SpecialPropsConfig& r = c_.TD_Dice_SpecialPropsConfigs[i];
      RangeIndexMatches(list, i, r.rangeIndex);
      Range(list, i, "minGoldReward", r.minGoldReward, "maxGoldReward", r.maxGoldReward);
      Range(list, i, "minCashReward", r.minCashReward, "maxCashReward", r.maxCashReward);
      Multipliers(list, i, "goldMutiple", r.goldMutiple);
      Multipliers(list, i, "cashMutiple", r.cashMutiple);
      // The upper bound is excluded from the draw, so the largest amount is one less: a
      // maxGoldReward of 501 pays at most 500 before the multiplier. Widening before the
      // subtraction keeps even the smallest 32-bit value from overflowing.
      MostPaid(Path(list, i, "goldMutiple"), int64_t{r.maxGoldReward} - 1, r.goldMutiple,
               "maxGoldReward - 1 times the largest goldMutiple");
      MostPaid(Path(list, i, "cashMutiple"), int64_t{r.maxCashReward} - 1, r.cashMutiple,
               "maxCashReward - 1 times the largest cashMutiple");
    }
  }

  void PoolOfSymbols(std::string_view list, size_t row, std::string_view field, const std::vector<int32_t>& pool,
                     const std::vector<int32_t>& known, std::string_view symbol) {
    PoolNotEmpty(list, row, field, pool.size());
    for (size_t j = 0; j < pool.size(); ++j) {
      // The amount must equal a known one exactly; nothing is rounded to the nearest symbol. A
      // gold entry of 700 is reported together with the list "500, 1000, 5000, 10000", so the
      // reader sees what is allowed.
      if (std::find(known.begin(), known.end(), pool[j]) == known.end()) {
        std::string amounts;
        for (int32_t amount : known) amounts += (amounts.empty() ? "" : ", ") + std::to_string(amount);
        Add(Path(list, row, field) + "[" + std::to_string(j) + "]",
            std::to_string(pool[j]) + " has no \"" + std::string(symbol) + "\" symbol on the dice-slots reels (" +
                amounts + ")");
      }
    }
  }

  void Jackpot() {
    constexpr std::string_view list = "TD_Dice_JackpotConfigs";
    for (size_t i = 0; i < c_.TD_Dice_JackpotConfigs.size(); ++i) {
      const TD_Dice_JackpotConfig& r = c_.TD_Dice_JackpotConfigs[i];
      NotNegative(Path(list, i, "noRewardRate"), r.noRewardRate);
      NotNegative(Path(list, i, "goldRewardRate"), r.goldRewardRate);
      NotNegative(Path(list, i, "cashRewardRate"), r.cashRewardRate);
      Chance(Path(list, i, "noRewardRate"), r.noRewardRate);
      Chance(Path(list, i, "goldRewardRate"), r.goldRewardRate);
      Chance(Path(list, i, "cashRewardRate"), r.cashRewardRate);
      // Summed in double for the same reason as in ExtraBonus.
      const double rates = double{r.noRewardRate} + r.goldRewardRate + r.cashRewardRate;
      const bool inRange = r.noRewardRate >= 0 && r.goldRewardRate >= 0 && r.cashRewardRate >= 0;
      if (inRange && !(rates > 0)) {
        Add(Path(list, i), "the three rates add up to 0; the jackpot draw has nothing to pick");
      }
      RateSum(Path(list, i), rates, "the three rates");
      PoolOfSymbols(list, i, "goldPool", r.goldPool, TD_ConfigRules::DiceSlotsGoldAmounts(), "Gold");
      PoolOfSymbols(list, i, "cashPool", r.cashPool, TD_ConfigRules::DiceSlotsCashAmounts(), "Cash");
      Multipliers(list, i, "mutiplePool", r.mutiplePool);
      // Gives 0 for an empty pool, which MostPaid treats as nothing to pay, so the emptiness is
      // reported once and not again as an amount.
      auto largest = [](const std::vector<int32_t>& pool) {
        return pool.empty() ? int64_t{0} : int64_t{*std::max_element(pool.begin(), pool.end())};
      };
      // Pool entries are the amounts themselves and not excluded bounds, so nothing is subtracted.
      // With 10000 as the largest entry, a multiplier of 214748 still fits, while 214749 gives
      // 2147490000 and is reported.
      MostPaid(Path(list, i, "mutiplePool"), std::max(largest(r.goldPool), largest(r.cashPool)), r.mutiplePool,
               "the largest pool amount times the largest multiplier");
    }
  }

  void Bricks() {
    constexpr std::string_view list = "TD_Dice_BricksConfigs";
    std::map<TD_Dice_BrickType, size_t> firstRow;
    int64_t mostDealt = 0;
    int64_t weights = 0;
    for (size_t i = 0; i < c_.TD_Dice_BricksConfigs.size(); ++i) {
      const TD_Dice_BrickConfig& r = c_.TD_Dice_BricksConfigs[i];
      // Must come before the row is entered in firstRow or its name is used. A row skipped here
      // does not count as covering a kind, so the kind it was meant for is also reported as having
      // no row.
      if (!IsNamedValue(r.brickType)) {
        Add(Path(list, i, "brickType"), "is not a brick kind");
        continue;
      }
      // emplace leaves an existing entry alone, so the map keeps the first row of a kind and later
      // repeats are measured against it. A repeated row adds neither to the dealt bricks nor to
      // the weights.
      auto [it, first] = firstRow.emplace(r.brickType, i);
      if (!first) {
        Add(Path(list, i, "brickType"), "repeats " + std::string(Name(r.brickType)) + " of row " +
                                            std::to_string(it->second) + "; this row would be skipped");
        continue;
      }
      // Empty bricks are what the dealt kinds leave over; their counts are never drawn.
      if (r.brickType != TD_Dice_BrickType::Empty) {
        Range(list, i, "minRandomNum", r.minRandomNum, "maxRandomNum", r.maxRandomNum);
        // The most that can be dealt of a kind is its excluded upper bound less one. The floor of
        // 0 stops a broken negative bound from lowering the total and hiding an overfull board.
        mostDealt += std::max<int64_t>(int64_t{r.maxRandomNum} - 1, 0);
      }
      // A window of six bricks ahead may hold this kind alone; with weight 0 the
      // step draw would then have nothing to pick and the die would not move.
      if (r.weight <= 0) {
        Add(Path(list, i, "weight"), "must be above 0 (is " + std::to_string(r.weight) +
                                         "): a stretch of the board holding only " + std::string(Name(r.brickType)) +
                                         " bricks would draw no step");
      }
      weights += std::max<int32_t>(r.weight, 0);
      NotNegative(Path(list, i, "maxCanGetValue"), r.maxCanGetValue);
    }
    // Runs after the loop because only then is it known which kinds have a row.
    for (const auto& entry : EnumTraits<TD_Dice_BrickType>::entries) {
      if (!firstRow.contains(entry.value)) Add(Path(list), "has no row for " + std::string(entry.name));
    }
    // Brick 0 is the start, so 25 of the 26 places can be filled. Upper bounds of 10, 9 and 9 deal
    // at most 9 + 8 + 8 = 25 bricks and fit; raising one of them by 1 does not.
    const int64_t places = TD_ConfigRules::kDiceBoardBricks - 1;
    if (mostDealt > places) {
      Add(Path(list), "up to " + std::to_string(mostDealt) + " bricks may be dealt but the board has " +
                          std::to_string(places) + " places besides the start");
    }
    // No test for a zero sum is needed here, since each row must already have a weight above 0.
    if (weights > kIntMax) Add(Path(list), "weights add up beyond the 32-bit range");
  }

  void Scratch() {
    constexpr std::string_view list = "TD_Scratch_Configs";
    const auto& rows = c_.TD_Scratch_Configs;
    for (size_t i = 0; i < rows.size(); ++i) {
      const TD_Scratch_Config& r = rows[i];
      // The row search sends a total below the first threshold to the last row.
      if (i == 0 && r.RnageCashStart != 0) {
        Add(Path(list, i, "RnageCashStart"), "must be 0 in the first row; a smaller total would use the last row");
      }
      if (i == 0 && r.RnageSssStart != 0) {
        Add(Path(list, i, "RnageSssStart"), "must be 0 in the first row; a smaller total would use the last row");
      }
      // Unlike the cash ranges, equal neighbours are allowed, and the two threshold columns are
      // judged separately. One column may stay level while the other rises, so 0, 100, 100 passes.
      if (i > 0 && r.RnageCashStart < rows[i - 1].RnageCashStart) {
        Add(Path(list, i, "RnageCashStart"), "thresholds must not fall: " + std::to_string(r.RnageCashStart) +
                                                 " is below " + std::to_string(rows[i - 1].RnageCashStart));
      }
      if (i > 0 && r.RnageSssStart < rows[i - 1].RnageSssStart) {
        Add(Path(list, i, "RnageSssStart"), "thresholds must not fall: " + std::to_string(r.RnageSssStart) +
                                                " is below " + std::to_string(rows[i - 1].RnageSssStart));
      }
      // Stricter than Range, which would accept a minimum of 0. A negative minimum is reported by
      // both.
      if (r.minScratchTimes < 1) {
        Add(Path(list, i, "minScratchTimes"), "must be at least 1 (is " + std::to_string(r.minScratchTimes) + ")");
      }
      Range(list, i, "minScratchTimes", r.minScratchTimes, "maxScratchTimes", r.maxScratchTimes);
      Range(list, i, "minCash", r.minCash, "maxCash", r.maxCash);
      Range(list, i, "minGold", r.minGold, "maxGold", r.maxGold);
      NotNegative(Path(list, i, "sssWeight"), r.sssWeight);
      NotNegative(Path(list, i, "goldWeight"), r.goldWeight);
      // Widened before adding: two weights of 2000000000 give 4000000000 here and are reported,
      // where a 32-bit sum would overflow.
      WeightSum(Path(list, i), int64_t{std::max(r.sssWeight, 0)} + std::max(r.goldWeight, 0),
                "sssWeight and goldWeight");
    }
  }

  void Slots() {
    constexpr std::string_view list = "TD_Slots_Configs";
    const auto& rows = c_.TD_Slots_Configs;
    const size_t kinds = EnumTraits<TD_Slots_RewardType>::entries.size();
    // The right number of rows does not prove completeness, as one kind may appear twice and
    // another not at all. The repeat check in the loop and the search for absent kinds after it
    // cover that case.
    if (!rows.empty() && rows.size() != kinds) {
      Add(Path(list), "has " + std::to_string(rows.size()) + " rows; expected " + std::to_string(kinds) +
                          ", one per TD_Slots_RewardType");
    }
    std::map<TD_Slots_RewardType, size_t> rowOf;
    int64_t weights = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
      const TD_Slots_Config& r = rows[i];
      // In contrast to the bricks, a repeated row is still checked in full and its weight still
      // counts towards the sum.
      auto [it, first] = rowOf.emplace(r.rewardType, i);
      if (!first) {
        Add(Path(list, i, "rewardType"),
            "repeats " + std::string(Name(r.rewardType)) + " of row " + std::to_string(it->second));
      }
      NotNegative(Path(list, i, "weight"), r.weight);
      weights += std::max<int32_t>(r.weight, 0);
      NotNegative(Path(list, i, "maxCanGetValue"), r.maxCanGetValue);
      for (size_t j = 0; j < r.rewardThisWhereIndex.size(); ++j) {
        if (r.rewardThisWhereIndex[j] < 1) {
          Add(Path(list, i, "rewardThisWhereIndex") + "[" + std::to_string(j) + "]",
              "play counts start at 1 (is " + std::to_string(r.rewardThisWhereIndex[j]) + ")");
        }
      }
      // Looks for repeats within this one list; clashes between the lists of different kinds are
      // left to ForcedSlotsPlays, which needs the finished rowOf map.
      RepeatedPlays(list, i, r.rewardThisWhereIndex);
      using T = TD_Slots_RewardType;
      // Only these three draw an amount; the others pay 1 or nothing.
      if (r.rewardType == T::Gold || r.rewardType == T::Cash || r.rewardType == T::Diamond) {
        Range(list, i, "rewardPercentRangeMin", r.rewardPercentRangeMin, "rewardPercentRangeMax",
              r.rewardPercentRangeMax);
      }
      if (r.rewardType == T::Gold || r.rewardType == T::Diamond) PaidInTens(list, i, r);
      // Cash amounts and the cash and gift caps are whole units, turned into cents.
      if (r.rewardType == T::Cash && int64_t{r.rewardPercentRangeMax} * 100 > kIntMax) {
        Add(Path(list, i, "rewardPercentRangeMax"), "is whole units of cash; times 100 it leaves the 32-bit range");
      }
      if ((r.rewardType == T::Cash || r.rewardType == T::Gift) && int64_t{r.maxCanGetValue} * 100 > kIntMax) {
        Add(Path(list, i, "maxCanGetValue"), "is whole units of cash; times 100 it leaves the 32-bit range");
      }
    }
    WeightSum(Path(list), weights, "weights");
    for (const auto& entry : EnumTraits<TD_Slots_RewardType>::entries) {
      if (!rows.empty() && !rowOf.contains(entry.value)) Add(Path(list), "has no row for " + std::string(entry.name));
    }
    ForcedSlotsPlays(rowOf);
  }

  // The slots panel pays gold and diamonds cut down to a multiple of 10, so an
  // amount below 10 is paid as 0. Only a sound [min, max) range is looked at.
  void PaidInTens(std::string_view list, size_t i, const TD_Slots_Config& r) {
    constexpr int32_t kStep = 10;
    const int32_t lowest = r.rewardPercentRangeMin, highest = r.rewardPercentRangeMax - 1;
    // Broken ranges have already been reported by Range, and a minimum of 10 or more never loses a
    // whole amount, so both leave here.
    if (lowest < 0 || lowest > highest || lowest >= kStep) return;
    const std::string kind(Name(r.rewardType));
    // Nothing in the range reaches 10: [3, 8) draws 3 to 7, and each of these is cut down to 0.
    // That makes the outcome worthless, so it is a problem and not just a warning.
    if (highest < kStep) {
      Add(Path(list, i, "rewardPercentRangeMax"),
          "every " + kind + " amount (" + std::to_string(lowest) + " to " + std::to_string(highest) +
              ") is paid as 0: the slots pay it cut down to a multiple of 10, so the range must reach 10");
      return;
    }
    // Part of the range still pays: with [5, 30) the amounts 5 to 9 become 0, while 10 to 29 pay
    // 10 or 20. The configuration stays usable, so this goes to the warnings.
    Warn(Path(list, i, "rewardPercentRangeMin"),
         kind + " amounts " + std::to_string(lowest) +
             " to 9 are paid as 0: the slots pay it cut down to a multiple of 10");
  }

  // A play named twice in one forced list forces nothing more: the list meant
  // other plays ([4, 4, 4] for [4, 8, 12]).
  void RepeatedPlays(std::string_view list, size_t row, const std::vector<int32_t>& plays) {
    std::map<int32_t, size_t> firstAt;
    for (size_t j = 0; j < plays.size(); ++j) {
      // Later repeats are compared with the first position, so [4, 4, 4] gives two problems, at
      // [1] and [2], both pointing to [0].
      auto [it, first] = firstAt.emplace(plays[j], j);
      if (first) continue;
      Add(Path(list, row, "rewardThisWhereIndex") + "[" + std::to_string(j) + "]",
          "play " + std::to_string(plays[j]) + " is already named at [" + std::to_string(it->second) +
              "] of this list");
    }
  }

  // The forced lists are searched in a fixed order; a play count that an earlier
  // outcome already forces never reaches a later one.
  void ForcedSlotsPlays(const std::map<TD_Slots_RewardType, size_t>& rowOf) {
    using T = TD_Slots_RewardType;
    // The position in this array decides which of two clashing kinds is reported. If Gold and Gift
    // both name play 4, the problem is put on Gift, because Gold claims the play first. It has to
    // stay in step with the order in which the draw searches the lists.
    constexpr std::array order{T::Gold,   T::Cash,       T::Diamond, T::Gift,     T::Cherry,
                               T::Orange, T::Watermalen, T::SSS,     T::SS_Other, T::Null};
    std::map<int32_t, T> forcedBy;
    for (T kind : order) {
      auto found = rowOf.find(kind);
      // A kind without a row has been reported by Slots and simply claims no plays.
      if (found == rowOf.end()) continue;
      const TD_Slots_Config& r = c_.TD_Slots_Configs[found->second];
      for (size_t j = 0; j < r.rewardThisWhereIndex.size(); ++j) {
        const int32_t play = r.rewardThisWhereIndex[j];
        auto [it, first] = forcedBy.emplace(play, kind);
        // A play met again under the same kind is a repeat inside one list, which RepeatedPlays
        // has reported.
        if (!first && it->second != kind) {
          Add(Path("TD_Slots_Configs", found->second, "rewardThisWhereIndex") + "[" + std::to_string(j) + "]",
              "play " + std::to_string(play) + " is already forced by " + std::string(Name(it->second)) +
                  ", which is checked first");
        }
      }
    }
  }

  // Serves both wheels, which share the row type. The flag only decides whether Diamond and
  // RedDiamond sectors are allowed.
  void Wheel(std::string_view list, const std::vector<TD_Wheel_Config>& rows, bool isOutWheel) {
    using T = TD_Wheel_RewardType;
    const size_t sectors = TD_ConfigRules::kWheelSectorCount;
    if (!rows.empty() && rows.size() != sectors) {
      Add(Path(list),
          "has " + std::to_string(rows.size()) + " rows; the wheel has " + std::to_string(sectors) + " sectors");
    }
    std::map<int32_t, size_t> forcedBy;
    int64_t weights = 0;
    bool hasUncappedSector = false;
    for (size_t i = 0; i < rows.size(); ++i) {
      const TD_Wheel_Config& r = rows[i];
      if (r.rewardType == T::TypeNum || !IsNamedValue(r.rewardType)) {
        Add(Path(list, i, "rewardType"), "TypeNum is the count of kinds and marks no sector");
      }
      if (!isOutWheel && (r.rewardType == T::Diamond || r.rewardType == T::RedDiamond)) {
        Add(Path(list, i, "rewardType"),
            "the wheel game pays no " + std::string(Name(r.rewardType)) + " sector; only the out-wheel does");
      }
      // Gift is the one kind whose rewardNum is not checked; the others must grant at least 1.
      if (r.rewardType != T::Gift && r.rewardNum < 1) {
        Add(Path(list, i, "rewardNum"), "must be at least 1 (is " + std::to_string(r.rewardNum) + ")");
      }
      NotNegative(Path(list, i, "weight"), r.weight);
      weights += std::max<int32_t>(r.weight, 0);
      NotNegative(Path(list, i, "maxCanGetValue"), r.maxCanGetValue);
      if (r.rewardThisWhereIndex < 0) {
        Add(Path(list, i, "rewardThisWhereIndex"),
            "is a 1-based play number, or 0 for never (is " + std::to_string(r.rewardThisWhereIndex) + ")");
      } else if (r.rewardThisWhereIndex > 0) {
        // Each sector holds a single play number instead of a list, so a clash can only be between
        // sectors. The lower row keeps the play: if rows 2 and 7 both name play 5, row 7 is
        // reported.
        auto [it, first] = forcedBy.emplace(r.rewardThisWhereIndex, i);
        if (!first) {
          Add(Path(list, i, "rewardThisWhereIndex"), "play " + std::to_string(r.rewardThisWhereIndex) +
                                                         " is already forced by sector " + std::to_string(it->second) +
                                                         ", which comes first");
        }
      }
      const bool capped = r.rewardType == T::Cash || r.rewardType == T::StarCoin || r.rewardType == T::Diamond ||
                          r.rewardType == T::RedDiamond;
      // A positive weight is required because a sector of weight 0 adds nothing to the draw and
      // could not serve as the fallback once the capped kinds are used up.
      if (!capped && r.rewardType != T::TypeNum && r.weight > 0) hasUncappedSector = true;
    }
    // An empty wheel is already reported by NonEmptyLists; without this return it would also be
    // blamed for its zero weight sum and its missing uncapped sector.
    if (rows.empty()) return;
    WeightSum(Path(list), weights, "weights");
    if (!hasUncappedSector) {
      Add(Path(list),
          "needs a sector with a positive weight whose kind has no cap (Gold, Scratch, Gift or "
          "WheelTicket); otherwise the draw fails once every cap is reached");
    }
  }

  const TD_Config& c_;
  std::vector<TD_ConfigProblem> problems_;
  // Filled during Run alongside problems_, but handed out only by Warnings.
  std::vector<TD_ConfigProblem> warnings_;
};

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may hold on to
// the reference. Adding an amount here makes Check accept it in goldPool, so the reel strip needs
// a symbol for it.
const std::vector<int32_t>& TD_ConfigRules::DiceSlotsGoldAmounts() {
  static const std::vector<int32_t> amounts{500, 1000, 5000, 10000};
  return amounts;
}

const std::vector<int32_t>& TD_ConfigRules::DiceSlotsCashAmounts() {
  static const std::vector<int32_t> amounts{5, 10, 25, 50, 100};
  return amounts;
}

// The temporary checker lives until the end of this statement and the result is moved out of it,
// so nothing returned refers back to the configuration.
std::vector<TD_ConfigProblem> TD_ConfigRules::Check(const TD_Config& config) { return RuleCheck(config).Run(); }

std::vector<TD_ConfigProblem> TD_ConfigRules::Warnings(const TD_Config& config) { return RuleCheck(config).Warnings(); }

}  // namespace Tandory::GameConfig
