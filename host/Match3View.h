#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector.h"
#include "engine/ui/PointerHandlers.h"
#include "host/Match3Board.h"

namespace engine {
class Bindings;
class Button;
class GameObject;
class Image;
class Sprite;
class SpriteAtlas;
class Text;
}  // namespace engine

namespace host {

class HostGame;

// The host's board on the screen, on the host game's root object: one image
// per gem (objects gem_<row>_<col>), the HUD, the coin shop's video row and
// the pops at a level's end, built from the prefab "Host/Match3" when it
// wakes. A gem swaps with a neighbour when it is dragged towards it, or when
// one gem is tapped and then a neighbour. The board model changes at once;
// the view then plays the move out in short animations, during which input
// waits; new gems grow in at the board's top edge. The three ad moments go
// through HostGame, and the level won also offers a spin of the layer's
// reward wheel. The level in play is kept in the settings store
// (HostProgress) after every change and goes on at the next run.
class Match3View : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IDragHandler,
                   public engine::IPointerUpHandler {
 public:
  static constexpr const char* PrefabPath = "Host/Match3";
  static constexpr const char* AtlasPath = "TD_SpriteAltas/Host_Match3";
  // Moves a paid play-on adds.
  static constexpr int32_t MovesPerContinue = 5;
  // A cell of the board in the prefab's pixels.
  static constexpr float CellSize = 100.0f;

  Match3Board& board() { return board_; }
  const Match3Board& board() const { return board_; }
  // Draws every gem where the model has it and shows the pop its state asks
  // for; for a position put on the board from outside.
  void ShowBoard();
  // True while a move is played out.
  bool busy() const { return busy_; }
  // The gem's object, or null outside the board or when the prefab did not load.
  engine::GameObject* GemObject(Match3Board::Cell cell) const;
  // The cell of a gem object, if it is one.
  std::optional<Match3Board::Cell> CellOf(const engine::GameObject* object) const;

  void OnPointerDown(const engine::PointerEventData& event) override;
  void OnDrag(const engine::PointerEventData& event) override;
  void OnPointerUp(const engine::PointerEventData& event) override;

  // Widgets of the prefab, bound by name. The prefab is built under this
  // view's own object and dies with it, so they are plain pointers, as are
  // the gems made under go_Gems below.
  engine::GameObject* go_Gems = nullptr;
  engine::GameObject* img_Selection = nullptr;
  engine::Text* text_Level = nullptr;
  engine::Text* text_Score = nullptr;
  engine::Text* text_Target = nullptr;
  engine::Text* text_Moves = nullptr;
  engine::Text* text_Coins = nullptr;
  engine::Button* btn_FreeCoins = nullptr;
  engine::GameObject* go_OutOfMovesPop = nullptr;
  engine::Text* text_OutScore = nullptr;
  engine::Button* btn_PlayOn = nullptr;
  engine::Button* btn_Retry = nullptr;
  engine::GameObject* go_LevelWonPop = nullptr;
  engine::Text* text_WonScore = nullptr;
  engine::Button* btn_Next = nullptr;
  engine::Button* btn_RewardWheel = nullptr;

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  using Cell = Match3Board::Cell;

  bool BindWidgets(engine::Bindings& bindings);
  void BuildGems();
  void ListenToHost();
  bool CanPlay() const;
  float CellOnScreen() const;

  void Select(Cell cell);
  void ClearSelection();
  void TrySwap(Cell a, Cell b);
  engine::Routine PlayMove(Cell a, Cell b, Match3Board::SwapResult result);
  // Calls `apply` with the share of `seconds` passed, each frame, ending with 1.
  engine::Routine Animate(float seconds, std::function<void(float)> apply);

  void DrawGem(Cell cell);
  void PlaceGem(Cell cell, float row, float col);
  void ResetGems();
  void RefreshHud();
  void ShowEndOfLevel();
  // While one of the level's end pops is up the layer's menu makes way for it,
  // so nothing beside the pop stays bright or takes taps; it comes back when the pop goes.
  void SyncLayerMenu();
  // Keeps the level, score, target and moves for the next run.
  void SaveProgress();

  void OnPlayOnClick();
  void OnRetryClick();
  void OnNextClick();
  void OnRewardWheelClick();
  void OnContinued();
  void OnTransition();

  Match3Board board_{0};
  // The gems as the screen shows them; behind the model while a move plays.
  Match3Board::Grid shown_{};
  int32_t shownScore_ = 0;
  std::array<engine::GameObject*, Match3Board::Size * Match3Board::Size> gems_{};
  std::array<engine::Image*, Match3Board::Size * Match3Board::Size> images_{};
  std::array<const engine::Sprite*, Match3Board::KindCount> sprites_{};
  engine::Weak<HostGame> game_;  // on the same object
  bool ready_ = false;
  bool busy_ = false;
  bool interrupted_ = false;    // a move stopped half way, to be redrawn
  bool layerMenuAway_ = false;  // the layer's menu was sent away for an end pop

  // The press under way: the gem it went down on, and whether it swapped already.
  std::optional<Cell> pressed_;
  bool pressUsed_ = false;
  std::optional<Cell> selected_;
};

}  // namespace host
