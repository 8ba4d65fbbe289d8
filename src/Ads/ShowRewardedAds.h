#pragma once

#include "sdk/AdSubscriptions.h"

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

namespace sdk {
class AdMediation;
struct AdError;
struct AdPlacement;
}  // namespace sdk

class Ads;

// Listens to the SDK's rewarded-video events for the facade on the same
// object: the reward arms the callback, the close runs it, and the video's
// opening and closing pause and resume the layer's music.
class ShowRewardedAds : public engine::Behaviour {
 public:
  ~ShowRewardedAds() override;

  void RewardedVideoAdOpenedEvent();
  void RewardedVideoAdStartedEvent();
  void RewardedVideoAdEndedEvent();
  void RewardedVideoAdRewardedEvent(const sdk::AdPlacement& placement);
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAdClickedEvent(const sdk::AdPlacement& placement);
  void RewardedVideoAvailabilityChangedEvent(bool available);
  void RewardedVideoAdShowFailedEvent(const sdk::AdError& error);

  engine::Weak<Ads> adM;  // the facade on the same object

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();

  sdk::AdMediation* subscribed_ = nullptr;  // a service of the world, which outlives its objects
  sdk::AdSubscriptions subscriptions_;
};
