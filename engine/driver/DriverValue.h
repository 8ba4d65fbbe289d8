#pragma once
// How a C++ value crosses the driver: read from a JSON argument, written into
// a reply and named in the listing of operations. Every conversion the bound
// operations use goes through DriverValue<T>, so the rules (ranges, what counts
// as a whole number) live here and nowhere else.
//
//   static std::string TypeName();                  // "int32", "list<bool>"
//   static <T or a holder of T> FromJson(const json&); // throws ValueError
//   static nlohmann::json ToJson(const T&);
//
// Specialised here for numbers, booleans, strings, optionals and lists. Code
// that binds operations on its own types (enumerations, scene objects) adds
// specialisations beside its bindings; a type without one cannot be bound.

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/JsonConvert.h"

namespace engine {

// A JSON value that does not convert; the message says what was expected and
// what came ("must be a 32-bit integer, got -1.5"). The binder adds which
// argument of which operation it was.
class ValueError : public std::runtime_error {
 public:
  explicit ValueError(const std::string& message) : std::runtime_error(message) {}
};

template <typename T>
struct DriverValue;

// Every number, boolean and string reads by the engine's JSON rules
// (JsonConvert), so an argument of `call` means what the same value means in
// any other command or asset.
template <typename T, typename Read>
T Converted(const nlohmann::json& value, Read read) {
  std::string why;
  if (auto converted = read(value, why)) return static_cast<T>(*converted);
  throw ValueError(why);
}

// Whole numbers of every width: 3.0 counts as 3, 1.5 does not; a number beyond
// the type's range is refused, never wrapped (2^32 is no int32, 2^64-1 is no -1).
template <typename T>
requires(std::integral<T> && !std::same_as<T, bool>) struct DriverValue<T> {
  static std::string TypeName() {
    return std::string(std::is_signed_v<T> ? "int" : "uint") + std::to_string(sizeof(T) * 8);
  }

  static T FromJson(const nlohmann::json& value) {
    if constexpr (std::same_as<T, int32_t>) {
      return Converted<T>(value, JsonConvert::Int32);
    } else {
      static_assert(sizeof(T) < sizeof(int64_t) || std::is_signed_v<T>, "no 64-bit unsigned arguments");
      const int64_t wide = Converted<int64_t>(value, JsonConvert::Int64);
      if (wide < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
          (wide > 0 && static_cast<uint64_t>(wide) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
        throw ValueError("must be a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                         std::to_string(std::numeric_limits<T>::max()) + ", found " + JsonConvert::Describe(value));
      return static_cast<T>(wide);
    }
  }

  static nlohmann::json ToJson(T value) { return value; }
};

template <std::floating_point T>
struct DriverValue<T> {
  static std::string TypeName() { return sizeof(T) == sizeof(float) ? "float" : "double"; }
  static T FromJson(const nlohmann::json& value) {
    if constexpr (sizeof(T) == sizeof(float))
      return Converted<T>(value, JsonConvert::Float);
    else
      return Converted<T>(value, JsonConvert::Double);
  }
  static nlohmann::json ToJson(T value) { return value; }
};

template <>
struct DriverValue<bool> {
  static std::string TypeName() { return "bool"; }
  static bool FromJson(const nlohmann::json& value) { return Converted<bool>(value, JsonConvert::Bool); }
  static nlohmann::json ToJson(bool value) { return value; }
};

template <>
struct DriverValue<std::string> {
  static std::string TypeName() { return "string"; }
  static std::string FromJson(const nlohmann::json& value) {
    return Converted<std::string>(value, JsonConvert::String);
  }
  static nlohmann::json ToJson(const std::string& value) { return value; }
};

// Read into a std::string that lives for the call.
template <>
struct DriverValue<std::string_view> {
  static std::string TypeName() { return "string"; }
  static std::string FromJson(const nlohmann::json& value) { return DriverValue<std::string>::FromJson(value); }
  static nlohmann::json ToJson(std::string_view value) { return std::string(value); }
};

// null, or a value of T.
template <typename T>
struct DriverValue<std::optional<T>> {
  static std::string TypeName() { return "optional<" + DriverValue<T>::TypeName() + ">"; }
  static std::optional<T> FromJson(const nlohmann::json& value) {
    if (value.is_null()) return std::nullopt;
    return T(DriverValue<T>::FromJson(value));
  }
  static nlohmann::json ToJson(const std::optional<T>& value) {
    return value ? DriverValue<T>::ToJson(*value) : nlohmann::json();
  }
};

template <typename T>
struct DriverValue<std::vector<T>> {
  static std::string TypeName() { return "list<" + DriverValue<T>::TypeName() + ">"; }
  static std::vector<T> FromJson(const nlohmann::json& value) {
    if (!value.is_array()) throw ValueError("must be a list, found " + JsonConvert::Describe(value));
    std::vector<T> items;
    items.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
      try {
        items.push_back(T(DriverValue<T>::FromJson(value[i])));
      } catch (const ValueError& e) {
        throw ValueError("item " + std::to_string(i + 1) + " " + e.what());
      }
    }
    return items;
  }
  static nlohmann::json ToJson(const std::vector<T>& items) {
    nlohmann::json list = nlohmann::json::array();
    for (const T& item : items) list.push_back(DriverValue<T>::ToJson(item));
    return list;
  }
};

}  // namespace engine
