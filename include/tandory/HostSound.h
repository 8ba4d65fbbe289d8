#pragma once

/// @file
/// The host game's own sound switches, which the layer's settings pop flips.

namespace tandory {

/// The host game's sound and music switches. When the player turns the
/// layer's sound or music off or on in its settings pop, the layer flips the
/// host's switch of the same kind too, so the two stay in step. Called on the
/// thread that runs the layer, during Layer::Update.
class HostSound {
 public:
  virtual ~HostSound() = default;
  /// Turns the host's sound effects off when they are on, on when they are off.
  virtual void ToggleSound() = 0;
  /// Turns the host's music off when it is on, on when it is off.
  virtual void ToggleMusic() = 0;
};

}  // namespace tandory
