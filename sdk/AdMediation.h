#pragma once

#include <cstdint>
#include <string>

#include "sdk/AdEvent.h"

namespace sdk {

// Why an ad could not be loaded or shown.
struct AdError {
  int32_t code = 0;
  std::string description;
};

// Where a rewarded video was watched and what it grants.
struct AdPlacement {
  std::string placementName;
  std::string rewardName;
  int32_t rewardAmount = 0;
};

// Everything an ad-mediation SDK tells the app. Events are raised on the main
// thread, at frame starts.
struct AdMediationEvents {
  // Rewarded videos.
  AdEvent<> rewardedOpened;
  AdEvent<> rewardedStarted;
  AdEvent<> rewardedEnded;
  AdEvent<const AdPlacement&> rewardedRewarded;
  AdEvent<> rewardedClosed;
  AdEvent<const AdPlacement&> rewardedClicked;
  AdEvent<bool> rewardedAvailabilityChanged;
  AdEvent<const AdError&> rewardedShowFailed;
  // Interstitials.
  AdEvent<> interstitialReady;
  AdEvent<const AdError&> interstitialLoadFailed;
  AdEvent<> interstitialOpened;
  AdEvent<> interstitialShowSucceeded;
  AdEvent<> interstitialClosed;
  AdEvent<const AdError&> interstitialShowFailed;
  AdEvent<> interstitialClicked;
};

// An ad-mediation SDK: it loads, reports and shows rewarded videos and
// interstitials and raises events about them. The app talks to one of these
// only, so a real SDK's adapter can take the place of the simulated network.
class AdMediation {
 public:
  virtual ~AdMediation() = default;

  // Reward events are raised on the device (not only sent to a server).
  virtual void SetClientSideCallbacks(bool enabled) = 0;
  virtual void RequestAdvertiserId() = 0;
  // Nothing loads or shows before this; the key is a secret and is never logged.
  virtual void Init(const std::string& appKey) = 0;

  virtual bool IsRewardedVideoAvailable() const = 0;
  // Raises opened, started, ended, rewarded and closed, or show-failed.
  virtual void ShowRewardedVideo() = 0;

  // Raises ready or load-failed.
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  // Raises opened, show-succeeded and closed, or show-failed.
  virtual void ShowInterstitial() = 0;

  virtual void OnApplicationPause(bool paused) = 0;

  // Raises the events that are due; called on the main thread at every frame
  // start with that frame's unscaled time.
  virtual void DeliverEvents(float unscaledDeltaTime) = 0;

  AdMediationEvents& events() { return events_; }

 protected:
  AdMediationEvents events_;
};

}  // namespace sdk
