#include "Ads/ShowIntersitalAds.h"

#include "Ads/Ads.h"
#include "engine/core/GameObject.h"
#include "sdk/AdMediation.h"

ShowIntersitalAds::~ShowIntersitalAds() { Unsubscribe(); }

void ShowIntersitalAds::Awake() { adM = gameObject().GetComponent<Ads>(); }

void ShowIntersitalAds::Start() {
  if (!adM || adM != Ads::_instance || !adM->sdk()) return;
  sdk::AdMediation* sdk = adM->sdk();
  sdk::AdMediationEvents& e = sdk->events();
  subscribed_ = sdk;
  ids_ = {
      e.interstitialReady.Add([this] { InterstitialAdReadyEvent(); }),
      e.interstitialLoadFailed.Add([this](const sdk::AdError& error) { InterstitialAdLoadFailedEvent(error); }),
      e.interstitialOpened.Add([this] { InterstitialAdOpenedEvent(); }),
      e.interstitialShowSucceeded.Add([this] { InterstitialAdShowSucceededEvent(); }),
      e.interstitialClosed.Add([this] { InterstitialAdClosedEvent(); }),
      e.interstitialShowFailed.Add([this](const sdk::AdError& error) { InterstitialAdShowFailedEvent(error); }),
      e.interstitialClicked.Add([this] { InterstitialAdClickedEvent(); }),
  };
}

void ShowIntersitalAds::OnDestroy() { Unsubscribe(); }

void ShowIntersitalAds::Unsubscribe() {
  if (!subscribed_) return;
  sdk::AdMediationEvents& e = subscribed_->events();
  // In the order they were added in Start.
  e.interstitialReady.Remove(ids_[0]);
  e.interstitialLoadFailed.Remove(ids_[1]);
  e.interstitialOpened.Remove(ids_[2]);
  e.interstitialShowSucceeded.Remove(ids_[3]);
  e.interstitialClosed.Remove(ids_[4]);
  e.interstitialShowFailed.Remove(ids_[5]);
  e.interstitialClicked.Remove(ids_[6]);
  subscribed_ = nullptr;
  ids_.clear();
}

void ShowIntersitalAds::LoadNext() {
  if (subscribed_) subscribed_->LoadInterstitial();
}

void ShowIntersitalAds::InterstitialAdReadyEvent() { adM->RecordInterstitial("interstitial_ready", ""); }

void ShowIntersitalAds::InterstitialAdLoadFailedEvent(const sdk::AdError& error) {
  adM->RecordInterstitial("interstitial_load_failed", error.description);
  LoadNext();
}

void ShowIntersitalAds::InterstitialAdOpenedEvent() {
  adM->RecordInterstitial("interstitial_opened", "");
  Ads::PauseBgm(true);
}

void ShowIntersitalAds::InterstitialAdShowSucceededEvent() {
  adM->RecordInterstitial("interstitial_shown", "");
  adM->SendPlayAdEvent(true, false);
}

void ShowIntersitalAds::InterstitialAdClosedEvent() {
  adM->RecordInterstitial("interstitial_closed", "");
  LoadNext();
  Ads::PauseBgm(false);
  adM->InvokePopAd();
}

void ShowIntersitalAds::InterstitialAdShowFailedEvent(const sdk::AdError& error) {
  adM->RecordInterstitial("interstitial_show_failed", error.description);
  adM->SendPlayAdEvent(false, false);
  LoadNext();
  adM->InvokePopAd();
}

void ShowIntersitalAds::InterstitialAdClickedEvent() { adM->RecordInterstitial("interstitial_clicked", ""); }
