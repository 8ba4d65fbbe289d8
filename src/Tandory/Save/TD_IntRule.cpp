#include "Tandory/Save/TD_IntRule.h"

#include <algorithm>

#include "engine/platform/Debug.h"

namespace Tandory::Save {

std::optional<int32_t> TD_IntRule::Apply(int32_t value, int32_t stored) const {
  switch (kind_) {
    case Kind::Clamp:
      return std::clamp(value, min_, max_);
    case Kind::Raise:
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

}  // namespace Tandory::Save
