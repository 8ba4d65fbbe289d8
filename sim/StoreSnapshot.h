#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/time/DateTime.h"

namespace engine {
class Culture;
class SettingsStore;
}  // namespace engine

namespace sim {

// The layer's balances, counters and locks as the settings store holds them,
// read straight from the store: the properties of the save store refill and
// stamp on a read, and a check must not change what it checks.
struct StoreSnapshot {
  // The token kinds, in the order of their enumeration.
  static constexpr int32_t TokenCount = 5;
  // The games with a play counter: dice, scratch, slots, wheel, out-wheel.
  static constexpr int32_t CounterCount = 5;
  // The games with an hourly lock: scratch, slots, wheel.
  static constexpr int32_t LockCount = 3;

  struct Lock {
    int32_t index = 0;  // the play count at which the last lock began
    std::string date;   // when it began, as stored (empty: never)
  };

  int32_t gold = 0;
  int32_t redDiamond = 0;
  std::array<int32_t, TokenCount> current{};
  std::array<int32_t, TokenCount> total{};
  int32_t scratchTickets = 0;
  int32_t wheelTickets = 0;
  int32_t energy = 0;
  std::array<int32_t, CounterCount> plays{};
  std::array<Lock, LockCount> locks;
  // The prize of the card on the scratch panel, as its deal stored it: -1 gold, -2 cash, -3 lucky sevens.
  int32_t scratchPrize = -1;
  int32_t scratchPrizeNum = 0;
  std::string scratchDayStamp;  // "TD_LastGetExtraDate"
  std::string wheelDayStamp;    // "TD_WheelLastUseDate"
  std::string energyDate;       // "TD_DiceLastRevertEnergyDate": moves with natural regeneration only

  static StoreSnapshot Read(const engine::SettingsStore& store);
  // A stored date in the world's culture; nothing when absent or unreadable.
  static std::optional<engine::DateTime> Date(const std::string& text, const engine::Culture& culture);

  bool operator==(const StoreSnapshot&) const = default;
};

// Index of each game in StoreSnapshot::plays.
enum class Counter : int32_t { Dice, Scratch, Slots, Wheel, OutWheel };
// Index of each game in StoreSnapshot::locks, with its lock period in plays.
enum class LockOf : int32_t { Scratch, Slots, Wheel };
inline constexpr std::array<int32_t, StoreSnapshot::LockCount> LockPeriod{5, 5, 3};
inline constexpr std::array<const char*, StoreSnapshot::LockCount> LockGame{"scratch", "slots", "wheel"};
inline constexpr std::array<Counter, StoreSnapshot::LockCount> LockCounter{Counter::Scratch, Counter::Slots,
                                                                           Counter::Wheel};
inline constexpr std::array<const char*, StoreSnapshot::TokenCount> TokenNames{"Diamond", "Dollar", "Fruits",
                                                                               "Lucky777", "StarCoin"};

}  // namespace sim
