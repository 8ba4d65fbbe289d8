#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Tandory/TD_PopPanelType.h"
#include "Tandory/UI/GamePanels/TD_WheelSectors.h"
#include "Tandory/UI/TD_GiveupControl.h"
#include "Tandory/UI/TD_UIBase.h"
#include "engine/assets/Bindings.h"

namespace engine {
class Button;
class Image;
class RectTransform;
}  // namespace engine

namespace Tandory::UI {

class TD_MenuPanel;

// What the two out-wheel pops share: the wheel over the out-wheel list, a spin
// paid for by a rewarded video (no ticket), the turn of the wheel game, the
// prize hand-over (diamonds included) and the close button that fades in. The
// two pops differ in when they open and what follows a prize; each says so in
// its entry, resume and exit.
class TD_OutWheelPop : public TD_UIBase, public engine::Bindable {
 public:
  // The spin button: a rewarded video, then a spin.
  void OnSpinClick();
  void OnCloseClick();
  // The video was watched: draws a sector of the out-wheel list and turns onto it.
  void AdCallback();
  // Hands out the prize at once; the out-wheels show no interstitial.
  void OnIntersititialCallback();
  static std::string GetShowNumString(int32_t num) { return TD_WheelSectors::GetShowNumString(num); }

  void BindFields(engine::Bindings& bindings) override;

  // ---- Scene widgets: objects of the pop's own prefab, which it owns ----
  std::vector<engine::Image*> img_AllIcons;
  std::vector<engine::Text*> text_AllTexts;
  engine::RectTransform* rect_wheel = nullptr;
  engine::Image* img_midhandle = nullptr;
  engine::Text* text_locktime = nullptr;  // the lock timer; only the first pop writes it
  engine::Button* btn_Speedup = nullptr;
  engine::Button* btn_Close = nullptr;
  engine::Image* img_giveup = nullptr;  // the image of btn_Close, taken at creation

  // ---- State ----
  TD_WheelSectors::SpriteMap dic_type_sprite;
  std::vector<GameConfig::TD_Wheel_RewardType> _Wheel_RewardTypes;
  std::vector<int32_t> _Wheel_RewardNums;
  bool isRotating = false;
  int32_t rewardIndex = -1;
  int32_t clickTime = 0;

  static constexpr const char* VideoDescription = "out wheel spin";
  static constexpr const char* SpinRoutine = "WaitRoateEnd";
  static constexpr const char* LockRoutine = "WaitUnLock";
  static constexpr float CloseFadeRate = 2.0f;  // white per second

 protected:
  explicit TD_OutWheelPop(TD_PopPanelType key) : key_(key) {}
  // Hooks the buttons and dresses the sectors from the out-wheel list.
  void Awake() override;

  // The close button hidden (transparent, no clicks) and fading in after its delay.
  void FadeInClose();
  // The close button white and taking clicks at once.
  void ShowClose();
  void SetSpinShown(bool shown);
  static TD_MenuPanel* Menu();

  const TD_PopPanelType key_;
  // The pop's name in its lines: its root object's name.
  std::string name_;

 private:
  engine::Routine WaitRoateEnd();
  TD_GiveupControl CloseControl() const;
};

}  // namespace Tandory::UI
