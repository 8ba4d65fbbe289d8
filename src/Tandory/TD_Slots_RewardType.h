#pragma once
// TD_Slots_RewardType: the outcome of a slots spin. Null and SS_Other are two kinds of losing spin.

#include "Tandory/TD_EnumNames.h"

namespace Tandory::GameConfig {

enum class TD_Slots_RewardType : int32_t {
  Gold = 0,
  Diamond = 1,
  Cash = 2,
  Gift = 3,
  Cherry = 4,
  Orange = 5,
  Watermalen = 6,
  SSS = 7,
  Null = 8,
  SS_Other = 9,
};

}  // namespace Tandory::GameConfig

namespace Tandory {

template <>
struct EnumTraits<Tandory::GameConfig::TD_Slots_RewardType> {
  static constexpr std::string_view typeName = "TD_Slots_RewardType";
  static constexpr std::array<EnumEntry<Tandory::GameConfig::TD_Slots_RewardType>, 10> entries{{
      {Tandory::GameConfig::TD_Slots_RewardType::Gold, "Gold"},
      {Tandory::GameConfig::TD_Slots_RewardType::Diamond, "Diamond"},
      {Tandory::GameConfig::TD_Slots_RewardType::Cash, "Cash"},
      {Tandory::GameConfig::TD_Slots_RewardType::Gift, "Gift"},
      {Tandory::GameConfig::TD_Slots_RewardType::Cherry, "Cherry"},
      {Tandory::GameConfig::TD_Slots_RewardType::Orange, "Orange"},
      {Tandory::GameConfig::TD_Slots_RewardType::Watermalen, "Watermalen"},
      {Tandory::GameConfig::TD_Slots_RewardType::SSS, "SSS"},
      {Tandory::GameConfig::TD_Slots_RewardType::Null, "Null"},
      {Tandory::GameConfig::TD_Slots_RewardType::SS_Other, "SS_Other"},
  }};
};
static_assert(EnumTableIsSound(EnumTraits<Tandory::GameConfig::TD_Slots_RewardType>::entries));

}  // namespace Tandory

namespace Tandory::GameConfig {

constexpr std::string_view Name(TD_Slots_RewardType value) { return Tandory::EnumName(value); }

}  // namespace Tandory::GameConfig
