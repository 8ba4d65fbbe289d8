#pragma once

#include <string_view>

namespace engine {

// A behaviour that takes the named events an animator raises on its object
// when a clip plays to its end.
class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual void OnAnimationEvent(std::string_view eventName) = 0;
};

}  // namespace engine
