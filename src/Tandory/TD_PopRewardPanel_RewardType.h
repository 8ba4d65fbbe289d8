#pragma once
// TD_PopRewardPanel_RewardType: the purpose of a reward draw on the dice board; only Cash, Gold
// and Extra select a draw.

#include "Tandory/TD_EnumNames.h"

namespace Tandory {

enum class TD_PopRewardPanel_RewardType : int32_t {
  Cash = 0,
  Gold = 1,
  Extra = 2,
  ExtraCash = 3,
  ExtraGold = 4,
  SignGold = 5,
  SignCash = 6,
};

}  // namespace Tandory

namespace Tandory {

template <>
struct EnumTraits<Tandory::TD_PopRewardPanel_RewardType> {
  static constexpr std::string_view typeName = "TD_PopRewardPanel_RewardType";
  static constexpr std::array<EnumEntry<Tandory::TD_PopRewardPanel_RewardType>, 7> entries{{
      {Tandory::TD_PopRewardPanel_RewardType::Cash, "Cash"},
      {Tandory::TD_PopRewardPanel_RewardType::Gold, "Gold"},
      {Tandory::TD_PopRewardPanel_RewardType::Extra, "Extra"},
      {Tandory::TD_PopRewardPanel_RewardType::ExtraCash, "ExtraCash"},
      {Tandory::TD_PopRewardPanel_RewardType::ExtraGold, "ExtraGold"},
      {Tandory::TD_PopRewardPanel_RewardType::SignGold, "SignGold"},
      {Tandory::TD_PopRewardPanel_RewardType::SignCash, "SignCash"},
  }};
};
static_assert(EnumTableIsSound(EnumTraits<Tandory::TD_PopRewardPanel_RewardType>::entries));

}  // namespace Tandory

namespace Tandory {

constexpr std::string_view Name(TD_PopRewardPanel_RewardType value) { return Tandory::EnumName(value); }

}  // namespace Tandory
