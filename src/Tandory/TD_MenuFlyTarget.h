#pragma once
// TD_MenuFlyTarget: the menu counters the fly-reward effect can fly to.

#include "Tandory/TD_EnumNames.h"

namespace Tandory::UI {

enum class TD_MenuFlyTarget : int32_t {
  OneGold = 0,
  Cash = 1,
  StarCoin = 2,
  ScratchTicket = 3,
  Scratch = 4,
  SSS = 5,
  Orange = 6,
  Cherry = 7,
  Watermalen = 8,
  Diamond = 9,
  WheelTicket = 10,
  RedDiamond = 11,
};

}  // namespace Tandory::UI

namespace Tandory {

template <>
struct EnumTraits<Tandory::UI::TD_MenuFlyTarget> {
  static constexpr std::string_view typeName = "TD_MenuFlyTarget";
  static constexpr std::array<EnumEntry<Tandory::UI::TD_MenuFlyTarget>, 12> entries{{
      {Tandory::UI::TD_MenuFlyTarget::OneGold, "OneGold"},
      {Tandory::UI::TD_MenuFlyTarget::Cash, "Cash"},
      {Tandory::UI::TD_MenuFlyTarget::StarCoin, "StarCoin"},
      {Tandory::UI::TD_MenuFlyTarget::ScratchTicket, "ScratchTicket"},
      {Tandory::UI::TD_MenuFlyTarget::Scratch, "Scratch"},
      {Tandory::UI::TD_MenuFlyTarget::SSS, "SSS"},
      {Tandory::UI::TD_MenuFlyTarget::Orange, "Orange"},
      {Tandory::UI::TD_MenuFlyTarget::Cherry, "Cherry"},
      {Tandory::UI::TD_MenuFlyTarget::Watermalen, "Watermalen"},
      {Tandory::UI::TD_MenuFlyTarget::Diamond, "Diamond"},
      {Tandory::UI::TD_MenuFlyTarget::WheelTicket, "WheelTicket"},
      {Tandory::UI::TD_MenuFlyTarget::RedDiamond, "RedDiamond"},
  }};
};
static_assert(EnumTableIsSound(EnumTraits<Tandory::UI::TD_MenuFlyTarget>::entries));

}  // namespace Tandory

namespace Tandory::UI {

constexpr std::string_view Name(TD_MenuFlyTarget value) { return Tandory::EnumName(value); }

}  // namespace Tandory::UI
