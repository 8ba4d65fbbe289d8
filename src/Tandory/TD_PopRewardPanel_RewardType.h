#pragma once
// TD_PopRewardPanel_RewardType: the purpose of a reward draw on the dice board; only Cash, Gold
// and Extra select a draw.

#include "Tandory/TD_EnumNames.h"

namespace Tandory {

#define TD_POP_REWARD_PANEL_REWARD_TYPE_VALUES(X) \
  X(Cash, 0)                                      \
  X(Gold, 1)                                      \
  X(Extra, 2)                                     \
  X(ExtraCash, 3)                                 \
  X(ExtraGold, 4)                                 \
  X(SignGold, 5)                                  \
  X(SignCash, 6)
TD_ENUM(TD_PopRewardPanel_RewardType, TD_POP_REWARD_PANEL_REWARD_TYPE_VALUES);
#undef TD_POP_REWARD_PANEL_REWARD_TYPE_VALUES

}  // namespace Tandory
