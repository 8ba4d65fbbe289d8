/*
 * Turns the SDK's interstitial events into calls on the facade adM. Every handler records its
 * event first, so the history shows it before whatever the caller's callback sets off. Ads::Start
 * asks for the first load; after that each close, failed show or failed load asks for the next one
 * here.
 */
#include "Ads/ShowIntersitalAds.h"

#include "Ads/Ads.h"
#include "sdk/AdMediation.h"

// The handlers capture this, so the subscriptions collected in `into` must not outlive the
// listener.
void ShowIntersitalAds::Subscribe(sdk::AdMediationEvents& e, sdk::AdSubscriptions& into) {
  into.Add(e.interstitialReady, [this] { InterstitialAdReadyEvent(); });
  into.Add(e.interstitialLoadFailed, [this](const sdk::AdError& error) { InterstitialAdLoadFailedEvent(error); });
  into.Add(e.interstitialOpened, [this] { InterstitialAdOpenedEvent(); });
  into.Add(e.interstitialShowSucceeded, [this] { InterstitialAdShowSucceededEvent(); });
  into.Add(e.interstitialClosed, [this] { InterstitialAdClosedEvent(); });
  into.Add(e.interstitialShowFailed, [this](const sdk::AdError& error) { InterstitialAdShowFailedEvent(error); });
  into.Add(e.interstitialClicked, [this] { InterstitialAdClickedEvent(); });
}

void ShowIntersitalAds::LoadNext() {
  if (sdk::AdMediation* sdk = subscribed()) sdk->LoadInterstitial();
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
  // Comes last, so the callback runs with the music resumed and the next load already requested.
  adM->InvokePopAd();
}

void ShowIntersitalAds::InterstitialAdShowFailedEvent(const sdk::AdError& error) {
  adM->RecordInterstitial("interstitial_show_failed", error.description);
  adM->SendPlayAdEvent(false, false);
  LoadNext();
  // The caller is called back after a failure too, so whatever waits on the ad can go on without
  // it.
  adM->InvokePopAd();
}

void ShowIntersitalAds::InterstitialAdClickedEvent() { adM->RecordInterstitial("interstitial_clicked", ""); }
