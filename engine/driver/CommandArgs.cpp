#include "engine/driver/CommandArgs.h"

#include <cmath>
#include <limits>

#include "engine/driver/DriverError.h"

namespace engine {

using nlohmann::json;

namespace {
std::string Quoted(std::string_view key) {
  std::string quoted;
  quoted.reserve(key.size() + 2);
  quoted.push_back('"');
  quoted.append(key);
  quoted.push_back('"');
  return quoted;
}
}  // namespace

CommandArgs::CommandArgs(const json& command) : command_(command) {
  auto it = command.find("cmd");
  if (it != command.end() && it->is_string()) name_ = it->get<std::string>();
}

bool CommandArgs::Has(std::string_view key) const { return command_.contains(key); }

void CommandArgs::Fail(std::string_view message) const { throw DriverError(name_ + ": " + std::string(message)); }

const json& CommandArgs::Value(std::string_view key) const {
  auto it = command_.find(key);
  if (it == command_.end()) Fail("needs " + Quoted(key));
  return *it;
}

double CommandArgs::Number(std::string_view key) const {
  const json& v = Value(key);
  if (!v.is_number()) Fail(Quoted(key) + " must be a number");
  double d = v.get<double>();
  if (!std::isfinite(d)) Fail(Quoted(key) + " must be a finite number");
  return d;
}

double CommandArgs::Number(std::string_view key, double fallback) const { return Has(key) ? Number(key) : fallback; }

int64_t CommandArgs::Integer(std::string_view key) const {
  const json& v = Value(key);
  if (v.is_number_integer()) {
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
      Fail(Quoted(key) + " is too large");
    return v.get<int64_t>();
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // Beyond 2^62 a double no longer tells neighbouring integers apart anyway.
    if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 4.6e18) return static_cast<int64_t>(d);
  }
  Fail(Quoted(key) + " must be a whole number");
}

int64_t CommandArgs::Integer(std::string_view key, int64_t fallback) const {
  return Has(key) ? Integer(key) : fallback;
}

std::string CommandArgs::String(std::string_view key) const {
  const json& v = Value(key);
  if (!v.is_string()) Fail(Quoted(key) + " must be a string");
  return v.get<std::string>();
}

bool CommandArgs::Bool(std::string_view key, bool fallback) const {
  if (!Has(key)) return fallback;
  const json& v = Value(key);
  if (!v.is_boolean()) Fail(Quoted(key) + " must be true or false");
  return v.get<bool>();
}

}  // namespace engine
