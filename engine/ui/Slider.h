#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Listeners.h"

namespace engine {

// A bar filled to a value between 0 and 1.
class Slider final : public Component {
 public:
  Listeners<float> onValueChanged;

  float value() const { return value_; }
  // Clamps to 0..1 and tells the listeners when the value changed.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);

 private:
  float value_ = 0.0f;
};

}  // namespace engine
