#pragma once
// TD_Guid_Type: the tutorial guide to run next.

#include "Tandory/TD_EnumNames.h"

namespace Tandory {

enum class TD_Guid_Type : int32_t {
  Null = 0,
  DiceGuid = 1,
  ScratchGuid = 2,
  SlotsGuid = 3,
};

}  // namespace Tandory

namespace Tandory {

template <>
struct EnumTraits<Tandory::TD_Guid_Type> {
  static constexpr std::string_view typeName = "TD_Guid_Type";
  static constexpr std::array<EnumEntry<Tandory::TD_Guid_Type>, 4> entries{{
      {Tandory::TD_Guid_Type::Null, "Null"},
      {Tandory::TD_Guid_Type::DiceGuid, "DiceGuid"},
      {Tandory::TD_Guid_Type::ScratchGuid, "ScratchGuid"},
      {Tandory::TD_Guid_Type::SlotsGuid, "SlotsGuid"},
  }};
};
static_assert(EnumTableIsSound(EnumTraits<Tandory::TD_Guid_Type>::entries));

}  // namespace Tandory

namespace Tandory {

constexpr std::string_view Name(TD_Guid_Type value) { return Tandory::EnumName(value); }

}  // namespace Tandory
