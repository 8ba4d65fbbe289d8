#pragma once

#include <array>
#include <string>

#include "engine/core/Vector.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace sdk {

// The picture of a simulated ad: a broadcast test card (colour bars over a
// grey scale) that moves while it plays, the bars stepping round and a white
// block bouncing inside the frame, with "TEST AD" over it so that nobody
// takes it for an ad of a real network. Built under a parent it does not own;
// its objects die with that parent.
class AdTestCard {
 public:
  static constexpr const char* Badge = "TEST AD";
  static constexpr int BarCount = 7;

  // Builds the card centred `y` pixels above the parent's centre.
  void Build(engine::GameObject& parent, engine::Vector2 size, float y);
  // Draws the card as it is `seconds` into the ad.
  void Show(double seconds);

  const std::string& badge() const;
  // Where the bouncing block is, in the card's own pixels from its centre.
  engine::Vector2 blockPosition() const;
  engine::Vector2 size() const { return size_; }

 private:
  engine::Vector2 size_;
  std::array<engine::Image*, BarCount> bars_{};
  engine::GameObject* block_ = nullptr;
  engine::Text* badge_ = nullptr;
};

}  // namespace sdk
