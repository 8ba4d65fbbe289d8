#include "Tandory/TD_CountText.h"

#include "engine/platform/DigitGroups.h"

namespace Tandory {

std::string TD_CountText::Grouped(int64_t value) {
  // Unsigned magnitude, so the most negative value has a sign and digits too.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string digits = engine::GroupThousands(std::to_string(magnitude));
  return value < 0 ? "-" + digits : digits;
}

std::string TD_CountText::Count(int64_t value, std::string_view singular, std::string_view plural) {
  return Grouped(value) + " " + std::string(NounFor(value, singular, plural));
}

std::string_view TD_CountText::NounFor(int64_t value, std::string_view singular, std::string_view plural) {
  return value == 1 || value == -1 ? singular : plural;
}

}  // namespace Tandory
