#pragma once

#include <memory>

#include "engine/gfx/Material.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

// A sprite drawn in the object's rect, tinted by its colour. It renders with
// a material: a shared one set from outside (not owned), or else its own,
// made on first use.
class Image final : public Graphic {
 public:
  Image() : Graphic(true) {}

  const Sprite* sprite = nullptr;  // owned by its atlas; null draws a plain rect

  // The material the image renders with.
  Material& material();
  // Renders with `shared` (kept by the caller) instead of its own; null goes back to its own.
  void SetMaterial(Material* shared) { shared_ = shared; }
  // The material, or null when none was set or made yet.
  const Material* materialIfAny() const;

 private:
  Material* shared_ = nullptr;
  std::unique_ptr<Material> own_;
};

}  // namespace engine
