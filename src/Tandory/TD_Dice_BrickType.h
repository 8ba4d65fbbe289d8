#pragma once
// TD_Dice_BrickType: what a dice board position holds; a board is stored as one digit per position.

#include "Tandory/TD_EnumNames.h"

namespace Tandory::GameConfig {

enum class TD_Dice_BrickType : int32_t {
  Cash = 0,
  Gold = 1,
  Slots = 2,
  Scratch = 3,
  StarCoin = 4,
  Empty = 5,
};

}  // namespace Tandory::GameConfig

namespace Tandory {

template <>
struct EnumTraits<Tandory::GameConfig::TD_Dice_BrickType> {
  static constexpr std::string_view typeName = "TD_Dice_BrickType";
  static constexpr std::array<EnumEntry<Tandory::GameConfig::TD_Dice_BrickType>, 6> entries{{
      {Tandory::GameConfig::TD_Dice_BrickType::Cash, "Cash"},
      {Tandory::GameConfig::TD_Dice_BrickType::Gold, "Gold"},
      {Tandory::GameConfig::TD_Dice_BrickType::Slots, "Slots"},
      {Tandory::GameConfig::TD_Dice_BrickType::Scratch, "Scratch"},
      {Tandory::GameConfig::TD_Dice_BrickType::StarCoin, "StarCoin"},
      {Tandory::GameConfig::TD_Dice_BrickType::Empty, "Empty"},
  }};
};
static_assert(EnumTableIsSound(EnumTraits<Tandory::GameConfig::TD_Dice_BrickType>::entries));

}  // namespace Tandory

namespace Tandory::GameConfig {

constexpr std::string_view Name(TD_Dice_BrickType value) { return Tandory::EnumName(value); }

}  // namespace Tandory::GameConfig
