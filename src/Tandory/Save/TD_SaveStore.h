#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/SettingsStore.h"
#include "engine/time/DateTime.h"

namespace Tandory::Save {

// The settings store, clock and culture of the current world, as the save store
// reaches them. Without a store reads give the default and writes do nothing, each
// with one error line; without a clock the system clock stands in.
class TD_SaveStore {
 public:
  TD_SaveStore() = delete;

  static bool HasKey(std::string_view key);
  // The value as stored, of whatever type, or nullopt when the key is missing.
  static std::optional<engine::SettingsStore::Value> Get(std::string_view key);
  static int32_t GetInt(std::string_view key, int32_t defaultValue);
  static void SetInt(std::string_view key, int32_t value);
  static std::string GetString(std::string_view key, std::string_view defaultValue);
  static void SetString(std::string_view key, std::string_view value);
  static void Flush();
  // False when the store keeps this run's writes in memory only.
  static bool CanSave();
  // True the first time in this run that a read finds the value under `key`
  // unusable, so that its line is logged once however often it is read.
  static bool FirstBadReadOf(std::string_view key);
  // True when the key holds a value the settings store could not decode. It reads
  // as missing (the reads above log one line that names it), and nothing but a
  // write of the key may replace it: a default that a read would store is not.
  static bool HoldsUnreadable(std::string_view key);

  // The stored date, or nullopt when the key is missing or its text is not a
  // date of the current culture (logged); callers then act as on a missing key.
  static std::optional<engine::DateTime> GetDate(std::string_view key);
  // Written as the current culture's general date-and-time text.
  static void SetDate(std::string_view key, engine::DateTime value);
  static engine::DateTime Now();
};

}  // namespace Tandory::Save
