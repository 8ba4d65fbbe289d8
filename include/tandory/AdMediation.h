#pragma once

#include <cstdint>
#include <string>

#include "tandory/AdEvent.h"

/// @file
/// The ad-mediation SDK as the layer talks to it: a host hands the layer its own SDK's adapter.

/// The SDK interfaces the layer talks to, and the stand-ins that implement them.
namespace sdk {

/// Why an ad could not be loaded or shown.
struct AdError {
  int32_t code = 0;         ///< The SDK's own error code.
  std::string description;  ///< The SDK's words for it.
};

/// Where a rewarded video was watched and what it grants.
struct AdPlacement {
  std::string placementName;  ///< The placement the video was shown for.
  std::string rewardName;     ///< What the SDK grants for it.
  int32_t rewardAmount = 0;   ///< How much of it.
};

/// Everything an ad-mediation SDK tells the app. Events are raised on the main
/// thread, at frame starts.
struct AdMediationEvents {
  AdEvent<> rewardedOpened;                        ///< A rewarded video covers the screen.
  AdEvent<> rewardedStarted;                       ///< It began to play.
  AdEvent<> rewardedEnded;                         ///< It played to its end.
  AdEvent<const AdPlacement&> rewardedRewarded;    ///< The viewer earned the reward.
  AdEvent<> rewardedClosed;                        ///< The video was closed.
  AdEvent<const AdPlacement&> rewardedClicked;     ///< The viewer clicked the video.
  AdEvent<bool> rewardedAvailabilityChanged;       ///< A video can (true) or can no longer be shown.
  AdEvent<const AdError&> rewardedShowFailed;      ///< A video could not be shown.
  AdEvent<> interstitialReady;                     ///< An interstitial has loaded.
  AdEvent<const AdError&> interstitialLoadFailed;  ///< An interstitial could not load.
  AdEvent<> interstitialOpened;                    ///< An interstitial covers the screen.
  AdEvent<> interstitialShowSucceeded;             ///< It is showing.
  AdEvent<> interstitialClosed;                    ///< It was closed.
  AdEvent<const AdError&> interstitialShowFailed;  ///< It could not be shown.
  AdEvent<> interstitialClicked;                   ///< The viewer clicked it.
};

/// An ad-mediation SDK: it loads, reports and shows rewarded videos and
/// interstitials and raises events about them. The app talks to one of these
/// only, so a real SDK's adapter can take the place of the simulated network.
class AdMediation {
 public:
  virtual ~AdMediation() = default;

  /// Reward events are raised on the device (not only sent to a server).
  virtual void SetClientSideCallbacks(bool enabled) = 0;
  /// Asks the SDK to find the device's advertiser identifier.
  virtual void RequestAdvertiserId() = 0;
  /// Nothing loads or shows before this; the key is a secret and is never logged.
  virtual void Init(const std::string& appKey) = 0;

  /// Whether a rewarded video can be shown now.
  virtual bool IsRewardedVideoAvailable() const = 0;
  /// Raises opened, started, ended, rewarded and closed, or show-failed.
  virtual void ShowRewardedVideo() = 0;

  /// Raises ready or load-failed.
  virtual void LoadInterstitial() = 0;
  /// Whether an interstitial has loaded and can be shown.
  virtual bool IsInterstitialReady() const = 0;
  /// Raises opened, show-succeeded and closed, or show-failed.
  virtual void ShowInterstitial() = 0;

  /// The app went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool paused) = 0;

  /// Raises the events that are due; called on the main thread at every frame
  /// start with that frame's unscaled time.
  virtual void DeliverEvents(float unscaledDeltaTime) = 0;

  /// The events the SDK raises; the layer listens to them.
  AdMediationEvents& events() { return events_; }

 protected:
  /// Raised by the implementation.
  AdMediationEvents events_;
};

}  // namespace sdk

/// The surface a host embeds the layer through.
namespace tandory {
/// @copydoc sdk::AdMediation
using AdMediation = sdk::AdMediation;
/// @copydoc sdk::AdMediationEvents
using AdMediationEvents = sdk::AdMediationEvents;
/// @copydoc sdk::AdError
using AdError = sdk::AdError;
/// @copydoc sdk::AdPlacement
using AdPlacement = sdk::AdPlacement;
}  // namespace tandory
