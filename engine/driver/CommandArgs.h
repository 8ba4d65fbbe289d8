#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/json/JsonConvert.h"

namespace engine {

// Typed access to the fields of one driver command, by the rules of the
// engine's JSON reader (JsonConvert: 3.0 counts as a whole number, nothing
// wraps, every number finite). A field that is missing where it is required,
// or holds a value that does not fit, throws DriverError with a message naming
// the command and the field: "wait: \"seconds\" must be a number, found a string".
class CommandArgs {
 public:
  explicit CommandArgs(const nlohmann::json& command);

  const std::string& name() const { return name_; }
  bool Has(std::string_view key) const;
  // The raw value of a required field.
  const nlohmann::json& Value(std::string_view key) const;

  // Finite numbers.
  double Number(std::string_view key) const;
  double Number(std::string_view key, double fallback) const;
  // Finite numbers that a float holds.
  float Float(std::string_view key) const;
  // Whole numbers of 64 and of 32 bits.
  int64_t Integer(std::string_view key) const;
  int64_t Integer(std::string_view key, int64_t fallback) const;
  int32_t Int32(std::string_view key) const;
  std::string String(std::string_view key) const;
  bool Bool(std::string_view key, bool fallback) const;

  // A value that is no field of its own (an element of a list), named `what`
  // in the message: Convert(p[0], "point 1 x", JsonConvert::Float).
  template <typename T>
  T Convert(const nlohmann::json& value, std::string_view what,
            std::optional<T> (*convert)(const nlohmann::json&, std::string&)) const {
    std::string why;
    std::optional<T> result = convert(value, why);
    if (!result) Fail(std::string(what) + " " + why);
    return *result;
  }

  // Throws "<command>: <message>".
  [[noreturn]] void Fail(std::string_view message) const;

 private:
  template <typename T>
  T Field(std::string_view key, std::optional<T> (*convert)(const nlohmann::json&, std::string&)) const;

  const nlohmann::json& command_;
  std::string name_;
};

}  // namespace engine
