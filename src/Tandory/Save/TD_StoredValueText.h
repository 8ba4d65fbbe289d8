#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/store/SettingsStore.h"

namespace Tandory::Save {

// The lines a read logs when the stored value is not one its property can use:
// they name the key, the value as stored and what the read gives instead.
class TD_StoredValueText {
 public:
  TD_StoredValueText() = delete;

  static std::string OutOfRange(std::string_view key, int32_t stored, int32_t readAs);
  static std::string NotAWholeNumber(std::string_view key, const engine::SettingsStore::Value& stored, int32_t readAs);
  // A value as a line shows it: numbers as they are, a text quoted and cut at 40 characters.
  static std::string Describe(const engine::SettingsStore::Value& value);
};

}  // namespace Tandory::Save
