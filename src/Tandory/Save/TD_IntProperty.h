#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "Tandory/Save/TD_Flush.h"
#include "Tandory/Save/TD_IntRule.h"

namespace Tandory::Save {

// An integer property of the save store, declared once: its name, its stored key,
// what a key never written reads as, what a write keeps and whether it flushes.
struct TD_IntProperty {
  std::string_view name;  // the property, as the driver names it
  std::string_view key;
  int32_t fallback;
  TD_IntRule rule = TD_IntRule::Unchanged();
  TD_Flush flush = TD_Flush::AtOnce;
  // A line of the property's own, logged with the common one when a read finds the
  // stored value out of bounds.
  std::string_view readError = {};

  // The stored value within the rule's bounds (see TD_IntRule::Bounded); a value
  // out of bounds or of another type is logged once per run and left as stored.
  int32_t Read() const;
  // Applies the rule, then stores what it keeps and flushes as declared.
  void Write(int32_t value) const;
  // What Write would store (nullopt: nothing), logging the rule's line as Write does.
  std::optional<int32_t> Kept(int32_t value) const;
  // Stores the value as it is, without the rule and without a flush.
  void Store(int32_t value) const;
};

}  // namespace Tandory::Save
