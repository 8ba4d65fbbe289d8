// Stored integer arrays in both encodings, as the save store reads them: the
// property's count of values, or nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Tandory/Save/TD_IntListProperty.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"

namespace {

using Tandory::Save::TD_IntListProperty;

constexpr TD_IntListProperty kDigits{"FuzzDigits",        "TD_FuzzDigits",    26, TD_IntListProperty::Encoding::Digits,
                                     "Read fuzz digits.", "Save fuzz digits."};
constexpr TD_IntListProperty kCommas{
    "FuzzCommas",        "TD_FuzzCommas",    9, TD_IntListProperty::Encoding::CommaSeparated,
    "Read fuzz commas.", "Save fuzz commas."};

engine::World& FuzzWorld() {
  // Built on the first call and never deleted, so all inputs share one world; only the stored text
  // changes between them.
  static engine::World* world = [] {
    auto* made = new engine::World();
    made->log().SetEcho(false);
    return made;
  }();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::World& world = FuzzWorld();
  auto scope = world.Enter();
  // Both properties get the same bytes, so one input tries both encodings.
  for (const TD_IntListProperty& property : {kDigits, kCommas}) {
    world.store().SetString(property.key, text);
    const TD_IntListProperty::Values read = property.Read();
    // An empty result is allowed. A present one must hold exactly the property's count: 26 values
    // for the digits, 9 for the commas.
    if (read && read->size() != property.count) std::abort();
    if (read && property.encoding == TD_IntListProperty::Encoding::Digits) {
      // The range check is for digits only, since one character can hold no more than 0..9.
      for (int32_t value : *read)
        if (value < 0 || value > 9) std::abort();
    }
  }
  // The world outlives this input, so log lines left here would pile up over the run.
  world.log().Clear();
  return 0;
}
