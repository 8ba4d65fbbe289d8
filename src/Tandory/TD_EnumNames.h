#pragma once
// Name/value tables for the layer's enumerations.
//
// Each enumeration header writes its name/value pairs once, as a specialisation of
// EnumTraits<E>; printing, parsing and the generic by-type-name access all read that
// one table. The numbers and the exact letters are both part of stored keys and
// sprite names, so nothing here may rename or renumber a value.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Tandory {

template <typename E>
struct EnumEntry {
  E value;
  std::string_view name;
};

// Specialised by every enumeration header with:
//   static constexpr std::string_view typeName;          // "TD_RewardType"
//   static constexpr std::array<EnumEntry<E>, N> entries; // in value order
template <typename E>
struct EnumTraits;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumTraits<E>::typeName;
  EnumTraits<E>::entries;
};

template <NamedEnum E>
constexpr int32_t ToInt(E value) {
  return static_cast<int32_t>(value);
}

// The exact name of a value; "" for a number the enumeration does not name.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
  for (const auto& entry : EnumTraits<E>::entries) {
    if (entry.value == value) return entry.name;
  }
  return {};
}

// The name, or for an unnamed value its number in decimal (keys and log lines
// must never be built from an empty name).
template <NamedEnum E>
std::string EnumNameOrNumber(E value) {
  const std::string_view name = EnumName(value);
  if (!name.empty()) return std::string(name);
  return std::to_string(ToInt(value));
}

// Exact, case-sensitive match of a listed name.
template <NamedEnum E>
constexpr std::optional<E> ParseEnum(std::string_view name) {
  for (const auto& entry : EnumTraits<E>::entries) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

// Name(x) for every named enumeration, so that Tandory::Name(x) also reaches the
// enumerations of the sub-namespaces and of global scope; each enumeration header
// declares its own non-template Name as well, which overload resolution prefers.
template <NamedEnum E>
constexpr std::string_view Name(E value) {
  return EnumName(value);
}

template <NamedEnum E>
constexpr bool IsNamedValue(E value) {
  return !EnumName(value).empty();
}

// Compile-time check of a table: no empty, repeated or mismatched entries.
template <typename E, std::size_t N>
consteval bool EnumTableIsSound(const std::array<EnumEntry<E>, N>& entries) {
  for (std::size_t i = 0; i < N; ++i) {
    if (entries[i].name.empty()) return false;
    for (std::size_t j = i + 1; j < N; ++j) {
      if (entries[i].value == entries[j].value) return false;
      if (entries[i].name == entries[j].name) return false;
    }
  }
  return true;
}

}  // namespace Tandory
