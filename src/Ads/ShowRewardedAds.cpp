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
  ids_ = {
      e.rewardedOpened.Add([this] { RewardedVideoAdOpenedEvent(); }),
      e.rewardedStarted.Add([this] { RewardedVideoAdStartedEvent(); }),
      e.rewardedEnded.Add([this] { RewardedVideoAdEndedEvent(); }),
      e.rewardedRewarded.Add([this](const sdk::AdPlacement& p) { RewardedVideoAdRewardedEvent(p); }),
      e.rewardedClosed.Add([this] { RewardedVideoAdClosedEvent(); }),
      e.rewardedClicked.Add([this](const sdk::AdPlacement& p) { RewardedVideoAdClickedEvent(p); }),
      e.rewardedAvailabilityChanged.Add([this](bool available) { RewardedVideoAvailabilityChangedEvent(available); }),
      e.rewardedShowFailed.Add([this](const sdk::AdError& error) { RewardedVideoAdShowFailedEvent(error); }),
  };
}

void ShowRewardedAds::OnDestroy() { Unsubscribe(); }

void ShowRewardedAds::Unsubscribe() {
  if (!subscribed_) return;
  sdk::AdMediationEvents& e = subscribed_->events();
  // In the order they were added in Start.
  e.rewardedOpened.Remove(ids_[0]);
  e.rewardedStarted.Remove(ids_[1]);
  e.rewardedEnded.Remove(ids_[2]);
  e.rewardedRewarded.Remove(ids_[3]);
  e.rewardedClosed.Remove(ids_[4]);
  e.rewardedClicked.Remove(ids_[5]);
  e.rewardedAvailabilityChanged.Remove(ids_[6]);
  e.rewardedShowFailed.Remove(ids_[7]);
  subscribed_ = nullptr;
  ids_.clear();
}

void ShowRewardedAds::RewardedVideoAdOpenedEvent() {
  adM->RecordRewarded("rewarded_opened", "");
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
