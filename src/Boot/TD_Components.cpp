/*
 * Gives the component registry one type for each component name, so that a name in scene or prefab
 * data can be matched to its class. It keeps no state of its own; every entry goes into the
 * registry passed in. The name strings are written out by hand and not derived from the types, so
 * renaming a class leaves its key unchanged until the string is edited too.
 */
#include "Boot/TD_Components.h"

#include "Ads/AdjustEventLogger.h"
#include "Ads/Ads.h"
#include "Ads/ShowIntersitalAds.h"
#include "Ads/ShowRewardedAds.h"
#include "Boot/LoadScece.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Dice.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_DiceAnimation.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Scratch.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Scratch_Mask.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Slots.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Wheel.h"
#include "Tandory/UI/GamePanels/TD_Slots_ButtonAnimation.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_BuyEnergy.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_CashReward.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_DiceSlots.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Gift.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_OutWheel.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_OutWheel_f.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Rateus.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Reward.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Setting.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Shop.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Shop_Item.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Sign_Day.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Tips.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_Pop_FlyReward.h"
#include "Tandory/UI/changeframe.h"
#include "engine/assets/ComponentRegistry.h"

namespace Tandory {

// The strings have to match the names used in scenes and prefabs. Odd spellings such as
// ShowIntersitalAds are part of the key, and correcting one here alone would break data that still
// uses it.
void RegisterLayerComponents(engine::ComponentRegistry& registry) {
  registry.RegisterPlain<LoadScece>("LoadScece");
  registry.RegisterPlain<TD_Manager>("TD_Manager");
  // The leading :: selects the global namespace, where this type and the next three live; the
  // others are in Tandory or a namespace inside it.
  registry.RegisterPlain<::Ads>("Ads");
  // Both listeners look for Ads on their own object in Awake, so an object that carries one of
  // them without Ads gets a listener that subscribes to nothing.
  registry.RegisterPlain<::ShowRewardedAds>("ShowRewardedAds");
  registry.RegisterPlain<::ShowIntersitalAds>("ShowIntersitalAds");
  registry.RegisterPlain<::AdjustEventLogger>("AdjustEventLogger");
  registry.RegisterPlain<TD_PopPanel_Tips>("TD_PopPanel_Tips");
  registry.RegisterPlain<TD_PopPanel_Sign_Day>("TD_PopPanel_Sign_Day");
  registry.RegisterPlain<UI::changeframe>("changeframe");
  registry.RegisterPlain<UI::TD_Pop_FlyReward>("TD_Pop_FlyReward");
  registry.RegisterPlain<UI::TD_MenuPanel>("TD_MenuPanel");
  registry.RegisterPlain<UI::TD_PopPanel_CashReward>("TD_PopPanel_CashReward");
  registry.RegisterPlain<UI::TD_PopPanel_Gift>("TD_PopPanel_Gift");
  registry.RegisterPlain<UI::TD_PopPanel_Rateus>("TD_PopPanel_Rateus");
  registry.RegisterPlain<UI::TD_PopPanel_Reward>("TD_PopPanel_Reward");
  registry.RegisterPlain<UI::TD_GamePanel_Slots>("TD_GamePanel_Slots");
  // The type sits in a namespace of its own below UI, but its key is the bare class name, so keys
  // have to stay distinct across all the namespaces used here.
  registry.RegisterPlain<UI::ButtonAnimation::TD_Slots_ButtonAnimation>("TD_Slots_ButtonAnimation");
  registry.RegisterPlain<UI::TD_GamePanel_Scratch>("TD_GamePanel_Scratch");
  registry.RegisterPlain<UI::TD_GamePanel_Scratch_Mask>("TD_GamePanel_Scratch_Mask");
  registry.RegisterPlain<UI::TD_PopPanel_BuyEnergy>("TD_PopPanel_BuyEnergy");
  registry.RegisterPlain<UI::TD_GamePanel_Wheel>("TD_GamePanel_Wheel");
  registry.RegisterPlain<UI::TD_PopPanel_OutWheel>("TD_PopPanel_OutWheel");
  registry.RegisterPlain<UI::TD_PopPanel_OutWheel_f>("TD_PopPanel_OutWheel_f");
  registry.RegisterPlain<UI::TD_PopPanel_Shop>("TD_PopPanel_Shop");
  registry.RegisterPlain<UI::TD_PopPanel_Shop_Item>("TD_PopPanel_Shop_Item");
  registry.RegisterPlain<UI::TD_PopPanel_Setting>("TD_PopPanel_Setting");
  registry.RegisterPlain<UI::TD_GamePanel_Dice>("TD_GamePanel_Dice");
  registry.RegisterPlain<UI::DiceAnimation::TD_GamePanel_DiceAnimation>("TD_GamePanel_DiceAnimation");
  registry.RegisterPlain<UI::TD_PopPanel_DiceSlots>("TD_PopPanel_DiceSlots");
}

}  // namespace Tandory
