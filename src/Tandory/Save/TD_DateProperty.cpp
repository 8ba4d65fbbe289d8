#include "Tandory/Save/TD_DateProperty.h"

#include "Tandory/Save/TD_SaveStore.h"

namespace Tandory::Save {

using engine::DateTime;

namespace {

// The value as the store keeps it: its date text has whole seconds.
DateTime WholeSeconds(const DateTime& value) { return value.AddMilliseconds(-value.millisecond()); }

}  // namespace

std::optional<DateTime> TD_DateProperty::Stored() const { return TD_SaveStore::GetDate(key); }

DateTime TD_DateProperty::Read() const {
  if (auto stored = Stored()) return *stored;
  if (fallback == Fallback::Now) return TD_SaveStore::Now();
  const DateTime now = TD_SaveStore::Now();
  const DateTime value = WholeSeconds(fallback == Fallback::YesterdayStored ? now.AddDays(-1) : now);
  // A value the store could not decode is not replaced by a read's default.
  if (TD_SaveStore::HoldsUnreadable(key)) return value;
  Store(value);
  TD_SaveStore::Flush();
  return value;
}

void TD_DateProperty::Write(DateTime value) const {
  Store(value);
  if (flush == TD_Flush::AtOnce) TD_SaveStore::Flush();
}

void TD_DateProperty::Store(DateTime value) const { TD_SaveStore::SetDate(key, value); }

}  // namespace Tandory::Save
