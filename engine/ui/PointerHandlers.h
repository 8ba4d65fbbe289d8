#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Pointer event interfaces. A component implements the ones it handles; the
// event system delivers each event to the nearest object, from the hit object
// up through its ancestors, that has a handler for it, and there to every
// handling component (behaviours only while active and enabled).

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};

// Delivered to the handler found from where the pointer went down, wherever it goes up.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// Delivered to the handler found from where the pointer went down, for every move while it is down.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& event) = 0;
};

// Delivered when the pointer goes down and up over the same click handler.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};

}  // namespace engine
