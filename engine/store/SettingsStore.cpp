/*
 * Builds the typed reads on the virtual Get, so implementations share one fallback rule.
 */
#include "engine/store/SettingsStore.h"

namespace engine {

int32_t SettingsStore::GetInt(std::string_view key, int32_t defaultValue) const {
  auto v = Get(key);
  // Nothing is converted: a stored float 3.0 read as an int gives the default.
  if (v && std::holds_alternative<int32_t>(*v)) return std::get<int32_t>(*v);
  return defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  auto v = Get(key);
  if (v && std::holds_alternative<float>(*v)) return std::get<float>(*v);
  return defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto v = Get(key);
  if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
  return std::string(defaultValue);
}

std::optional<SettingsStore::ValueType> SettingsStore::TypeOf(std::string_view key) const {
  auto v = Get(key);
  if (!v) return std::nullopt;
  // Relies on ValueType listing its values in the variant's order: Int 0, Float 1, String 2.
  return static_cast<ValueType>(v->index());
}

}  // namespace engine
