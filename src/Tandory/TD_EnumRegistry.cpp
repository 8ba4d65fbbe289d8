/*
 * Answers questions about enumerations from text alone, by finding a type name in one constant
 * table and calling the functions stored in its row. Each row is built from the enumeration's own
 * name table, so nothing is spelled twice. A lookup keeps two failures apart: an unknown type
 * gives none or an empty list, while a known type with an unlisted number gives an empty name.
 * Returned views point at string literals and stay valid.
 */
#include "Tandory/TD_EnumRegistry.h"

#include <array>

#include "Tandory/TD_Dice_BrickType.h"
#include "Tandory/TD_GamePanelType.h"
#include "Tandory/TD_Guid_Type.h"
#include "Tandory/TD_MenuFlyTarget.h"
#include "Tandory/TD_PlayAudioType.h"
#include "Tandory/TD_PopPanelType.h"
#include "Tandory/TD_PopRewardPanel_RewardType.h"
#include "Tandory/TD_RewardPanelType.h"
#include "Tandory/TD_RewardType.h"
#include "Tandory/TD_Shop_ItemType.h"
#include "Tandory/TD_Slots_RewardType.h"
#include "Tandory/TD_SpecialTokenType.h"
#include "Tandory/TD_Wheel_RewardType.h"

namespace Tandory {
namespace {

// One row per enumeration, erased to plain numbers over its own table.
struct EnumRow {
  std::string_view typeName;
  std::optional<int32_t> (*parse)(std::string_view);
  std::string_view (*name)(int32_t);
  std::vector<std::string_view> (*names)();
};

// The lambdas capture nothing, so they convert to plain function pointers. That gives rows of
// different enumerations one common type and lets the table be built at compile time.
template <NamedEnum E>
constexpr EnumRow RowOf() {
  return EnumRow{
      EnumTraits<E>::typeName,
      [](std::string_view text) -> std::optional<int32_t> {
        if (auto value = ParseEnum<E>(text)) return ToInt(*value);
        return std::nullopt;
      },
      [](int32_t value) { return EnumName(static_cast<E>(value)); },
      [] {
        std::vector<std::string_view> out;
        for (const auto& entry : EnumTraits<E>::entries) out.push_back(entry.name);
        return out;
      },
  };
}

// A new enumeration has to get a row here, or the functions below treat it as unknown. The row
// order is the order EnumTypeNames returns.
constexpr std::array kRows{
    RowOf<TD_RewardType>(),
    RowOf<TD_RewardPanelType>(),
    RowOf<TD_PopRewardPanel_RewardType>(),
    RowOf<TD_SpecialTokenType>(),
    RowOf<TD_Guid_Type>(),
    RowOf<TD_Shop_ItemType>(),
    RowOf<UI::TD_PopPanelType>(),
    RowOf<UI::TD_GamePanelType>(),
    RowOf<UI::TD_MenuFlyTarget>(),
    RowOf<Audio::TD_PlayAudioType>(),
    RowOf<GameConfig::TD_Dice_BrickType>(),
    RowOf<GameConfig::TD_Slots_RewardType>(),
    RowOf<GameConfig::TD_Wheel_RewardType>(),
};

// Names are compared without their namespace: "TD_PopPanelType" matches, "UI::TD_PopPanelType"
// does not.
const EnumRow* FindRow(std::string_view enumName) {
  for (const EnumRow& row : kRows) {
    if (row.typeName == enumName) return &row;
  }
  return nullptr;
}

}  // namespace

std::vector<std::string_view> EnumTypeNames() {
  std::vector<std::string_view> out;
  for (const EnumRow& row : kRows) out.push_back(row.typeName);
  return out;
}

bool IsEnumType(std::string_view enumName) { return FindRow(enumName) != nullptr; }

std::optional<int32_t> ParseEnumValue(std::string_view enumName, std::string_view valueName) {
  const EnumRow* row = FindRow(enumName);
  if (!row) return std::nullopt;
  return row->parse(valueName);
}

std::optional<std::string_view> EnumValueName(std::string_view enumName, int32_t value) {
  const EnumRow* row = FindRow(enumName);
  if (!row) return std::nullopt;
  return row->name(value);
}

std::optional<std::string> EnumValueText(std::string_view enumName, int32_t value) {
  std::optional<std::string_view> name = EnumValueName(enumName, value);
  if (!name) return std::nullopt;
  // For TD_Guid_Type, 2 gives "ScratchGuid" and 9 gives "9".
  if (name->empty()) return std::to_string(value);
  return std::string(*name);
}

std::vector<std::string_view> EnumValueNames(std::string_view enumName) {
  const EnumRow* row = FindRow(enumName);
  if (!row) return {};
  return row->names();
}

}  // namespace Tandory
