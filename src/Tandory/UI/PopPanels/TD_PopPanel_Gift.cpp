/*
 * Runs one showing of the gift pop. Entry settles whether the gift is free and dresses the buttons
 * to match. A press on open leads to OpenGift, directly or through a video, which queues the close
 * and passes RewardType and RewardNum from TD_Manager to the next pop. A give-up goes through an
 * interstitial to Giveup, which marks the showing before closing it, and the exit step reads that
 * mark to decide whether to start what waits next. The manager's reward fields must therefore be
 * set before the player presses a button.
 */
#include "Tandory/UI/PopPanels/TD_PopPanel_Gift.h"

#include <cmath>
#include <string>

#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_Bind.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/TD_PopPanelType.h"
#include "Tandory/TD_PopRewardPanel_RewardType.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_PopAnimations.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Debug.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tandory::UI {

using Save::TD_SaveManager;

void TD_PopPanel_Gift::BindFields(engine::Bindings& b) {
  TD_BIND(b, text_remaining);
  TD_BIND(b, text_button);
  TD_BIND(b, btn_open);
  TD_BIND(b, btn_giveup);
  TD_BIND(b, trans_light);
  TD_BIND(b, go_adIcon);
}

// The pop is reused, so the listeners are added here once; adding them in OnEnter would make one
// press act several times from the second showing on.
void TD_PopPanel_Gift::Awake() {
  TD_UIBase::Awake();
  btn_open->onClick.AddListener([this] { OnOpen(); });
  btn_giveup->onClick.AddListener([this] { OnGiveup(); });
  img_giveup = btn_giveup->gameObject().GetComponent<engine::Image>();
  if (!img_giveup) engine::Debug::LogError("prefab TD_PopPanel_Gift: btn_giveup has no image to fade in");
}

// Without a manager this is false, which selects the video path.
bool TD_PopPanel_Gift::IsFirstGift() {
  TD_Manager* manager = TD_Manager::Instance;
  return manager && TD_SaveManager::FirstCome() && manager->NeedFirstComeReward;
}

// Dereferences img_giveup, so callers test that pointer first.
TD_GiveupControl TD_PopPanel_Gift::GiveupControl() const { return TD_GiveupControl::Tint(*img_giveup, GiveupFadeRate); }

// ---- lifecycle --------------------------------------------------------------

engine::Routine TD_PopPanel_Gift::OnEnter() {
  // Reset because the pop is reused: a true left from an earlier give-up would run the chain after
  // an opened gift too.
  isGiveup = false;
  if (img_giveup) GiveupControl().Clear();
  text_remaining->text = RemainingPrefix + std::to_string(TD_SaveManager::TodayExtraRewardTimes());
  // A former showing stopped it at its exit; this keeps a single one turning regardless.
  StopCoroutine(LightRoutineName);
  StartCoroutine(LightRoutineName, AutoRotateGiftLight());

  // OnOpen closes the stored first visit, so asking IsFirstGift again after the press would give
  // another answer than at entry.
  firstGift_ = IsFirstGift();
  go_adIcon->SetActive(!firstGift_);
  text_remaining->gameObject().SetActive(!firstGift_);
  text_button->text = firstGift_ ? FirstGiftLabel : VideoLabel;
  btn_giveup->gameObject().SetActive(!firstGift_);
  const bool giveupFadesIn = !firstGift_ && img_giveup;

  co_await TD_PopAnimations::ScalePopEnter(*this);

  // Started after the enter animation, and skipped on a first gift, whose give-up button is
  // hidden.
  if (giveupFadesIn) StartCoroutine(TD_GiveupControl::RoutineName, TD_GiveupControl::WaitShowNothanks(GiveupControl()));
}

// The light turns on through the exit animation, as its routine is stopped only after the wait.
// The chain comes last, once this pop has left the screen.
engine::Routine TD_PopPanel_Gift::OnExit() {
  co_await TD_PopAnimations::ScalePopExit(*this);
  StopCoroutine(LightRoutineName);
  StopCoroutine(TD_GiveupControl::RoutineName);
  // An opened gift leaves the chain to the pop that pays its content.
  if (isGiveup) RunAfterRewardChain();
}

// Starts one step per call. With both flags set, the gift goes first and willRateus stays set for
// a later chain. Each flag is cleared before its step starts, so that step is not started twice.
void TD_PopPanel_Gift::RunAfterRewardChain() {
  TD_Manager* manager = TD_Manager::Instance;
  if (!manager) return;
  if (manager->hasGift) {
    manager->hasGift = false;
    manager->Random_DiceOrExtraReward(TD_PopRewardPanel_RewardType::Extra);
  } else if (manager->willRateus) {
    manager->willRateus = false;
    if (TD_UIManager::Instance) TD_UIManager::Instance->ShowPopPanelAsync(TD_PopPanelType::Rateus);
  } else if (TD_UIManager::Instance && TD_UIManager::Instance->MenuPanel) {
    TD_UIManager::Instance->MenuPanel->CheckGuid();
  }
}

// ---- buttons ----------------------------------------------------------------

void TD_PopPanel_Gift::OnOpen() {
  TD_Manager::Play_ButtonClick();
  if (firstGift_) {
    // Once per install: the stored flag never turns back on.
    TD_SaveManager::FirstCome(false);
    OpenGift();
    return;
  }
  TD_Manager* manager = TD_Manager::Instance;
  if (!manager) return;
  // Raised before the call, so the first press passes 1 and the second 2.
  ++clickAdTime;
  const std::string description = VideoDescriptionPrefix + EnumNameOrNumber(manager->RewardType);
  TD_Manager::ShowRV(ForThisShowing(&TD_PopPanel_Gift::OpenGift, description), clickAdTime, description, nullptr);
}

void TD_PopPanel_Gift::OpenGift() {
  TD_Manager* manager = TD_Manager::Instance;
  TD_UIManager* ui = TD_UIManager::Instance;
  if (!manager || !ui) return;
  // Queued first, so the gift is gone before the pop with its content enters.
  ui->ClosePopPanelAsync(TD_PopPanelType::GiftPanel);
  // By now the close is queued, so a type without a case is only logged and the gift still goes
  // away.
  switch (manager->RewardType) {
    case TD_RewardType::Cash:
      // The cash-reward pop uses up the day's count when the player claims.
      manager->Show_CashRewardPanel(TD_RewardPanelType::FreeClaim, manager->RewardNum, 1.0f);
      break;
    case TD_RewardType::Gold:
      // Gold uses up the day's count here, at the hand-over: 5 left becomes 4.
      TD_SaveManager::TodayExtraRewardTimes(TD_SaveManager::TodayExtraRewardTimes() - 1);
      manager->Show_MostRewardPanel(TD_RewardPanelType::FreeClaim, TD_RewardType::Gold, manager->RewardNum, 1.0f);
      break;
    default:
      engine::Debug::LogError("Open TD_Gift Error : rewardType is error.");
      break;
  }
}

void TD_PopPanel_Gift::OnGiveup() {
  TD_Manager::Play_ButtonClick();
  TD_Manager* manager = TD_Manager::Instance;
  if (!manager) return;
  const std::string description = GiveupDescriptionPrefix + EnumNameOrNumber(manager->RewardType);
  TD_Manager::ShowIV(ForThisShowing(&TD_PopPanel_Gift::Giveup, description), description);
}

void TD_PopPanel_Gift::Giveup() {
  // Must be set before the close is asked for, because OnExit reads it.
  isGiveup = true;
  if (TD_UIManager::Instance) TD_UIManager::Instance->ClosePopPanelAsync(TD_PopPanelType::GiftPanel);
}

// ---- routines ---------------------------------------------------------------

engine::Routine TD_PopPanel_Gift::AutoRotateGiftLight() {
  // The loop has no end of its own; StopCoroutine in OnExit ends it.
  for (;;) {
    co_await engine::NextFrame{};
    // Unscaled time keeps the speed the same when the game's time scale changes. At -4 degrees per
    // second a full turn takes 90 seconds, and fmod keeps the sign, so -361 becomes -1.
    const float turned = trans_light->localRotation() + LightDegreesPerSecond * engine::Time::unscaledDeltaTime();
    // Kept within one turn, so a pop left open for hours never loses precision.
    trans_light->SetLocalRotation(std::fmod(turned, 360.0f));
  }
}

}  // namespace Tandory::UI
