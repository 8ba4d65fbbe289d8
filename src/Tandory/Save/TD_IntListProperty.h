#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Tandory::Save {

// A property of the save store that holds a fixed number of small integers as one
// text, or no array at all (a missing or empty text), flushed at once. A text that
// does not decode, or an array that cannot be encoded, logs the property's line.
struct TD_IntListProperty {
  using Values = std::optional<std::vector<int32_t>>;

  enum class Encoding {
    Digits,          // exactly `count` values 0..9, one digit each, no separator
    CommaSeparated,  // decimal values joined by ","; only the first `count` are kept
  };

  std::string_view name;  // the property, as the driver names it
  std::string_view key;
  std::size_t count;
  Encoding encoding;
  std::string_view readError;
  std::string_view writeError;

  Values Read() const;
  void Write(const Values& value) const;
};

}  // namespace Tandory::Save
