// Stored dates in every culture, as the save store reads them: a date or
// nothing, and a date read back is the date the culture writes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "Tandory/Save/TD_SaveStore.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Culture.h"

namespace {

engine::World& FuzzWorld() {
  static engine::World* world = [] {
    auto* made = new engine::World();
    made->log().SetEcho(false);
    return made;
  }();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::World& world = FuzzWorld();
  auto scope = world.Enter();
  world.store().SetString("TD_FuzzDate", std::string(text));
  for (std::string_view name : engine::Culture::Names()) {
    const engine::Culture& culture = *engine::Culture::Find(name);
    world.SetCulture(culture);
    const std::optional<engine::DateTime> read = Tandory::Save::TD_SaveStore::GetDate("TD_FuzzDate");
    if (read && culture.FormatGeneral(*read) != text) std::abort();
  }
  world.log().Clear();
  return 0;
}
