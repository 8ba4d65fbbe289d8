/*
 * Builds one enum from a macro list, so that a value and its name are kept together in a single
 * row.
 */
#pragma once
// TD_MenuFlyTarget: the menu counters the fly-reward effect can fly to.

#include "Tandory/TD_EnumNames.h"

namespace Tandory::UI {

// Each row carries its own number, so reordering the rows changes no value.
#define TD_MENU_FLY_TARGET_VALUES(X) \
  X(OneGold, 0)                      \
  X(Cash, 1)                         \
  X(StarCoin, 2)                     \
  X(ScratchTicket, 3)                \
  X(Scratch, 4)                      \
  X(SSS, 5)                          \
  X(Orange, 6)                       \
  X(Cherry, 7)                       \
  X(Watermalen, 8)                   \
  X(Diamond, 9)                      \
  X(WheelTicket, 10)                 \
  X(RedDiamond, 11)
TD_ENUM(TD_MenuFlyTarget, TD_MENU_FLY_TARGET_VALUES);
#undef TD_MENU_FLY_TARGET_VALUES

}  // namespace Tandory::UI
