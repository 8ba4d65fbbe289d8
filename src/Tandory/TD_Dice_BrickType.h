#pragma once
// TD_Dice_BrickType: what a dice board position holds; a board is stored as one digit per position.

#include "Tandory/TD_EnumNames.h"

namespace Tandory::GameConfig {

#define TD_DICE_BRICK_TYPE_VALUES(X) \
  X(Cash, 0)                         \
  X(Gold, 1)                         \
  X(Slots, 2)                        \
  X(Scratch, 3)                      \
  X(StarCoin, 4)                     \
  X(Empty, 5)
TD_ENUM(TD_Dice_BrickType, TD_DICE_BRICK_TYPE_VALUES);
#undef TD_DICE_BRICK_TYPE_VALUES

}  // namespace Tandory::GameConfig
