#pragma once
// TD_SaveKey: the settings store's key of every value the layer keeps between
// runs, declared once. A key's text is the spelling of its identifier, and stored
// data is read back by that text, so nothing here may rename a value. The save
// manager's properties, the driver and the simulator's direct reads of the store
// all take their keys from this table.

#include <optional>
#include <string_view>

#include "Tandory/TD_EnumNames.h"
#include "Tandory/TD_Shop_ItemType.h"

namespace Tandory::Save {

#define TD_SAVE_KEY_VALUES(X)                                                             \
  X(TD_Gold, 0)                                                                           \
  X(TD_RedDiamond, 1)                                                                     \
  X(TD_CurrentDiamond, 2) /* the spendable balance of each token kind, in its order */    \
  X(TD_CurrentDollar, 3)                                                                  \
  X(TD_CurrentFruits, 4)                                                                  \
  X(TD_CurrentLucky777, 5)                                                                \
  X(TD_CurrentStarCoin, 6)                                                                \
  X(TD_TotalDiamond, 7) /* the amount of each ever earned */                              \
  X(TD_TotalDollar, 8)                                                                    \
  X(TD_TotalFruits, 9)                                                                    \
  X(TD_TotalLucky777, 10)                                                                 \
  X(TD_TotalStarCoin, 11)                                                                 \
  X(TD_MusicOn, 12)                                                                       \
  X(TD_SoundOn, 13)                                                                       \
  X(TD_PackB, 14)                                                                         \
  X(TD_Rateus, 15)                                                                        \
  X(TD_GuidDice, 16)                                                                      \
  X(TD_GuidScratch, 17)                                                                   \
  X(TD_GuidSlots, 18)                                                                     \
  X(TD_FirstCome, 19)                                                                     \
  X(TD_GamePanel, 20)                                                                     \
  X(TD_CurrentBgIndex, 21)                                                                \
  X(TD_DiceStep, 22)                                                                      \
  X(TD_DiceLife, 23)                                                                      \
  X(TD_DiceNextGiftTime, 24)                                                              \
  X(TD_DiceRewardEveryBrick, 25)                                                          \
  X(TD_DiceLastRevertEnergyDate, 26)                                                      \
  X(TD_LastGetExtraDate, 27) /* day stamp of the extra rewards and the scratch tickets */ \
  X(TD_TodayExtraTimes, 28)                                                               \
  X(TD_ScratchToken, 29)                                                                  \
  X(TD_WheelTicket, 30)                                                                   \
  X(TD_WheelLastUseDate, 31) /* day stamp of the wheel tickets */                         \
  X(TD_CurrentSignDay, 32)                                                                \
  X(TD_LastSignDate, 33)                                                                  \
  X(TD_SignState, 34)                                                                     \
  X(TD_ScratchTimes, 35)                                                                  \
  X(TD_ScratchRewardCashNeedTime, 36)                                                     \
  X(TD_ScratchCardIndexs, 37)                                                             \
  X(TD_ScratchTargetCardIndex, 38)                                                        \
  X(TD_ScratchCardRewardNum, 39)                                                          \
  X(TD_ScratchCardRewardIsGold, 40) /* the prize kind of the dealt card, not only gold */ \
  X(TD_ScratchBigPrizeNum, 41)                                                            \
  X(TD_ScratchUnlockPlayTimes, 42)                                                        \
  X(TD_ScratchLockDate, 43)                                                               \
  X(TD_SlotsUnlockPlayTimes, 44)                                                          \
  X(TD_SlotsLockDate, 45)                                                                 \
  X(TD_WheelLockDate, 46)                                                                 \
  X(TD_WheelLastLockTimeIndex, 47)                                                        \
  X(TD_DiceTotalPlayTimes, 48)                                                            \
  X(TD_ScratchTotalPlayTimes, 49)                                                         \
  X(TD_SlotsTotalPlayTimes, 50)                                                           \
  X(TD_WheelTotalPlayTimes, 51)                                                           \
  X(TD_OutWheelTotalPlayTimes, 52)                                                        \
  X(TD_Get777Times, 53)                                                                   \
  X(TD_GetFruitsTimes, 54)                                                                \
  X(TD_GetAmazonTimes, 55)
TD_NAMED_ENUM(TD_SaveKey, TD_SAVE_KEY_VALUES);
#undef TD_SAVE_KEY_VALUES

// The key of a token kind's balance: "TD_" + "Current" or "Total" + the kind's
// name. Nothing for TypeNum or a number outside the enumeration.
constexpr std::optional<TD_SaveKey> TokenKey(TD_Shop_ItemType tokenType, bool isTotal) {
  const int32_t number = static_cast<int32_t>(tokenType);
  if (number < 0 || number >= static_cast<int32_t>(TD_Shop_ItemType::TypeNum)) return std::nullopt;
  const TD_SaveKey first = isTotal ? TD_SaveKey::TD_TotalDiamond : TD_SaveKey::TD_CurrentDiamond;
  return static_cast<TD_SaveKey>(static_cast<int32_t>(first) + number);
}

namespace detail {

constexpr bool TokenKeysFollowTheKinds() {
  for (int32_t number = 0; number < static_cast<int32_t>(TD_Shop_ItemType::TypeNum); ++number) {
    const std::string_view kind = Name(static_cast<TD_Shop_ItemType>(number));
    for (const bool isTotal : {false, true}) {
      const std::string_view balance = isTotal ? "TD_Total" : "TD_Current";
      const std::string_view key = Name(*TokenKey(static_cast<TD_Shop_ItemType>(number), isTotal));
      if (key.size() != balance.size() + kind.size() || !key.starts_with(balance) || !key.ends_with(kind)) return false;
    }
  }
  return true;
}

}  // namespace detail

static_assert(detail::TokenKeysFollowTheKinds(),
              "TD_SaveKey lists the token keys of every kind, in the order of TD_Shop_ItemType");

}  // namespace Tandory::Save
