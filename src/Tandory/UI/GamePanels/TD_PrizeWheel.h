#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Tandory/UI/GamePanels/TD_WheelSectors.h"
#include "Tandory/UI/TD_UIBase.h"
#include "engine/assets/Bindings.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Tandory {
class TD_Manager;
}  // namespace Tandory

namespace Tandory::UI {

// What the wheel game and the two out-wheel pops are alike in: a wheel whose
// sectors are dressed from a wheel list, a sector drawn before the wheel
// turns, the turn onto it with the handle's flash (TD_WheelSpin) and the
// hand-over of its prize. Each panel says how a spin is paid for, what comes
// between the flash and the prize, and what follows it. The turn runs inside
// the panel's own spin routine, so it runs on the panel and ends with it.
class TD_PrizeWheel : public TD_UIBase, public engine::Bindable {
 public:
  static std::string GetShowNumString(int32_t num) { return TD_WheelSectors::GetShowNumString(num); }

  void BindFields(engine::Bindings& bindings) override;

  // ---- Scene widgets: objects of the panel's own prefab, which it owns ----
  std::vector<engine::Image*> img_AllIcons;
  std::vector<engine::Text*> text_AllTexts;
  engine::RectTransform* rect_wheel = nullptr;
  engine::Image* img_midhandle = nullptr;

  // ---- The sectors and the spin ----
  TD_WheelSectors::SpriteMap dic_type_sprite;
  std::vector<GameConfig::TD_Wheel_RewardType> _Wheel_RewardTypes;
  std::vector<int32_t> _Wheel_RewardNums;
  bool isRotating = false;
  int32_t rewardIndex = -1;

  static constexpr const char* SpinRoutine = "WaitRoateEnd";

 protected:
  // The wheel game's list, or the out-wheel list (whose diamond sectors pay).
  explicit TD_PrizeWheel(bool isOutWheel) : isOutWheel_(isOutWheel) {}

  // Icons and amounts of the sectors from the wheel list, with their sprites
  // from the wheel game's atlas; the panel's creation step calls it last.
  void DressSectors();
  // Draws the sector of a spin about to start (-1 when none can be drawn). A
  // wheel dressed from an earlier configuration than the manager's is dressed
  // again first, so the sector drawn is one the wheel shows.
  int32_t DrawSector(TD_Manager& manager);
  // A still wheel shows the sectors of the configuration in force.
  void Update() override;
  // The handle's highlight clear, as it is on entry and before every turn.
  void ClearHandle();
  // Clears the handle, turns the wheel onto sector rewardIndex and flashes
  // the handle; ends with the handle white.
  engine::Routine TurnOntoReward();
  // Hands the prize of sector rewardIndex to its pop; nothing for an index
  // outside the list.
  void HandOverReward();
  // Shows or hides a lock overlay or button of the wheel, touching it only
  // when it differs; none (a widget the prefab lacks) is left alone.
  static void SetActive(engine::GameObject* object, bool active);

 private:
  // The sectors from the manager's wheel list as it is now.
  void DressFromConfig();
  void FollowConfig();

  const bool isOutWheel_;
  int32_t dressedVersion_ = 0;  // the manager's ConfigVersion the sectors came from
};

}  // namespace Tandory::UI
