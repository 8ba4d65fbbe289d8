#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/store/SettingsStore.h"

namespace sim {

// A simulated player's settings store: in memory, it counts its writes so
// that the checks after each frame can skip a frame that wrote nothing, and it
// keeps what the last flush left, which is all a killed session leaves behind.
class WatchedStore final : public engine::SettingsStore {
 public:
  using Entries_ = std::map<std::string, Value, std::less<>>;

  // Starts with `entries`, flushed.
  explicit WatchedStore(Entries_ entries);

  bool HasKey(std::string_view key) const override;
  std::optional<Value> Get(std::string_view key) const override;
  void Set(std::string_view key, Value value) override;
  void DeleteKey(std::string_view key) override;
  bool Flush() override;
  Entries_ Entries() const override { return values_; }
  bool hasPendingWrites() const override { return values_ != flushed_; }

  // Goes up with every write or deletion.
  uint64_t writes() const { return writes_; }
  const Entries_& flushed() const { return flushed_; }

 private:
  Entries_ values_;
  Entries_ flushed_;
  uint64_t writes_ = 0;
};

}  // namespace sim
