#pragma once

#include "Ads/AdEventListener.h"

namespace sdk {
struct AdError;
}  // namespace sdk

// Listens to the SDK's interstitial events for the facade on the same object:
// after every close or failed show it loads the next interstitial and runs the
// caller's callback; a failed load is retried at once.
class ShowIntersitalAds : public AdEventListener {
 public:
  void InterstitialAdReadyEvent();
  void InterstitialAdLoadFailedEvent(const sdk::AdError& error);
  void InterstitialAdOpenedEvent();
  void InterstitialAdShowSucceededEvent();
  void InterstitialAdClosedEvent();
  void InterstitialAdShowFailedEvent(const sdk::AdError& error);
  void InterstitialAdClickedEvent();

 protected:
  void Subscribe(sdk::AdMediationEvents& events, sdk::AdSubscriptions& into) override;

 private:
  void LoadNext();
};
