#pragma once

#include "sdk/AdSubscriptions.h"

#include "engine/core/Behaviour.h"

namespace sdk {
class AdMediation;
struct AdMediationEvents;
}  // namespace sdk

class Ads;

// What the facade's SDK listeners share: each finds the facade on its own
// object, subscribes to the SDK's events when it starts, but only for the
// facade in charge (a second one, from the scene loaded again, is on its way
// out), and drops every subscription when it goes.
class AdEventListener : public engine::Behaviour {
 public:
  ~AdEventListener() override;

  engine::Weak<Ads> adM;  // the facade on the same object

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Adds this listener's handlers for the events it follows to `into`.
  virtual void Subscribe(sdk::AdMediationEvents& events, sdk::AdSubscriptions& into) = 0;
  // The SDK subscribed to; null before Start and after the listener went.
  sdk::AdMediation* subscribed() const { return subscribed_; }

 private:
  void Unsubscribe();

  sdk::AdMediation* subscribed_ = nullptr;  // a service of the world, which outlives its objects
  sdk::AdSubscriptions subscriptions_;
};
