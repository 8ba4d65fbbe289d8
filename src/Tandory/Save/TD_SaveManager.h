#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Tandory/Save/TD_BoolProperty.h"
#include "Tandory/Save/TD_DateProperty.h"
#include "Tandory/Save/TD_IntListProperty.h"
#include "Tandory/Save/TD_IntProperty.h"
#include "Tandory/Save/TD_SaveKey.h"
#include "Tandory/Save/TD_TextProperty.h"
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
// Each stored value is declared once, as a descriptor (below, private).
class TD_SaveManager {
 public:
  static constexpr int32_t RevertDiceLifeTimePer = 60;  // seconds per regenerated energy point
  static constexpr int32_t DiceMaxLife = 20;
  static constexpr int32_t DayMaxExtraRewardTimes = 50;
  // What a store without the key reads; the simulator's snapshot of a store reads the same.
  static constexpr int32_t Scratch_DefaultTickets = 20;
  static constexpr int32_t Wheel_DefaultTickets = 15;
  static constexpr int32_t ScratchCardRewardNum_Default = 200;
  static constexpr int32_t ScratchCardRewardType_Default = -1;
  static constexpr int32_t WheelLockTimeIndex_Default = -1;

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
  // The paid-install flag reads true whatever is stored.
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
  // The driver's `save` and `properties` commands list the descriptors below.
  friend class TD_SaveProperties;

  static constexpr int32_t DiceMaxBrickIndex = 25;
  static constexpr int32_t BgMaxIndex = 3;

  using Int = TD_IntProperty;
  using Rule = TD_IntRule;
  using Bool = TD_BoolProperty;
  using Date = TD_DateProperty;
  using IntList = TD_IntListProperty;
  using Key = TD_SaveKey;

  // Each stored value once, named after its key constant: the property's name,
  // the stored key (from TD_SaveKey), what a key never written reads as, and what
  // a write keeps.
  // The getters and setters above serve the properties through these, adding the
  // rules that join two keys (day stamps, refills, a lock index under its count).

  // ---- currencies and tokens ----
  static constexpr Int Save_Gold{"Gold", Name(Key::TD_Gold), 0, Rule::AtLeast(0)};
  static constexpr Int Save_RedDiamond{"RedDiamond", Name(Key::TD_RedDiamond), 0, Rule::AtLeast(0)};
  // The ten token keys share this one but for the key, which TokenKey picks.
  static constexpr Int Save_Token{"Token", "", 0, Rule::AtLeast(0)};

  // ---- settings and flags ----
  static constexpr Bool Save_MusicOn{"MusicOn", Name(Key::TD_MusicOn), true};
  static constexpr Bool Save_SoundOn{"SoundOn", Name(Key::TD_SoundOn), true};
  static constexpr Bool Save_PackB{"PackB", Name(Key::TD_PackB), true};  // written, never read back
  static constexpr Bool Save_Rateus{"HasRateus", Name(Key::TD_Rateus), false};
  static constexpr Bool Save_GuidDice{"GuidDice", Name(Key::TD_GuidDice), false, Bool::Writes::OnlyTrue};
  static constexpr Bool Save_GuidScratch{"GuidScratch", Name(Key::TD_GuidScratch), false, Bool::Writes::OnlyTrue};
  static constexpr Bool Save_GuidSlots{"GuidSlots", Name(Key::TD_GuidSlots), false, Bool::Writes::OnlyTrue};
  static constexpr Bool Save_FirstCome{"FirstCome", Name(Key::TD_FirstCome), true, Bool::Writes::OnlyFalse};
  static constexpr Int Save_CurrentGamePanel{"Current_GamePanel", Name(Key::TD_GamePanel), 1};  // DicePanel
  // Past the last background the cycle starts again; a negative index names no
  // background either, so it starts again too.
  static constexpr Int Save_CurrentBgIndex{"CurrentBgIndex", Name(Key::TD_CurrentBgIndex), 0,
                                           Rule::WithinOr(0, BgMaxIndex, 0)};

  // ---- dice board ----
  static constexpr Int Save_DiceStep{
      "DiceCurrentStep",
      Name(Key::TD_DiceStep),
      0,
      Rule::WithinOr(0, DiceMaxBrickIndex, 0, "Set TD_DiceCurrentStep Error : value is out of index."),
      TD_Flush::AtOnce,
      "Read TD_DiceStep Error : step is out of index."};
  static constexpr Int Save_DiceLife{"DiceLife", Name(Key::TD_DiceLife), DiceMaxLife, Rule::ClampTo(0, DiceMaxLife)};
  static constexpr Int Save_DiceNextGiftTime{"DiceNextGiftTime", Name(Key::TD_DiceNextGiftTime), 2, Rule::AtLeast(0)};
  static constexpr IntList Save_DiceRewardEveryBrick{"DiceRewardEveryBrick",
                                                     Name(Key::TD_DiceRewardEveryBrick),
                                                     DiceMaxBrickIndex + 1,
                                                     IntList::Encoding::Digits,
                                                     "Read TD_SaveDiceBrickReward Error : lose data.",
                                                     "Save TD_SaveDiceBrickReward Error : lose data."};
  static constexpr Date Save_DiceLastRevertEnergyDate{"LastRevertEnergyDate", Name(Key::TD_DiceLastRevertEnergyDate),
                                                      Date::Fallback::NowStored};

  // ---- daily quotas ----
  // The day stamps are no properties of their own; the first is shared by the
  // extra rewards and the scratch tickets, the second is the wheel tickets'.
  static constexpr Date Save_LastGetExtraDate{"", Name(Key::TD_LastGetExtraDate)};
  static constexpr Int Save_TodayExtraRewardTimes{"TodayExtraRewardTimes", Name(Key::TD_TodayExtraTimes),
                                                  DayMaxExtraRewardTimes, Rule::ClampTo(0, DayMaxExtraRewardTimes),
                                                  TD_Flush::Later};
  static constexpr Int Save_ScratchTicket{"ScratchTickets", Name(Key::TD_ScratchToken), Scratch_DefaultTickets,
                                          Rule::AtLeast(0), TD_Flush::Later};
  static constexpr Int Save_WheelTicket{"WheelTickets", Name(Key::TD_WheelTicket), Wheel_DefaultTickets,
                                        Rule::AtLeast(0), TD_Flush::Later};
  static constexpr Date Save_WheelLastUseDate{"", Name(Key::TD_WheelLastUseDate)};

  // ---- daily sign-in ----
  static constexpr Int Save_CurrentSignDay{"LastSignDay", Name(Key::TD_CurrentSignDay), 0};
  static constexpr Date Save_LastSignDate{"LastSignDate", Name(Key::TD_LastSignDate), Date::Fallback::YesterdayStored,
                                          TD_Flush::Later};
  static constexpr TD_TextProperty Save_SignState{"SignState", Name(Key::TD_SignState), "0000000"};

  // ---- scratch cards ----
  static constexpr Int Save_ScratchTimes{"ScratchedTimes", Name(Key::TD_ScratchTimes), 0, Rule::AtLeast(0)};
  static constexpr Int Save_ScratchRewardCashNeedTime{"ScratchRewardCashAsTimeIndex",
                                                      Name(Key::TD_ScratchRewardCashNeedTime), 2, Rule::AtLeastOr(0, 2),
                                                      TD_Flush::Later};
  static constexpr IntList Save_ScratchCardIndexs{
      "ScratchCardIndexs",
      Name(Key::TD_ScratchCardIndexs),
      9,
      IntList::Encoding::CommaSeparated,
      "Read TD_ScratchCardIndex Error : lose data.",
      "Save TD_ScratchCardIndex Error : saveValue is null or not enough length."};
  static constexpr Int Save_ScratchTargetCardIndex{"ScratchTargetCardIndex", Name(Key::TD_ScratchTargetCardIndex), 0,
                                                   Rule::OnlyAtLeast(0)};
  static constexpr Int Save_ScratchCardRewardNum{"ScratchCardRewardNum", Name(Key::TD_ScratchCardRewardNum),
                                                 ScratchCardRewardNum_Default, Rule::OnlyAtLeast(0)};
  static constexpr Int Save_ScratchCardRewardType{"ScratchCardRewardType", Name(Key::TD_ScratchCardRewardIsGold),
                                                  ScratchCardRewardType_Default};
  static constexpr Int Save_ScratchBigPrizeNum{"ScratchBigPrizeNum", Name(Key::TD_ScratchBigPrizeNum), 0,
                                               Rule::OnlyAtLeast(0)};
  // Never above ScratchTotalPlayTimes; the setter checks that.
  static constexpr Int Save_ScratchUnlockPlayTimes{"ScratchLockPlayTimesIndex", Name(Key::TD_ScratchUnlockPlayTimes),
                                                   0};
  static constexpr Date Save_ScratchLockDate{"ScratchLockDate", Name(Key::TD_ScratchLockDate)};

  // ---- slots and wheel locks ----
  // Never above SlotsTotalPlayTimes; the setter checks that.
  static constexpr Int Save_SlotsUnlockPlayTimes{"SlotsLockPlayTimeIndex", Name(Key::TD_SlotsUnlockPlayTimes), 0};
  static constexpr Date Save_SlotsLockDate{"SlotsLockDate", Name(Key::TD_SlotsLockDate)};
  static constexpr Date Save_WheelLockDate{"WheelLastLockDate", Name(Key::TD_WheelLockDate)};
  static constexpr Int Save_WheelLastLockTimeIndex{
      "WheelLockTimeIndex", Name(Key::TD_WheelLastLockTimeIndex), WheelLockTimeIndex_Default,
      Rule::OnlyMultiplesOf(3, "Set TD_WheelLockIndex Error : index is not 3's mutiple.")};

  // ---- play and collection counters ----
  static constexpr Int Save_DiceTotalPlayTimes{"DiceTotalPlayTimes", Name(Key::TD_DiceTotalPlayTimes), 0,
                                               Rule::OnlyRaises()};
  static constexpr Int Save_ScratchTotalPlayTimes{"ScratchTotalPlayTimes", Name(Key::TD_ScratchTotalPlayTimes), 0,
                                                  Rule::OnlyRaises()};
  static constexpr Int Save_SlotsTotalPlayTimes{"SlotsTotalPlayTimes", Name(Key::TD_SlotsTotalPlayTimes), 0,
                                                Rule::OnlyRaises()};
  static constexpr Int Save_WheelTotalPlayTimes{"WheelTotalPlayTimes", Name(Key::TD_WheelTotalPlayTimes), 0,
                                                Rule::OnlyRaises()};
  static constexpr Int Save_OutWheelTotalPlayTimes{"OutWheelTotalPlayTimes", Name(Key::TD_OutWheelTotalPlayTimes), 0,
                                                   Rule::OnlyRaises()};
  static constexpr Int Save_Get777Times{"Get777Times", Name(Key::TD_Get777Times), 0, Rule::OnlyAtLeast(1)};
  static constexpr Int Save_GetFruitsTimes{"GetFruitsTimes", Name(Key::TD_GetFruitsTimes), 0, Rule::OnlyAtLeast(1)};
  static constexpr Int Save_GetAmazonTimes{"GetStarcoinTimes", Name(Key::TD_GetAmazonTimes), 0, Rule::OnlyAtLeast(1)};

  // Save_Token under the key built for the kind and balance.
  static TD_IntProperty TokenProperty(std::string_view key);
};

}  // namespace Tandory::Save
