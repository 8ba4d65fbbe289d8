#pragma once
// TD_GamePanelType: the four mini-game panels; the current one is stored as an integer.

#include "Tandory/TD_EnumNames.h"

namespace Tandory::UI {

enum class TD_GamePanelType : int32_t {
  ScratchPanel = 0,
  DicePanel = 1,
  SlotsPanel = 2,
  WheelPanel = 3,
};

}  // namespace Tandory::UI

namespace Tandory {

template <>
struct EnumTraits<Tandory::UI::TD_GamePanelType> {
  static constexpr std::string_view typeName = "TD_GamePanelType";
  static constexpr std::array<EnumEntry<Tandory::UI::TD_GamePanelType>, 4> entries{{
      {Tandory::UI::TD_GamePanelType::ScratchPanel, "ScratchPanel"},
      {Tandory::UI::TD_GamePanelType::DicePanel, "DicePanel"},
      {Tandory::UI::TD_GamePanelType::SlotsPanel, "SlotsPanel"},
      {Tandory::UI::TD_GamePanelType::WheelPanel, "WheelPanel"},
  }};
};
static_assert(EnumTableIsSound(EnumTraits<Tandory::UI::TD_GamePanelType>::entries));

}  // namespace Tandory

namespace Tandory::UI {

constexpr std::string_view Name(TD_GamePanelType value) { return Tandory::EnumName(value); }

}  // namespace Tandory::UI
