/*
 * Turns the SDK's rewarded-video events into calls on the facade adM, recording each one first. A
 * paid video passes through opening, reward and close in that order: the opening drops a stale
 * reward, the reward sets canGetReward, and the close reads and spends it. The started, ended,
 * clicked and availability events leave nothing but a record.
 */
#include "Ads/ShowRewardedAds.h"

#include "Ads/Ads.h"
#include "sdk/AdMediation.h"

void ShowRewardedAds::Subscribe(sdk::AdMediationEvents& e, sdk::AdSubscriptions& into) {
  into.Add(e.rewardedOpened, [this] { RewardedVideoAdOpenedEvent(); });
  into.Add(e.rewardedStarted, [this] { RewardedVideoAdStartedEvent(); });
  into.Add(e.rewardedEnded, [this] { RewardedVideoAdEndedEvent(); });
  into.Add(e.rewardedRewarded, [this](const sdk::AdPlacement& p) { RewardedVideoAdRewardedEvent(p); });
  into.Add(e.rewardedClosed, [this] { RewardedVideoAdClosedEvent(); });
  into.Add(e.rewardedClicked, [this](const sdk::AdPlacement& p) { RewardedVideoAdClickedEvent(p); });
  into.Add(e.rewardedAvailabilityChanged, [this](bool available) { RewardedVideoAvailabilityChangedEvent(available); });
  into.Add(e.rewardedShowFailed, [this](const sdk::AdError& error) { RewardedVideoAdShowFailedEvent(error); });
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
  // Sent with the reward rather than the opening, so a video closed without a reward sends no such
  // event.
  adM->SendPlayAdEvent(true, true);
}

void ShowRewardedAds::RewardedVideoAdClosedEvent() {
  // Recorded first: the callback may ask for the next video at once.
  adM->RecordRewarded("rewarded_closed", adM->canGetReward ? "paid" : "unpaid");
  adM->InvokeGetRewardMethod();
  // Follows the callback here, whereas the interstitial close resumes the music before its
  // callback.
  Ads::PauseBgm(false);
}

void ShowRewardedAds::RewardedVideoAdClickedEvent(const sdk::AdPlacement& placement) {
  adM->RecordRewarded("rewarded_clicked", placement.placementName);
}

// Ads::WaitLoadAD polls the SDK for availability itself, so this event needs no more than a
// record.
void ShowRewardedAds::RewardedVideoAvailabilityChangedEvent(bool available) {
  adM->RecordRewarded("rewarded_availability", available ? "true" : "false");
}

void ShowRewardedAds::RewardedVideoAdShowFailedEvent(const sdk::AdError& error) {
  adM->RecordRewarded("rewarded_show_failed", error.description);
  adM->SendPlayAdEvent(false, true);
}
