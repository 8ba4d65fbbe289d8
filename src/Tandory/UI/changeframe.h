#pragma once

#include "engine/core/Behaviour.h"

namespace Tandory::UI {

// Keeps its object drawn at 0.8 of its size: whenever something sets the
// object's local scale back to one (an animation, a layout), the next frame
// shrinks it again. Other scales are left alone.
class changeframe : public engine::Behaviour {
 protected:
  void Update() override;
};

}  // namespace Tandory::UI
