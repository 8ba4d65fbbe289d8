#pragma once
// TD_PopPanelType: the pop panels the UI manager can show. Values start at 4 (they share one key
// space with TD_GamePanelType) and 14 is not used.

#include "Tandory/TD_EnumNames.h"

namespace Tandory::UI {

#define TD_POP_PANEL_TYPE_VALUES(X)     \
  X(ExchangePanel, 4) /* no panel */    \
  X(DiceSlotsPanel, 5)                  \
  X(ExtraRewardPanel, 6) /* no panel */ \
  X(ShopPanel, 7)                       \
  X(Random, 8) /* no panel */           \
  X(BuyDiceEnergy, 9)                   \
  X(Rateus, 10)                         \
  X(MostRewardPanel, 11)                \
  X(CashRewardPanel, 12)                \
  X(GiftPanel, 13)                      \
  X(SettingPanel, 15)                   \
  X(OutWheelPanel, 16)                  \
  X(OutWheel_F_Panel, 17)
TD_ENUM(TD_PopPanelType, TD_POP_PANEL_TYPE_VALUES);
#undef TD_POP_PANEL_TYPE_VALUES

}  // namespace Tandory::UI
