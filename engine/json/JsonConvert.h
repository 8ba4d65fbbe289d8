#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The rules every reader applies to one JSON value, so that a field means the
// same in an asset, a driver command and a settings file. Each conversion gives
// the value, or none and sets `why` to a message without a path ("must be a whole
// number, found 2.5"), which the caller puts after the field's name or path.
//
// Whole numbers: an integer, or a number written with a fraction of zero (3.0
// counts as 3); a value outside the target type is refused, never wrapped.
// Floating numbers: any number that is finite in the target type.
struct JsonConvert {
  static std::optional<int32_t> Int32(const nlohmann::json& value, std::string& why);
  static std::optional<int64_t> Int64(const nlohmann::json& value, std::string& why);
  static std::optional<float> Float(const nlohmann::json& value, std::string& why);
  static std::optional<double> Double(const nlohmann::json& value, std::string& why);
  static std::optional<bool> Bool(const nlohmann::json& value, std::string& why);
  static std::optional<std::string> String(const nlohmann::json& value, std::string& why);

  // The value as a message shows it: numbers as written ("2.5", "7"), true and
  // false, and the kind of anything else ("a string", "an array", "null").
  static std::string Describe(const nlohmann::json& value);
};

}  // namespace engine
