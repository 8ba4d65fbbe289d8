#pragma once
// TD_Guid_Type: the tutorial guide to run next.

#include "Tandory/TD_EnumNames.h"

namespace Tandory {

#define TD_GUID_TYPE_VALUES(X) \
  X(Null, 0)                   \
  X(DiceGuid, 1)               \
  X(ScratchGuid, 2)            \
  X(SlotsGuid, 3)
TD_ENUM(TD_Guid_Type, TD_GUID_TYPE_VALUES);
#undef TD_GUID_TYPE_VALUES

}  // namespace Tandory
