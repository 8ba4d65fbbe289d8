#pragma once

#include "engine/core/Vector.h"

namespace engine {

class GameObject;

// What a pointer handler learns about the event. Positions are screen pixels.
struct PointerEventData {
  Vector2 position;               // where the pointer is now
  Vector2 delta;                  // moved since the last pointer event of this press
  Vector2 pressPosition;          // where it went down
  GameObject* hit = nullptr;      // the front-most graphic under the pointer, or null
  GameObject* pressed = nullptr;  // the object that took the pointer down, or null
};

}  // namespace engine
