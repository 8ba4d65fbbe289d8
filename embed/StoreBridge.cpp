/*
 * Carries settings between the engine layer and the host's store, whose Value variants are
 * separate types. Reads convert on the way out. Writes and deletes pass on only real changes and
 * leave pending_ set until a flush succeeds.
 */
#include "embed/StoreBridge.h"

namespace embed {

namespace {

engine::SettingsStore::Value ToEngine(const tandory::SettingsStore::Value& v) {
  if (const int32_t* i = std::get_if<int32_t>(&v)) return *i;
  if (const float* f = std::get_if<float>(&v)) return *f;
  return std::get<std::string>(v);
}

tandory::SettingsStore::Value ToHost(const engine::SettingsStore::Value& v) {
  if (const int32_t* i = std::get_if<int32_t>(&v)) return *i;
  if (const float* f = std::get_if<float>(&v)) return *f;
  return std::get<std::string>(v);
}

}  // namespace

std::optional<engine::SettingsStore::Value> StoreBridge::Get(std::string_view key) const {
  std::optional<tandory::SettingsStore::Value> value = host_->Get(key);
  if (!value) return std::nullopt;
  return ToEngine(*value);
}

// An equal value is neither written nor counted. Variants compare their type first, so int32_t 1
// over float 1.0 still counts as a change.
void StoreBridge::Set(std::string_view key, Value value) {
  std::optional<Value> before = Get(key);
  if (before && *before == value) return;
  host_->Set(key, ToHost(value));
  pending_ = true;
  CountWrite();
}

void StoreBridge::DeleteKey(std::string_view key) {
  if (!HasKey(key)) return;
  host_->Delete(key);
  pending_ = true;
  CountWrite();
}

bool StoreBridge::Flush() {
  if (host_->Flush()) {
    pending_ = false;
    return true;
  }
  // A failed flush counts only if changes were waiting, and pending_ stays set.
  if (pending_) CountFailedFlush();
  return false;
}

std::map<std::string, engine::SettingsStore::Value, std::less<>> StoreBridge::Entries() const {
  std::map<std::string, Value, std::less<>> entries;
  for (const auto& [key, value] : host_->Entries()) entries.emplace(key, ToEngine(value));
  return entries;
}

}  // namespace embed
