/*
 * Looks up a day cell's widgets by child position at creation and later writes one day's label,
 * sprites, amount and tick into them. A lookup that fails logs one line and leaves its pointer
 * null, and SetDay skips null pointers.
 */
#include "Tandory/UI/PopPanels/TD_PopPanel_Sign_Day.h"

#include <string_view>

#include "Tandory/TD_FailMacros.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tandory {

namespace {

// The widget of type T on `object`, or null with one logged line naming the field.
template <typename T>
T* Widget(engine::GameObject* object, std::string_view field, std::string_view where) {
  // A null object gives a null widget here, so a missing child and a child without the component
  // end in the same logged message.
  T* widget = object ? object->GetComponent<T>() : nullptr;
  TD_FAIL_COND_V_MSG(
      !widget, nullptr,
      "Init TD_PopPanel_Sign_Day Error : " + std::string(where) + " has no widget for " + std::string(field) + ".");
  return widget;
}

}  // namespace

void TD_PopPanel_Sign_Day::Awake() {
  engine::GameObject& self = gameObject();
  // The lookup goes by index, so swapping the two text children would still bind without a log and
  // exchange label and amount.
  text_day = Widget<engine::Text>(self.GetChild(0), "text_day", "child 0");
  img_rewardIcon = Widget<engine::Image>(self.GetChild(1), "img_rewardIcon", "child 1");
  text_rewardNum = Widget<engine::Text>(self.GetChild(2), "text_rewardNum", "child 2");
  go_sure = self.GetChild(3);
  if (!go_sure) engine::Debug::LogError("Init TD_PopPanel_Sign_Day Error : child 3 is missing for go_sure.");
  img_bg = Widget<engine::Image>(&self, "img_bg", "the cell");
}

void TD_PopPanel_Sign_Day::SetDay(int32_t day, bool get, const engine::Sprite* bgSp, const engine::Sprite* rewardSp,
                                  const std::string& rewardNum) {
  // A cell missing a widget (logged at creation) still fills the others.
  if (text_day) text_day->text = "Day " + std::to_string(day);
  if (img_bg) img_bg->sprite = bgSp;
  if (img_rewardIcon) img_rewardIcon->sprite = rewardSp;
  if (text_rewardNum) text_rewardNum->text = rewardNum;
  if (go_sure) go_sure->SetActive(get);
}

}  // namespace Tandory
