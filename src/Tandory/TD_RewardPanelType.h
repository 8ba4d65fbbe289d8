#pragma once
// TD_RewardPanelType: how a reward pop lets the player collect.

#include "Tandory/TD_EnumNames.h"

namespace Tandory {

#define TD_REWARD_PANEL_TYPE_VALUES(X)                                  \
  X(AdRandom, 0)         /* video; the pop shows a random multiplier */ \
  X(AdClaim, 1)          /* video, multiplier 1 */                      \
  X(AdDouble, 2)         /* video for a doubled amount */               \
  X(FreeMutipleClaim, 3) /* no video, the given multiplier */           \
  X(FreeClaim, 4)        /* no video, multiplier 1 */
TD_ENUM(TD_RewardPanelType, TD_REWARD_PANEL_TYPE_VALUES);
#undef TD_REWARD_PANEL_TYPE_VALUES

}  // namespace Tandory
