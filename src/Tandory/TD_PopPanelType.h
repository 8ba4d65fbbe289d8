#pragma once
// TD_PopPanelType: the pop panels the UI manager can show. Values start at 4 (they share one key
// space with TD_GamePanelType) and 14 is not used.

#include "Tandory/TD_EnumNames.h"

namespace Tandory::UI {

enum class TD_PopPanelType : int32_t {
  ExchangePanel = 4,  // no panel
  DiceSlotsPanel = 5,
  ExtraRewardPanel = 6,  // no panel
  ShopPanel = 7,
  Random = 8,  // no panel
  BuyDiceEnergy = 9,
  Rateus = 10,
  MostRewardPanel = 11,
  CashRewardPanel = 12,
  GiftPanel = 13,
  SettingPanel = 15,
  OutWheelPanel = 16,
  OutWheel_F_Panel = 17,
};

}  // namespace Tandory::UI

namespace Tandory {

template <>
struct EnumTraits<Tandory::UI::TD_PopPanelType> {
  static constexpr std::string_view typeName = "TD_PopPanelType";
  static constexpr std::array<EnumEntry<Tandory::UI::TD_PopPanelType>, 13> entries{{
      {Tandory::UI::TD_PopPanelType::ExchangePanel, "ExchangePanel"},
      {Tandory::UI::TD_PopPanelType::DiceSlotsPanel, "DiceSlotsPanel"},
      {Tandory::UI::TD_PopPanelType::ExtraRewardPanel, "ExtraRewardPanel"},
      {Tandory::UI::TD_PopPanelType::ShopPanel, "ShopPanel"},
      {Tandory::UI::TD_PopPanelType::Random, "Random"},
      {Tandory::UI::TD_PopPanelType::BuyDiceEnergy, "BuyDiceEnergy"},
      {Tandory::UI::TD_PopPanelType::Rateus, "Rateus"},
      {Tandory::UI::TD_PopPanelType::MostRewardPanel, "MostRewardPanel"},
      {Tandory::UI::TD_PopPanelType::CashRewardPanel, "CashRewardPanel"},
      {Tandory::UI::TD_PopPanelType::GiftPanel, "GiftPanel"},
      {Tandory::UI::TD_PopPanelType::SettingPanel, "SettingPanel"},
      {Tandory::UI::TD_PopPanelType::OutWheelPanel, "OutWheelPanel"},
      {Tandory::UI::TD_PopPanelType::OutWheel_F_Panel, "OutWheel_F_Panel"},
  }};
};
static_assert(EnumTableIsSound(EnumTraits<Tandory::UI::TD_PopPanelType>::entries));

}  // namespace Tandory

namespace Tandory::UI {

constexpr std::string_view Name(TD_PopPanelType value) { return Tandory::EnumName(value); }

}  // namespace Tandory::UI
