#pragma once
// TD_Wheel_RewardType: what a wheel slot awards.

#include "Tandory/TD_EnumNames.h"

namespace Tandory::GameConfig {

enum class TD_Wheel_RewardType : int32_t {
  Gold = 0,
  Cash = 1,
  Scratch = 2,
  Gift = 3,
  StarCoin = 4,
  WheelTicket = 5,
  Diamond = 6,
  RedDiamond = 7,
  TypeNum = 8,  // count of the kinds above; marks no slot
};

}  // namespace Tandory::GameConfig

namespace Tandory {

template <>
struct EnumTraits<Tandory::GameConfig::TD_Wheel_RewardType> {
  static constexpr std::string_view typeName = "TD_Wheel_RewardType";
  static constexpr std::array<EnumEntry<Tandory::GameConfig::TD_Wheel_RewardType>, 9> entries{{
      {Tandory::GameConfig::TD_Wheel_RewardType::Gold, "Gold"},
      {Tandory::GameConfig::TD_Wheel_RewardType::Cash, "Cash"},
      {Tandory::GameConfig::TD_Wheel_RewardType::Scratch, "Scratch"},
      {Tandory::GameConfig::TD_Wheel_RewardType::Gift, "Gift"},
      {Tandory::GameConfig::TD_Wheel_RewardType::StarCoin, "StarCoin"},
      {Tandory::GameConfig::TD_Wheel_RewardType::WheelTicket, "WheelTicket"},
      {Tandory::GameConfig::TD_Wheel_RewardType::Diamond, "Diamond"},
      {Tandory::GameConfig::TD_Wheel_RewardType::RedDiamond, "RedDiamond"},
      {Tandory::GameConfig::TD_Wheel_RewardType::TypeNum, "TypeNum"},
  }};
};
static_assert(EnumTableIsSound(EnumTraits<Tandory::GameConfig::TD_Wheel_RewardType>::entries));

}  // namespace Tandory

namespace Tandory::GameConfig {

constexpr std::string_view Name(TD_Wheel_RewardType value) { return Tandory::EnumName(value); }

}  // namespace Tandory::GameConfig
