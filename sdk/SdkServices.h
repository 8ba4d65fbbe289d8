#pragma once

#include <memory>

#include "sdk/HostGameSound.h"

namespace engine {
class World;
}

namespace sdk {

class AdMediation;
class Attribution;

// The SDKs of one world: the ad mediation, the attribution and the host
// game's sound switches. Whoever composes a world installs them; the world
// then keeps them for its whole life and lets them deliver their events at
// every frame start. Code reaches them through the world on its thread.
class SdkServices {
 public:
  SdkServices(std::unique_ptr<AdMediation> ads, std::unique_ptr<Attribution> attribution);
  ~SdkServices();
  SdkServices(const SdkServices&) = delete;
  SdkServices& operator=(const SdkServices&) = delete;

  static SdkServices& Install(engine::World& world, std::unique_ptr<AdMediation> ads,
                              std::unique_ptr<Attribution> attribution);
  // The SDKs of the world on this thread; null when it has none.
  static SdkServices* Current();

  AdMediation* ads() const { return ads_.get(); }
  Attribution* attribution() const { return attribution_.get(); }
  // Set while a host game is in the scene.
  HostGameSound* hostSound() const { return hostSound_; }
  void SetHostSound(HostGameSound* hostSound) { hostSound_ = hostSound; }

  void DeliverEvents(float unscaledDeltaTime);

 private:
  std::unique_ptr<AdMediation> ads_;
  std::unique_ptr<Attribution> attribution_;
  HostGameSound* hostSound_ = nullptr;  // set and cleared by the host game itself, as a singleton is
};

}  // namespace sdk
