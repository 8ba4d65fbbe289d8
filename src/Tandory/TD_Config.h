#pragma once
// The tuning tables of the mini-game layer and their record types: a read-only
// value that TD_Manager loads once ("TD_ConfigAssets/TD_Config") and keeps for the
// run. Records are plain values, public fields in their asset order; cash amounts
// are cents unless a field says whole units. TD_ConfigReader fills them from JSON
// and TD_ConfigRules says which rows the draws can rely on.

#include <cstdint>
#include <vector>

#include "Tandory/TD_Dice_BrickType.h"
#include "Tandory/TD_Slots_RewardType.h"
#include "Tandory/TD_Wheel_RewardType.h"

namespace Tandory::GameConfig {

// One row per cash range index: the dice gift.
struct TD_Dice_ExtraBonusConfig {
  int32_t rangeIndex = 0;  // informative; lookups use the row's position
  int32_t needTargetStep = 0;
  float goldBonusRate = 0.0f;
  float cashBonusRate = 0.0f;
  int32_t maxGoldBonus = 0;  // exclusive
  int32_t minGoldBonus = 0;
  int32_t maxCashBonus = 0;  // exclusive, cents
  int32_t minCashBonus = 0;  // cents
};

// One row per cash range index: the dice board's gold and cash bricks.
struct TD_Dice_SpecialPropsConfig {
  int32_t rangeIndex = 0;     // informative; lookups use the row's position
  int32_t maxGoldReward = 0;  // exclusive
  int32_t minGoldReward = 0;
  int32_t maxCashReward = 0;  // exclusive, cents
  int32_t minCashReward = 0;  // cents
  std::vector<float> goldMutiple;
  std::vector<float> cashMutiple;
};

// One row per cash range index: the dice-slots pop. Pool amounts must have a
// symbol on the dice-slots reel strip.
struct TD_Dice_JackpotConfig {
  float noRewardRate = 0.0f;
  float goldRewardRate = 0.0f;
  float cashRewardRate = 0.0f;
  std::vector<int32_t> goldPool;
  std::vector<int32_t> cashPool;  // cents
  std::vector<float> mutiplePool;
};

// One row per brick kind, keyed by brickType.
struct TD_Dice_BrickConfig {
  TD_Dice_BrickType brickType = TD_Dice_BrickType::Cash;
  int32_t minRandomNum = 0;
  int32_t maxRandomNum = 0;  // exclusive
  int32_t weight = 0;
  int32_t maxCanGetValue = 0;
};

// Rows in ascending order of both thresholds.
struct TD_Scratch_Config {
  int32_t RnageCashStart = 0;  // lifetime cash, cents
  int32_t minScratchTimes = 0;
  int32_t maxScratchTimes = 0;  // exclusive
  int32_t minCash = 0;          // cents
  int32_t maxCash = 0;          // exclusive, cents
  int32_t RnageSssStart = 0;    // lifetime lucky sevens
  int32_t sssWeight = 0;
  int32_t goldWeight = 0;
  int32_t minGold = 0;
  int32_t maxGold = 0;  // exclusive
};

// Exactly one row per slots outcome.
struct TD_Slots_Config {
  TD_Slots_RewardType rewardType = TD_Slots_RewardType::Gold;
  int32_t weight = 0;
  std::vector<int32_t> rewardThisWhereIndex;  // lifetime play counts that force this outcome
  int32_t rewardPercentRangeMin = 0;          // cash: whole units
  int32_t rewardPercentRangeMax = 0;          // exclusive; cash: whole units
  int32_t maxCanGetValue = 0;                 // cash and gift: whole units of cash
};

// One wheel sector, in sector order; used by both wheel lists.
struct TD_Wheel_Config {
  TD_Wheel_RewardType rewardType = TD_Wheel_RewardType::Gold;
  int32_t rewardNum = 0;  // cash in cents
  int32_t weight = 0;
  int32_t rewardThisWhereIndex = 0;  // 1-based play number that forces this sector; 0 never
  int32_t maxCanGetValue = 0;
};

struct TD_Config {
  std::vector<int32_t> TD_Dice_CashRange;  // ascending lifetime-cash thresholds, cents
  std::vector<TD_Dice_ExtraBonusConfig> TD_Dice_ExtraBonusConfigs;
  std::vector<TD_Dice_SpecialPropsConfig> TD_Dice_SpecialPropsConfigs;
  std::vector<TD_Dice_JackpotConfig> TD_Dice_JackpotConfigs;
  std::vector<TD_Dice_BrickConfig> TD_Dice_BricksConfigs;
  std::vector<TD_Scratch_Config> TD_Scratch_Configs;
  std::vector<TD_Slots_Config> TD_Slots_Configs;
  std::vector<TD_Wheel_Config> TD_Wheel_Configs;
  std::vector<TD_Wheel_Config> TD_OutWheel_Configs;
};

}  // namespace Tandory::GameConfig
