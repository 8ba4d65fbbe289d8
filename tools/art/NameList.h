#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace art {

// The names of an enumeration's values in declaration order. Specialised only
// by ART_NAMED_ENUM, which writes the enumeration and its names from one
// X-macro list, so a value's name is always its identifier.
template <typename E>
struct NameList;

#define ART_ENUM_VALUE(name) name,
#define ART_ENUM_NAME(name) std::string_view(#name),

// Declares `enum class Enum` with the values LIST names, and their names.
#define ART_NAMED_ENUM(Enum, LIST)                                     \
  enum class Enum { LIST(ART_ENUM_VALUE) };                            \
  template <>                                                          \
  struct NameList<Enum> {                                              \
    static constexpr std::string_view names[] = {LIST(ART_ENUM_NAME)}; \
  };

template <typename E>
constexpr std::string_view NameOf(E value) {
  const auto index = static_cast<std::size_t>(value);
  return index < std::size(NameList<E>::names) ? NameList<E>::names[index] : std::string_view("?");
}

// The value spelled exactly `name`, if there is one.
template <typename E>
std::optional<E> ValueNamed(std::string_view name) {
  for (std::size_t i = 0; i < std::size(NameList<E>::names); ++i)
    if (NameList<E>::names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

// "A, B, C": every name of the enumeration, for messages that list the choices.
template <typename E>
std::string JoinedNames() {
  std::string out;
  for (std::string_view name : NameList<E>::names) {
    if (!out.empty()) out += ", ";
    out += name;
  }
  return out;
}

}  // namespace art
