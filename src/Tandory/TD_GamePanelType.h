#pragma once
// TD_GamePanelType: the four mini-game panels; the current one is stored as an integer.

#include "Tandory/TD_EnumNames.h"

namespace Tandory::UI {

#define TD_GAME_PANEL_TYPE_VALUES(X) \
  X(ScratchPanel, 0)                 \
  X(DicePanel, 1)                    \
  X(SlotsPanel, 2)                   \
  X(WheelPanel, 3)
TD_ENUM(TD_GamePanelType, TD_GAME_PANEL_TYPE_VALUES);
#undef TD_GAME_PANEL_TYPE_VALUES

}  // namespace Tandory::UI
