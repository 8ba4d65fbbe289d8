#pragma once
// TD_RewardType: the kind of value that a reward pop credits; its name builds the sprite name
// "TD_Sprite_Reward_" + name.

#include "Tandory/TD_EnumNames.h"

namespace Tandory {

#define TD_REWARD_TYPE_VALUES(X)          \
  X(Gold, 0)                              \
  X(Cash, 1) /* cash, counted in cents */ \
  X(Diamond, 2)                           \
  X(StarCoin, 3)                          \
  X(Cherry, 4)                            \
  X(Orange, 5)                            \
  X(Watermalen, 6)                        \
  X(SSS, 7) /* lucky sevens */            \
  X(ScratchTicket, 8)                     \
  X(WheelTicket, 9)                       \
  X(RedDiamond, 10)
TD_ENUM(TD_RewardType, TD_REWARD_TYPE_VALUES);
#undef TD_REWARD_TYPE_VALUES

}  // namespace Tandory
