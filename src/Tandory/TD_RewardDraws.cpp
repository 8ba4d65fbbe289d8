/*
 * Draws the rewards of the slots, scratch cards, wheels and dice board from configuration rows,
 * steered by the player's saved totals and play counts, and finds the matching pictures. A draw
 * gets its rows through Config(), picks a row or weight band with Int or Float, and falls back to
 * a neutral result plus a log line when the data cannot be used. Dice bonus draws also write the
 * shared hand-off fields and then ask the UI manager for a pop. Scratch draws store their result
 * and counters in the save store. Slots rows are cached between draws, so ForgetConfigRows has to
 * run whenever the configuration is replaced.
 */
#include "Tandory/TD_RewardDraws.h"

#include <algorithm>
#include <limits>
#include <string>

#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_Shop_ItemType.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/assets/Resources.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Random.h"

namespace Tandory {

using GameConfig::TD_Config;
using GameConfig::TD_Dice_BrickConfig;
using GameConfig::TD_Scratch_Config;
using GameConfig::TD_Slots_Config;
using GameConfig::TD_Slots_RewardType;
using GameConfig::TD_Wheel_Config;
using GameConfig::TD_Wheel_RewardType;
using Save::TD_SaveManager;

namespace {

// Action names that open the failure lines, so a log line tells which draw or lookup gave up.
constexpr std::string_view kSlots = "Random TD_SlotsReward";
constexpr std::string_view kScratch = "Random ScratchReward";
constexpr std::string_view kWheel = "Random TD_Wheel Reward";
constexpr std::string_view kWheelSlots = "Get TD_WheelConfig";
constexpr std::string_view kDice = "Random TD_DiceReward";
constexpr std::string_view kDiceSlots = "Random TD_DiceSlotsReward";
constexpr std::string_view kRangeIndex = "Get TD_DiceRangeIndex";
constexpr std::string_view kGiftStep = "Get TD_NextGiftStep";
constexpr std::string_view kBrick = "Get TD_DicBrickConfig";
constexpr std::string_view kRewardSprite = "Get TD_RewardSprite";
constexpr std::string_view kGamePanelBg = "Get TD_GamePanelBg";

// Every failure line of the draws has this one shape.
void Fail(std::string_view action, std::string_view reason) {
  // With kGiftStep and no configuration the line reads "Get TD_NextGiftStep Error : config is not
  // loaded."
  engine::Debug::LogError(std::string(action) + " Error : " + std::string(reason));
}

// Passing true asks the store for the total instead of the current amount; the caps and cash
// ranges below are measured against it.
int32_t Total(TD_Shop_ItemType kind) { return TD_SaveManager::Get_Token_Num(kind, true); }

// Saturates instead of wrapping: 30000000 whole units are 3000000000 cents, which becomes
// 2147483647. Sums of weights are built in 64 bits and pass through here before they reach Int.
int32_t Clamp32(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Slots cash amounts and the cash and gift caps are whole units; the wallet counts cents.
int64_t Cents(int32_t units) { return int64_t{units} * 100; }

// The row at a cash range index, or null with a line naming the list.
template <typename Row>
const Row* RangeRow(const std::vector<Row>& rows, int32_t index, std::string_view action, std::string_view list) {
  if (index >= 0 && static_cast<size_t>(index) < rows.size()) return &rows[static_cast<size_t>(index)];
  // An empty TD_Dice_CashRange gives index -1 and ends here, as does a list with fewer rows than
  // there are cash ranges.
  Fail(action, "range index " + std::to_string(index) + " is beyond " + std::string(list) + ".");
  return nullptr;
}

// The first row whose threshold band [start[i], start[i+1]) holds the total; the
// last row when none does (also below the first threshold). Rows must not be empty.
template <typename Row>
const Row& ThresholdRow(const std::vector<Row>& rows, int32_t total, int32_t Row::*start) {
  // With starts 0, 100 and 500, a total of 50 gives the first row, 100 the second and 700 the
  // last. Writing i + 1 < size() avoids the unsigned wrap that size() - 1 would have on an empty
  // list.
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    if (rows[i].*start <= total && total < rows[i + 1].*start) return rows[i];
  }
  return rows.back();
}

// Returns its first argument so that callers can test and leave in one statement. They must do so
// before picking, because an index into an empty pool would read outside the vector.
bool PoolIsEmpty(bool empty, std::string_view action, std::string_view list, int32_t index, std::string_view pool) {
  if (empty) Fail(action, std::string(list) + "[" + std::to_string(index) + "]." + std::string(pool) + " is empty.");
  return empty;
}

// Whether a wheel sector may come up now: capped kinds stop once their total reaches the cap.
bool TakesPart(const TD_Wheel_Config& row) {
  // The caps look at the total before the win, not after it: with a cap of 100, a total of 95
  // still takes part and the prize may carry it past 100. Cash also needs an extra reward left for
  // today.
  switch (row.rewardType) {
    case TD_Wheel_RewardType::Cash:
      return Total(TD_Shop_ItemType::Dollar) < row.maxCanGetValue && TD_SaveManager::TodayExtraRewardTimes() > 0;
    case TD_Wheel_RewardType::StarCoin:
      return Total(TD_Shop_ItemType::StarCoin) < row.maxCanGetValue;
    case TD_Wheel_RewardType::Diamond:
      return Total(TD_Shop_ItemType::Diamond) < row.maxCanGetValue;
    case TD_Wheel_RewardType::RedDiamond:
      return TD_SaveManager::RedDiamond() < row.maxCanGetValue;  // the balance, not a lifetime total
    default:
      return true;
  }
}

}  // namespace

// Nothing is checked here, because TD_Manager constructs its draws while its configuration is
// still empty. Config() makes that check at each use instead.
TD_RewardDraws::TD_RewardDraws(const std::optional<TD_Config>& config, HandOff handOff, engine::Random* random)
    : config_(config), handOff_(handOff), random_(random) {}

// On null the caller returns its own neutral value (0, 1, -1 or an empty container). The pointer
// leads into the held configuration, so use it within the call and do not keep it across a
// replacement.
const TD_Config* TD_RewardDraws::Config(std::string_view action) const {
  if (config_) return &*config_;
  Fail(action, "config is not loaded.");
  return nullptr;
}

// Random_SlotsReward fills its row cache only when it is empty, so without this clear it would go
// on paying from the old rows. The sprite cache stays, since it does not depend on the
// configuration.
void TD_RewardDraws::ForgetConfigRows() {
  dic_type_slotsConfigs.clear();
  list_index_info.clear();
}

// Uses the generator given at construction, or the engine's shared one when that is null. Pool
// picks pass size() as max and index with the result, so they depend on max itself never being
// drawn.
int32_t TD_RewardDraws::Int(int32_t min, int32_t max) {
  return random_ ? random_->RangeInt(min, max) : engine::Random::Range(min, max);
}

float TD_RewardDraws::Float(float min, float max) {
  return random_ ? random_->RangeFloat(min, max) : engine::Random::Range(min, max);
}

// ---- slots --------------------------------------------------------------------

const TD_Slots_Config* TD_RewardDraws::SlotsRow(TD_Slots_RewardType kind) const {
  auto it = dic_type_slotsConfigs.find(ToInt(kind));
  return it == dic_type_slotsConfigs.end() ? nullptr : &it->second;
}

int32_t TD_RewardDraws::SlotsAmount(const TD_Slots_Config& row) {
  // Gold and diamonds are drawn as configured, while cash is drawn in cents, so a range of 1 to 3
  // units is drawn between 100 and 300. Gift and fruit wins count as one piece, and the remaining
  // kinds pay 0.
  switch (row.rewardType) {
    case TD_Slots_RewardType::Gold:
    case TD_Slots_RewardType::Diamond:
      return Int(row.rewardPercentRangeMin, row.rewardPercentRangeMax);
    case TD_Slots_RewardType::Cash:
      return Int(Clamp32(Cents(row.rewardPercentRangeMin)), Clamp32(Cents(row.rewardPercentRangeMax)));
    case TD_Slots_RewardType::Gift:
    case TD_Slots_RewardType::Cherry:
    case TD_Slots_RewardType::Orange:
    case TD_Slots_RewardType::Watermalen:
      return 1;
    default:
      return 0;
  }
}

TD_Slots_RewardType TD_RewardDraws::Random_SlotsReward(int32_t useNum, int32_t& num) {
  using T = TD_Slots_RewardType;
  (void)useNum;  // the bet does not change the odds
  num = 0;
  const TD_Config* config = Config(kSlots);
  if (!config) return T::Null;
  // The first draw copies the rows into the cache by kind. If two rows share a kind, emplace keeps
  // the first and drops the later one silently.
  if (dic_type_slotsConfigs.empty()) {
    for (const TD_Slots_Config& row : config->TD_Slots_Configs)
      dic_type_slotsConfigs.emplace(ToInt(row.rewardType), row);
  }
  // Rows are placed by enum value, so the values must run from 0 to the number of entries minus 1;
  // a gap or a higher value would index outside this array.
  std::array<const TD_Slots_Config*, EnumTraits<T>::entries.size()> rows{};
  for (const auto& entry : EnumTraits<T>::entries) {
    rows[static_cast<size_t>(ToInt(entry.value))] = SlotsRow(entry.value);
    // Even kinds that pay nothing need a row, because their weights take up part of the line
    // below. One missing row stops the whole draw with Null and num 0.
    if (!SlotsRow(entry.value)) {
      Fail(kSlots, "config has no row for " + std::string(entry.name) + ".");
      return T::Null;
    }
  }
  auto row = [&](T kind) -> const TD_Slots_Config& { return *rows[static_cast<size_t>(ToInt(kind))]; };

  // Scripted early wins: the first forced list holding the play count decides.
  if (TD_SaveManager::PackB()) {
    const int32_t plays = TD_SaveManager::SlotsTotalPlayTimes();
    constexpr std::array forcedOrder{T::Gold,   T::Cash,       T::Diamond, T::Gift,     T::Cherry,
                                     T::Orange, T::Watermalen, T::SSS,     T::SS_Other, T::Null};
    // A forced win skips both weights and caps. The order settles a play count that stands in
    // several lists: if 3 is listed for Gold and Cash, play count 3 gives Gold.
    for (T kind : forcedOrder) {
      const std::vector<int32_t>& forced = row(kind).rewardThisWhereIndex;
      if (std::find(forced.begin(), forced.end(), plays) == forced.end()) continue;
      if (kind == T::SSS) return T::Null;  // lucky sevens are never paid by the slots
      num = SlotsAmount(row(kind));
      return kind;
    }
  }

  // The weights on one line; c[i] is the upper bound of band i.
  constexpr std::array lineOrder{T::Gold,   T::Cash,       T::Diamond, T::Gift, T::Cherry,
                                 T::Orange, T::Watermalen, T::SSS,     T::Null, T::SS_Other};
  // Weights 50, 10, 10, 5, 5, 5, 5, 2, 5, 3 give the bounds 50, 60, 70, 75, 80, 85, 90, 92, 97,
  // 100.
  std::array<int64_t, lineOrder.size()> c{};
  int64_t sum = 0;
  for (size_t i = 0; i < lineOrder.size(); ++i) {
    sum += row(lineOrder[i]).weight;
    c[i] = sum;
  }
  const int32_t r = Int(0, Clamp32(sum));
  const bool packB = TD_SaveManager::PackB();
  // Each capped band only adds its cap to its own bound, so a draw in a capped band
  // falls through to the next kind whose cap still allows it.
  T outcome;
  // Gold has no cap. With the bounds 50, 60, 70 and so on up to 92, 97, 100, a draw of 55 is Cash,
  // or Diamond once cash is capped and diamonds are not. A draw of 93 is Null and 98 is SS_Other.
  // Without pack B the three fruit bands fall through to Null.
  if (r < c[0]) {
    outcome = T::Gold;
  } else if (r < c[1] && Total(TD_Shop_ItemType::Dollar) < Cents(row(T::Cash).maxCanGetValue)) {
    outcome = T::Cash;
  } else if (r < c[2] && Total(TD_Shop_ItemType::Diamond) < row(T::Diamond).maxCanGetValue) {
    outcome = T::Diamond;
  } else if (r < c[3] && Total(TD_Shop_ItemType::Dollar) < Cents(row(T::Gift).maxCanGetValue) &&
             TD_SaveManager::TodayExtraRewardTimes() >= 1) {
    outcome = T::Gift;
  } else if (r < c[4] && packB && Total(TD_Shop_ItemType::Fruits) < row(T::Cherry).maxCanGetValue) {
    outcome = T::Cherry;
  } else if (r < c[5] && packB && Total(TD_Shop_ItemType::Fruits) < row(T::Orange).maxCanGetValue) {
    outcome = T::Orange;
  } else if (r < c[6] && packB && Total(TD_Shop_ItemType::Fruits) < row(T::Watermalen).maxCanGetValue) {
    outcome = T::Watermalen;
  } else if (r < c[7]) {
    outcome = T::Null;  // the SSS band, and every capped band that reaches it
  } else {
    outcome = r >= c[8] ? T::SS_Other : T::Null;
  }
  num = SlotsAmount(row(outcome));
  return outcome;
}

// ---- scratch cards ------------------------------------------------------------

int32_t TD_RewardDraws::Random_ScratchCardReward(int32_t& rewardType) {
  rewardType = 0;
  const TD_Config* config = Config(kScratch);
  if (!config) return 1;
  const std::vector<TD_Scratch_Config>& rows = config->TD_Scratch_Configs;

  // With a stored index of 5 the card is due once 4 cards are counted, so the fifth one pays cash.
  // The subtraction is done in 64 bits so that it cannot overflow.
  const bool cashCardDue =
      int64_t{TD_SaveManager::ScratchedTimes()} >= int64_t{TD_SaveManager::ScratchRewardCashAsTimeIndex()} - 1;
  // A due card with no extra reward left today takes the ordinary path below. The counter keeps
  // rising there, so the cash card stays due and comes up on a later draw when the daily allowance
  // permits.
  if (cashCardDue && TD_SaveManager::TodayExtraRewardTimes() >= 1 && !rows.empty()) {
    const TD_Scratch_Config& row =
        ThresholdRow(rows, Total(TD_Shop_ItemType::Dollar), &TD_Scratch_Config::RnageCashStart);
    const int32_t amount = Int(row.minCash, row.maxCash);
    TD_SaveManager::ScratchCardRewardNum(amount);
    TD_SaveManager::ScratchCardRewardType(ScratchCash);
    // The count of cards until the next cash card.
    TD_SaveManager::ScratchRewardCashAsTimeIndex(Int(row.minScratchTimes, row.maxScratchTimes));
    // Counting restarts together with the new distance stored just above; with the old count left
    // in place, the next cash card could be due at once.
    TD_SaveManager::ScratchedTimes(0);
    rewardType = ScratchCash;
    return amount;
  }

  // The card is counted before the rows are checked, so a draw that fails on an empty list still
  // moves the counter.
  TD_SaveManager::ScratchedTimes(TD_SaveManager::ScratchedTimes() + 1);
  if (rows.empty()) {
    Fail(kScratch, "cash is out of range.");
    return 1;
  }
  const TD_Scratch_Config& row =
      ThresholdRow(rows, Total(TD_Shop_ItemType::Lucky777), &TD_Scratch_Config::RnageSssStart);
  // Without pack B this weight is 0, and since r starts at 0 the test r < sss cannot succeed, so
  // the card is always gold.
  const int32_t sss = TD_SaveManager::PackB() ? row.sssWeight : 0;
  const int32_t r = Int(0, Clamp32(int64_t{row.goldWeight} + sss));
  int32_t amount = 1;
  // With goldWeight 90 and sssWeight 10, a draw below 10 is ScratchSSS with the fixed amount 1,
  // and the other draws are ScratchGold with an amount from the row's gold range.
  if (r < sss) {
    rewardType = ScratchSSS;
  } else {
    rewardType = ScratchGold;
    amount = Int(row.minGold, row.maxGold);
  }
  TD_SaveManager::ScratchCardRewardNum(amount);
  TD_SaveManager::ScratchCardRewardType(rewardType);
  return amount;
}

// ---- wheels -------------------------------------------------------------------

std::vector<TD_Wheel_RewardType> TD_RewardDraws::Get_Config_WheelReward(std::vector<int32_t>& rewardNum,
                                                                        bool isOutWheel) {
  rewardNum.clear();
  std::vector<TD_Wheel_RewardType> kinds;
  const TD_Config* config = Config(kWheelSlots);
  if (!config) return kinds;
  // Both lists keep the configuration order, so the index returned by Random_WheelReward for the
  // same isOutWheel addresses the matching kind and number.
  for (const TD_Wheel_Config& row : isOutWheel ? config->TD_OutWheel_Configs : config->TD_Wheel_Configs) {
    kinds.push_back(row.rewardType);
    rewardNum.push_back(row.rewardNum);
  }
  return kinds;
}

int32_t TD_RewardDraws::Random_WheelReward(bool isOutWheel) {
  const TD_Config* config = Config(kWheel);
  if (!config) return -1;
  const std::vector<TD_Wheel_Config>& rows = isOutWheel ? config->TD_OutWheel_Configs : config->TD_Wheel_Configs;
  // The store holds the plays so far, hence the 1 added: a count of 2 matches a row with
  // rewardThisWhereIndex 3. Widening first keeps the sum from overflowing.
  const int64_t nextPlay =
      int64_t{isOutWheel ? TD_SaveManager::OutWheelTotalPlayTimes() : TD_SaveManager::WheelTotalPlayTimes()} + 1;

  // The intervals are rebuilt for each draw because totals and the daily allowance may have
  // changed which sectors take part. A forced sector returns early and leaves the list only partly
  // filled.
  list_index_info.clear();
  int64_t sum = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const TD_Wheel_Config& row = rows[i];
    if (nextPlay == row.rewardThisWhereIndex) return static_cast<int32_t>(i);  // forced, caps or not
    if (!TakesPart(row)) {
      // The blank entry keeps list positions equal to row positions. Skipping it would shift the
      // later sectors, and the returned index would name the wrong one.
      list_index_info.push_back({});
      continue;
    }
    // Weights 10, 0 and 20 give the intervals 0 to 10, 10 to 10 and 10 to 30. A draw of 10 goes to
    // the first sector and 11 to the third.
    list_index_info.push_back({true, Clamp32(sum), Clamp32(sum + row.weight)});
    sum += row.weight;
  }

  // Both ends of a sector's interval count, so a shared boundary goes to the
  // earlier sector. A sector of weight 0 has no width and never comes up.
  const int32_t r = Int(0, Clamp32(sum));
  for (size_t j = 0; j < list_index_info.size(); ++j) {
    const TD_Wheel_RandomInfo& info = list_index_info[j];
    if (info.hasThis && info.endIndex > info.startIndex && info.startIndex <= r && r <= info.endIndex)
      return static_cast<int32_t>(j);
  }
  // Reached when the list is empty or no sector taking part has any weight; callers have to handle
  // -1 as no sector.
  Fail(kWheel, "no reward random.");
  return -1;
}

// ---- dice ---------------------------------------------------------------------

int32_t TD_RewardDraws::Get_Config_DiceRewardRangeIndex() {
  const TD_Config* config = Config(kRangeIndex);
  if (!config) return -1;
  const std::vector<int32_t>& thresholds = config->TD_Dice_CashRange;
  const int32_t n = static_cast<int32_t>(thresholds.size());
  // No thresholds give -1, which RangeRow rejects, and a single threshold gives 0 whatever the
  // total.
  if (n < 2) return n - 1;
  const int32_t totalCash = Total(TD_Shop_ItemType::Dollar);
  // The first threshold is never compared; a total equal to a threshold stays in the lower range.
  for (int32_t k = 1; k < n; ++k) {
    if (totalCash <= thresholds[static_cast<size_t>(k)]) return k - 1;
  }
  return n - 1;
}

int32_t TD_RewardDraws::Get_Config_NextGiftStep() {
  const TD_Config* config = Config(kGiftStep);
  if (!config) return 0;
  const auto* row = RangeRow(config->TD_Dice_ExtraBonusConfigs, Get_Config_DiceRewardRangeIndex(), kGiftStep,
                             "TD_Dice_ExtraBonusConfigs");
  // 0 stands for no usable row, not for a configured step count.
  return row ? row->needTargetStep : 0;
}

std::map<int32_t, TD_Dice_BrickConfig> TD_RewardDraws::Get_Config_DiceBrick() {
  std::map<int32_t, TD_Dice_BrickConfig> table;
  const TD_Config* config = Config(kBrick);
  if (!config) return table;
  for (const TD_Dice_BrickConfig& row : config->TD_Dice_BricksConfigs) {
    // A repeated brick type is logged and the first row stays in the table; the remaining rows are
    // still read.
    if (!table.emplace(ToInt(row.brickType), row).second) Fail(kBrick, "config repeat bricktype.");
  }
  return table;
}

void TD_RewardDraws::Random_DiceOrExtraReward(TD_PopRewardPanel_RewardType _Dice_RewardType) {
  using K = TD_PopRewardPanel_RewardType;
  // Other kinds leave without a log line. This filter is also what lets the last else below mean
  // Cash.
  if (_Dice_RewardType != K::Extra && _Dice_RewardType != K::Gold && _Dice_RewardType != K::Cash) return;
  const TD_Config* config = Config(kDice);
  if (!config) return;
  const int32_t index = Get_Config_DiceRewardRangeIndex();

  if (_Dice_RewardType == K::Extra) {
    const auto* row = RangeRow(config->TD_Dice_ExtraBonusConfigs, index, kDice, "TD_Dice_ExtraBonusConfigs");
    if (!row) return;
    // The rates are shares of their own sum and need not add up to 1: with gold 30 and cash 10, a
    // draw below 30 is gold. RewardPanelType is not written on this path and keeps its earlier
    // value.
    const float f = Float(0.0f, row->goldBonusRate + row->cashBonusRate);
    if (f < row->goldBonusRate) {
      handOff_.RewardType = TD_RewardType::Gold;
      handOff_.RewardNum = Int(row->minGoldBonus, row->maxGoldBonus);
    } else {
      handOff_.RewardType = TD_RewardType::Cash;
      handOff_.RewardNum = Int(row->minCashBonus, row->maxCashBonus);
    }
    handOff_.RewardMutiple = 1.0f;  // the gift pop decides how it is collected
    ShowPop(UI::TD_PopPanelType::GiftPanel);
    return;
  }

  constexpr std::string_view list = "TD_Dice_SpecialPropsConfigs";
  const auto* row = RangeRow(config->TD_Dice_SpecialPropsConfigs, index, kDice, list);
  if (!row) return;
  if (_Dice_RewardType == K::Gold) {
    if (PoolIsEmpty(row->goldMutiple.empty(), kDice, list, index, "goldMutiple")) return;
    const int32_t amount = Int(row->minGoldReward, row->maxGoldReward);
    // The factor is handed over beside the amount, not multiplied into it. The same holds for
    // cash.
    const float mutiple = row->goldMutiple[static_cast<size_t>(Int(0, static_cast<int32_t>(row->goldMutiple.size())))];
    Show_MostRewardPanel(TD_RewardPanelType::AdRandom, TD_RewardType::Gold, amount, mutiple);
  } else {
    if (PoolIsEmpty(row->cashMutiple.empty(), kDice, list, index, "cashMutiple")) return;
    const int32_t amount = Int(row->minCashReward, row->maxCashReward);
    const float mutiple = row->cashMutiple[static_cast<size_t>(Int(0, static_cast<int32_t>(row->cashMutiple.size())))];
    Show_CashRewardPanel(TD_RewardPanelType::AdRandom, amount, mutiple);
  }
}

// Hands the result back to the caller and opens no pop, unlike Random_DiceOrExtraReward. A return
// of 0 with isGold true and mutiple 0 means no prize.
int32_t TD_RewardDraws::Random_DiceSlotsReward(bool& isGold, float& mutiple) {
  // No prize is also what a broken configuration gives.
  isGold = true;
  mutiple = 0.0f;
  const TD_Config* config = Config(kDiceSlots);
  if (!config) return 0;
  const int32_t index = Get_Config_DiceRewardRangeIndex();
  constexpr std::string_view list = "TD_Dice_JackpotConfigs";
  const auto* row = RangeRow(config->TD_Dice_JackpotConfigs, index, kDiceSlots, list);
  if (!row) return 0;

  // With rates 0.5, 0.3 and 0.2, a draw of 0.4 wins nothing, 0.6 wins gold and 0.9 wins cash.
  const float f = Float(0.0f, row->noRewardRate + row->goldRewardRate + row->cashRewardRate);
  if (f < row->noRewardRate) return 0;
  const bool gold = f < row->noRewardRate + row->goldRewardRate;
  const std::vector<int32_t>& pool = gold ? row->goldPool : row->cashPool;
  if (PoolIsEmpty(pool.empty(), kDiceSlots, list, index, gold ? "goldPool" : "cashPool")) return 0;
  // Both pools are checked before isGold and mutiple are set, so a failed draw leaves the no-prize
  // values in place.
  if (PoolIsEmpty(row->mutiplePool.empty(), kDiceSlots, list, index, "mutiplePool")) return 0;
  const int32_t amount = pool[static_cast<size_t>(Int(0, static_cast<int32_t>(pool.size())))];
  isGold = gold;
  mutiple = row->mutiplePool[static_cast<size_t>(Int(0, static_cast<int32_t>(row->mutiplePool.size())))];
  return amount;
}

// ---- hand-off -----------------------------------------------------------------

void TD_RewardDraws::Show_MostRewardPanel(TD_RewardPanelType _RewardPanelType, TD_RewardType _RewardType,
                                          int32_t rewardNum, float rewardMutiple) {
  // The pop request carries only the panel type, so the reward travels in these fields and they
  // must be complete before ShowPop. There is one set of them, and a second hand-off overwrites
  // the first.
  handOff_.RewardType = _RewardType;
  handOff_.RewardPanelType = _RewardPanelType;
  handOff_.RewardNum = rewardNum;
  handOff_.RewardMutiple = rewardMutiple;
  ShowPop(UI::TD_PopPanelType::MostRewardPanel);
}

void TD_RewardDraws::Show_CashRewardPanel(TD_RewardPanelType _RewardPanelType, int32_t rewardNum, float rewardMutiple) {
  handOff_.RewardType = TD_RewardType::Cash;
  handOff_.RewardPanelType = _RewardPanelType;
  handOff_.RewardNum = rewardNum;
  handOff_.RewardMutiple = rewardMutiple;
  ShowPop(UI::TD_PopPanelType::CashRewardPanel);
}

void TD_RewardDraws::ShowPop(UI::TD_PopPanelType type) {
  // Without a UI manager the request is dropped and logged, but the hand-off fields keep the
  // values already written.
  if (UI::TD_UIManager* ui = UI::TD_UIManager::Instance) {
    ui->ShowPopPanelAsync(type);
    return;
  }
  Fail("Show TD_PopPanel-" + EnumNameOrNumber(type), "no UI manager, the pop is not queued.");
}

// ---- pictures -----------------------------------------------------------------

const engine::Sprite* TD_RewardDraws::Get_RewardSprite(TD_RewardType _RewardType) {
  if (auto it = dic_rewardType_sp.find(ToInt(_RewardType)); it != dic_rewardType_sp.end()) return it->second;
  // The atlas is fetched on first need and kept. If it is not available yet, the pointer stays
  // null and the next call tries again.
  if (!rewardSA && UI::TD_UIManager::Instance) rewardSA = UI::TD_UIManager::Instance->GetSpriteAtlas(RewardAtlasKey);
  if (!rewardSA) {
    Fail(kRewardSprite, "reward atlas is not loaded.");
    return nullptr;
  }
  const std::string name = RewardSpritePrefix + EnumNameOrNumber(_RewardType);
  const engine::Sprite* sprite = rewardSA->GetSprite(name);
  if (!sprite) {
    Fail(kRewardSprite, rewardSA->path() + " has no sprite " + name + ".");
    return nullptr;
  }
  // Only sprites that were found are cached, so a missing one is looked up and logged again on
  // each call.
  dic_rewardType_sp.emplace(ToInt(_RewardType), sprite);
  return sprite;
}

const engine::Sprite* TD_RewardDraws::Get_GamePanelBg(std::array<const engine::Sprite*, 4>& cache) {
  const int32_t index = TD_SaveManager::CurrentBgIndex();
  // The index comes from the save store, so it is checked against the cache size before use; only
  // 0 to 3 are accepted.
  if (index < 0 || static_cast<size_t>(index) >= cache.size()) {
    Fail(kGamePanelBg, "background index " + std::to_string(index) + " is out of range.");
    return nullptr;
  }
  // This is a reference into the caller's array, so the assignment below fills the cache. A sprite
  // that is not found leaves the slot null and is tried again next time.
  const engine::Sprite*& slot = cache[static_cast<size_t>(index)];
  if (slot) return slot;
  // The index is part of both names: for 2, the atlas path and the sprite inside it both end in
  // GamePanelBgName followed by 2.
  const std::string name = GamePanelBgName + std::to_string(index);
  const std::string path = GamePanelBgFolder + name;
  engine::Resources* resources = engine::Resources::Current();
  if (!resources) {
    Fail(kGamePanelBg, "no resources to load " + path + " from.");
    return nullptr;
  }
  const engine::SpriteAtlas* atlas = resources->LoadAtlas(path);  // logs its own line when missing
  if (!atlas) return nullptr;
  slot = atlas->GetSprite(name);
  if (!slot) Fail(kGamePanelBg, path + " has no sprite " + name + ".");
  return slot;
}

}  // namespace Tandory
