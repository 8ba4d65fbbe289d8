/*
 * Draws a board of tiles under a coin bar and turns presses and keys into state changes and layer
 * calls. Draw and Press both take their geometry from TileBox, so what lights up is what was
 * drawn. Key does nothing until Attach has given it a layer.
 */
#include "PlainGame.h"

#include <string>

namespace {

// The tiles' colours, by column and row.
constexpr tandory::Color kTiles[] = {
    {0.93f, 0.42f, 0.36f, 1}, {0.98f, 0.78f, 0.30f, 1}, {0.45f, 0.78f, 0.45f, 1},
    {0.40f, 0.62f, 0.93f, 1}, {0.72f, 0.50f, 0.88f, 1},
};

}  // namespace

// Six columns share 70 percent of the width, centred. At width 600 a side is 70 and the board
// starts at 90, so column 1 begins at 163 and is 64 wide, leaving 6 pixels between tiles.
tandory::Box PlainGame::TileBox(int column, int row) const {
  const float side = static_cast<float>(width_) * 0.7f / kColumns;
  const float left = (static_cast<float>(width_) - side * kColumns) / 2.0f;
  const float top = static_cast<float>(height_) * 0.3f;
  return {left + side * column + 3.0f, top + side * row + 3.0f, side - 6.0f, side - 6.0f};
}

void PlainGame::Draw(SdlLayerRenderer& renderer) const {
  const float w = static_cast<float>(width_);
  renderer.FillBox({0, 0, w, static_cast<float>(height_)}, kBackground);
  renderer.FillBox({0, 0, w, static_cast<float>(height_) * 0.07f}, {0.06f, 0.18f, 0.22f, 1});
  renderer.Print("My Game  -  coins " + std::to_string(coins_) + (soundOn_ ? "" : "  (sound off)"), 22, {16, 14},
                 {1, 1, 1, 1});
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      const int tile = row * kColumns + column;
      // Each row starts two colours further on: row 1 begins at index 2.
      tandory::Color color = kTiles[(column + row * 2) % std::size(kTiles)];
      if (tile == litTile_) color = {1, 1, 1, 1};
      renderer.FillBox(TileBox(column, row), color);
    }
}

void PlainGame::Press(tandory::Point at) {
  // A press in a gap or off the board leaves no tile lit.
  litTile_ = -1;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      const tandory::Box b = TileBox(column, row);
      if (at.x >= b.x && at.x < b.x + b.width && at.y >= b.y && at.y < b.y + b.height)
        litTile_ = row * kColumns + column;
    }
}

void PlainGame::Key(char key) {
  if (!layer_) return;
  switch (key) {
    case 'v':
      // The coin shop's video row: the coins come once the video has paid.
      layer_->ShowRewardedVideo("BuyGold", ++videoPresses_, [this] {
        videoPresses_ = 0;
        coins_ += kCoinsPerVideo;
      });
      break;
    case 'w':
      layer_->ShowRewardWheel();
      break;
    case 'm':
      menuShown_ = !menuShown_;
      layer_->ShowMenu(menuShown_);
      break;
    default:
      break;
  }
}
