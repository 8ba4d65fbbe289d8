#pragma once
// TD_RewardType: the kind of value that a reward pop credits; its name builds the sprite name
// "TD_Sprite_Reward_" + name.

#include "Tandory/TD_EnumNames.h"

namespace Tandory {

enum class TD_RewardType : int32_t {
  Gold = 0,
  Cash = 1,  // cash, counted in cents
  Diamond = 2,
  StarCoin = 3,
  Cherry = 4,
  Orange = 5,
  Watermalen = 6,
  SSS = 7,  // lucky sevens
  ScratchTicket = 8,
  WheelTicket = 9,
  RedDiamond = 10,
};

}  // namespace Tandory

namespace Tandory {

template <>
struct EnumTraits<Tandory::TD_RewardType> {
  static constexpr std::string_view typeName = "TD_RewardType";
  static constexpr std::array<EnumEntry<Tandory::TD_RewardType>, 11> entries{{
      {Tandory::TD_RewardType::Gold, "Gold"},
      {Tandory::TD_RewardType::Cash, "Cash"},
      {Tandory::TD_RewardType::Diamond, "Diamond"},
      {Tandory::TD_RewardType::StarCoin, "StarCoin"},
      {Tandory::TD_RewardType::Cherry, "Cherry"},
      {Tandory::TD_RewardType::Orange, "Orange"},
      {Tandory::TD_RewardType::Watermalen, "Watermalen"},
      {Tandory::TD_RewardType::SSS, "SSS"},
      {Tandory::TD_RewardType::ScratchTicket, "ScratchTicket"},
      {Tandory::TD_RewardType::WheelTicket, "WheelTicket"},
      {Tandory::TD_RewardType::RedDiamond, "RedDiamond"},
  }};
};
static_assert(EnumTableIsSound(EnumTraits<Tandory::TD_RewardType>::entries));

}  // namespace Tandory

namespace Tandory {

constexpr std::string_view Name(TD_RewardType value) { return Tandory::EnumName(value); }

}  // namespace Tandory
