/*
 * Forwards one text property to the save store under its key; a write ends with a flush.
 */
#include "Tandory/Save/TD_TextProperty.h"

#include "Tandory/Save/TD_SaveStore.h"

namespace Tandory::Save {

std::string TD_TextProperty::Read() const { return TD_SaveStore::GetString(key, fallback); }

void TD_TextProperty::Write(std::string_view value) const {
  TD_SaveStore::SetString(key, value);
  TD_SaveStore::Flush();
}

}  // namespace Tandory::Save
