/*
 * Reads typed fields from a JSON driver command and reports problems as a DriverError that starts
 * with the command's name. The typed readers go through Field, which fetches the value with Value
 * and hands it to a converter together with the quoted key. Readers with a fallback check Has
 * first.
 */
#include "engine/driver/CommandArgs.h"

#include "engine/driver/DriverError.h"

namespace engine {

using nlohmann::json;

namespace {
std::string Quoted(std::string_view key) {
  std::string quoted;
  // Room for the key and its two quotes.
  quoted.reserve(key.size() + 2);
  quoted.push_back('"');
  quoted.append(key);
  quoted.push_back('"');
  return quoted;
}
}  // namespace

CommandArgs::CommandArgs(const json& command) : command_(command) {
  // A missing or non-string "cmd" is not an error here; it just leaves the name unset.
  auto it = command.find("cmd");
  if (it != command.end() && it->is_string()) name_ = it->get<std::string>();
}

bool CommandArgs::Has(std::string_view key) const { return command_.contains(key); }

// Always throws, so callers need no return after it. A clock_set without its time reads:
// clock_set: needs "local".
void CommandArgs::Fail(std::string_view message) const { throw DriverError(name_ + ": " + std::string(message)); }

const json& CommandArgs::Value(std::string_view key) const {
  auto it = command_.find(key);
  // Fail does not return, so the end iterator is never dereferenced below.
  if (it == command_.end()) Fail("needs " + Quoted(key));
  return *it;
}

template <typename T>
T CommandArgs::Field(std::string_view key, std::optional<T> (*convert)(const json&, std::string&)) const {
  // T follows from the converter passed in, which is how each reader gets its return type.
  return Convert(Value(key), Quoted(key), convert);
}

double CommandArgs::Number(std::string_view key) const { return Field(key, JsonConvert::Double); }

// The fallback stands in for a missing key only; a key that is present, even with null, goes to
// the converter.
double CommandArgs::Number(std::string_view key, double fallback) const { return Has(key) ? Number(key) : fallback; }

float CommandArgs::Float(std::string_view key) const { return Field(key, JsonConvert::Float); }

int64_t CommandArgs::Integer(std::string_view key) const { return Field(key, JsonConvert::Int64); }

int64_t CommandArgs::Integer(std::string_view key, int64_t fallback) const {
  return Has(key) ? Integer(key) : fallback;
}

int32_t CommandArgs::Int32(std::string_view key) const { return Field(key, JsonConvert::Int32); }

std::string CommandArgs::String(std::string_view key) const { return Field(key, JsonConvert::String); }

bool CommandArgs::Bool(std::string_view key, bool fallback) const {
  return Has(key) ? Field(key, JsonConvert::Bool) : fallback;
}

}  // namespace engine
