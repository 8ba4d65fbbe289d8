#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Button;
class GameObject;
class Text;
class World;
}  // namespace engine

namespace sdk {

class SimulatedAdNetwork;

// The simulated network's ads as a person sees them in the desktop window: a
// dark full-screen panel over everything with a title, a big countdown and a
// close button. A rewarded video counts down its length; closed before the end
// it pays nothing, at the end the button reads "Close" and the reward counts.
// An interstitial offers its close button after a few seconds. The panel takes
// every pointer press while it is up and hides once closed.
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
  // What a press of the close button does.
  void PressClose();

 protected:
  void Update() override;

 private:
  void Build();
  void Refresh(SimulatedAdNetwork& network);

  // Children it built under its own object, which survives scene loads; they
  // die with it, so they are plain pointers.
  engine::GameObject* panel_ = nullptr;
  engine::Text* title_ = nullptr;
  engine::Text* countdown_ = nullptr;
  engine::Text* note_ = nullptr;
  engine::GameObject* close_ = nullptr;
  engine::Text* closeLabel_ = nullptr;
};

}  // namespace sdk
