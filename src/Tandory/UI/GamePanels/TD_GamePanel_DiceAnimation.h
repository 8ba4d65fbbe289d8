#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/gfx/AnimationEventReceiver.h"

namespace Tandory::UI {
class TD_GamePanel_Dice;
}

namespace Tandory::UI::DiceAnimation {

// Sits on the die beside its animator and hands the end of the roll clip to
// the dice board above it.
class TD_GamePanel_DiceAnimation : public engine::Behaviour, public engine::IAnimationEventReceiver {
 public:
  void RollEnd();
  void OnAnimationEvent(std::string_view eventName) override;

  engine::Weak<TD_GamePanel_Dice> parent;  // the board among the die's ancestors

 protected:
  void Awake() override;
};

}  // namespace Tandory::UI::DiceAnimation
