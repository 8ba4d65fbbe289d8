#pragma once

#include <cstdint>

#include "SdlLayerRenderer.h"
#include "tandory/HostSound.h"
#include "tandory/Layer.h"

// The game that embeds the layer, kept plain: a board of tiles under a bar
// with its coins. It has its own sound switches (which the layer's settings
// flip along), buys coins with a rewarded video through the layer's ads, and
// opens the layer's reward wheel.
class PlainGame final : public tandory::HostSound {
 public:
  // The colour behind everything the game draws.
  static constexpr tandory::Color kBackground{0.12f, 0.36f, 0.42f, 1.0f};
  static constexpr int32_t kCoinsPerVideo = 100;

  PlainGame(int32_t screenWidth, int32_t screenHeight) : width_(screenWidth), height_(screenHeight) {}

  // The layer the game's moments go through; set once it is made.
  void Attach(tandory::Layer* layer) { layer_ = layer; }

  void Draw(SdlLayerRenderer& renderer) const;
  // A press on the board (one the layer did not take) lights the tile under it.
  void Press(tandory::Point at);
  // The game's keys: V buys coins with a video, W opens the reward wheel, M hides or shows the layer's menu.
  void Key(char key);

  void ToggleSound() override { soundOn_ = !soundOn_; }
  void ToggleMusic() override { musicOn_ = !musicOn_; }

 private:
  static constexpr int kColumns = 6;
  static constexpr int kRows = 6;
  tandory::Box TileBox(int column, int row) const;

  int32_t width_;
  int32_t height_;
  tandory::Layer* layer_ = nullptr;
  int32_t coins_ = 0;
  int32_t videoPresses_ = 0;
  bool menuShown_ = true;
  bool soundOn_ = true;
  bool musicOn_ = true;
  int litTile_ = -1;
};
