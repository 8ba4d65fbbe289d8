#include "Tandory/Save/TD_IntListProperty.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "Tandory/Save/TD_SaveStore.h"
#include "Tandory/TD_FailMacros.h"

namespace Tandory::Save {

namespace {

bool IsDigit(int32_t value) { return value >= 0 && value <= 9; }

std::optional<int32_t> ParseInt(std::string_view text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [next, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || next != end) return std::nullopt;
  return value;
}

// A character that is not a digit is damage as much as a wrong length is.
std::optional<std::vector<int32_t>> DecodeDigits(std::string_view text, std::size_t count) {
  const bool allDigits = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (text.size() != count || !allDigits) return std::nullopt;
  std::vector<int32_t> values;
  values.reserve(count);
  for (char c : text) values.push_back(c - '0');
  return values;
}

// Fewer than `count` fields, or a field that is not a whole number, is damage;
// fields after the first `count` are not read.
std::optional<std::vector<int32_t>> DecodeCommaSeparated(std::string_view text, std::size_t count) {
  std::vector<int32_t> values;
  values.reserve(count);
  while (values.size() < count) {
    const size_t comma = text.find(',');
    const auto field = ParseInt(text.substr(0, comma));
    if (!field) break;
    values.push_back(*field);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (values.size() < count) return std::nullopt;
  return values;
}

}  // namespace

TD_IntListProperty::Values TD_IntListProperty::Read() const {
  const std::string text = TD_SaveStore::GetString(key, "");
  if (text.empty()) return std::nullopt;
  Values values = encoding == Encoding::Digits ? DecodeDigits(text, count) : DecodeCommaSeparated(text, count);
  TD_FAIL_COND_V_MSG(!values, std::nullopt, readError);
  return values;
}

void TD_IntListProperty::Write(const Values& value) const {
  std::string text;
  if (encoding == Encoding::Digits) {
    // A value outside 0..9 would make a text that reads back as damaged, so it is
    // refused like a wrong length and the old array stays.
    const bool storable = value && value->size() == count && std::all_of(value->begin(), value->end(), IsDigit);
    TD_FAIL_COND_MSG(!storable, writeError);
    for (int32_t digit : *value) text += static_cast<char>('0' + digit);
  } else {
    TD_FAIL_COND_MSG(!value || value->size() < count, writeError);
    for (size_t i = 0; i < count; ++i) {
      if (i > 0) text += ',';
      text += std::to_string((*value)[i]);
    }
  }
  TD_SaveStore::SetString(key, text);
  TD_SaveStore::Flush();
}

}  // namespace Tandory::Save
