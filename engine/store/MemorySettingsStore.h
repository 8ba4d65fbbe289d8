#pragma once

#include <map>
#include <string>

#include "engine/store/SettingsStore.h"

namespace engine {

// A settings store that lives in memory only, for unit tests and simulated
// players. It counts flushes and keeps what was last flushed, so a test (or a
// simulated kill) can see what a crash right now would keep.
class MemorySettingsStore final : public SettingsStore {
 public:
  using EntryMap = std::map<std::string, Value, std::less<>>;

  MemorySettingsStore() = default;
  // Starts with `entries`, as flushed.
  explicit MemorySettingsStore(EntryMap entries) : values_(std::move(entries)), flushed_(values_) {}

  bool HasKey(std::string_view key) const override;
  std::optional<Value> Get(std::string_view key) const override;
  void Set(std::string_view key, Value value) override;
  void DeleteKey(std::string_view key) override;
  bool Flush() override;
  std::map<std::string, Value, std::less<>> Entries() const override { return values_; }

  int flushCount() const { return flushCount_; }
  // From now on every flush fails and keeps the writes pending, like a disk that refuses them.
  void SetFlushesFail(bool fail) { flushesFail_ = fail; }
  bool hasPendingWrites() const override { return values_ != flushed_; }
  // The values as the last flush left them.
  const std::map<std::string, Value, std::less<>>& flushed() const { return flushed_; }

 private:
  std::map<std::string, Value, std::less<>> values_;
  std::map<std::string, Value, std::less<>> flushed_;
  int flushCount_ = 0;
  bool flushesFail_ = false;
};

}  // namespace engine
