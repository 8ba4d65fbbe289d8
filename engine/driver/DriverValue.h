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

#include <cmath>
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

// The value as it appeared in the command, for messages.
inline std::string Shown(const nlohmann::json& value) { return value.dump(); }

// Whole numbers of every width. A JSON number converts when it is whole and
// inside the type's range: 3.0 counts as 3, 1.5 does not; a number beyond the
// range is refused, never wrapped (2^32 is no int32, 2^64-1 is no -1).
template <typename T>
requires(std::integral<T> && !std::same_as<T, bool>) struct DriverValue<T> {
  static std::string TypeName() {
    return std::string(std::is_signed_v<T> ? "int" : "uint") + std::to_string(sizeof(T) * 8);
  }

  static T FromJson(const nlohmann::json& value) {
    using Limits = std::numeric_limits<T>;
    if (value.is_number_unsigned()) {
      const uint64_t u = value.get<uint64_t>();
      if (u <= static_cast<uint64_t>(Limits::max())) return static_cast<T>(u);
    } else if (value.is_number_integer()) {
      const int64_t i = value.get<int64_t>();
      const bool fits = std::is_signed_v<T>
                            ? i >= static_cast<int64_t>(Limits::min()) &&
                                  (i < 0 || static_cast<uint64_t>(i) <= static_cast<uint64_t>(Limits::max()))
                            : i >= 0 && static_cast<uint64_t>(i) <= static_cast<uint64_t>(Limits::max());
      if (fits) return static_cast<T>(i);
    } else if (value.is_number_float()) {
      const double d = value.get<double>();
      // Limits::max() + 1 is a power of two, exact as a double, unlike Limits::max() itself.
      const double upper = std::ldexp(1.0, Limits::digits);
      if (std::isfinite(d) && d == std::trunc(d) && d >= static_cast<double>(Limits::min()) && d < upper)
        return static_cast<T>(d);
    }
    throw ValueError("must be " + Described() + ", got " + Shown(value));
  }

  static nlohmann::json ToJson(T value) { return value; }

 private:
  static std::string Described() {
    return "a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
           std::to_string(std::numeric_limits<T>::max());
  }
};

// Finite numbers; a float also refuses what would overflow it.
template <std::floating_point T>
struct DriverValue<T> {
  static std::string TypeName() { return sizeof(T) == sizeof(float) ? "float" : "double"; }

  static T FromJson(const nlohmann::json& value) {
    if (value.is_number()) {
      const double d = value.get<double>();
      if (std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max()))
        return static_cast<T>(d);
    }
    throw ValueError("must be a finite " + TypeName() + ", got " + Shown(value));
  }

  static nlohmann::json ToJson(T value) { return value; }
};

template <>
struct DriverValue<bool> {
  static std::string TypeName() { return "bool"; }
  static bool FromJson(const nlohmann::json& value) {
    if (!value.is_boolean()) throw ValueError("must be true or false, got " + Shown(value));
    return value.get<bool>();
  }
  static nlohmann::json ToJson(bool value) { return value; }
};

template <>
struct DriverValue<std::string> {
  static std::string TypeName() { return "string"; }
  static std::string FromJson(const nlohmann::json& value) {
    if (!value.is_string()) throw ValueError("must be a string, got " + Shown(value));
    return value.get<std::string>();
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
    if (!value.is_array()) throw ValueError("must be a list, got " + Shown(value));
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
