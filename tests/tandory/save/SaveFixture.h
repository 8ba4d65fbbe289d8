#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Context.h"
#include "engine/platform/Log.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/time/Culture.h"
#include "engine/time/DateTime.h"
#include "engine/time/FakeClock.h"

namespace Tandory::Save {

inline engine::DateTime Iso(std::string_view text) {
  auto value = engine::DateTime::ParseIso(text);
  EXPECT_TRUE(value) << "bad test date " << text;
  return value.value_or(engine::DateTime());
}

// A world of its own for the save store: an in-memory store, a fake clock at
// 2026-03-01 10:00:00, the invariant culture and a quiet log.
class SaveFixture : public ::testing::Test {
 protected:
  SaveFixture() {
    context_.store = &store;
    context_.clock = &clock;
    context_.culture = &engine::Culture::Invariant();
    context_.log = &log;
    scope_.emplace(context_);
  }

  // Starts over with an empty store and log, for the next row of a table.
  void Reset() {
    store = engine::MemorySettingsStore();
    log.Clear();
    clock.Set(kStart);
  }

  void UseCulture(std::string_view name) { context_.culture = engine::Culture::Find(name); }
  void NextDay() { clock.Advance(engine::TimeSpan::FromDays(1)); }

  std::optional<int32_t> StoredInt(std::string_view key) const {
    auto value = store.Get(key);
    if (!value || !std::holds_alternative<int32_t>(*value)) return std::nullopt;
    return std::get<int32_t>(*value);
  }
  std::optional<std::string> StoredString(std::string_view key) const {
    auto value = store.Get(key);
    if (!value || !std::holds_alternative<std::string>(*value)) return std::nullopt;
    return std::get<std::string>(*value);
  }

  bool LoggedError(std::string_view text) const { return log.Contains(engine::Log::Level::Error, text); }
  size_t LineCount() const { return log.lines().size(); }

  static inline const engine::DateTime kStart = Iso("2026-03-01T10:00:00");

  engine::MemorySettingsStore store;
  engine::FakeClock clock{kStart};
  engine::Log log{false};

 private:
  engine::Context context_;
  std::optional<engine::ContextScope> scope_;
};

}  // namespace Tandory::Save
