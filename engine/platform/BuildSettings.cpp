/*
 * Looks settings up by key and gives the caller's fallback when the key is missing. A key stored
 * with an empty value counts as found.
 */
#include "engine/platform/BuildSettings.h"

#include <charconv>

#include "engine/platform/Context.h"

namespace engine {

std::optional<std::string> BuildSettings::Find(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string BuildSettings::Get(std::string_view key, std::string_view fallback) const {
  auto v = Find(key);
  return v ? *v : std::string(fallback);
}

int BuildSettings::Int(std::string_view key, int fallback) const {
  auto v = Find(key);
  if (!v) return fallback;
  int out = 0;
  auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
  // The whole text must be a number that fits an int: "8080" gives 8080, while "80x" or an empty
  // value gives the fallback.
  return ec == std::errc() && end == v->data() + v->size() ? out : fallback;
}

const BuildSettings& BuildSettings::Current() {
  static const BuildSettings none;
  const BuildSettings* s = Context::Current().buildSettings;
  return s ? *s : none;
}

}  // namespace engine
