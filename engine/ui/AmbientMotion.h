#pragma once

#include "engine/core/Component.h"

namespace engine {

// Marks an object whose picture, with everything below it, changes on its own
// as slow background motion (a badge that keeps turning, a light that blinks):
// a window that draws only changes may show such a change at a lower rate
// while nothing else on the screen changes. It changes nothing that runs.
class AmbientMotion final : public Component {};

}  // namespace engine
