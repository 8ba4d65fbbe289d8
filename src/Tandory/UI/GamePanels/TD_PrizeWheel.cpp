/*
 * Keeps a prize wheel's faces, its drawn sector and the prize it pays on one pair of reward lists.
 * DressSectors loads the sprites that later dressings reuse, so it has to run first. Each dressing
 * from the manager stores the configuration version, which Update and DrawSector compare to decide
 * whether to dress again. A spin then draws an index, turns onto it and hands over the entry at
 * that index.
 */
#include "Tandory/UI/GamePanels/TD_PrizeWheel.h"

#include "Tandory/TD_Bind.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/UI/GamePanels/TD_WheelSpin.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tandory::UI {

void TD_PrizeWheel::BindFields(engine::Bindings& b) {
  b.BindAll("img_AllIcons", img_AllIcons);
  b.BindAll("text_AllTexts", text_AllTexts);
  TD_BIND(b, rect_wheel);
  TD_BIND(b, img_midhandle);
}

void TD_PrizeWheel::DressSectors() {
  dic_type_sprite = TD_WheelSectors::LoadSprites(gameObject().name());
  DressFromConfig();
}

void TD_PrizeWheel::DressFromConfig() {
  if (TD_Manager* m = TD_Manager::Instance) {
    _Wheel_RewardTypes = m->Get_Config_WheelReward(_Wheel_RewardNums, isOutWheel_);
    dressedVersion_ = m->ConfigVersion();
  }
  // Without a manager the lists stay as they were; if still empty, Dress rejects them against a
  // prefab that has icons.
  TD_WheelSectors::Dress(img_AllIcons, text_AllTexts, _Wheel_RewardTypes, _Wheel_RewardNums, dic_type_sprite);
}

void TD_PrizeWheel::FollowConfig() {
  TD_Manager* m = TD_Manager::Instance;
  if (m && m->ConfigVersion() != dressedVersion_) DressFromConfig();
}

int32_t TD_PrizeWheel::DrawSector(TD_Manager& manager) {
  FollowConfig();
  return manager.Random_WheelReward(isOutWheel_);
}

// A turning wheel keeps the sectors its drawn index points into until its prize is handed over.
void TD_PrizeWheel::Update() {
  if (!isRotating) FollowConfig();
}

void TD_PrizeWheel::ClearHandle() { img_midhandle->color = engine::Color{0, 0, 0, 0}; }

engine::Routine TD_PrizeWheel::TurnOntoReward() {
  ClearHandle();
  // rewardIndex must be set by now: sector 2 gives -30 * 2 - 90 = -150, so the wheel rests at 210
  // degrees.
  co_await TD_WheelSpin::Turn(*rect_wheel, rewardIndex);
  co_await TD_WheelSpin::FlashHandle(*img_midhandle);
}

void TD_PrizeWheel::HandOverReward() {
  if (rewardIndex < 0 || static_cast<size_t>(rewardIndex) >= _Wheel_RewardTypes.size()) return;
  // Diamond sectors pay on the out-wheels only.
  TD_WheelSectors::HandOver(_Wheel_RewardTypes[rewardIndex], _Wheel_RewardNums[rewardIndex], isOutWheel_);
}

void TD_PrizeWheel::SetActive(engine::GameObject* object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

}  // namespace Tandory::UI
