#pragma once

#include <algorithm>
#include <string>

namespace engine {

// A comma between each group of three digits before the decimal point:
// "30000" -> "30,000", "1234.50" -> "1,234.50", "999" -> "999". `digits` is
// an unsigned number as text; a sign goes in front of what this returns.
inline std::string GroupThousands(std::string digits) {
  const size_t point = std::min(digits.find('.'), digits.size());
  for (size_t at = point; at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

}  // namespace engine
