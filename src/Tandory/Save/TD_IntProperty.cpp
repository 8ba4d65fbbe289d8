/*
 * Passes an integer setting through its rule in both directions: reads bound what is stored
 * without changing it, and writes store only what the rule keeps.
 */
#include "Tandory/Save/TD_IntProperty.h"

#include <string>

#include "Tandory/Save/TD_SaveStore.h"
#include "Tandory/Save/TD_StoredValueText.h"
#include "engine/platform/Debug.h"

namespace Tandory::Save {

int32_t TD_IntProperty::Read() const {
  const std::optional<engine::SettingsStore::Value> stored = TD_SaveStore::Get(key);
  if (!stored) return fallback;
  const int32_t* number = std::get_if<int32_t>(&*stored);
  if (!number) {
    if (TD_SaveStore::FirstBadReadOf(key))
      engine::Debug::LogError(TD_StoredValueText::NotAWholeNumber(key, *stored, fallback));
    return fallback;
  }
  const int32_t bounded = rule.Bounded(*number, fallback);
  // The bounds test comes first, so a good value does not use up the key's one log per run.
  if (bounded != *number && TD_SaveStore::FirstBadReadOf(key)) {
    engine::Debug::LogError(TD_StoredValueText::OutOfRange(key, *number, bounded));
    if (!readError.empty()) engine::Debug::LogError(readError);
  }
  return bounded;
}

std::optional<int32_t> TD_IntProperty::Kept(int32_t value) const {
  // Only a rule that compares needs the stored value; the others ignore the 0, which spares them a
  // read and its possible log.
  return rule.Apply(value, rule.ComparesWithStored() ? Read() : 0);
}

void TD_IntProperty::Write(int32_t value) const {
  const std::optional<int32_t> kept = Kept(value);
  if (!kept) return;
  Store(*kept);
  if (flush == TD_Flush::AtOnce) TD_SaveStore::Flush();
}

void TD_IntProperty::Store(int32_t value) const { TD_SaveStore::SetInt(key, value); }

}  // namespace Tandory::Save
