#pragma once

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Vector.h"

namespace engine {

// What one delivered pointer event did: what took the pointer and which button
// it clicked. Paths are taken when the event is delivered, so they stay valid
// when a click destroys its object.
struct PointerReport {
  enum class Kind : int32_t { Down, Up, Drag };

  Kind kind = Kind::Down;
  Vector2 position;
  std::string hitPath;      // the front-most raycast target under the pointer; empty when none
  std::string clickedPath;  // the button whose listeners ran; empty when none
  Weak<RectTransform> hit;
  Weak<RectTransform> clicked;

  // Null when nothing was there or the object is gone since.
  GameObject* hitObject() const { return ObjectOf(hit); }
  GameObject* clickedObject() const { return ObjectOf(clicked); }

 private:
  static GameObject* ObjectOf(const Weak<RectTransform>& t) {
    RectTransform* rect = t.get();
    return rect ? &rect->gameObject() : nullptr;
  }
};

}  // namespace engine
