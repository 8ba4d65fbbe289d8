#pragma once
// TD_SpecialTokenType: which counter the menu's special-token slot shows.

#include "Tandory/TD_EnumNames.h"

namespace Tandory {

enum class TD_SpecialTokenType : int32_t {
  ScratchToken = 0,  // lucky sevens
  SlotsToken = 1,    // diamonds
  DiceToken = 2,     // star coins
  WheelToken = 3,    // star coins
  Null = 4,          // none
};

}  // namespace Tandory

namespace Tandory {

template <>
struct EnumTraits<Tandory::TD_SpecialTokenType> {
  static constexpr std::string_view typeName = "TD_SpecialTokenType";
  static constexpr std::array<EnumEntry<Tandory::TD_SpecialTokenType>, 5> entries{{
      {Tandory::TD_SpecialTokenType::ScratchToken, "ScratchToken"},
      {Tandory::TD_SpecialTokenType::SlotsToken, "SlotsToken"},
      {Tandory::TD_SpecialTokenType::DiceToken, "DiceToken"},
      {Tandory::TD_SpecialTokenType::WheelToken, "WheelToken"},
      {Tandory::TD_SpecialTokenType::Null, "Null"},
  }};
};
static_assert(EnumTableIsSound(EnumTraits<Tandory::TD_SpecialTokenType>::entries));

}  // namespace Tandory

namespace Tandory {

constexpr std::string_view Name(TD_SpecialTokenType value) { return Tandory::EnumName(value); }

}  // namespace Tandory
