#pragma once

namespace sdk {

// The host game's own sound and music switches, which the layer's settings
// flip along with its own.
class HostGameSound {
 public:
  virtual ~HostGameSound() = default;
  virtual void ToggleSound() = 0;
  virtual void ToggleMusic() = 0;
};

}  // namespace sdk
