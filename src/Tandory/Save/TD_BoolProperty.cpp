/*
 * Stores a boolean as the whole number 1 or 0 and reads it back, with a fallback for an absent or
 * non-integer value.
 */
#include "Tandory/Save/TD_BoolProperty.h"

#include "Tandory/Save/TD_SaveStore.h"
#include "Tandory/Save/TD_StoredValueText.h"
#include "engine/platform/Debug.h"

namespace Tandory::Save {

bool TD_BoolProperty::Read() const {
  const std::optional<engine::SettingsStore::Value> stored = TD_SaveStore::Get(key);
  if (!stored) return fallback;
  const int32_t* number = std::get_if<int32_t>(&*stored);
  if (!number) {
    if (TD_SaveStore::FirstBadReadOf(key))
      engine::Debug::LogError(TD_StoredValueText::NotAWholeNumber(key, *stored, fallback ? 1 : 0));
    return fallback;
  }
  // Only 1 reads as true; a stored 2 or -1 gives false, not the fallback.
  return *number == 1;
}

void TD_BoolProperty::Write(bool value) const {
  // A refused value leaves the stored number untouched and causes no flush.
  if (writes == Writes::OnlyTrue && !value) return;
  if (writes == Writes::OnlyFalse && value) return;
  TD_SaveStore::SetInt(key, value ? 1 : 0);
  TD_SaveStore::Flush();
}

}  // namespace Tandory::Save
