#pragma once
// TD_RewardPanelType: how a reward pop lets the player collect.

#include "Tandory/TD_EnumNames.h"

namespace Tandory {

enum class TD_RewardPanelType : int32_t {
  AdRandom = 0,          // video; the pop shows a random multiplier
  AdClaim = 1,           // video, multiplier 1
  AdDouble = 2,          // video for a doubled amount
  FreeMutipleClaim = 3,  // no video, the given multiplier
  FreeClaim = 4,         // no video, multiplier 1
};

}  // namespace Tandory

namespace Tandory {

template <>
struct EnumTraits<Tandory::TD_RewardPanelType> {
  static constexpr std::string_view typeName = "TD_RewardPanelType";
  static constexpr std::array<EnumEntry<Tandory::TD_RewardPanelType>, 5> entries{{
      {Tandory::TD_RewardPanelType::AdRandom, "AdRandom"},
      {Tandory::TD_RewardPanelType::AdClaim, "AdClaim"},
      {Tandory::TD_RewardPanelType::AdDouble, "AdDouble"},
      {Tandory::TD_RewardPanelType::FreeMutipleClaim, "FreeMutipleClaim"},
      {Tandory::TD_RewardPanelType::FreeClaim, "FreeClaim"},
  }};
};
static_assert(EnumTableIsSound(EnumTraits<Tandory::TD_RewardPanelType>::entries));

}  // namespace Tandory

namespace Tandory {

constexpr std::string_view Name(TD_RewardPanelType value) { return Tandory::EnumName(value); }

}  // namespace Tandory
