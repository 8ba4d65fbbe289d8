#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "Tandory/UI/GamePanels/TD_ReelMachine.h"
#include "Tandory/UI/TD_UIBase.h"
#include "engine/assets/Bindings.h"
#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace engine {
class Button;
class Image;
struct Sprite;
class SpriteAtlas;
class Text;
}  // namespace engine

namespace Tandory::UI {

namespace ButtonAnimation {
class TD_Slots_ButtonAnimation;
}

// The dice board's bonus slot machine, opened when the token lands on a slots
// brick. The first spin of every visit is free, each later one costs a
// rewarded video. The outcome (nothing, or a gold or cash amount, each amount
// one symbol of the strip) is drawn before the reels move; a win closes the pop
// and hands the amount to the reward pops, a miss fades the no-thanks link in.
// Leaving pays a dice gift that waits. Every routine runs on this pop.
class TD_PopPanel_DiceSlots : public TD_UIBase, public engine::Bindable {
 public:
  // ---- Lifecycle ----
  // A fresh visit: free spin, three sevens, the link hidden; then the scale pop.
  engine::Routine OnEnter() override;
  void OnPause() override {}
  void OnResume() override {}
  // The scale pop closing, then what waits after it: the board's lock, a gift or a guide.
  engine::Routine OnExit() override;

  // ---- The spins: the first of a visit free, each later one after a video ----
  void OnSpinButtonClick();
  void OnSpinAdCallback();
  // Runs the reels onto the outcome drawn at the press; a miss draws its losing line here.
  engine::Routine StartSpin();
  engine::Routine AutoShiningLight();
  // The strip offset that shows the symbol; none for a name the strip lacks.
  static std::optional<float> OffsetOf(std::string_view symbol);

  // ---- The way out, through an interstitial ----
  void OnNothanksClick();
  void OnPopAdCallback();

  void BindFields(engine::Bindings& bindings) override;

  // ---- Constants ----
  static constexpr const char* SpinVideoDescription = "dice slots extra spin";
  static constexpr const char* NothanksDescription = "dice slots nothanks";
  static constexpr float StandSeconds = 0.5f;      // after the reels stand, before the outcome
  static constexpr float NothanksFadeRate = 2.0f;  // of the fade's progress per second
  static constexpr const char* IdleSymbol = "7";
  // Symbol by position on the strip: the order matters where a miss picks symbols by position.
  static constexpr std::array<std::pair<std::string_view, float>, 10> dic_name_offsetY{{
      {"Cash5", 0.848f},
      {"Gold5000", 0.748f},
      {"Cash100", 0.648f},
      {"Gold10000", 0.548f},
      {"Cash50", 0.448f},
      {"Gold1000", 0.348f},
      {"Cash10", 0.248f},
      {"Gold500", 0.148f},
      {"Cash25", 0.048f},
      {"7", 0.948f},
  }};
  static constexpr engine::Color color_StartThanks{154 / 255.0f, 154 / 255.0f, 154 / 255.0f, 0.0f};
  static constexpr engine::Color color_EndThanks{154 / 255.0f, 154 / 255.0f, 154 / 255.0f, 1.0f};

  // ---- Scene widgets ----
  // All of them belong to this pop's own prefab and live exactly as long as
  // the pop, so plain pointers bound at creation cannot outlive what they name.
  engine::Button* btn_Spin = nullptr;
  engine::Image* img_buttonText = nullptr;
  engine::Text* text_nothanks = nullptr;
  engine::Button* btn_nothanks_ = nullptr;                                // the button on text_nothanks
  ButtonAnimation::TD_Slots_ButtonAnimation* _ButtonAnimation = nullptr;  // on btn_Spin

  // ---- Sprites of the slots panel's atlas, owned by the UI manager's cache ----
  const engine::SpriteAtlas* slotsSA = nullptr;
  const engine::Sprite* sp_spin = nullptr;
  const engine::Sprite* sp_adAgain = nullptr;

  // ---- What the reel machine runs: the reels, the light and its frames ----
  // The widgets are of this pop's prefab too, the sprites of the slots panel's atlas.
  engine::Image* img_L = nullptr;
  engine::Image* img_M = nullptr;
  engine::Image* img_R = nullptr;
  engine::Image* img_Light = nullptr;
  const engine::Sprite* sp_LightA = nullptr;
  const engine::Sprite* sp_LightB = nullptr;
  float finalOffsetX = 0.0f;  // the reels' horizontal strip offset

  // ---- State ----
  bool isSpining = false;
  bool needAd = false;
  int32_t rewardNum = 0;
  bool rewardIsGold = false;
  float rewardMutiple = 1.0f;
  int32_t clickTime = 0;  // video requests since the last paid video

 protected:
  void Awake() override;

 private:
  void Draw();
  // The three stop offsets of the drawn outcome; none when a win has no symbol.
  std::optional<std::array<float, 3>> StopOffsets() const;
  void SetLabel(const engine::Sprite* sprite);

  TD_ReelMachine machine_;  // the reels img_L, img_M, img_R and the light img_Light
};

}  // namespace Tandory::UI
