/*
 * Reduces SDL's mouse and touch events to a queue of pointer downs, ups and drags in canvas
 * coordinates. The press state that Handle keeps between calls decides whether a release or a move
 * counts, so events must be passed in the order they occur.
 */
#include "engine/backend/sdl/SdlPointerInput.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "engine/ui/EventSystem.h"

namespace engine {

// With a window 800 units wide and an output of 1600 pixels, a mouse at x 100 becomes pixel 200
// before the letterbox maps it to the canvas.
Vector2 SdlPointerInput::MouseToCanvas(Vector2 p, const Geometry& g) {
  // On high-density displays the output has more pixels than the window has units.
  float sx = g.window.x > 0 ? g.output.x / g.window.x : 1.0f;
  float sy = g.window.y > 0 ? g.output.y / g.window.y : 1.0f;
  return g.box.ToCanvas({p.x * sx, p.y * sy});
}

Vector2 SdlPointerInput::TouchToCanvas(Vector2 n, const Geometry& g) {
  return g.box.ToCanvas({n.x * g.output.x, n.y * g.output.y});
}

bool SdlPointerInput::Handle(const SDL_Event& e, EventSystem& events, const Geometry& g) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      Vector2 p = MouseToCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, g);
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (down == mouseDown_) return false;  // an up without its down (pressed outside the window)
      mouseDown_ = down;
      down ? events.QueuePointerDown(p.x, p.y) : events.QueuePointerUp(p.x, p.y);
      return true;
    }
    case SDL_MOUSEMOTION: {
      // Moves count only as drags, so hovering without a held button queues nothing.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
      Vector2 p = MouseToCanvas({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, g);
      events.QueueDrag(p.x, p.y);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      Vector2 p = TouchToCanvas({e.tfinger.x, e.tfinger.y}, g);
      if (e.type == SDL_FINGERDOWN) {
        if (fingerDown_) return false;  // a second finger does not take the pointer
        fingerDown_ = true, finger_ = e.tfinger.fingerId;
        events.QueuePointerDown(p.x, p.y);
        return true;
      }
      // Only the finger that took the pointer can drag or release it. Once it lifts, another
      // finger still on the screen stays ignored until it goes down anew.
      if (!fingerDown_ || e.tfinger.fingerId != finger_) return false;
      if (e.type == SDL_FINGERUP) {
        fingerDown_ = false;
        events.QueuePointerUp(p.x, p.y);
      } else {
        events.QueueDrag(p.x, p.y);
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine
