#include "Tandory/Save/TD_BoolProperty.h"

#include "Tandory/Save/TD_SaveStore.h"

namespace Tandory::Save {

bool TD_BoolProperty::Read() const { return TD_SaveStore::GetInt(key, fallback ? 1 : 0) == 1; }

void TD_BoolProperty::Write(bool value) const {
  if (writes == Writes::OnlyTrue && !value) return;
  if (writes == Writes::OnlyFalse && value) return;
  TD_SaveStore::SetInt(key, value ? 1 : 0);
  TD_SaveStore::Flush();
}

}  // namespace Tandory::Save
