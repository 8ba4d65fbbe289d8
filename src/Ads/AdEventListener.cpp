/*
 * Awake looks up the facade that Start then tests before subscribing; OnDestroy and the destructor
 * both end in Unsubscribe, which clears the subscriptions and forgets the SDK.
 */
#include "Ads/AdEventListener.h"

#include "Ads/Ads.h"
#include "engine/core/GameObject.h"
#include "sdk/AdMediation.h"

AdEventListener::~AdEventListener() { Unsubscribe(); }

void AdEventListener::Awake() { adM = gameObject().GetComponent<Ads>(); }

void AdEventListener::Start() {
  if (!adM || adM != Ads::_instance || !adM->sdk()) return;
  subscribed_ = adM->sdk();
  Subscribe(subscribed_->events(), subscriptions_);
}

void AdEventListener::OnDestroy() { Unsubscribe(); }

void AdEventListener::Unsubscribe() {
  subscriptions_.Clear();
  subscribed_ = nullptr;
}
