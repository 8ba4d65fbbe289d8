#include "Tandory/Save/TD_IntProperty.h"

#include "Tandory/Save/TD_SaveStore.h"

namespace Tandory::Save {

int32_t TD_IntProperty::Read() const { return TD_SaveStore::GetInt(key, fallback); }

std::optional<int32_t> TD_IntProperty::Kept(int32_t value) const {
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
