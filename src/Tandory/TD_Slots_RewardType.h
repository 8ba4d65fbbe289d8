#pragma once
// TD_Slots_RewardType: the outcome of a slots spin. Null and SS_Other are two kinds of losing spin.

#include "Tandory/TD_EnumNames.h"

namespace Tandory::GameConfig {

#define TD_SLOTS_REWARD_TYPE_VALUES(X) \
  X(Gold, 0)                           \
  X(Diamond, 1)                        \
  X(Cash, 2)                           \
  X(Gift, 3)                           \
  X(Cherry, 4)                         \
  X(Orange, 5)                         \
  X(Watermalen, 6)                     \
  X(SSS, 7)                            \
  X(Null, 8)                           \
  X(SS_Other, 9)
TD_ENUM(TD_Slots_RewardType, TD_SLOTS_REWARD_TYPE_VALUES);
#undef TD_SLOTS_REWARD_TYPE_VALUES

}  // namespace Tandory::GameConfig
