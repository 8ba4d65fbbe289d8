#pragma once
// TD_Wheel_RewardType: what a wheel slot awards.

#include "Tandory/TD_EnumNames.h"

namespace Tandory::GameConfig {

#define TD_WHEEL_REWARD_TYPE_VALUES(X) \
  X(Gold, 0)                           \
  X(Cash, 1)                           \
  X(Scratch, 2)                        \
  X(Gift, 3)                           \
  X(StarCoin, 4)                       \
  X(WheelTicket, 5)                    \
  X(Diamond, 6)                        \
  X(RedDiamond, 7)                     \
  X(TypeNum, 8) /* count of the kinds above; marks no slot */
TD_ENUM(TD_Wheel_RewardType, TD_WHEEL_REWARD_TYPE_VALUES);
#undef TD_WHEEL_REWARD_TYPE_VALUES

}  // namespace Tandory::GameConfig
