#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Tandory/UI/GamePanels/TD_HourlyLock.h"
#include "Tandory/UI/TD_UIBase.h"
#include "engine/assets/Bindings.h"
#include "engine/core/Vector.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScratchLayer;
struct Sprite;
class SpriteAtlas;
class Text;
}  // namespace engine

namespace Tandory::UI {

// The scratch-card game: nine cells under a cover that the player rubs away.
// Every card is drawn in advance and stored, so it survives a relaunch. The
// panel tracks which cell centres the finger came near; once at most two are
// left the cover fades, the prize goes to the reward pops and a ticket is
// used, and the next resume after that deals a new card; a card finishes once,
// however long the finger stays on it. Every fifth ticket locks the game for
// an hour (TD_HourlyLock) unless a video is watched; a player without
// tickets gets one for a video. Loaded once and reused: entering keeps a
// half-scratched card as it was.
class TD_GamePanel_Scratch : public TD_UIBase, public engine::Bindable {
 public:
  // ---- Lifecycle ----
  engine::Routine OnEnter() override;
  void OnPause() override {}
  // Restores the cover and deals a new card when the old one was touched.
  void OnResume() override;
  engine::Routine OnExit() override;

  // ---- Brush entry points (from TD_GamePanel_Scratch_Mask), screen points ----
  void StartBrush(engine::Vector3 pos);
  void SetBrushPos(engine::Vector3 pos);
  void EndBrush(engine::Vector3 pos);
  // Clears the scratch layer (the WaitRefresh routine).
  void ClearBrush();

  // ---- The card ----
  // Deals a new card and stores it.
  void RandomCards();
  void OnRefresh();
  // The ticket counter on the panel.
  void UpdateScratchTicketNumText();

  // ---- Locks and videos ----
  void CheckWehtherLock();
  void CheckWetherNoTickets();
  void OnAdButtonClick();
  void OnTicketAdCallback();
  void OnLockAdCallback();
  // Called back once the interstitial of a finished card closed (or was not shown).
  void OnPopAdCallback();

  // ---- Geometry ----
  // Where the brush goes for a screen point: the same spot of the scratch layer.
  engine::Vector3 VectorTransfer(engine::Vector3 point) const;
  // Removes every unreached cell within ShowDistance of the point; true when none is left.
  bool CheckAllCardShowWithPoint(engine::Vector3 pos);
  // The same for the stroke from lastPos to pos.
  bool CheckAllCardShowWithLine(engine::Vector3 pos);
  static float Equation(float K, float C, float x) { return K * x + C; }
  // The inverse of Equation; a flat line (K = 0) has none and gives infinity.
  static float ArcEquation(float K, float C, float Y);
  // Distance in the screen plane from `point` to the stroke from `linePoint2`
  // (the previous point) to `linePoint1` (the current one), whose line is
  // y = k x + c. A stroke without horizontal extent has no such line: k and c
  // are ignored and the stroke is measured as the vertical segment it is.
  static float DistancePoint2Line(engine::Vector3 point, engine::Vector3 linePoint1, engine::Vector3 linePoint2,
                                  float k, float c);

  // ---- Texts ----
  // "Unlock after " HH:MM:SS.
  static std::string UnlockTimeText(int32_t seconds);
  // The banner's amount: 500 -> "500", 1000000 -> "1,000,000"; anything but the four amounts "0".
  static std::string BigPrizeText(int32_t amount);

  // ---- Sprites ----
  const engine::Sprite* GetTargetSprite(int32_t index);
  const engine::Sprite* GetNormalSprite(int32_t index);

  void BindFields(engine::Bindings& bindings) override;

  // ---- Scene widgets: objects of the panel's own prefab, which the panel owns ----
  std::vector<engine::Image*> img_Cards;  // the nine cells, 0..8
  engine::Image* img_TargetCard = nullptr;
  engine::Image* img_BigPrizeIcon = nullptr;
  engine::Text* text_BigPrizeNum = nullptr;
  engine::GameObject* go_SpecialRewardCard = nullptr;  // the gold or cash prize, over its cell
  engine::Image* img_SpecialRewardIcon = nullptr;
  engine::Text* text_RewardNum = nullptr;
  engine::Image* img_Mask = nullptr;  // the cover; its material's "_Alpha" fades it
  // What the brush trail is drawn into; it spans the cover and cuts it.
  engine::ScratchLayer* cam_brush = nullptr;
  engine::RectTransform* trans_brush = nullptr;   // follows the finger while it scratches
  engine::RectTransform* trans_Handle = nullptr;  // the hint hand
  engine::GameObject* go_Lock = nullptr;          // over the cover while locked or out of tickets
  engine::Text* text_LockDes = nullptr;
  engine::Text* text_LockTime = nullptr;
  engine::Button* btn_AD = nullptr;
  engine::Text* text_btn = nullptr;
  engine::GameObject* go_AddToken = nullptr;
  engine::Text* text_ScratchTicketNum = nullptr;

  // ---- Derived at creation (also of the panel's prefab) ----
  std::vector<engine::RectTransform*> trans_Cards;
  engine::RectTransform* rect_Mask = nullptr;
  float f_halfW = 0.0f;
  float f_halfH = 0.0f;
  // Atlases and sprites belong to the world's resources for the whole run.
  const engine::SpriteAtlas* scratchAtlas = nullptr;
  const engine::SpriteAtlas* shopAtlas = nullptr;
  const engine::SpriteAtlas* menuAtlas = nullptr;
  const engine::Sprite* sp_sss = nullptr;
  const engine::Sprite* sp_gold = nullptr;
  const engine::Sprite* sp_cash = nullptr;
  const engine::Sprite* sp_dollar = nullptr;
  std::map<int32_t, const engine::Sprite*> dic_index_TargetCard;
  std::map<int32_t, const engine::Sprite*> dic_index_NormalCard;

  // ---- Card state ----
  std::vector<int32_t> cardsIndex = std::vector<int32_t>(CardCount, 0);
  int32_t rewardType = 0;  // -1 gold, -2 cash, -3 lucky seven
  int32_t rewardNum = 0;
  std::vector<engine::RectTransform*> trans_UnShow;  // cells not yet reached
  engine::Vector3 lastPos;
  bool isClearing = false;
  bool notTouch = true;
  bool hasRefesh = false;
  bool isLock = false;
  bool isNoTicket = false;
  int32_t clickTime = 0;

  // ---- Constants ----
  static constexpr const char* Mat_Alpha_Key = "_Alpha";
  static constexpr int32_t CardCount = 9;
  static constexpr int32_t CardSpriteCount = 10;
  static constexpr float ShowDistance = 130.0f;    // a cell counts as reached this close to the finger
  static constexpr int32_t FinishLeftCards = 2;    // the card is done with at most this many unreached
  static constexpr float BrushRadius = 70.0f;      // half the width of the erased trail
  static constexpr float BrushSoftness = 40.0f;    // the soft band across the trail's round edge
  static constexpr float CoverWipeSeconds = 0.2f;  // the rest of a finished card's cover goes in this long
  static constexpr float CoverFadeRate = 5.0f;     // alpha per second
  static constexpr int32_t LockEveryPlays = 5;
  static constexpr int32_t LockSeconds = TD_HourlyLock::LockSeconds;
  static constexpr float HandAngleEnd = 3.8f;
  static constexpr float HandRadius = 300.0f;
  static constexpr float HandAngleRate = 4.0f;  // radians per second
  static constexpr const char* str_SpeedUp = "SPEED UP";
  static constexpr const char* str_Free = "FREE";
  static constexpr const char* str_NoTicket = "Play more and collect more tickets.";
  static constexpr const char* str_UnlockAfter = TD_HourlyLock::UnlockPrefix;

 protected:
  void Awake() override;

 private:
  void RestoreCards();
  // Shows code `code` on cell `cell`, as the card table says.
  void ShowCell(int32_t cell, int32_t code);
  void PlaceSpecialRewardCard(int32_t cell, int32_t code);
  // Moves the brush; while it is shown, its trail erases the cover on the way.
  void PlaceBrush(engine::Vector3 world);
  // Finishes the card once at most two cells are left unreached; a finished card does not finish again.
  void FinishTest();
  // The lock ended, by its countdown or by a video: the lock, the tickets and the hint hand are read again.
  void OnLockEnded();
  void StartHandle();
  void StopHandle();
  void SetAlpha(float alpha);
  void HandOffPrize(int32_t code);

  engine::Routine WaitRefresh();
  // Thins what is left of the cover to nothing, so a finished card shows all of itself.
  engine::Routine WipeCover();
  engine::Routine WaitForClearScratchCard();
  engine::Routine AutoMoveHandle();

  TD_HourlyLock lock_{*this, TD_GamePanelType::ScratchPanel, LockEveryPlays, [this] { OnLockEnded(); }};
  bool cardFinished_ = false;   // from the finish test until the next card is dealt
  bool finishAfterAd_ = false;  // a finished card waits for its interstitial
  engine::Vector3 trailEnd_;    // where the brush trail last reached
  bool trailStarted_ = false;   // cleared with the trail: the next stroke starts afresh
};

}  // namespace Tandory::UI
