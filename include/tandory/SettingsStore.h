#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

/// @file
/// Where the layer keeps the player's progress when the host keeps it for it.

namespace tandory {

/// A flat key-value store of typed values that persists between runs, for a
/// host that keeps the layer's progress in its own save system (the layer
/// keeps a database file in its data folder otherwise). Writes may stay pending
/// until Flush; a read always sees the latest write. The layer calls it on
/// the thread that runs the layer.
class SettingsStore {
 public:
  /// A stored value: an integer, a float or a text.
  using Value = std::variant<int32_t, float, std::string>;

  virtual ~SettingsStore() = default;

  /// The value under `key`, or nothing when the key is not stored.
  virtual std::optional<Value> Get(std::string_view key) const = 0;
  /// Stores `value` under `key`, replacing what was there, of whatever type.
  virtual void Set(std::string_view key, Value value) = 0;
  /// Removes `key`; a missing key is no error.
  virtual void Delete(std::string_view key) = 0;
  /// Makes every write since the last flush durable; false when that failed
  /// (the writes stay pending and the layer tries again at its next flush).
  virtual bool Flush() = 0;
  /// Every stored key with its value, in key order.
  virtual std::map<std::string, Value, std::less<>> Entries() const = 0;
};

}  // namespace tandory
