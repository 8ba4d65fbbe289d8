#pragma once

#include <string_view>

namespace Tandory::Save {

// A boolean property of the save store, stored as 1 or 0 (only a stored 1 reads as
// true) and flushed at once. Some flags only ever move one way.
struct TD_BoolProperty {
  enum class Writes { Both, OnlyTrue, OnlyFalse };

  std::string_view name;  // the property, as the driver names it
  std::string_view key;
  bool fallback;
  Writes writes = Writes::Both;

  bool Read() const;
  // A value the flag cannot move to is not stored.
  void Write(bool value) const;
};

}  // namespace Tandory::Save
