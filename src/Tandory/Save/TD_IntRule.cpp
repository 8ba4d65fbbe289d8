/*
 * Filters a value on its way into the store and corrects one on its way out, both by the rule's
 * kind.
 */
#include "Tandory/Save/TD_IntRule.h"

#include <algorithm>

#include "engine/platform/Debug.h"

namespace Tandory::Save {

std::optional<int32_t> TD_IntRule::Apply(int32_t value, int32_t stored) const {
  switch (kind_) {
    case Kind::Clamp:
      return std::clamp(value, min_, max_);
    case Kind::Raise:
      // An equal value is dropped too: with 7 stored, 7 stores nothing and 8 is kept.
      if (value <= stored) return std::nullopt;
      return value;
    case Kind::Substitute:
    case Kind::Refuse:
      break;
  }
  if (Allows(value)) return value;
  if (!error_.empty()) engine::Debug::LogError(error_);
  if (kind_ == Kind::Substitute) return substitute_;
  return std::nullopt;
}

int32_t TD_IntRule::Bounded(int32_t stored, int32_t fallback) const {
  // Without this a default outside the bounds would be clamped or substituted when read.
  if (stored == fallback) return stored;
  switch (kind_) {
    case Kind::Clamp:
    case Kind::Raise:
      return std::clamp(stored, min_, max_);
    case Kind::Substitute:
      return Allows(stored) ? stored : substitute_;
    case Kind::Refuse:
      return Allows(stored) ? stored : fallback;
  }
  return stored;
}

}  // namespace Tandory::Save
