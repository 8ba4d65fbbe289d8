/*
 * Turns the SDK's interstitial events into record entries, play events, music pauses and the run
 * of the facade's stored callback. Awake finds the facade, Start subscribes the handlers through
 * it, and destruction drops the subscriptions. The closed and show-failed handlers both request
 * the next load before they run the callback.
 */
#include "Ads/ShowIntersitalAds.h"

#include "Ads/Ads.h"
#include "engine/core/GameObject.h"
#include "sdk/AdMediation.h"

ShowIntersitalAds::~ShowIntersitalAds() { Unsubscribe(); }

void ShowIntersitalAds::Awake() { adM = gameObject().GetComponent<Ads>(); }

void ShowIntersitalAds::Start() {
  // Ads sets its instance and SDK pointers in its own Awake, so they are read here in Start. When
  // the check fails, nothing is subscribed and no SDK event reaches the handlers, which use adM
  // unchecked.
  if (!adM || adM != Ads::_instance || !adM->sdk()) return;
  sdk::AdMediation* sdk = adM->sdk();
  sdk::AdMediationEvents& e = sdk->events();
  subscribed_ = sdk;
  subscriptions_.Add(e.interstitialReady, [this] { InterstitialAdReadyEvent(); });
  subscriptions_.Add(e.interstitialLoadFailed,
                     [this](const sdk::AdError& error) { InterstitialAdLoadFailedEvent(error); });
  subscriptions_.Add(e.interstitialOpened, [this] { InterstitialAdOpenedEvent(); });
  subscriptions_.Add(e.interstitialShowSucceeded, [this] { InterstitialAdShowSucceededEvent(); });
  subscriptions_.Add(e.interstitialClosed, [this] { InterstitialAdClosedEvent(); });
  subscriptions_.Add(e.interstitialShowFailed,
                     [this](const sdk::AdError& error) { InterstitialAdShowFailedEvent(error); });
  subscriptions_.Add(e.interstitialClicked, [this] { InterstitialAdClickedEvent(); });
}

void ShowIntersitalAds::OnDestroy() { Unsubscribe(); }

void ShowIntersitalAds::Unsubscribe() {
  // The handlers capture this, so they must be removed before the object goes; both OnDestroy and
  // the destructor come here.
  subscriptions_.Clear();
  subscribed_ = nullptr;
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
  // Runs last because the callback may request another interstitial. If this one was shown at 45 s
  // and closed at 60 s, such a request comes only 15 s after the show, so it is too soon and its
  // own callback runs at once.
  adM->InvokePopAd();
}

void ShowIntersitalAds::InterstitialAdShowFailedEvent(const sdk::AdError& error) {
  adM->RecordInterstitial("interstitial_show_failed", error.description);
  adM->SendPlayAdEvent(false, false);
  LoadNext();
  adM->InvokePopAd();
}

void ShowIntersitalAds::InterstitialAdClickedEvent() { adM->RecordInterstitial("interstitial_clicked", ""); }
