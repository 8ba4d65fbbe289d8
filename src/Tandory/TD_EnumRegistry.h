#pragma once
// Access to every enumeration of the layer by its type name ("TD_RewardType",
// "TD_PopPanelType", ...), for code that only has text: the automation driver's
// arguments and replies. Typed code uses Name(x) and ParseEnum<E>() instead.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tandory {

// The type names the functions below accept, in alphabetical order: every
// enumeration declared with TD_ENUM (TD_EnumNames.h) that the program links.
std::vector<std::string_view> EnumTypeNames();
bool IsEnumType(std::string_view enumName);

// The value of `valueName` in the enumeration `enumName`; none when either is unknown.
std::optional<int32_t> ParseEnumValue(std::string_view enumName, std::string_view valueName);

// The name of `value`: none when the enumeration is unknown, "" when it names no such value.
std::optional<std::string_view> EnumValueName(std::string_view enumName, int32_t value);

// As EnumValueName, but an unnamed value comes back as its number in decimal.
std::optional<std::string> EnumValueText(std::string_view enumName, int32_t value);

// Every listed name of the enumeration in value order; empty when it is unknown.
std::vector<std::string_view> EnumValueNames(std::string_view enumName);

}  // namespace Tandory
