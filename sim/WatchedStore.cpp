/*
 * Keeps the live settings in one map and a copy from the last Flush in another; comparing the two
 * tells whether anything is pending.
 */
#include "sim/WatchedStore.h"

namespace sim {

// Copies from `values_` because `entries` has been moved from; this needs `values_` declared
// before `flushed_`.
WatchedStore::WatchedStore(Entries_ entries) : values_(std::move(entries)), flushed_(values_) {}

bool WatchedStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<engine::SettingsStore::Value> WatchedStore::Get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void WatchedStore::Set(std::string_view key, Value value) {
  ++writes_;
  CountWrite();
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
}

void WatchedStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  // Deleting an absent key doesn't count, whereas Set counts even when the value stays the same.
  ++writes_;
  CountWrite();
  values_.erase(it);
}

bool WatchedStore::Flush() {
  flushed_ = values_;
  return true;
}

}  // namespace sim
