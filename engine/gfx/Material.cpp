/*
 * Keeps a material's values in maps by property name, which are searched with the string_view as
 * it is; a std::string is made only when a name is first set.
 */
#include "engine/gfx/Material.h"

#include "engine/gfx/ScratchLayer.h"

namespace engine {

Vector2 Material::GetTextureOffset(std::string_view property) const {
  auto it = offsets_.find(property);
  // Reading does not add the name, so an unset property stays out of textureOffsets().
  return it == offsets_.end() ? Vector2{} : it->second;
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
  if (auto it = offsets_.find(property); it != offsets_.end())
    it->second = offset;
  else
    offsets_.emplace(std::string(property), offset);
}

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  // HasFloat tells an unset property from one set to zero.
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
  if (auto it = floats_.find(property); it != floats_.end())
    it->second = value;
  else
    floats_.emplace(std::string(property), value);
}

void Material::SetMaskLayer(const ScratchLayer* layer) { mask_ = Weak<const ScratchLayer>(layer); }

}  // namespace engine
