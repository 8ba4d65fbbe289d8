/*
 * Runs a three-reel slot machine whose result is settled before the reels move. Draw stores the
 * amount, its kind and its multiplier; StartSpin turns them into three strip offsets, lets
 * machine_ run the reels there and then branches on the amount. isSpining makes both buttons
 * ignore presses during a spin. A miss clears it, while a win leaves it true until the next entry,
 * and OnExit takes that as the sign of a win. needAd makes each press after the first of a visit
 * ask for a video.
 */
#include "Tandory/UI/PopPanels/TD_PopPanel_DiceSlots.h"

#include <string>

#include "Tandory/TD_Bind.h"
#include "Tandory/TD_FailMacros.h"
#include "Tandory/TD_GamePanelType.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/TD_PopPanelType.h"
#include "Tandory/TD_PopRewardPanel_RewardType.h"
#include "Tandory/UI/GamePanels/TD_Slots_ButtonAnimation.h"
#include "Tandory/UI/TD_GiveupControl.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_PopAnimations.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tandory::UI {

namespace {

constexpr const char* kNoSymbolPrefix = "Get TD_DiceSlotsRewardOffsetY Error : key is not exist in dict. key : ";

// Hiding and fading in both go through this helper, so they work with the same end colour and
// rate.
TD_GiveupControl Nothanks(engine::Text& link) {
  return TD_GiveupControl::Fade(link, TD_PopPanel_DiceSlots::color_EndThanks, TD_PopPanel_DiceSlots::NothanksFadeRate);
}

}  // namespace

void TD_PopPanel_DiceSlots::BindFields(engine::Bindings& b) {
  TD_BIND(b, btn_Spin);
  TD_BIND(b, img_buttonText);
  TD_ReelMachine::BindWidgets(b, img_L, img_M, img_R, img_Light);
  TD_BIND(b, text_nothanks);
  // Each of these names serves two fields, for different components on one object: the button on
  // text_nothanks and the animation on btn_Spin. Renaming either object in the prefab affects both
  // of its fields.
  b.Bind("text_nothanks", btn_nothanks_);
  b.Bind("btn_Spin", _ButtonAnimation);
}

void TD_PopPanel_DiceSlots::Awake() {
  TD_UIBase::Awake();
  finalOffsetX = 0.0f;
  // The sprites come from the atlas of the slots game panel. Without a UI manager the atlas is
  // null, and each lookup below logs an error and gives null.
  slotsSA = TD_UIManager::Instance
                ? TD_UIManager::Instance->GetSpriteAtlas(static_cast<int>(TD_GamePanelType::SlotsPanel))
                : nullptr;
  auto sprite = [this](const char* name) -> const engine::Sprite* {
    const engine::Sprite* found = slotsSA ? slotsSA->GetSprite(name) : nullptr;
    if (!found)
      engine::Debug::LogError(std::string("Get TD_DiceSlotsSprite Error : atlas has no sprite ") + name + ".");
    return found;
  };
  sp_spin = sprite("TD_Sprite_Slots_Spin");
  sp_adAgain = sprite("TD_Sprite_Slots_Again");
  sp_LightA = sprite("TD_Sprite_Slots_LightA");
  sp_LightB = sprite("TD_Sprite_Slots_LightB");
  btn_Spin->onClick.AddListener([this] { OnSpinButtonClick(); });
  btn_nothanks_->onClick.AddListener([this] { OnNothanksClick(); });
  _ButtonAnimation->InitLabelMoves(*img_buttonText);
  machine_.Attach({img_L, img_M, img_R}, img_Light, sp_LightA, sp_LightB);
}

std::optional<float> TD_PopPanel_DiceSlots::OffsetOf(std::string_view symbol) {
  return TD_ReelMachine::OffsetOf(dic_name_offsetY, symbol);
}

// A sprite that was not found leaves the label showing its previous picture.
void TD_PopPanel_DiceSlots::SetLabel(const engine::Sprite* sprite) {
  if (sprite) img_buttonText->sprite = sprite;
}

// ---- lifecycle --------------------------------------------------------------

engine::Routine TD_PopPanel_DiceSlots::OnEnter() {
  clickTime = 0;
  isSpining = false;
  needAd = false;
  SetLabel(sp_spin);
  // The optional is dereferenced without a check, so IdleSymbol must stay in dic_name_offsetY; "7"
  // gives 0.948 for all three reels.
  machine_.ShowAll(*OffsetOf(IdleSymbol), finalOffsetX);
  Nothanks(*text_nothanks).Clear();
  co_await TD_PopAnimations::ScalePopEnter(*this);
}

engine::Routine TD_PopPanel_DiceSlots::OnExit() {
  co_await TD_PopAnimations::ScalePopExit(*this);
  TD_Manager* manager = TD_Manager::Instance;
  if (manager) {
    // StartSpin returns from a win without clearing isSpining, so true here means a win. A pending
    // gift then keeps its flag.
    if (isSpining) {
      // Closed by a win: the reward pop that follows runs the rest of the chain.
      manager->canChangeGame = true;
    } else if (manager->hasGift) {
      manager->hasGift = false;
      manager->Random_DiceOrExtraReward(TD_PopRewardPanel_RewardType::Extra);
    } else if (TD_UIManager::Instance && TD_UIManager::Instance->MenuPanel) {
      TD_UIManager::Instance->MenuPanel->CheckGuid();
    }
  }
  StopCoroutine(TD_GiveupControl::RoutineName);
}

// ---- buttons and videos -------------------------------------------------------

void TD_PopPanel_DiceSlots::Draw() {
  TD_Manager* manager = TD_Manager::Instance;
  // Fills rewardIsGold and rewardMutiple as well as the returned amount. Without a manager the
  // amount is 0, which counts as a miss.
  rewardNum = manager ? manager->Random_DiceSlotsReward(rewardIsGold, rewardMutiple) : 0;
}

void TD_PopPanel_DiceSlots::OnSpinButtonClick() {
  TD_Manager::Play_ButtonClick();
  if (isSpining) return;
  if (needAd) {
    ++clickTime;
    TD_Manager::ShowRV(ForThisShowing(&TD_PopPanel_DiceSlots::OnSpinAdCallback, SpinVideoDescription), clickTime,
                       SpinVideoDescription, nullptr);
    return;
  }
  // Set at the free press and reset only by OnEnter, so one visit has one free spin.
  needAd = true;
  // Set before the routine starts, so a second press cannot draw again over the stored outcome.
  isSpining = true;
  Draw();
  StartCoroutine(StartSpin());
}

void TD_PopPanel_DiceSlots::OnSpinAdCallback() {
  clickTime = 0;
  isSpining = true;
  Draw();
  StartCoroutine(StartSpin());
}

void TD_PopPanel_DiceSlots::OnNothanksClick() {
  if (isSpining) return;
  TD_Manager::ShowIV(ForThisShowing(&TD_PopPanel_DiceSlots::OnPopAdCallback, NothanksDescription), NothanksDescription);
}

void TD_PopPanel_DiceSlots::OnPopAdCallback() {
  if (TD_UIManager::Instance) TD_UIManager::Instance->ClosePopPanelAsync(TD_PopPanelType::DiceSlotsPanel);
}

// ---- the spin -------------------------------------------------------------------

std::optional<std::array<float, 3>> TD_PopPanel_DiceSlots::StopOffsets() const {
  if (rewardNum == 0) return TD_ReelMachine::LosingLine(dic_name_offsetY);
  // The key must match a strip symbol exactly: gold with 500 gives "Gold500" and stops all three
  // reels at 0.148, cash with 25 gives "Cash25" and 0.048. An amount with no symbol yields no
  // offsets.
  const std::string key = (rewardIsGold ? "Gold" : "Cash") + std::to_string(rewardNum);
  const std::optional<float> offset = OffsetOf(key);
  TD_FAIL_COND_V_MSG(!offset, std::nullopt, kNoSymbolPrefix + key);
  return std::array<float, 3>{*offset, *offset, *offset};
}

engine::Routine TD_PopPanel_DiceSlots::StartSpin() {
  const std::optional<std::array<float, 3>> stops = StopOffsets();
  if (!stops) {
    // Left idle; the next spin still asks for a video and the link stays as it is.
    isSpining = false;
    co_return;
  }
  co_await machine_.Spin(*this, *stops, finalOffsetX);
  SetLabel(sp_adAgain);
  co_await TD_Manager::WaitForSeconds(StandSeconds);
  // The lights stay on through the StandSeconds wait and stop just before the outcome is acted on.
  machine_.StopLights(*this);

  TD_Manager* manager = TD_Manager::Instance;
  if (rewardNum != 0) {
    // Queued first, so this pop has closed before the reward pop enters.
    if (TD_UIManager::Instance) TD_UIManager::Instance->ClosePopPanelAsync(TD_PopPanelType::DiceSlotsPanel);
    // Gold goes out as AdRandom and cash as AdClaim, so the cash pop resets the multiplier passed
    // here to 1.
    if (manager && rewardIsGold)
      manager->Show_MostRewardPanel(TD_RewardPanelType::AdRandom, TD_RewardType::Gold, rewardNum, rewardMutiple);
    else if (manager)
      manager->Show_CashRewardPanel(TD_RewardPanelType::AdClaim, rewardNum, rewardMutiple);
    co_return;
  }
  // Only a miss reaches this line. The spin button works again, now for a video, and the link
  // starts its delayed fade.
  isSpining = false;
  StartCoroutine(TD_GiveupControl::RoutineName, TD_GiveupControl::WaitShowNothanks(Nothanks(*text_nothanks)));
}

engine::Routine TD_PopPanel_DiceSlots::AutoShiningLight() { return machine_.AutoShiningLight(); }

}  // namespace Tandory::UI
