#pragma once

#include <optional>
#include <string_view>

#include "Tandory/Save/TD_Flush.h"
#include "engine/time/DateTime.h"

namespace Tandory::Save {

// A date property of the save store, kept as the current culture's general
// date-and-time text. A key never written (or a text the culture cannot read)
// reads as now or as yesterday, and some properties store that default at once.
struct TD_DateProperty {
  enum class Fallback {
    Now,              // now, not stored
    NowStored,        // now in whole seconds, stored and flushed
    YesterdayStored,  // now minus one day in whole seconds, stored and flushed
  };

  std::string_view name;  // the property, as the driver names it
  std::string_view key;
  Fallback fallback = Fallback::Now;
  TD_Flush flush = TD_Flush::AtOnce;

  engine::DateTime Read() const;
  void Write(engine::DateTime value) const;
  // The stored date alone: nullopt when missing or unreadable (logged).
  std::optional<engine::DateTime> Stored() const;
  // Stores the value without a flush.
  void Store(engine::DateTime value) const;
};

}  // namespace Tandory::Save
