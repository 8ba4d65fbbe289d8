#pragma once
// The rules a configuration must meet for every draw to find the rows and bounds
// it reads: one slots row per outcome, ascending thresholds, one row per cash range
// in the three range lists, non-empty pools, [min, max) ranges with min < max,
// twelve wheel sectors, dice-slots amounts that have a reel symbol, weights and
// rates whose sums the draws can hold, amounts times multipliers within 32 bits,
// and so on.

#include <vector>

#include "Tandory/TD_Config.h"
#include "Tandory/TD_ConfigProblem.h"

namespace Tandory::GameConfig {

class TD_ConfigRules {
 public:
  static constexpr int kWheelSectorCount = 12;
  static constexpr int kDiceBoardBricks = 26;  // brick 0 is the start and stays empty

  // The amounts that have a symbol on the dice-slots reel strip.
  static const std::vector<int32_t>& DiceSlotsGoldAmounts();
  static const std::vector<int32_t>& DiceSlotsCashAmounts();

  // Every broken rule, in list order; empty for a sound configuration.
  static std::vector<TD_ConfigProblem> Check(const TD_Config& config);
  // What plays badly without breaking a rule (a slots range of which some
  // amounts are paid as 0), in list order.
  static std::vector<TD_ConfigProblem> Warnings(const TD_Config& config);
};

}  // namespace Tandory::GameConfig
