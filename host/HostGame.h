#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Listeners.h"
#include "tandory/HostSound.h"

namespace host {

// The host match-3 game as the layer meets it: its coins (kept between runs
// through HostProgress), continues and scene transitions, its own sound and
// music switches, and its three ad moments
// through the layer's ad entry points (the coin shop's video row, the
// out-of-moves pop's play-on button, the level-won pop). A model of the
// host's state; the playable board (Match3View) listens to it.
class HostGame : public engine::Behaviour, public tandory::HostSound {
 public:
  static inline thread_local HostGame* Instance = nullptr;
  static constexpr int32_t CoinsPerVideo = 100;

  ~HostGame() override;

  // The coin shop's video row: 100 coins once the video has paid.
  void BuyGoldWithVideo();
  // The out-of-moves pop's play-on button; the pop opens first if the level was running.
  void PlayOnWithVideo();
  // The level-won pop: moves on to the next scene after an interstitial.
  void LevelWon();
  // The layer's host hooks.
  void ShowRewardWheel();
  void HideLayerMenu();
  void ShowLayerMenu();

  void ToggleSound() override;
  void ToggleMusic() override;

  int32_t coins = 0;
  int32_t continues = 0;
  int32_t transitions = 0;
  bool soundOn = true;
  bool musicOn = true;
  bool outOfMovesPopOpen = false;
  // Presses since the last paid video, one count per ad button.
  int32_t buyGoldClickTime = 0;
  int32_t playOnClickTime = 0;
  // The host's own sounds and effects, by name, in the order they played.
  std::vector<std::string> playedSounds;
  // Run once a paid play-on has continued the level, and after each scene transition.
  engine::Listeners<> onContinued;
  engine::Listeners<> onTransition;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnBuyGoldPaid();
  void OnPlayOnPaid();
  void OnTransition();
  void PlaySound(const std::string& name);
};

}  // namespace host
