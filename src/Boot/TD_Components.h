#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Tandory {

// Registers the layer's behaviours that scenes and prefabs name by type.
void RegisterLayerComponents(engine::ComponentRegistry& registry);

}  // namespace Tandory
