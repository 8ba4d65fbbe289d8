/*
 * Builds the error lines for stored values that cannot be used as they are, naming the key, the
 * value found and the number read in its place. It only returns text; logging is left to the
 * caller.
 */
#include "Tandory/Save/TD_StoredValueText.h"

#include <sstream>

namespace Tandory::Save {

namespace {
constexpr size_t kLongestText = 40;
}  // namespace

std::string TD_StoredValueText::OutOfRange(std::string_view key, int32_t stored, int32_t readAs) {
  return "Read " + std::string(key) + " Error : stored value " + std::to_string(stored) + " is out of range, read as " +
         std::to_string(readAs) + ".";
}

std::string TD_StoredValueText::NotAWholeNumber(std::string_view key, const engine::SettingsStore::Value& stored,
                                                int32_t readAs) {
  return "Read " + std::string(key) + " Error : stored value " + Describe(stored) + " is not a whole number, read as " +
         std::to_string(readAs) + ".";
}

std::string TD_StoredValueText::Describe(const engine::SettingsStore::Value& value) {
  if (const auto* number = std::get_if<int32_t>(&value)) return std::to_string(*number);
  if (const auto* real = std::get_if<float>(&value)) {
    // A stream prints a float in short form, 0.5 as "0.5", where std::to_string would give
    // "0.500000".
    std::ostringstream out;
    out << *real;
    return out.str();
  }
  // std::get throws if the value holds another type, so a type added to the variant needs its own
  // branch above.
  std::string text = std::get<std::string>(value);
  // The limit leaves out the quotes: 50 bytes become 37 plus three dots, 42 once quoted.
  if (text.size() > kLongestText) text = text.substr(0, kLongestText - 3) + "...";
  return "\"" + text + "\"";
}

}  // namespace Tandory::Save
