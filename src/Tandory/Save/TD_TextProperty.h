#pragma once

#include <string>
#include <string_view>

namespace Tandory::Save {

// A text property of the save store, stored unchanged and flushed at once.
struct TD_TextProperty {
  std::string_view name;  // the property, as the driver names it
  std::string_view key;
  std::string_view fallback;

  std::string Read() const;
  void Write(std::string_view value) const;
};

}  // namespace Tandory::Save
