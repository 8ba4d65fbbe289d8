#pragma once
// Name/value tables for the layer's enumerations.
//
// Each enumeration header lists its values once, as an X-macro list, and TD_ENUM
// makes the enum, its name table and its Name() from that list, so a value's name
// is the spelling of its identifier and cannot drift from it. Printing, parsing and
// the generic by-type-name access all read that one table. The numbers and the
// exact letters are both part of stored keys and sprite names, so nothing here may
// rename or renumber a value.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Tandory {

template <typename E>
struct EnumEntry {
  E value;
  std::string_view name;
};

// The name table of E:
//   static constexpr std::string_view typeName;          // "TD_RewardType"
//   static constexpr std::array<EnumEntry<E>, N> entries; // in value order
// TD_ENUM provides it through TD_EnumTableOf(E), found by argument-dependent lookup
// in the enumeration's own namespace, so an enumeration of any namespace (or of
// global scope) gets its table without reopening namespace Tandory.
template <typename E>
struct EnumTraits;

template <typename E>
requires std::is_enum_v<E> && requires(E value) { TD_EnumTableOf(value); }
struct EnumTraits<E> : decltype(TD_EnumTableOf(E{})) {};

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

// Chosen spellings for the values of an enumeration that is not declared with
// TD_ENUM (one of the engine's or an SDK's), whose written form is not its
// identifier ("close_early"), or for any other fixed set of values a command
// names: one table, read both ways.
//   static constexpr std::array<EnumEntry<Kind>, 3> kKindNames{{{Kind::Down, "down"}, ...}};
template <typename E, std::size_t N>
using NameTable = std::array<EnumEntry<E>, N>;

// The table's spelling of `value`; "" when the table lacks it.
template <typename E, std::size_t N>
constexpr std::string_view NameIn(const NameTable<E, N>& table, E value) {
  for (const auto& entry : table) {
    if (entry.value == value) return entry.name;
  }
  return {};
}

// The value spelled exactly `name` in the table.
template <typename E, std::size_t N>
constexpr std::optional<E> ValueIn(const NameTable<E, N>& table, std::string_view name) {
  for (const auto& entry : table) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

// The table's names for a message that lists the choices: `"a", "b" or "c"`
// with quote '"', `a, b or c` with none.
template <typename E, std::size_t N>
std::string ChoicesIn(const NameTable<E, N>& table, std::string_view quote = "") {
  std::string out;
  for (std::size_t i = 0; i < N; ++i) {
    if (i > 0) out += i + 1 == N ? " or " : ", ";
    out.append(quote).append(table[i].name).append(quote);
  }
  return out;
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

// Compile-time check of a table: no empty or repeated names or values, in value order.
template <typename E, std::size_t N>
consteval bool EnumTableIsSound(const std::array<EnumEntry<E>, N>& entries) {
  for (std::size_t i = 0; i < N; ++i) {
    if (entries[i].name.empty()) return false;
    for (std::size_t j = i + 1; j < N; ++j) {
      if (entries[i].value == entries[j].value) return false;
      if (entries[i].name == entries[j].name) return false;
    }
    if (i > 0 && ToInt(entries[i - 1].value) > ToInt(entries[i].value)) return false;
  }
  return true;
}

// The by-type-name access of one enumeration (TD_EnumRegistry.h), erased to
// plain numbers over its own table.
struct EnumRow {
  std::string_view typeName;
  std::optional<int32_t> (*parse)(std::string_view);
  std::string_view (*name)(int32_t);
  std::vector<std::string_view> (*names)();
};

// Every listed name of E in value order.
template <NamedEnum E>
std::vector<std::string_view> EnumNameList() {
  std::vector<std::string_view> out;
  for (const auto& entry : EnumTraits<E>::entries) out.push_back(entry.name);
  return out;
}

template <NamedEnum E>
constexpr EnumRow EnumRowOf() {
  return EnumRow{
      EnumTraits<E>::typeName,
      [](std::string_view text) -> std::optional<int32_t> {
        if (auto value = ParseEnum<E>(text)) return ToInt(*value);
        return std::nullopt;
      },
      [](int32_t value) { return EnumName(static_cast<E>(value)); },
      &EnumNameList<E>,
  };
}

// Adds one enumeration to the by-type-name registry; TD_ENUM calls it from the
// enumeration's own declaration, so no list of enumerations is kept by hand.
// True, so that it can initialise the flag that runs it.
bool RegisterEnum(const EnumRow& row);

}  // namespace Tandory

// Declares `enum class Type : int32_t` from the list VALUES, its name table and
// `constexpr std::string_view Name(Type)`, in the namespace where it is used:
//
//   #define TD_GUID_TYPE_VALUES(X) X(Null, 0) X(DiceGuid, 1) X(ScratchGuid, 2)
//   TD_NAMED_ENUM(TD_Guid_Type, TD_GUID_TYPE_VALUES);
//   #undef TD_GUID_TYPE_VALUES
//
// List the values in value order, one per continued line. A comment on a value
// must be a block comment (TD_Shop_ItemType.h has some): a line comment would
// swallow the line continuation and the values after it.
#define TD_NAMED_ENUM(Type, VALUES)                                                  \
  enum class Type : int32_t { VALUES(TD_ENUM_ENUMERATOR) };                          \
  struct Type##_NameTable {                                                          \
    using Enum = Type;                                                               \
    static constexpr std::string_view typeName = #Type;                              \
    static constexpr std::array entries{VALUES(TD_ENUM_ENTRY)};                      \
  };                                                                                 \
  constexpr Type##_NameTable TD_EnumTableOf(Type) { return {}; }                     \
  constexpr std::string_view Name(Type value) { return ::Tandory::EnumName(value); } \
  static_assert(::Tandory::EnumTableIsSound(::Tandory::EnumTraits<Type>::entries),   \
                #Type " lists a name or a value twice, or out of order")

// TD_NAMED_ENUM for the layer's enumerations, which text reaches by their type
// name (the driver's arguments): the declaration also registers it there.
#define TD_ENUM(Type, VALUES)  \
  TD_NAMED_ENUM(Type, VALUES); \
  inline const bool Type##_Registered = ::Tandory::RegisterEnum(::Tandory::EnumRowOf<Type>())

#define TD_ENUM_ENUMERATOR(name, number) name = number,
#define TD_ENUM_ENTRY(name, number) ::Tandory::EnumEntry<Enum>{Enum::name, #name},
