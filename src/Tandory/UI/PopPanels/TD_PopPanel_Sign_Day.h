#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace Tandory {

// One day cell of a daily sign-in strip: day label, reward icon, amount and a
// tick once collected. Its widgets are its own image and its children, in the
// order day text, reward icon, amount text, tick; the strip that places the
// cell fills it with SetDay.
class TD_PopPanel_Sign_Day : public engine::Behaviour {
 public:
  void SetDay(int32_t day, bool get, const engine::Sprite* bgSp, const engine::Sprite* rewardSp,
              const std::string& rewardNum);

  // Children of the day's own cell, found at creation; they die with it, so
  // they are plain pointers.
  engine::Image* img_rewardIcon = nullptr;
  engine::Image* img_bg = nullptr;
  engine::GameObject* go_sure = nullptr;
  engine::Text* text_rewardNum = nullptr;
  engine::Text* text_day = nullptr;

 protected:
  void Awake() override;
};

}  // namespace Tandory
