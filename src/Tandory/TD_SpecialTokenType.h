#pragma once
// TD_SpecialTokenType: which counter the menu's special-token slot shows.

#include "Tandory/TD_EnumNames.h"

namespace Tandory {

#define TD_SPECIAL_TOKEN_TYPE_VALUES(X) \
  X(ScratchToken, 0) /* lucky sevens */ \
  X(SlotsToken, 1)   /* diamonds */     \
  X(DiceToken, 2)    /* star coins */   \
  X(WheelToken, 3)   /* star coins */   \
  X(Null, 4)         /* none */
TD_ENUM(TD_SpecialTokenType, TD_SPECIAL_TOKEN_TYPE_VALUES);
#undef TD_SPECIAL_TOKEN_TYPE_VALUES

}  // namespace Tandory
