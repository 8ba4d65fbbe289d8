/*
 * Gives the save store static access to the current world's settings store, clock and culture,
 * with a fallback when one of them is absent. Nothing is cached here: each call looks its service
 * up in engine::Context::Current(), so a change of context takes effect at the next call. Reads
 * also report a stored value that cannot be decoded, once per key and run. Dates travel as strings
 * through the same read and write path, and a flush gives way to a TD_SaveBatch that is holding.
 */
#include "Tandory/Save/TD_SaveStore.h"

#include "Tandory/Save/TD_SaveBatch.h"

#include "Tandory/TD_FailMacros.h"
#include "engine/platform/Context.h"
#include "engine/platform/Debug.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Culture.h"
#include "engine/time/SystemClock.h"
#include "engine/time/WallClock.h"

namespace Tandory::Save {

using engine::DateTime;

namespace {

constexpr std::string_view kNoStoreOnRead = "Read TD_SaveManager Error : no settings store.";
constexpr std::string_view kNoStoreOnSave = "Save TD_SaveManager Error : no settings store.";

engine::SettingsStore* Store() { return engine::Context::Current().store; }

// A key whose stored value the store could not decode reads as missing; its
// first read in a run says so, naming the value, which stays as stored.
void NoteUnreadable(const engine::SettingsStore& store, std::string_view key) {
  const std::optional<std::string> stored = store.Unreadable(key);
  // The order matters: FirstBadReadOf uses up the key's one report, so it is asked only after the
  // key is known to hold an unreadable value. From the second bad read on it gives false and no
  // line is logged.
  if (!stored || !store.FirstBadReadOf(key)) return;
  engine::Debug::LogError("Read " + std::string(key) + " Error : stored value " + *stored +
                          " cannot be read, read as unset; it stays as stored until the key is written.");
}

const engine::Culture& CurrentCulture() {
  const engine::Culture* culture = engine::Context::Current().culture;
  return culture ? *culture : engine::Culture::Invariant();
}

}  // namespace

bool TD_SaveStore::HasKey(std::string_view key) {
  engine::SettingsStore* store = Store();
  return store && store->HasKey(key);
}

std::optional<engine::SettingsStore::Value> TD_SaveStore::Get(std::string_view key) {
  engine::SettingsStore* store = Store();
  TD_FAIL_COND_V_MSG(!store, std::nullopt, kNoStoreOnRead);
  std::optional<engine::SettingsStore::Value> value = store->Get(key);
  if (!value) NoteUnreadable(*store, key);
  return value;
}

bool TD_SaveStore::HoldsUnreadable(std::string_view key) {
  engine::SettingsStore* store = Store();
  return store && store->Unreadable(key).has_value();
}

bool TD_SaveStore::CanSave() {
  engine::SettingsStore* store = Store();
  return store && store->persistent();
}

bool TD_SaveStore::FirstBadReadOf(std::string_view key) {
  engine::SettingsStore* store = Store();
  // Shares its once-per-run mark with NoteUnreadable, so a key already reported there gives false
  // here.
  return store && store->FirstBadReadOf(key);
}

int32_t TD_SaveStore::GetInt(std::string_view key, int32_t defaultValue) {
  engine::SettingsStore* store = Store();
  TD_FAIL_COND_V_MSG(!store, defaultValue, kNoStoreOnRead);
  // The typed read would hide a bad value behind defaultValue, so the check is made separately and
  // does not depend on the result.
  NoteUnreadable(*store, key);
  return store->GetInt(key, defaultValue);
}

void TD_SaveStore::SetInt(std::string_view key, int32_t value) {
  engine::SettingsStore* store = Store();
  TD_FAIL_COND_MSG(!store, kNoStoreOnSave);
  store->SetInt(key, value);
}

std::string TD_SaveStore::GetString(std::string_view key, std::string_view defaultValue) {
  engine::SettingsStore* store = Store();
  TD_FAIL_COND_V_MSG(!store, std::string(defaultValue), kNoStoreOnRead);
  NoteUnreadable(*store, key);
  return store->GetString(key, defaultValue);
}

void TD_SaveStore::SetString(std::string_view key, std::string_view value) {
  engine::SettingsStore* store = Store();
  TD_FAIL_COND_MSG(!store, kNoStoreOnSave);
  store->SetString(key, value);
}

void TD_SaveStore::Flush() {
  // While a batch holds, the flush is only noted as due, so a caller inside one cannot count on
  // its writes being flushed when this returns.
  if (TD_SaveBatch::Holding()) {
    TD_SaveBatch::NoteFlushDue();
    return;
  }
  // A failed flush is reported by the store, which keeps the writes pending.
  if (engine::SettingsStore* store = Store()) store->Flush();
}

std::optional<DateTime> TD_SaveStore::GetDate(std::string_view key) {
  if (!HasKey(key)) {
    // An undecodable value also reads as a missing key, so it is reported here; the GetString
    // below, which would report it too, is not reached.
    if (engine::SettingsStore* store = Store()) NoteUnreadable(*store, key);
    return std::nullopt;
  }
  const std::string text = GetString(key, "");
  // A text the current culture cannot read (the device's region changed, or the
  // value is damaged) counts as a missing key, so the property falls back to its
  // default instead of reading a wrong date.
  auto value = CurrentCulture().ParseGeneral(text);
  TD_FAIL_COND_V_MSG(!value, std::nullopt,
                     "Read " + std::string(key) + " Error : date text is not of the current culture.");
  return value;
}

void TD_SaveStore::SetDate(std::string_view key, DateTime value) {
  // The text follows the culture in force at the write, while GetDate parses with the one in force
  // at the read, so the two must agree for the date to come back.
  SetString(key, CurrentCulture().FormatGeneral(value));
}

DateTime TD_SaveStore::Now() {
  if (engine::WallClock* clock = engine::Context::Current().clock) return clock->Now();
  engine::Debug::LogError("Read TD_SaveManager Error : no wall clock, the system clock is used.");
  engine::SystemClock system;
  return system.Now();
}

}  // namespace Tandory::Save
