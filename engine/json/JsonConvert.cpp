/*
 * Turns a JSON value into a C++ type, or refuses with an empty optional and a sentence in why that
 * says what was expected and what was found. The integer conversions share WholeNumber, and Float
 * narrows what Double accepts. On success why is left untouched, so callers should look at the
 * optional and not at the text.
 */
#include "engine/json/JsonConvert.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

namespace {

using nlohmann::json;

// T appears only in the return type and cannot be deduced, so callers have to name it.
template <typename T>
std::optional<T> Refuse(std::string& why, std::string message) {
  why = std::move(message);
  return std::nullopt;
}

// A whole number within [min, max], by the one rule of JsonConvert.
template <typename Int>
std::optional<Int> WholeNumber(const json& value, std::string& why) {
  constexpr Int kMin = std::numeric_limits<Int>::min();
  constexpr Int kMax = std::numeric_limits<Int>::max();
  const auto outOfRange = [&value] {
    // digits leaves out the sign bit: 31 + 1 gives 32 for int32_t.
    return "must be a whole number that fits in " + std::to_string(std::numeric_limits<Int>::digits + 1) +
           " bits, found " + JsonConvert::Describe(value);
  };
  // Must come before the signed case: is_number_integer is true for unsigned values as well, and
  // reading 9223372036854775808 as int64_t would make it negative.
  if (value.is_number_unsigned()) {
    const uint64_t n = value.get<uint64_t>();
    if (n > static_cast<uint64_t>(kMax)) return Refuse<Int>(why, outOfRange());
    return static_cast<Int>(n);
  }
  if (value.is_number_integer()) {
    const int64_t n = value.get<int64_t>();
    if (n < static_cast<int64_t>(kMin) || n > static_cast<int64_t>(kMax)) return Refuse<Int>(why, outOfRange());
    return static_cast<Int>(n);
  }
  if (value.is_number_float()) {
    const double d = value.get<double>();
    if (!std::isfinite(d)) return Refuse<Int>(why, outOfRange());
    // Floats with nothing after the point are welcome: 3.0 and 1e3 pass, 2.5 is refused.
    if (std::trunc(d) != d) return Refuse<Int>(why, "must be a whole number, found " + JsonConvert::Describe(value));
    // -2^(bits-1) and 2^(bits-1) are exact doubles; the upper one is just outside.
    const double lowest = static_cast<double>(kMin);
    const double beyond = -lowest;
    // For int32_t, 2147483647.0 passes and 2147483648.0 does not. Comparing with kMax would fail
    // for int64_t, as it rounds up to 2^63 as a double and would let that value into an undefined
    // cast.
    if (d < lowest || d >= beyond) return Refuse<Int>(why, outOfRange());
    return static_cast<Int>(d);
  }
  return Refuse<Int>(why, "must be a whole number, found " + JsonConvert::Describe(value));
}

}  // namespace

std::optional<int32_t> JsonConvert::Int32(const json& value, std::string& why) {
  return WholeNumber<int32_t>(value, why);
}

std::optional<int64_t> JsonConvert::Int64(const json& value, std::string& why) {
  return WholeNumber<int64_t>(value, why);
}

std::optional<double> JsonConvert::Double(const json& value, std::string& why) {
  if (!value.is_number()) return Refuse<double>(why, "must be a number, found " + Describe(value));
  const double d = value.get<double>();
  if (!std::isfinite(d)) return Refuse<double>(why, "must be a finite number, found " + Describe(value));
  return d;
}

std::optional<float> JsonConvert::Float(const json& value, std::string& why) {
  std::optional<double> d = Double(value, why);
  if (!d) return std::nullopt;
  // Tested before the cast, which is undefined for a double beyond the float range: 1e39 is
  // refused, while 0.1 is merely rounded to a nearby float.
  if (std::fabs(*d) > static_cast<double>(std::numeric_limits<float>::max()))
    return Refuse<float>(why, "must be a finite number within the float range, found " + Describe(value));
  return static_cast<float>(*d);
}

std::optional<bool> JsonConvert::Bool(const json& value, std::string& why) {
  if (!value.is_boolean()) return Refuse<bool>(why, "must be true or false, found " + Describe(value));
  return value.get<bool>();
}

std::optional<std::string> JsonConvert::String(const json& value, std::string& why) {
  if (!value.is_string()) return Refuse<std::string>(why, "must be a string, found " + Describe(value));
  return value.get<std::string>();
}

std::string JsonConvert::Describe(const json& value) {
  switch (value.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case json::value_t::string:
      return "a string";
    case json::value_t::array:
      return "an array";
    case json::value_t::object:
      return "an object";
    case json::value_t::binary:
      return "binary data";
    case json::value_t::number_integer:
      return std::to_string(value.get<int64_t>());
    case json::value_t::number_unsigned:
      return std::to_string(value.get<uint64_t>());
    case json::value_t::number_float: {
      const double d = value.get<double>();
      // NaN and the infinities leave here, so the text below is made of finite numbers only.
      if (std::isnan(d)) return "NaN";
      if (std::isinf(d)) return d > 0 ? "infinity" : "-infinity";
      char buffer[64];
      // Without a precision, to_chars writes the shortest text that reads back as the same double,
      // which fits well within the buffer.
      auto written = std::to_chars(buffer, buffer + sizeof buffer, d);
      std::string text(buffer, written.ptr);
      // Keeps a float recognisable as one: 3.0 is written as "3" and becomes "3.0", while "1e+20"
      // already shows it and stays.
      return text.find_first_of(".e") == std::string::npos ? text + ".0" : text;
    }
    case json::value_t::discarded:
      break;
  }
  return "nothing";
}

}  // namespace engine
