#pragma once

#include "sdk/AdSubscriptions.h"

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

namespace sdk {
class AdMediation;
struct AdError;
}  // namespace sdk

class Ads;

// Listens to the SDK's interstitial events for the facade on the same object:
// after every close or failed show it loads the next interstitial and runs the
// caller's callback; a failed load is retried at once.
class ShowIntersitalAds : public engine::Behaviour {
 public:
  ~ShowIntersitalAds() override;

  void InterstitialAdReadyEvent();
  void InterstitialAdLoadFailedEvent(const sdk::AdError& error);
  void InterstitialAdOpenedEvent();
  void InterstitialAdShowSucceededEvent();
  void InterstitialAdClosedEvent();
  void InterstitialAdShowFailedEvent(const sdk::AdError& error);
  void InterstitialAdClickedEvent();

  engine::Weak<Ads> adM;  // the facade on the same object

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();
  void LoadNext();

  sdk::AdMediation* subscribed_ = nullptr;  // a service of the world, which outlives its objects
  sdk::AdSubscriptions subscriptions_;
};
