#pragma once

#include "Ads/AdEventListener.h"

namespace sdk {
struct AdError;
struct AdPlacement;
}  // namespace sdk

// Listens to the SDK's rewarded-video events for the facade on the same
// object: the reward arms the callback, the close runs it, and the video's
// opening and closing pause and resume the layer's music.
class ShowRewardedAds : public AdEventListener {
 public:
  void RewardedVideoAdOpenedEvent();
  void RewardedVideoAdStartedEvent();
  void RewardedVideoAdEndedEvent();
  void RewardedVideoAdRewardedEvent(const sdk::AdPlacement& placement);
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAdClickedEvent(const sdk::AdPlacement& placement);
  void RewardedVideoAvailabilityChangedEvent(bool available);
  void RewardedVideoAdShowFailedEvent(const sdk::AdError& error);

 protected:
  void Subscribe(sdk::AdMediationEvents& events, sdk::AdSubscriptions& into) override;
};
