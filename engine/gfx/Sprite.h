#pragma once

#include <string>

#include "engine/core/RectTransform.h"
#include "engine/core/Vector.h"

namespace engine {

// A named picture of an atlas. The atlas owns it; images point at it.
struct Sprite {
  std::string name;
  std::string atlas;        // the resource path of the atlas that holds it
  Vector2 size;             // pixels
  std::string textureFile;  // the picture file, relative to the assets folder; empty when none yet
  Rect region;              // the sprite's pixels inside that picture; empty for the whole picture
};

}  // namespace engine
