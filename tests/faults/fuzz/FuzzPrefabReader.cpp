// The prefab reader on any text: a built tree or one logged line, never a crash.
// One world serves every input; what an input builds is destroyed before the next.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/json/JsonParser.h"

namespace {

engine::World& FuzzWorld() {
  static engine::World* world = [] {
    auto* made = new engine::World();
    made->log().SetEcho(false);
    auto scope = made->Enter();
    made->scenes().Register(0, "Fuzz", [](engine::Scene&) {});
    made->LoadSceneNow(0);
    engine::RegisterEngineComponents(made->resources().components());
    return made;
  }();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::World& world = FuzzWorld();
  auto scope = world.Enter();
  const engine::JsonParseResult parsed =
      engine::JsonParser::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (parsed) {
    if (engine::GameObject* built = world.resources().InstantiateJson(*parsed.value, "fuzz", nullptr))
      world.DestroyImmediate(*built);
  }
  world.log().Clear();
  return 0;
}
