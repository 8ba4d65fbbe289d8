/*
 * Reads and writes touch only the live map; a successful flush copies it whole over the flushed
 * one.
 */
#include "engine/store/MemorySettingsStore.h"

namespace engine {

bool MemorySettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<SettingsStore::Value> MemorySettingsStore::Get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void MemorySettingsStore::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  // Equality includes the type, so int 1 over float 1.0 is a write.
  if (it != values_.end() && it->second == value) return;
  values_.insert_or_assign(std::string(key), std::move(value));
  CountWrite();
}

void MemorySettingsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  CountWrite();
}

bool MemorySettingsStore::Flush() {
  // Returns before the copy, so flushed_ keeps its old state and flushCount_ counts successes
  // only.
  if (flushesFail_) {
    CountFailedFlush();
    return false;
  }
  flushed_ = values_;
  ++flushCount_;
  return true;
}

}  // namespace engine
