#pragma once

#include <cstdint>

#include "engine/backend/Letterbox.h"
#include "engine/core/Vector.h"

union SDL_Event;

namespace engine {

class EventSystem;

// Turns the mouse and touch events of a window into pointer down, up and drag
// on a world's event system, at canvas coordinates. The left mouse button and
// the first finger down drive the pointer; the mouse events SDL makes up from
// touches are ignored, so a tap is not delivered twice.
class SdlPointerInput {
 public:
  // How the window maps onto the canvas.
  struct Geometry {
    Letterbox box;   // the canvas in the renderer's output pixels
    Vector2 window;  // the window size in window units (mouse coordinates)
    Vector2 output;  // the renderer's output size in pixels
  };

  // Queues what the event means for the pointer; false when it is not a pointer event.
  bool Handle(const SDL_Event& event, EventSystem& events, const Geometry& geometry);

  // A mouse position (window units) or a touch position (0..1 of the window) on the canvas.
  static Vector2 MouseToCanvas(Vector2 windowPoint, const Geometry& geometry);
  static Vector2 TouchToCanvas(Vector2 normalised, const Geometry& geometry);

 private:
  bool mouseDown_ = false;
  bool fingerDown_ = false;
  int64_t finger_ = 0;
};

}  // namespace engine
