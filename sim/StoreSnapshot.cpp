/*
 * Copies the saved balances, counters, locks and dates out of the settings store into one plain
 * value, so that two moments of a player's save can be compared field by field. Read goes through
 * a const store and supplies a default for several keys that may be missing, so a fresh store
 * still gives a full snapshot. Dates stay as stored text; Date turns one into a time when a caller
 * needs it.
 */
#include "sim/StoreSnapshot.h"

#include "Tandory/Save/TD_SaveKey.h"
#include "Tandory/Save/TD_SaveManager.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Culture.h"

namespace sim {

namespace {

using Tandory::Save::TD_SaveKey;
using Key = TD_SaveKey;
using Saved = Tandory::Save::TD_SaveManager;  // what a store without a key reads

// The keys of each game's counter and lock, and the defaults a missing key reads as.
constexpr std::array<TD_SaveKey, StoreSnapshot::CounterCount> kPlayKeys{
    Key::TD_DiceTotalPlayTimes, Key::TD_ScratchTotalPlayTimes, Key::TD_SlotsTotalPlayTimes, Key::TD_WheelTotalPlayTimes,
    Key::TD_OutWheelTotalPlayTimes};
// The two keys of one game's lock, with the index that stands in when the first key is missing.
struct LockKeys {
  TD_SaveKey index;
  TD_SaveKey date;
  int32_t defaultIndex;
};
// Rows follow the order of LockOf, since Read fills locks[l] from row l; a new or moved row needs
// the same change in LockPeriod, LockGame and LockCounter.
constexpr std::array<LockKeys, StoreSnapshot::LockCount> kLockKeys{{
    {Key::TD_ScratchUnlockPlayTimes, Key::TD_ScratchLockDate, 0},
    {Key::TD_SlotsUnlockPlayTimes, Key::TD_SlotsLockDate, 0},
    {Key::TD_WheelLastLockTimeIndex, Key::TD_WheelLockDate, Saved::WheelLockTimeIndex_Default},
}};

// The key lookup is dereferenced unchecked, so token must be a kind that has a key, from 0 to
// TokenCount - 1.
std::string_view TokenKey(int32_t token, bool isTotal) {
  return Name(*Tandory::Save::TokenKey(static_cast<TD_Shop_ItemType>(token), isTotal));
}

}  // namespace

StoreSnapshot StoreSnapshot::Read(const engine::SettingsStore& store) {
  StoreSnapshot s;
  s.gold = store.GetInt(Name(Key::TD_Gold));
  s.redDiamond = store.GetInt(Name(Key::TD_RedDiamond));
  for (int32_t t = 0; t < TokenCount; ++t) {
    s.current[t] = store.GetInt(TokenKey(t, false));
    s.total[t] = store.GetInt(TokenKey(t, true));
  }
  s.scratchTickets = store.GetInt(Name(Key::TD_ScratchToken), Saved::Scratch_DefaultTickets);
  s.wheelTickets = store.GetInt(Name(Key::TD_WheelTicket), Saved::Wheel_DefaultTickets);
  s.energy = store.GetInt(Name(Key::TD_DiceLife), Saved::DiceMaxLife);
  for (int32_t g = 0; g < CounterCount; ++g) s.plays[g] = store.GetInt(Name(kPlayKeys[g]));
  for (int32_t l = 0; l < LockCount; ++l) {
    s.locks[l].index = store.GetInt(Name(kLockKeys[l].index), kLockKeys[l].defaultIndex);
    s.locks[l].date = store.GetString(Name(kLockKeys[l].date));
  }
  s.scratchPrize = store.GetInt(Name(Key::TD_ScratchCardRewardIsGold), Saved::ScratchCardRewardType_Default);
  s.scratchPrizeNum = store.GetInt(Name(Key::TD_ScratchCardRewardNum), Saved::ScratchCardRewardNum_Default);
  s.scratchDayStamp = store.GetString(Name(Key::TD_LastGetExtraDate));
  s.wheelDayStamp = store.GetString(Name(Key::TD_WheelLastUseDate));
  s.energyDate = store.GetString(Name(Key::TD_DiceLastRevertEnergyDate));
  return s;
}

std::optional<engine::DateTime> StoreSnapshot::Date(const std::string& text, const engine::Culture& culture) {
  // Empty text means the date was never stored, which is told apart here before the culture's
  // parser sees it.
  if (text.empty()) return std::nullopt;
  return culture.ParseGeneral(text);
}

}  // namespace sim
