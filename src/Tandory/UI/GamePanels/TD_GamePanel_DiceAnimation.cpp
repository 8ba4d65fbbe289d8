/*
 * Forwards the die's roll-end animation event to the board found among its ancestors at Awake,
 * held weakly, so an event arriving without a board does nothing.
 */
#include "Tandory/UI/GamePanels/TD_GamePanel_DiceAnimation.h"

#include "Tandory/TD_FailMacros.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Dice.h"
#include "engine/core/GameObject.h"

namespace Tandory::UI::DiceAnimation {

void TD_GamePanel_DiceAnimation::Awake() {
  parent = gameObject().GetComponentInParent<TD_GamePanel_Dice>();
  if (!parent.assigned()) engine::Debug::LogError("prefab TD_GamePanel_Dice: the die has no board above it");
}

void TD_GamePanel_DiceAnimation::RollEnd() {
  if (TD_GamePanel_Dice* board = parent.get()) board->RollEnd();
}

void TD_GamePanel_DiceAnimation::OnAnimationEvent(std::string_view eventName) {
  // Other event names are ignored; only this one ends the roll.
  if (eventName == TD_GamePanel_Dice::RollEndEvent) RollEnd();
}

}  // namespace Tandory::UI::DiceAnimation
