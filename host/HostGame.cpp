/*
 * Sends the game's video, interstitial and menu requests to the layer and applies the outcome when
 * the layer calls back. A request hands over a callback that holds only a weak reference; its
 * handler then updates the coins, continues or transitions, and the last two also notify
 * listeners. Awake must load the coins before any payment, because each payment saves the whole
 * total.
 */
#include "host/HostGame.h"

#include "Tandory/TD_FailMacros.h"
#include "Tandory/TD_Manager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "host/HostProgress.h"
#include "sdk/SdkServices.h"

namespace host {

using Tandory::TD_Manager;

namespace {
TD_Manager* Layer() {
  TD_FAIL_COND_V_MSG(!TD_Manager::Instance, nullptr, "Call TD_Manager Error : no layer in the scene.");
  return TD_Manager::Instance;
}
}  // namespace

HostGame::~HostGame() {
  // A newer instance may have taken the slot in its own Awake, so only the current holder clears
  // it.
  if (Instance == this) Instance = nullptr;
}

void HostGame::Awake() {
  Instance = this;
  coins = HostProgress::LoadCoins(gameObject().world().store());
  if (sdk::SdkServices* services = sdk::SdkServices::Current()) services->SetHostSound(this);
}

void HostGame::OnDestroy() {
  sdk::SdkServices* services = sdk::SdkServices::Current();
  // Unhooks this object only while it is still the registered sound host, leaving a later one in
  // place.
  if (services && services->hostSound() == this) services->SetHostSound(nullptr);
}

void HostGame::BuyGoldWithVideo() {
  ++buyGoldClickTime;
  // The callback may come after this object is gone (a scene change during the video).
  engine::Weak<HostGame> self(this);
  TD_Manager::ShowRV(
      [self] {
        if (HostGame* game = self.get()) game->OnBuyGoldPaid();
      },
      buyGoldClickTime, "BuyGold", nullptr);
}

void HostGame::OnBuyGoldPaid() {
  buyGoldClickTime = 0;
  coins += CoinsPerVideo;
  HostProgress::SaveCoins(gameObject().world().store(), coins);
  PlaySound("Button");
}

void HostGame::PlayOnWithVideo() {
  // Set before the request, because OnPlayOnPaid grants nothing while this is false.
  outOfMovesPopOpen = true;
  ++playOnClickTime;
  engine::Weak<HostGame> self(this);
  TD_Manager::ShowRV(
      [self] {
        if (HostGame* game = self.get()) game->OnPlayOnPaid();
      },
      playOnClickTime, "OnPlayButtonPressed", nullptr);
}

void HostGame::OnPlayOnPaid() {
  playOnClickTime = 0;
  // Only a level stopped by the out-of-moves pop can go on.
  if (!outOfMovesPopOpen) return;
  PlaySound("ContinueEffect");
  PlaySound("CoinsPopButton");
  // Closed before the listeners run, so a repeated callback returns early and one payment adds one
  // continue.
  outOfMovesPopOpen = false;
  ++continues;
  onContinued.Invoke();
}

void HostGame::LevelWon() {
  engine::Weak<HostGame> self(this);
  TD_Manager::ShowIV(
      [self] {
        if (HostGame* game = self.get()) game->OnTransition();
      },
      "BackToChangeGame");
}

void HostGame::OnTransition() {
  ++transitions;
  onTransition.Invoke();
}

void HostGame::ShowRewardWheel() {
  if (TD_Manager* layer = Layer()) layer->OnYourGameRewardWheel();
}

void HostGame::HideLayerMenu() {
  if (TD_Manager* layer = Layer()) layer->HideOrShowTDMenu(false);
}

void HostGame::ShowLayerMenu() {
  if (TD_Manager* layer = Layer()) layer->HideOrShowTDMenu(true);
}

void HostGame::ToggleSound() { soundOn = !soundOn; }

void HostGame::ToggleMusic() { musicOn = !musicOn; }

void HostGame::PlaySound(const std::string& name) {
  // A sound played while the switch is off is dropped, not kept for later.
  if (soundOn) playedSounds.push_back(name);
}

}  // namespace host
