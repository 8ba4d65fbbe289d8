#pragma once

namespace engine {

class ComponentRegistry;

// Registers the engine's own components (canvas groups, texts, ...) for prefabs.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
