#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {

class ScratchLayer;

// How an image is drawn: texture offsets by property name ("_MainTex" scrolls
// a reel strip), float properties ("_Alpha" fades a scratch cover), and the
// scratch layer a cover is cut by. Unset properties read as zero.
class Material {
 public:
  Vector2 GetTextureOffset(std::string_view property) const;
  void SetTextureOffset(std::string_view property, Vector2 offset);
  float GetFloat(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  bool HasFloat(std::string_view property) const { return floats_.count(property) > 0; }

  // The layer that hides the cover where it was brushed; null when none or gone.
  const ScratchLayer* maskLayer() const { return mask_.get(); }
  void SetMaskLayer(const ScratchLayer* layer);

  const std::map<std::string, Vector2, std::less<>>& textureOffsets() const { return offsets_; }
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

 private:
  std::map<std::string, Vector2, std::less<>> offsets_;
  std::map<std::string, float, std::less<>> floats_;
  Weak<const ScratchLayer> mask_;
};

}  // namespace engine
