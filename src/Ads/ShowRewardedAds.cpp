#include "Ads/ShowRewardedAds.h"

#include "Ads/Ads.h"
#include "engine/core/GameObject.h"
#include "sdk/AdMediation.h"

ShowRewardedAds::~ShowRewardedAds() { Unsubscribe(); }

void ShowRewardedAds::Awake() { adM = gameObject().GetComponent<Ads>(); }

void ShowRewardedAds::Start() {
  // Only the facade in charge listens (a second one is on its way out).
  if (!adM || adM != Ads::_instance || !adM->sdk()) return;
  sdk::AdMediation* sdk = adM->sdk();
  sdk::AdMediationEvents& e = sdk->events();
  subscribed_ = sdk;
  subscriptions_.Add(e.rewardedOpened, [this] { RewardedVideoAdOpenedEvent(); });
  subscriptions_.Add(e.rewardedStarted, [this] { RewardedVideoAdStartedEvent(); });
  subscriptions_.Add(e.rewardedEnded, [this] { RewardedVideoAdEndedEvent(); });
  subscriptions_.Add(e.rewardedRewarded, [this](const sdk::AdPlacement& p) { RewardedVideoAdRewardedEvent(p); });
  subscriptions_.Add(e.rewardedClosed, [this] { RewardedVideoAdClosedEvent(); });
  subscriptions_.Add(e.rewardedClicked, [this](const sdk::AdPlacement& p) { RewardedVideoAdClickedEvent(p); });
  subscriptions_.Add(e.rewardedAvailabilityChanged,
                     [this](bool available) { RewardedVideoAvailabilityChangedEvent(available); });
  subscriptions_.Add(e.rewardedShowFailed,
                     [this](const sdk::AdError& error) { RewardedVideoAdShowFailedEvent(error); });
}

void ShowRewardedAds::OnDestroy() { Unsubscribe(); }

void ShowRewardedAds::Unsubscribe() {
  subscriptions_.Clear();
  subscribed_ = nullptr;
}

void ShowRewardedAds::RewardedVideoAdOpenedEvent() {
  adM->RecordRewarded("rewarded_opened", "");
  adM->DropLeftOverReward();
  Ads::PauseBgm(true);
}

void ShowRewardedAds::RewardedVideoAdStartedEvent() { adM->RecordRewarded("rewarded_started", ""); }

void ShowRewardedAds::RewardedVideoAdEndedEvent() { adM->RecordRewarded("rewarded_ended", ""); }

void ShowRewardedAds::RewardedVideoAdRewardedEvent(const sdk::AdPlacement& placement) {
  adM->RecordRewarded("rewarded_rewarded", placement.rewardName);
  adM->GetReward();
  adM->SendPlayAdEvent(true, true);
}

void ShowRewardedAds::RewardedVideoAdClosedEvent() {
  // Recorded first: the callback may ask for the next video at once.
  adM->RecordRewarded("rewarded_closed", adM->canGetReward ? "paid" : "unpaid");
  adM->InvokeGetRewardMethod();
  Ads::PauseBgm(false);
}

void ShowRewardedAds::RewardedVideoAdClickedEvent(const sdk::AdPlacement& placement) {
  adM->RecordRewarded("rewarded_clicked", placement.placementName);
}

void ShowRewardedAds::RewardedVideoAvailabilityChangedEvent(bool available) {
  adM->RecordRewarded("rewarded_availability", available ? "true" : "false");
}

void ShowRewardedAds::RewardedVideoAdShowFailedEvent(const sdk::AdError& error) {
  adM->RecordRewarded("rewarded_show_failed", error.description);
  adM->SendPlayAdEvent(false, true);
}
