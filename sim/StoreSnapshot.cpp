#include "sim/StoreSnapshot.h"

#include "engine/store/SettingsStore.h"
#include "engine/time/Culture.h"

namespace sim {

namespace {

// The store's keys and the defaults a missing key reads as.
constexpr std::array<const char*, StoreSnapshot::CounterCount> kPlayKeys{
    "TD_DiceTotalPlayTimes", "TD_ScratchTotalPlayTimes", "TD_SlotsTotalPlayTimes", "TD_WheelTotalPlayTimes",
    "TD_OutWheelTotalPlayTimes"};
constexpr std::array<const char*, StoreSnapshot::TokenCount> kCurrentKeys{
    "TD_CurrentDiamond", "TD_CurrentDollar", "TD_CurrentFruits", "TD_CurrentLucky777", "TD_CurrentStarCoin"};
constexpr std::array<const char*, StoreSnapshot::TokenCount> kTotalKeys{
    "TD_TotalDiamond", "TD_TotalDollar", "TD_TotalFruits", "TD_TotalLucky777", "TD_TotalStarCoin"};
struct LockKeys {
  const char* index;
  const char* date;
  int32_t defaultIndex;
};
constexpr std::array<LockKeys, StoreSnapshot::LockCount> kLockKeys{{
    {"TD_ScratchUnlockPlayTimes", "TD_ScratchLockDate", 0},
    {"TD_SlotsUnlockPlayTimes", "TD_SlotsLockDate", 0},
    {"TD_WheelLastLockTimeIndex", "TD_WheelLockDate", -1},
}};

}  // namespace

StoreSnapshot StoreSnapshot::Read(const engine::SettingsStore& store) {
  StoreSnapshot s;
  s.gold = store.GetInt("TD_Gold");
  s.redDiamond = store.GetInt("TD_RedDiamond");
  for (int32_t t = 0; t < TokenCount; ++t) {
    s.current[t] = store.GetInt(kCurrentKeys[t]);
    s.total[t] = store.GetInt(kTotalKeys[t]);
  }
  s.scratchTickets = store.GetInt("TD_ScratchToken", 20);
  s.wheelTickets = store.GetInt("TD_WheelTicket", 15);
  s.energy = store.GetInt("TD_DiceLife", 20);
  for (int32_t g = 0; g < CounterCount; ++g) s.plays[g] = store.GetInt(kPlayKeys[g]);
  for (int32_t l = 0; l < LockCount; ++l) {
    s.locks[l].index = store.GetInt(kLockKeys[l].index, kLockKeys[l].defaultIndex);
    s.locks[l].date = store.GetString(kLockKeys[l].date);
  }
  s.scratchPrize = store.GetInt("TD_ScratchCardRewardIsGold", -1);
  s.scratchPrizeNum = store.GetInt("TD_ScratchCardRewardNum", 200);
  s.scratchDayStamp = store.GetString("TD_LastGetExtraDate");
  s.wheelDayStamp = store.GetString("TD_WheelLastUseDate");
  s.energyDate = store.GetString("TD_DiceLastRevertEnergyDate");
  return s;
}

std::optional<engine::DateTime> StoreSnapshot::Date(const std::string& text, const engine::Culture& culture) {
  if (text.empty()) return std::nullopt;
  return culture.ParseGeneral(text);
}

}  // namespace sim
