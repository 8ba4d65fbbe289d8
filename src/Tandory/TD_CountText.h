#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Tandory {

// Counts in the layer's own texts (captions and tips it words itself): digits
// grouped by thousands, and the noun agreeing with the count.
class TD_CountText {
 public:
  // 30000 -> "30,000", 999 -> "999", -1500 -> "-1,500".
  static std::string Grouped(int64_t value);
  // The grouped count and the noun that agrees with it: "1 fruit", "2 fruits", "1,500 diamonds".
  static std::string Count(int64_t value, std::string_view singular, std::string_view plural);
  // The noun alone, for texts with words between count and noun ("1 more fruit").
  static std::string_view NounFor(int64_t value, std::string_view singular, std::string_view plural);
};

}  // namespace Tandory
