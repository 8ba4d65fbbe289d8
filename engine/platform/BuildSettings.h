#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Settings fixed when the app is built (host names, ports, SDK keys, base
// addresses), read from a file at start-up and overridable on the command
// line. Values are text; some are secrets and must never be logged.
class BuildSettings {
 public:
  void Set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
  std::optional<std::string> Find(std::string_view key) const;
  std::string Get(std::string_view key, std::string_view fallback = {}) const;
  int Int(std::string_view key, int fallback) const;
  const std::map<std::string, std::string, std::less<>>& values() const { return values_; }

  // The current world's settings (empty when none).
  static const BuildSettings& Current();

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
