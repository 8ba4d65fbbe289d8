/*
 * Shows a match-3 board and turns presses into swaps on it. The board model works out a swap and
 * its whole cascade at once; the view then replays the returned steps as a coroutine, with shown_
 * and shownScore_ trailing the model until the replay ends. While busy_ is set, presses do
 * nothing. ready_ is set at the end of a successful Awake and guards the entry points that touch
 * widgets. End-of-level pops follow the model's state, and the host game's events bring the player
 * back into play.
 */
#include "host/Match3View.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <utility>

#include "Tandory/TD_Bind.h"
#include "engine/assets/Bindings.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/platform/Debug.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "host/HostGame.h"
#include "host/HostProgress.h"
#include "host/TallScreenLayout.h"

namespace host {

namespace {

using Cell = Match3Board::Cell;
constexpr int32_t N = Match3Board::Size;

// One picture per kind, each a colour and a shape of its own.
constexpr const char* kGemSprites[Match3Board::KindCount] = {
    "gem_0_red_circle",     "gem_1_orange_square", "gem_2_yellow_star",
    "gem_3_green_triangle", "gem_4_blue_diamond",  "gem_5_purple_hexagon",
};

constexpr float kSlideSeconds = 0.12f;
constexpr float kClearSeconds = 0.15f;
constexpr float kFallSeconds = 0.2f;
// A gem fills its cell, so a press anywhere in the cell takes it; the art keeps its own margin.
constexpr float kGemSize = Match3View::CellSize;
// Share of a cell a drag must travel before it counts as a swap.
constexpr float kDragReach = 0.35f;
// The top edge of the board in rows: half a row above the centre of row 0.
constexpr float kTopEdge = -0.5f;
// Mixed into the seed, so the board's gems do not repeat the layer's draws.
constexpr uint64_t kBoardSalt = 0x6d61746368332d31ull;

// Cells are numbered row by row: row 2, column 3 gives 2 * 8 + 3 = 19. CellOf undoes this with a
// division and a remainder, so the two have to change together.
size_t Slot(Cell cell) { return static_cast<size_t>(cell.row * N + cell.col); }

float Lerp(float from, float to, float t) { return from + (to - from) * t; }

// The centre of a cell, fractional rows included, in the gem layer's pixels.
engine::Vector2 CellCentre(float row, float col) {
  // With eight cells the middle falls between cells 3 and 4, at 3.5. Row 0, column 0 lands at
  // (-350, 350) and row 7, column 7 at (350, -350); y is flipped because rows count downwards.
  constexpr float middle = (N - 1) / 2.0f;
  return {(col - middle) * Match3View::CellSize, (middle - row) * Match3View::CellSize};
}

}  // namespace

void Match3View::Awake() {
  game_ = gameObject().GetComponent<HostGame>();
  if (!game_) engine::Debug::LogError("Awake Match3View Error : no HostGame on its object, the ad buttons do nothing.");

  // Seeded from a copy of the world's source: a seeded run deals the same
  // board, and the layer's own draws are not moved by the board's.
  engine::Random peek = gameObject().world().random();
  board_ = Match3Board(static_cast<uint64_t>(peek.RangeInt(0, INT32_MAX)) ^ kBoardSalt);
  // The level an earlier run was playing goes on, on a fresh deal.
  if (std::optional<HostProgress::Level> saved = HostProgress::LoadLevel(gameObject().world().store()))
    board_.Resume(saved->level, saved->score, saved->moves, saved->target);

  engine::Resources& resources = gameObject().world().resources();
  // Without the atlas the sprites stay null and Awake still goes on: the board can be built, but
  // its gems have no picture.
  if (const engine::SpriteAtlas* atlas = resources.LoadAtlas(AtlasPath)) {
    for (int32_t kind = 0; kind < Match3Board::KindCount; ++kind) {
      sprites_[kind] = atlas->GetSprite(kGemSprites[kind]);
      if (!sprites_[kind])
        engine::Debug::LogError(std::string("Load Match3View Error : the atlas has no sprite ") + kGemSprites[kind] +
                                ".");
    }
  }
  engine::GameObject* root = resources.Instantiate(PrefabPath, &gameObject());
  if (!root) return;  // Resources has said why
  engine::Bindings bindings("Match3", {root});
  // A prefab with a widget missing is taken down again. ready_ then stays false, which keeps
  // Update, ShowBoard and the presses away from widget pointers that lead nowhere.
  if (!BindWidgets(bindings)) {
    engine::Debug::LogError(bindings.error());
    gameObject().world().DestroyImmediate(*root);
    return;
  }
  TallScreenLayout::Apply(*root);
  // Needs go_Gems, so it comes after the binding, and before ShowBoard, which draws through the
  // gem and image arrays filled here.
  BuildGems();
  btn_FreeCoins->onClick.AddListener([this] {
    if (game_) game_->BuyGoldWithVideo();
  });
  btn_PlayOn->onClick.AddListener([this] { OnPlayOnClick(); });
  btn_Retry->onClick.AddListener([this] { OnRetryClick(); });
  btn_Next->onClick.AddListener([this] { OnNextClick(); });
  btn_RewardWheel->onClick.AddListener([this] { OnRewardWheelClick(); });
  ListenToHost();
  // Has to be set before ShowBoard, which returns at once while it is false.
  ready_ = true;
  ShowBoard();
}

bool Match3View::BindWidgets(engine::Bindings& b) {
  TD_BIND(b, go_Gems);
  TD_BIND(b, img_Selection);
  TD_BIND(b, text_Level);
  TD_BIND(b, text_Score);
  TD_BIND(b, text_Target);
  TD_BIND(b, text_Moves);
  TD_BIND(b, text_Coins);
  TD_BIND(b, btn_FreeCoins);
  TD_BIND(b, go_OutOfMovesPop);
  TD_BIND(b, text_OutScore);
  TD_BIND(b, btn_PlayOn);
  TD_BIND(b, btn_Retry);
  TD_BIND(b, go_LevelWonPop);
  TD_BIND(b, text_WonScore);
  TD_BIND(b, btn_Next);
  TD_BIND(b, btn_RewardWheel);
  return b.ok();
}

// The 64 objects made here stay with their cells for good. A gem that moves is shown by sliding
// objects and then changing their pictures, so gems_ and images_ are never reordered.
void Match3View::BuildGems() {
  for (int32_t r = 0; r < N; ++r)
    for (int32_t c = 0; c < N; ++c) {
      engine::GameObject& gem = go_Gems->CreateChild("gem_" + std::to_string(r) + "_" + std::to_string(c));
      gem.transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      gem.transform().SetSizeDelta({kGemSize, kGemSize});
      gems_[Slot({r, c})] = &gem;
      images_[Slot({r, c})] = &gem.AddComponent<engine::Image>();
    }
}

void Match3View::ListenToHost() {
  if (!game_) return;
  // The listeners are held by the host game, not by this view, so they take a weak handle and do
  // nothing once the view is gone. The button listeners can capture this, as the buttons die with
  // the view.
  engine::Weak<Match3View> self(this);
  game_->onContinued.AddListener([self] {
    if (Match3View* view = self.get()) view->OnContinued();
  });
  game_->onTransition.AddListener([self] {
    if (Match3View* view = self.get()) view->OnTransition();
  });
}

engine::GameObject* Match3View::GemObject(Cell cell) const {
  return Match3Board::Contains(cell) ? gems_[Slot(cell)] : nullptr;
}

// The parent check turns away other objects before the search. A gem found at index 19 gives 19 /
// 8 = row 2 and 19 % 8 = column 3.
std::optional<Cell> Match3View::CellOf(const engine::GameObject* object) const {
  if (!object || !ready_ || object->parent() != go_Gems) return std::nullopt;
  auto it = std::find(gems_.begin(), gems_.end(), object);
  if (it == gems_.end()) return std::nullopt;
  int32_t slot = static_cast<int32_t>(it - gems_.begin());
  return Cell{slot / N, slot % N};
}

void Match3View::ShowBoard() {
  if (!ready_) return;
  // A stopped PlayMove does not reach its own last lines, so busy_ is cleared here by hand;
  // otherwise input would stay locked.
  StopCoroutine("PlayMove");
  busy_ = false;
  pressed_.reset();
  ClearSelection();
  // Jumps straight to the model's position and score, dropping whatever part of a cascade was
  // still to be played.
  shown_ = board_.gems();
  shownScore_ = board_.score();
  ResetGems();
  go_OutOfMovesPop->SetActive(false);
  go_LevelWonPop->SetActive(false);
  // Both pops were just hidden, so this raises again the one the state asks for, and brings the
  // layer's menu into line with the result.
  ShowEndOfLevel();
  RefreshHud();
}

void Match3View::SyncLayerMenu() {
  const bool popUp = go_OutOfMovesPop->activeSelf() || go_LevelWonPop->activeSelf();
  // Acts on a change alone, so callers may call this as often as they like without hiding or
  // showing the menu twice in a row.
  if (popUp == layerMenuAway_ || !game_) return;
  layerMenuAway_ = popUp;
  if (popUp)
    game_->HideLayerMenu();
  else
    game_->ShowLayerMenu();
}

void Match3View::Update() {
  if (!ready_) return;
  // A move cut short (the object was switched off) leaves gems half way.
  if (interrupted_) {
    interrupted_ = false;
    ShowBoard();
  }
  RefreshHud();
}

void Match3View::OnDisable() {
  // The model already holds the finished move, so nothing is lost; the next Update sees the flag
  // and redraws from the model.
  if (busy_) interrupted_ = true;
  busy_ = false;
  pressed_.reset();
}

// ---- input ------------------------------------------------------------------

bool Match3View::CanPlay() const {
  // Asked again on press, drag and release, because a move or a pop may have begun in between.
  return ready_ && !busy_ && board_.state() == Match3Board::State::Playing && !go_OutOfMovesPop->activeSelf() &&
         !go_LevelWonPop->activeSelf();
}

float Match3View::CellOnScreen() const { return go_Gems->transform().screenRect().width / static_cast<float>(N); }

void Match3View::OnPointerDown(const engine::PointerEventData& event) {
  pressed_.reset();
  pressUsed_ = false;
  if (!CanPlay()) return;
  pressed_ = CellOf(event.hit);
}

void Match3View::OnDrag(const engine::PointerEventData& event) {
  if (!pressed_ || pressUsed_ || !CanPlay()) return;
  engine::Vector2 moved = event.position - event.pressPosition;
  // Measured on the screen, as pointer positions are: a board 800 pixels wide has cells of 100, so
  // a drag counts from 35 pixels along either axis.
  float reach = CellOnScreen() * kDragReach;
  if (std::fabs(moved.x) < reach && std::fabs(moved.y) < reach) return;
  // Spent even when the drag points off the board, so the release that follows neither swaps nor
  // selects.
  pressUsed_ = true;
  Cell to = *pressed_;
  // The longer axis decides the direction, and an exact diagonal counts as sideways.
  if (std::fabs(moved.x) >= std::fabs(moved.y))
    to.col += moved.x > 0 ? 1 : -1;
  else
    to.row += moved.y > 0 ? -1 : 1;  // the screen's y goes up, rows go down
  if (Match3Board::Contains(to)) TrySwap(*pressed_, to);
}

void Match3View::OnPointerUp(const engine::PointerEventData& event) {
  std::optional<Cell> from = pressed_;
  pressed_.reset();
  // A press that already swapped by dragging ends here, so one press makes one swap at most.
  if (!from || pressUsed_ || !CanPlay()) return;
  std::optional<Cell> at = CellOf(event.hit);
  if (!at) return;
  if (*at != *from) {
    // Let go over a neighbour without dragging far: a slow swap.
    if (Match3Board::AreNeighbours(*from, *at)) TrySwap(*from, *at);
    return;
  }
  // A tap: the second of two neighbours swaps them.
  if (selected_ && Match3Board::AreNeighbours(*selected_, *at))
    TrySwap(*selected_, *at);
  else if (selected_ == at)
    ClearSelection();
  else
    Select(*at);
}

void Match3View::Select(Cell cell) {
  selected_ = cell;
  img_Selection->transform().SetAnchoredPosition(
      CellCentre(static_cast<float>(cell.row), static_cast<float>(cell.col)));
  img_Selection->SetActive(true);
}

void Match3View::ClearSelection() {
  selected_.reset();
  if (img_Selection) img_Selection->SetActive(false);
}

// ---- moves ------------------------------------------------------------------

void Match3View::TrySwap(Cell a, Cell b) {
  ClearSelection();
  Match3Board::SwapResult result = board_.Swap(a, b);
  // Saved before the animation starts, so a move cut short on the screen is still kept. A refused
  // swap changed nothing and needs no save.
  if (result.swapped) SaveProgress();
  StartCoroutine("PlayMove", PlayMove(a, b, std::move(result)));
}

// The result is taken by value so that it lives in the coroutine's frame: the steps are read
// across many frames, long after TrySwap has returned.
engine::Routine Match3View::PlayMove(Cell a, Cell b, Match3Board::SwapResult result) {
  busy_ = true;
  const float ar = static_cast<float>(a.row), ac = static_cast<float>(a.col);
  const float br = static_cast<float>(b.row), bc = static_cast<float>(b.col);
  co_await Animate(kSlideSeconds, [=, this](float t) {
    PlaceGem(a, Lerp(ar, br, t), Lerp(ac, bc, t));
    PlaceGem(b, Lerp(br, ar, t), Lerp(bc, ac, t));
  });
  if (!result.swapped) {
    // No run: the two gems go back.
    co_await Animate(kSlideSeconds, [=, this](float t) {
      PlaceGem(a, Lerp(br, ar, t), Lerp(bc, ac, t));
      PlaceGem(b, Lerp(ar, br, t), Lerp(ac, bc, t));
    });
    busy_ = false;
    co_return;
  }
  // The two objects have slid into each other's cells. They now go back to their own and trade
  // pictures instead, which looks the same and keeps objects and cells matched.
  std::swap(shown_[a.row][a.col], shown_[b.row][b.col]);
  PlaceGem(a, ar, ac);
  PlaceGem(b, br, bc);
  DrawGem(a);
  DrawGem(b);

  for (const Match3Board::Step& step : result.steps) {
    co_await Animate(kClearSeconds, [this, &step](float t) {
      for (Cell cell : step.cleared) gems_[Slot(cell)]->transform().SetLocalScale({1 - t, 1 - t, 1});
    });
    // Pictures change while the cleared gems are at scale 0. The fall then starts from each gem's
    // old row, so the change does not show as a jump.
    shown_ = step.after;
    shownScore_ += step.points;
    for (int32_t r = 0; r < N; ++r)
      for (int32_t c = 0; c < N; ++c) {
        gems_[Slot({r, c})]->transform().SetLocalScale({1, 1, 1});
        DrawGem({r, c});
      }
    co_await Animate(kFallSeconds, [this, &step](float t) {
      const float eased = t * t;  // falling speeds up
      for (int32_t r = 0; r < N; ++r)
        for (int32_t c = 0; c < N; ++c) {
          const int32_t from = step.fallFrom[r][c];
          PlaceGem({r, c}, Lerp(static_cast<float>(from), static_cast<float>(r), eased), static_cast<float>(c));
          // Gems that were already on the board just slide, or stay put when from equals their own
          // row. A negative row marks a new gem, whose placement above is replaced below.
          if (from >= 0) {
            images_[Slot({r, c})]->color.a = 1.0f;
            continue;
          }
          // A new gem grows in at the board's top edge and falls from there,
          // fading in; its own top never rises above the edge.
          const float row = std::max(Lerp(kTopEdge, static_cast<float>(r), eased), kTopEdge + 0.5f * t);
          // At scale t a gem reaches half of t above its centre, hence the lower bound. For row 3
          // at t = 0.1 the fall gives -0.465 and the bound -0.45, so the bound wins; at t = 0.5
          // the fall gives 0.375 and takes over.
          PlaceGem({r, c}, row, static_cast<float>(c));
          gems_[Slot({r, c})]->transform().SetLocalScale({t, t, 1});
          images_[Slot({r, c})]->color.a = t;
        }
    });
  }
  if (result.reshuffled) {
    auto scaleAll = [this](float s) {
      for (engine::GameObject* gem : gems_) gem->transform().SetLocalScale({s, s, 1});
    };
    co_await Animate(kClearSeconds, [scaleAll](float t) { scaleAll(1 - t); });
    // The new deal is swapped in while every gem is shrunk to nothing; the same scaling then runs
    // forwards to bring it up.
    shown_ = board_.gems();
    ResetGems();
    co_await Animate(kClearSeconds, scaleAll);
  }
  // Ends on the model's own position and score, whatever the steps added up to, with scales and
  // colours back to normal.
  shown_ = board_.gems();
  shownScore_ = board_.score();
  ResetGems();
  busy_ = false;
  // The pop waits until the cascade has been seen, though the model has known the outcome since
  // the swap.
  ShowEndOfLevel();
}

engine::Routine Match3View::Animate(float seconds, std::function<void(float)> apply) {
  float elapsed = 0.0f;
  // Waits a frame before the first call, so apply does not see 0. With frames of 0.05 s a slide of
  // 0.12 s gets about 0.42, 0.83 and then 1, cut down from 1.25. Unscaled time keeps it running
  // when the game's time scale changes.
  while (elapsed < seconds) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::unscaledDeltaTime();
    apply(std::min(1.0f, elapsed / seconds));
  }
}

// ---- drawing ----------------------------------------------------------------

void Match3View::DrawGem(Cell cell) {
  int32_t kind = shown_[cell.row][cell.col];
  engine::Image& image = *images_[Slot(cell)];
  image.sprite = kind >= 0 && kind < Match3Board::KindCount ? sprites_[kind] : nullptr;
  // Also restores full opacity after a new gem's fade-in.
  image.color = engine::Color::white();
}

void Match3View::PlaceGem(Cell cell, float row, float col) {
  gems_[Slot(cell)]->transform().SetAnchoredPosition(CellCentre(row, col));
}

void Match3View::ResetGems() {
  for (int32_t r = 0; r < N; ++r)
    for (int32_t c = 0; c < N; ++c) {
      PlaceGem({r, c}, static_cast<float>(r), static_cast<float>(c));
      gems_[Slot({r, c})]->transform().SetLocalScale({1, 1, 1});
      DrawGem({r, c});
    }
}

void Match3View::RefreshHud() {
  text_Level->text = "Level " + std::to_string(board_.level());
  // The score climbs round by round with the replay, while the moves below come from the model and
  // drop as soon as the swap is made.
  text_Score->text = std::to_string(shownScore_);
  text_Target->text = std::to_string(board_.target());
  text_Moves->text = std::to_string(board_.movesLeft());
  text_Coins->text = std::to_string(game_ ? game_->coins : 0);
}

void Match3View::ShowEndOfLevel() {
  switch (board_.state()) {
    case Match3Board::State::Won:
      text_WonScore->text = "Score " + std::to_string(board_.score());
      // Both buttons switch themselves off when pressed, so a newly won level has to switch them
      // on again.
      btn_Next->interactable = true;
      btn_RewardWheel->interactable = true;
      go_LevelWonPop->SetActive(true);
      break;
    case Match3Board::State::OutOfMoves:
      text_OutScore->text = "Score " + std::to_string(board_.score()) + " of " + std::to_string(board_.target());
      go_OutOfMovesPop->SetActive(true);
      if (game_) game_->outOfMovesPopOpen = true;
      break;
    case Match3Board::State::Playing:
      break;
  }
  SyncLayerMenu();
}

// ---- the level's end --------------------------------------------------------

void Match3View::OnPlayOnClick() {
  // No moves are added here; they come when the host game raises onContinued.
  if (game_) game_->PlayOnWithVideo();
}

void Match3View::OnRetryClick() {
  if (game_) game_->outOfMovesPopOpen = false;
  board_.StartLevel(board_.level());
  SaveProgress();
  ShowBoard();
}

void Match3View::OnNextClick() {
  // One interstitial per level: a second press before it is over does nothing.
  btn_Next->interactable = false;
  // With a host game the next level waits for its onTransition event; without one it starts right
  // away.
  if (game_)
    game_->LevelWon();
  else
    OnTransition();
}

void Match3View::OnRewardWheelClick() {
  // One spin of the layer's wheel per level won.
  btn_RewardWheel->interactable = false;
  if (game_) game_->ShowRewardWheel();
}

void Match3View::OnContinued() {
  // The event counts only while the level is out of moves, so one that comes at another time adds
  // nothing.
  if (!ready_ || board_.state() != Match3Board::State::OutOfMoves) return;
  board_.AddMoves(MovesPerContinue);
  SaveProgress();
  // The gems are unchanged, so hiding the pop is enough and no full redraw is needed.
  go_OutOfMovesPop->SetActive(false);
  SyncLayerMenu();
}

void Match3View::OnTransition() {
  // Once the next level has started the state is no longer Won, so a repeated event does not skip
  // a level.
  if (!ready_ || board_.state() != Match3Board::State::Won) return;
  board_.StartLevel(board_.level() + 1);
  SaveProgress();
  ShowBoard();
}

void Match3View::SaveProgress() {
  HostProgress::SaveLevel(gameObject().world().store(),
                          {board_.level(), board_.score(), board_.target(), board_.movesLeft()});
}

}  // namespace host
