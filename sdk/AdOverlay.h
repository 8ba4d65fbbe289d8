#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "sdk/AdTestCard.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

namespace sdk {

class SimulatedAdNetwork;

// The simulated network's ads as a person sees them in the desktop window,
// full screen over everything, each with a moving test card that says "TEST
// AD" (AdTestCard). A rewarded video shows the seconds left and a progress
// bar, with a skip button styled as the secondary action; closed before the
// end it pays nothing, at the end the button turns into the green "Close" and
// the reward counts. An interstitial is a full-screen card whose close button
// appears in its corner after a few seconds. The panel takes every pointer
// press while it is up and hides once closed.
class AdOverlay final : public engine::Behaviour {
 public:
  // How long an interstitial holds the viewer before it can be closed.
  static constexpr double InterstitialCloseAfterSeconds = 3.0;
  // The video length in the window.
  static constexpr float WindowVideoSeconds = 5.0f;

  // Makes the network wait for a person (videos of `videoSeconds`) and puts
  // the overlay on the world's last root that survives scene loads. Call after
  // the world has launched; returns the overlay, or null when the world has no
  // simulated network.
  static AdOverlay* Install(engine::World& world, float videoSeconds = WindowVideoSeconds);

  // Shown now; the texts as they read.
  bool visible() const;
  const std::string& title() const;
  const std::string& countdown() const;
  const std::string& closeLabel() const;
  bool closeOffered() const;
  // The share of the video played, 0 to 1, as the progress bar shows it.
  float progress() const { return progress_; }
  // The close button reads as the secondary action (a skip that pays nothing).
  bool closeIsSecondary() const { return closeIsSecondary_; }
  const AdTestCard& card() const { return card_; }
  // What a press of the close button does.
  void PressClose();

 protected:
  void Update() override;

 private:
  void Build();
  void Refresh(SimulatedAdNetwork& network);
  void ShowVideo(SimulatedAdNetwork& network);
  void ShowInterstitial(SimulatedAdNetwork& network);
  // Puts the close button in the video's place (bottom centre) or the card's corner.
  void PlaceClose(bool inCorner);
  void StyleClose(bool secondary);
  void SetProgress(float share);

  // Children it built under its own object, which survives scene loads; they
  // die with it, so they are plain pointers.
  engine::GameObject* panel_ = nullptr;
  engine::Image* backdrop_ = nullptr;
  engine::Text* title_ = nullptr;
  engine::GameObject* timer_ = nullptr;
  engine::Text* countdown_ = nullptr;
  engine::Text* timerCaption_ = nullptr;
  AdTestCard card_;
  engine::GameObject* progressTrack_ = nullptr;
  engine::GameObject* progressFill_ = nullptr;
  engine::Text* note_ = nullptr;
  engine::GameObject* pitch_ = nullptr;  // the interstitial's advertiser lines and its call to action
  engine::GameObject* close_ = nullptr;
  engine::Image* closeBorder_ = nullptr;
  engine::Image* closeFace_ = nullptr;
  engine::Text* closeLabel_ = nullptr;
  float progress_ = 0.0f;
  bool closeIsSecondary_ = false;
};

}  // namespace sdk
