#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "Tandory/TD_Slots_RewardType.h"
#include "Tandory/UI/GamePanels/TD_HourlyLock.h"
#include "Tandory/UI/GamePanels/TD_ReelMachine.h"
#include "Tandory/UI/TD_UIBase.h"
#include "engine/assets/Bindings.h"
#include "engine/core/Vector.h"

namespace engine {
class Button;
class GameObject;
class Image;
struct Sprite;
class Text;
}  // namespace engine

namespace Tandory::UI {

namespace ButtonAnimation {
class TD_Slots_ButtonAnimation;
}

// The slot machine: three reels, a bet multiplier and a spin button. A spin
// takes its bet in gold (or is granted by a video when the gold is short),
// draws its outcome before the reels move, lets the reels run and settle on
// that outcome's symbols and hands the prize to the reward pops. Every fifth
// spin locks the machine for an hour (TD_HourlyLock), shown as a countdown; a
// video lifts the lock early. The reels and lights are a TD_ReelMachine,
// shared with the dice board's bonus slots. All routines run on this panel, so
// they end with it.
class TD_GamePanel_Slots : public TD_UIBase, public engine::Bindable {
 public:
  using RewardType = GameConfig::TD_Slots_RewardType;

  // ---- Lifecycle ----
  // Shows the panel with three sevens on the reels and the lock, gold and fruit state up to date.
  engine::Routine OnEnter() override;
  void OnPause() override {}
  void OnResume() override {}
  // Hides the panel; a running countdown goes on.
  engine::Routine OnExit() override;

  // ---- Refreshers ----
  void UpdateFruitNumText();
  // The multiplier falls back to x1 when the gold no longer covers the bet,
  // and the label asks for a video below the smallest bet. While locked only
  // needAd follows the gold; the label and the bet wait for the lock's end.
  void UpdateSpinButtonState(int32_t gold);
  // Starts or resumes the hourly lock after every fifth spin, or lifts it.
  void CheckIsLock();

  // ---- Player actions ----
  // The next affordable multiplier, else back to x1.
  void OnX10ButtonClick();
  // A paid spin, or the unlock or ad-spin video.
  void OnSpinButtonClick();

  // ---- Video outcomes ----
  // A spin at the current bet that takes no gold.
  void OnNoGoldAdCallback();
  void OnUnlockAdCallback();

  // ---- Routines, started by these names ----
  engine::Routine StartSpin();
  engine::Routine AutoShiningLight();
  // A countdown that shows `seconds` first and, a second after it shows 1, lets the panel check its lock again.
  engine::Routine WaitForUnlock(int32_t seconds);

  // The vertical strip offset at which the reel window shows the symbol;
  // none for an outcome that has no symbol of its own (Null, SS_Other).
  static std::optional<float> OffsetOf(RewardType symbol);
  // Where the left, middle and right reels stop for an outcome.
  static std::array<float, 3> StopOffsetsFor(RewardType outcome);
  // "Unlock after HH:MM:SS".
  static std::string LockTimeText(int32_t seconds);
  int32_t CurrentBet() const { return mutiples[mutiplesIndex] * baseNum; }

  void BindFields(engine::Bindings& bindings) override;

  // ---- Constants ----
  static constexpr std::array<int32_t, 6> mutiples{1, 5, 10, 20, 50, 100};
  static constexpr int32_t baseNum = 1000;
  static constexpr const char* mat_mainTex_Key = "_MainTex";
  static constexpr float VerticalOffsetOnEntry = 0.94f;  // three sevens
  static constexpr int32_t LockEverySpins = 5;
  static constexpr int32_t LockSeconds = TD_HourlyLock::LockSeconds;
  static constexpr const char* AtlasPath = "TD_SpriteAltas/TD_GamePanel_Slots";
  // Symbol by position on the strip: the order matters where a symbol is picked by position.
  static constexpr std::array<std::pair<RewardType, float>, 8> dic_type_offsetY{{
      {RewardType::Gift, 0.065f},
      {RewardType::Cash, 0.19f},
      {RewardType::Orange, 0.31f},
      {RewardType::Diamond, 0.44f},
      {RewardType::Cherry, 0.56f},
      {RewardType::Gold, 0.69f},
      {RewardType::Watermalen, 0.82f},
      {RewardType::SSS, 0.94f},
  }};

  // ---- Scene widgets ----
  // Objects of the panel's own prefab, bound by name at creation. They die with
  // the panel and nothing destroys one alone, so they are plain pointers.
  engine::Button* btn_Spin = nullptr;
  engine::Button* btn_addMutiple = nullptr;
  engine::Button* btn_Fruits = nullptr;
  engine::Image* img_L = nullptr;
  engine::Image* img_M = nullptr;
  engine::Image* img_R = nullptr;
  engine::Image* img_Light = nullptr;
  engine::Image* img_ButtonText = nullptr;
  engine::Text* text_FruitNum = nullptr;
  engine::GameObject* go_lock = nullptr;
  engine::Text* text_Locktime = nullptr;
  engine::Text* text_X10 = nullptr;
  ButtonAnimation::TD_Slots_ButtonAnimation* _ButtonAnimation = nullptr;  // on btn_Spin

  // ---- Sprites of the panel's atlas, owned by the UI manager's cache ----
  const engine::Sprite* sp_adSpeedup = nullptr;
  const engine::Sprite* sp_adSpin = nullptr;
  const engine::Sprite* sp_spin = nullptr;
  const engine::Sprite* sp_LightA = nullptr;
  const engine::Sprite* sp_LightB = nullptr;

  // ---- State ----
  int32_t mutiplesIndex = 0;
  bool isSpining = false;
  RewardType rewardType = RewardType::Null;
  int32_t rewardNum = 0;
  bool needAd = false;
  bool isLocked = false;
  int32_t clickTime = 0;  // video requests since the last paid video
  float finalOffsetX = 0.0f;

 protected:
  void Awake() override;

 private:
  // Counts the spin and draws its outcome at the current bet.
  void DrawSpin();
  void HandOffPrize();
  void SetLabel(const engine::Sprite* sprite);
  void ShowMutiple();
  // The lock ended, by its countdown or by a video: the lock, the label, the bet and needAd are read again.
  void OnLockEnded();

  TD_HourlyLock lock_{*this, TD_GamePanelType::SlotsPanel, LockEverySpins, [this] { OnLockEnded(); }};
  TD_ReelMachine machine_;  // the reels img_L, img_M, img_R and the light img_Light
};

}  // namespace Tandory::UI
