#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Typed access to the fields of one driver command. A field that is missing
// where it is required, or holds the wrong kind of value, throws DriverError
// with a message naming the command and the field.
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
  // Whole numbers; 3.0 counts as 3.
  int64_t Integer(std::string_view key) const;
  int64_t Integer(std::string_view key, int64_t fallback) const;
  std::string String(std::string_view key) const;
  bool Bool(std::string_view key, bool fallback) const;

  // Throws "<command>: <message>".
  [[noreturn]] void Fail(std::string_view message) const;

 private:
  const nlohmann::json& command_;
  std::string name_;
};

}  // namespace engine
