#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Tandory/TD_Shop_ItemType.h"
#include "engine/time/DateTime.h"

namespace Tandory::Save {

// Every value the layer keeps between runs, as static properties over the
// settings store of the current world. Nothing is cached: each read asks the
// store and each write goes to it at once, in most cases followed by a flush.
// Besides storage the properties carry the persistence rules: clamps, daily
// refills, monotonic counters, lock bookkeeping and two small array encodings.
// A property P is the getter P() and the setter P(value). Dates are kept as the
// current culture's general date-and-time text and compared by calendar day.
class TD_SaveManager {
 public:
  static constexpr int32_t RevertDiceLifeTimePer = 60;  // seconds per regenerated energy point
  static constexpr int32_t DiceMaxLife = 20;
  static constexpr int32_t DayMaxExtraRewardTimes = 50;

  TD_SaveManager() = delete;

  // ---- currencies and tokens ----
  static int32_t Gold();
  static void Gold(int32_t value);
  static int32_t RedDiamond();
  static void RedDiamond(int32_t value);
  // "Current" is the spendable balance, "Total" the amount ever earned. TypeNum
  // and numbers outside the enumeration name no token: logged, 0 / nothing stored.
  static int32_t Get_Token_Num(TD_Shop_ItemType _tokenType, bool isTotal);
  static void Set_Token_Num(TD_Shop_ItemType _tokenType, bool isTotal, int32_t value);

  // ---- settings and flags ----
  static bool MusicOn();
  static void MusicOn(bool value);
  static bool SoundOn();
  static void SoundOn(bool value);
  // The paid-install flag reads true in this build, whatever is stored.
  static bool PackB();
  static void PackB(bool value);
  static bool HasRateus();
  static void HasRateus(bool value);
  // The guide flags only ever turn on; FirstCome only ever turns off.
  static bool GuidDice();
  static void GuidDice(bool value);
  static bool GuidScratch();
  static void GuidScratch(bool value);
  static bool GuidSlots();
  static void GuidSlots(bool value);
  static bool FirstCome();
  static void FirstCome(bool value);
  static int32_t Current_GamePanel();  // a TD_GamePanelType value, or -1 for none
  static void Current_GamePanel(int32_t value);
  static int32_t CurrentBgIndex();
  static void CurrentBgIndex(int32_t value);

  // ---- dice board ----
  static int32_t DiceCurrentStep();
  static void DiceCurrentStep(int32_t value);
  static int32_t DiceLife();
  static void DiceLife(int32_t value);
  static int32_t DiceNextGiftTime();
  static void DiceNextGiftTime(int32_t value);
  // The brick type of each of the 26 positions, stored as one digit each.
  static std::optional<std::vector<int32_t>> DiceRewardEveryBrick();
  static void DiceRewardEveryBrick(const std::optional<std::vector<int32_t>>& value);
  // The last natural energy regeneration; now, stored, when never written.
  static engine::DateTime LastRevertEnergyDate();
  static void LastRevertEnergyDate(engine::DateTime value);

  // ---- daily quotas ----
  // True when today is a later calendar day than the shared day stamp (or no stamp exists).
  static bool Tomorrow();
  static int32_t TodayExtraRewardTimes();
  static void TodayExtraRewardTimes(int32_t value);  // only a decrease is stored
  static int32_t ScratchTickets();
  static void ScratchTickets(int32_t value);
  static int32_t WheelTickets();
  static void WheelTickets(int32_t value);

  // ---- daily sign-in ----
  static int32_t LastSignDay();
  // Yesterday, stored, when never written. Storing a date also counts one more sign-in day.
  static engine::DateTime LastSignDate();
  static void LastSignDate(engine::DateTime value);
  static std::string SignState();
  static void SignState(std::string_view value);

  // ---- scratch cards ----
  static int32_t ScratchedTimes();
  static void ScratchedTimes(int32_t value);
  static int32_t ScratchRewardCashAsTimeIndex();
  static void ScratchRewardCashAsTimeIndex(int32_t value);
  // The nine card pictures of the current card.
  static std::optional<std::vector<int32_t>> ScratchCardIndexs();
  static void ScratchCardIndexs(const std::optional<std::vector<int32_t>>& value);
  static int32_t ScratchTargetCardIndex();
  static void ScratchTargetCardIndex(int32_t value);
  static int32_t ScratchCardRewardNum();
  static void ScratchCardRewardNum(int32_t value);
  static int32_t ScratchCardRewardType();
  static void ScratchCardRewardType(int32_t value);
  static int32_t ScratchBigPrizeNum();
  static void ScratchBigPrizeNum(int32_t value);
  static int32_t ScratchLockPlayTimesIndex();
  static void ScratchLockPlayTimesIndex(int32_t value);  // never above ScratchTotalPlayTimes
  static engine::DateTime ScratchLockDate();             // now when never written
  static void ScratchLockDate(engine::DateTime value);

  // ---- slots and wheel locks ----
  static int32_t SlotsLockPlayTimeIndex();
  static void SlotsLockPlayTimeIndex(int32_t value);  // never above SlotsTotalPlayTimes
  static engine::DateTime SlotsLockDate();            // now when never written
  static void SlotsLockDate(engine::DateTime value);
  static engine::DateTime WheelLastLockDate();  // now when never written
  static void WheelLastLockDate(engine::DateTime value);
  static int32_t WheelLockTimeIndex();
  static void WheelLockTimeIndex(int32_t value);  // multiples of 3 only

  // ---- play and collection counters (they never go down) ----
  static int32_t DiceTotalPlayTimes();
  static void DiceTotalPlayTimes(int32_t value);
  static int32_t ScratchTotalPlayTimes();
  static void ScratchTotalPlayTimes(int32_t value);
  static int32_t SlotsTotalPlayTimes();
  static void SlotsTotalPlayTimes(int32_t value);
  static int32_t WheelTotalPlayTimes();
  static void WheelTotalPlayTimes(int32_t value);
  static int32_t OutWheelTotalPlayTimes();
  static void OutWheelTotalPlayTimes(int32_t value);
  // Dice, scratch, wheel and slots plays together; the out-wheel is not counted.
  static int32_t TotalPlayTimes();
  static int32_t Get777Times();
  static void Get777Times(int32_t value);
  static int32_t GetFruitsTimes();
  static void GetFruitsTimes(int32_t value);
  static int32_t GetStarcoinTimes();
  static void GetStarcoinTimes(int32_t value);

 private:
  static constexpr int32_t DiceMaxBrickIndex = 25;
  static constexpr int32_t BgMaxIndex = 3;
  static constexpr int32_t Scratch_DefaultTickets = 20;
  static constexpr int32_t Wheel_DefaultTickets = 15;

  static constexpr std::string_view Save_Gold_Key = "TD_Gold";
  static constexpr std::string_view Save_RedDiamond_Key = "TD_RedDiamond";

  static constexpr std::string_view Save_MusicOn_Key = "TD_MusicOn";
  static constexpr std::string_view Save_SoundOn_Key = "TD_SoundOn";
  static constexpr std::string_view Save_PackB_Key = "TD_PackB";
  static constexpr std::string_view Save_Rateus_Key = "TD_Rateus";
  static constexpr std::string_view Save_GuidDice_Key = "TD_GuidDice";
  static constexpr std::string_view Save_GuidScratch_Key = "TD_GuidScratch";
  static constexpr std::string_view Save_GuidSlots_Key = "TD_GuidSlots";
  static constexpr std::string_view Save_FirstCome_Key = "TD_FirstCome";
  static constexpr std::string_view Save_CurrentGamePanel_Key = "TD_GamePanel";
  static constexpr std::string_view Save_CurrentBgIndex_Key = "TD_CurrentBgIndex";

  static constexpr std::string_view Save_DiceStep_Key = "TD_DiceStep";
  static constexpr std::string_view Save_DiceLife_Key = "TD_DiceLife";
  static constexpr std::string_view Save_DiceNextGiftTime_Key = "TD_DiceNextGiftTime";
  static constexpr std::string_view Save_DiceRewardEveryBrick_Key = "TD_DiceRewardEveryBrick";
  static constexpr std::string_view Save_DiceLastRevertEnergyDate_Key = "TD_DiceLastRevertEnergyDate";

  static constexpr std::string_view Save_LastGetExtraDate_Key = "TD_LastGetExtraDate";
  static constexpr std::string_view Save_TodayExtraRewardTimes = "TD_TodayExtraTimes";
  static constexpr std::string_view Save_ScratchTicket_Key = "TD_ScratchToken";
  static constexpr std::string_view Save_WheelTicket_Key = "TD_WheelTicket";
  static constexpr std::string_view Save_WheelLastUseDate_Key = "TD_WheelLastUseDate";

  static constexpr std::string_view Save_CurrentSignDay_Key = "TD_CurrentSignDay";
  static constexpr std::string_view Save_LastSignDate = "TD_LastSignDate";
  static constexpr std::string_view Save_SignState_Key = "TD_SignState";

  static constexpr std::string_view Save_ScratchTimes_Key = "TD_ScratchTimes";
  static constexpr std::string_view Save_ScratchRewardCashNeedTime_Key = "TD_ScratchRewardCashNeedTime";
  static constexpr std::string_view Save_ScratchCardIndexs_Key = "TD_ScratchCardIndexs";
  static constexpr std::string_view Save_ScratchTargetCardIndex_Key = "TD_ScratchTargetCardIndex";
  static constexpr std::string_view Save_ScratchCardRewardNum_Key = "TD_ScratchCardRewardNum";
  static constexpr std::string_view Save_ScratchCardRewardType_Key = "TD_ScratchCardRewardIsGold";
  static constexpr std::string_view Save_ScratchBigPrizeNum_Key = "TD_ScratchBigPrizeNum";
  static constexpr std::string_view Save_ScratchUnlockPlayTimes_Key = "TD_ScratchUnlockPlayTimes";
  static constexpr std::string_view Save_ScratchLockDate_Key = "TD_ScratchLockDate";

  static constexpr std::string_view Save_SlotsUnlockPlayTimes_Key = "TD_SlotsUnlockPlayTimes";
  static constexpr std::string_view Save_SlotsLockDate_Key = "TD_SlotsLockDate";
  static constexpr std::string_view Save_WheelLockDate_Key = "TD_WheelLockDate";
  static constexpr std::string_view Save_WheelLastLockTimeIndex_Key = "TD_WheelLastLockTimeIndex";

  static constexpr std::string_view Save_DiceTotalPlayTimes_Key = "TD_DiceTotalPlayTimes";
  static constexpr std::string_view Save_ScratchTotalPlayTimes_Key = "TD_ScratchTotalPlayTimes";
  static constexpr std::string_view Save_SlotsTotalPlayTimes_Key = "TD_SlotsTotalPlayTimes";
  static constexpr std::string_view Save_WheelTotalPlayTimes_Key = "TD_WheelTotalPlayTimes";
  static constexpr std::string_view Save_OutWheelTotalPlayTimes_Key = "TD_OutWheelTotalPlayTimes";
  static constexpr std::string_view Save_Get777Times_Key = "TD_Get777Times";
  static constexpr std::string_view Save_GetFruitsTimes_Key = "TD_GetFruitsTimes";
  static constexpr std::string_view Save_GetAmazonTimes_Key = "TD_GetAmazonTimes";

  // Store access; without a store reads give the default and writes do nothing.
  static bool HasKey(std::string_view key);
  static int32_t GetInt(std::string_view key, int32_t defaultValue);
  static void SetInt(std::string_view key, int32_t value);
  static std::string GetString(std::string_view key, std::string_view defaultValue);
  static void SetString(std::string_view key, std::string_view value);
  static bool GetBool(std::string_view key, bool defaultValue);
  static void SetBool(std::string_view key, bool value);
  static void Flush();

  // The stored date, or nullopt when the key is missing or its text is not a
  // date of the current culture (logged); callers then act as on a missing key.
  static std::optional<engine::DateTime> GetDate(std::string_view key);
  static void SetDate(std::string_view key, engine::DateTime value);
  static engine::DateTime Now();

  // A play counter: stores the value only when it is above the stored one.
  static void RaiseCounter(std::string_view key, int32_t value);
  static std::string TokenKey(TD_Shop_ItemType tokenType, bool isTotal);
};

}  // namespace Tandory::Save
