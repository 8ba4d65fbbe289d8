#pragma once

#include <memory>

#include "engine/store/SettingsStore.h"
#include "tandory/SettingsStore.h"

namespace embed {

// A host's settings store as the layer's: the layer's typed reads, the counts
// of writes and failed flushes it keeps, and whether writes wait for a flush,
// over the host's five calls.
class StoreBridge final : public engine::SettingsStore {
 public:
  explicit StoreBridge(std::unique_ptr<tandory::SettingsStore> host) : host_(std::move(host)) {}

  bool HasKey(std::string_view key) const override { return host_->Get(key).has_value(); }
  std::optional<Value> Get(std::string_view key) const override;
  void Set(std::string_view key, Value value) override;
  void DeleteKey(std::string_view key) override;
  bool Flush() override;
  std::map<std::string, Value, std::less<>> Entries() const override;
  bool hasPendingWrites() const override { return pending_; }

 private:
  std::unique_ptr<tandory::SettingsStore> host_;
  bool pending_ = false;
};

}  // namespace embed
