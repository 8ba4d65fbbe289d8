/*
 * Runs a slot-machine round from the button press to the prize. A press leads to an unlock video,
 * an ad-granted spin or a paid spin; both kinds of spin store their outcome in rewardType and
 * rewardNum before StartSpin plays the reels towards it and hands the prize off. isSpining keeps
 * further presses out until the round ends, and the manager's canChangeGame is down while the
 * routine runs. Refreshes go through CheckIsLock first and UpdateSpinButtonState second, because
 * the second relies on isLocked and replaces the label the first has set.
 */
#include "Tandory/UI/GamePanels/TD_GamePanel_Slots.h"

#include <algorithm>
#include <cmath>

#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/Save/TD_SaveStore.h"
#include "Tandory/TD_Bind.h"
#include "Tandory/TD_FailMacros.h"
#include "Tandory/TD_GamePanelType.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/TD_MenuFlyTarget.h"
#include "Tandory/TD_PopPanelType.h"
#include "Tandory/TD_PopRewardPanel_RewardType.h"
#include "Tandory/TD_RewardPanelType.h"
#include "Tandory/TD_RewardType.h"
#include "Tandory/UI/GamePanels/TD_Slots_ButtonAnimation.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tandory::UI {

namespace {

using Save::TD_SaveManager;
using RewardType = TD_GamePanel_Slots::RewardType;

constexpr float kPauseBeforePrize = 0.5f;

}  // namespace

void TD_GamePanel_Slots::BindFields(engine::Bindings& b) {
  TD_ReelMachine::BindWidgets(b, img_L, img_M, img_R, img_Light);
  TD_BIND(b, btn_Spin);
  TD_BIND(b, btn_addMutiple);
  TD_BIND(b, btn_Fruits);
  TD_BIND(b, img_ButtonText);
  TD_BIND(b, text_FruitNum);
  TD_BIND(b, go_lock);
  TD_BIND(b, text_Locktime);
  TD_BIND(b, text_X10);
  b.Bind("btn_Spin", _ButtonAnimation);
}

// ---- Creation ----------------------------------------------------------------

void TD_GamePanel_Slots::Awake() {
  TD_UIBase::Awake();
  btn_Spin->onClick.AddListener([this] { OnSpinButtonClick(); });
  btn_addMutiple->onClick.AddListener([this] { OnX10ButtonClick(); });
  btn_Fruits->onClick.AddListener([] {
    TD_Manager* m = TD_Manager::Instance;
    // StartSpin clears canChangeGame, so the shop does not open from here while the reels run.
    if (m && m->canChangeGame && TD_UIManager::Instance)
      TD_UIManager::Instance->ShowPopPanelAsync(TD_PopPanelType::ShopPanel);
  });

  // Fruit prizes fly to this panel's counter.
  if (TD_UIManager::Instance && TD_UIManager::Instance->MenuPanel) {
    auto& targets = TD_UIManager::Instance->MenuPanel->dic_flytarget_transform;
    for (TD_MenuFlyTarget fruit : {TD_MenuFlyTarget::Cherry, TD_MenuFlyTarget::Orange, TD_MenuFlyTarget::Watermalen})
      targets[fruit] = &text_FruitNum->transform();
  }

  mutiplesIndex = 0;
  ShowMutiple();
  finalOffsetX = 0.0f;

  // Without a UI manager or atlas the sprite fields keep their null defaults.
  const engine::SpriteAtlas* atlas =
      TD_UIManager::Instance ? TD_UIManager::Instance->GetSpriteAtlas(static_cast<int>(TD_GamePanelType::SlotsPanel))
                             : nullptr;
  if (atlas) {
    sp_adSpeedup = atlas->GetSprite("TD_Sprite_Slots_Speedup");
    sp_adSpin = atlas->GetSprite("TD_Sprite_Slots_AdSpin");
    sp_spin = atlas->GetSprite("TD_Sprite_Slots_Spin");
    sp_LightA = atlas->GetSprite("TD_Sprite_Slots_LightA");
    sp_LightB = atlas->GetSprite("TD_Sprite_Slots_LightB");
  }
  // Attach is given the light sprites as values, so it has to come after the atlas lookup has
  // filled them.
  machine_.Attach({img_L, img_M, img_R}, img_Light, sp_LightA, sp_LightB);

  _ButtonAnimation->InitLabelMoves(*img_ButtonText);
  // The lock gets its countdown text here, ahead of the first CheckIsLock in OnEnter.
  lock_.text = text_Locktime;
}

// ---- Lifecycle ---------------------------------------------------------------

engine::Routine TD_GamePanel_Slots::OnEnter() {
  canvasGroup->alpha = 1.0f;
  canvasGroup->blocksRaycasts = true;
  machine_.ShowAll(VerticalOffsetOnEntry, finalOffsetX);
  // isLocked must be current before the button refresh, which returns early on it.
  CheckIsLock();
  UpdateSpinButtonState(TD_SaveManager::Gold());
  UpdateFruitNumText();
  co_await engine::NextFrame{};
  clickTime = 0;
}

engine::Routine TD_GamePanel_Slots::OnExit() {
  canvasGroup->alpha = 0.0f;
  // Alpha only makes the panel invisible; raycasts are turned off as well so that it takes no more
  // clicks.
  canvasGroup->blocksRaycasts = false;
  co_await engine::NextFrame{};
}

// ---- Refreshers --------------------------------------------------------------

void TD_GamePanel_Slots::UpdateFruitNumText() {
  const int32_t fruits = TD_Manager::Instance ? TD_Manager::Instance->Get_Save_CurrentFruits() : 0;
  text_FruitNum->text = std::to_string(fruits);
}

void TD_GamePanel_Slots::UpdateSpinButtonState(int32_t gold) {
  // Kept up to date while locked too: a panel made while locked learns of the gold before its first press.
  needAd = gold < baseNum;
  if (isLocked) return;
  // The fallback goes straight to x1, not to the next lower step: at x10 the bet is 10000, so 7000
  // gold gives x1 although x5 would be covered. With less than 1000 gold the index is 0 too, and
  // needAd decides how the spin is paid.
  if (gold < CurrentBet()) mutiplesIndex = 0;
  ShowMutiple();
  SetLabel(needAd ? sp_adSpin : sp_spin);
}

void TD_GamePanel_Slots::ShowMutiple() { text_X10->text = "x" + std::to_string(mutiples[mutiplesIndex]); }

void TD_GamePanel_Slots::SetLabel(const engine::Sprite* sprite) { img_ButtonText->sprite = sprite; }

// ---- Player actions ----------------------------------------------------------

void TD_GamePanel_Slots::OnX10ButtonClick() {
  TD_Manager::Play_ButtonClick();
  const int32_t gold = TD_SaveManager::Gold();
  // The size test comes before the table is read, so x100 wraps to x1 instead of reading past the
  // end. At x5 with 9000 gold the next step needs 10 * 1000, which is not covered, so the bet also
  // returns to x1. A press during a spin affects later bets only, since the running spin has
  // already drawn its outcome.
  const size_t next = static_cast<size_t>(mutiplesIndex) + 1;
  if (next < mutiples.size() && gold >= mutiples[next] * baseNum)
    mutiplesIndex = static_cast<int32_t>(next);
  else
    mutiplesIndex = 0;
  ShowMutiple();
}

void TD_GamePanel_Slots::OnSpinButtonClick() {
  TD_Manager::Play_ButtonClick();
  if (isSpining) return;
  // The lock is tested before the gold, so a locked machine offers the unlock video even when the
  // gold is short as well.
  if (isLocked) {
    ++clickTime;
    TD_Manager::ShowRV(ForThisShowing(&TD_GamePanel_Slots::OnUnlockAdCallback, "slots unlock"), clickTime,
                       "slots unlock", nullptr);
    return;
  }
  if (needAd) {
    ++clickTime;
    TD_Manager::ShowRV(ForThisShowing(&TD_GamePanel_Slots::OnNoGoldAdCallback, "slots adSpin"), clickTime,
                       "slots adSpin", nullptr);
    return;
  }
  TD_Manager* m = TD_Manager::Instance;
  // Tested before isSpining is set; leaving after that point would keep the button blocked, as
  // only StartSpin clears the flag.
  TD_FAIL_COND_MSG(!m, "Spin TD_GamePanel_Slots Error : no TD_Manager.");
  isSpining = true;
  // The stake is fixed and the outcome drawn before the gold is taken. UpdateSpinButtonState may
  // lower the multiplier once the gold has dropped, and a later read of CurrentBet could then
  // differ from what was paid.
  const int32_t bet = CurrentBet();
  DrawSpin();
  m->Add_Save_Gold(-bet);
  StartCoroutine("StartSpin", StartSpin());
}

void TD_GamePanel_Slots::OnNoGoldAdCallback() {
  clickTime = 0;
  TD_Manager* m = TD_Manager::Instance;
  TD_FAIL_COND_MSG(!m, "Spin TD_GamePanel_Slots Error : no TD_Manager.");
  isSpining = true;
  // The draw uses CurrentBet, so it precedes the refresh, which can reset the multiplier.
  DrawSpin();
  UpdateSpinButtonState(m->Get_Save_Gold());
  StartCoroutine("StartSpin", StartSpin());
}

void TD_GamePanel_Slots::DrawSpin() {
  // Callers must have checked the manager, as both spin paths do; it is dereferenced here without
  // a test.
  TD_Manager& m = *TD_Manager::Instance;
  // The draw reads the new count, so it is raised first.
  m.Add_Save_SlotsTotalTimes(1);
  int32_t num = 0;
  rewardType = m.Random_SlotsReward(CurrentBet(), num);
  rewardNum = num;
}

void TD_GamePanel_Slots::OnUnlockAdCallback() {
  clickTime = 0;
  isLocked = false;
  // The stored lock has to be lifted before OnLockEnded, because CheckIsLock overwrites isLocked
  // with whatever the lock reports.
  lock_.UnlockByVideo();
  OnLockEnded();
}

void TD_GamePanel_Slots::OnLockEnded() {
  // With the old isLocked still set, the button refresh would stop before it reached the bet and
  // the label.
  CheckIsLock();
  UpdateSpinButtonState(TD_Manager::Instance ? TD_Manager::Instance->Get_Save_Gold() : TD_SaveManager::Gold());
}

// ---- The spin ----------------------------------------------------------------

std::optional<float> TD_GamePanel_Slots::OffsetOf(RewardType symbol) {
  return TD_ReelMachine::OffsetOf(dic_type_offsetY, symbol);
}

std::array<float, 3> TD_GamePanel_Slots::StopOffsetsFor(RewardType outcome) {
  switch (outcome) {
    case RewardType::Null:
      return TD_ReelMachine::LosingLine(dic_type_offsetY);
    case RewardType::SS_Other: {
      // Two sevens and anything but a third one.
      constexpr auto positions = static_cast<int32_t>(dic_type_offsetY.size());
      // The dereference relies on SSS being in the strip table. It is at position 7 now, so the
      // third reel takes one of positions 0 to 6; position 2, for example, gives the stops 0.94,
      // 0.94 and 0.31.
      const int32_t seven = *TD_ReelMachine::PositionOf(dic_type_offsetY, RewardType::SSS);
      const float sevenY = dic_type_offsetY[seven].second;
      return {sevenY, sevenY, dic_type_offsetY[TD_ReelMachine::PositionOtherThan(positions, seven)].second};
    }
    default:
      break;
  }
  // Every other outcome shows its symbol three times: Cash stops all reels at 0.19.
  const std::optional<float> offset = OffsetOf(outcome);
  if (!offset) {
    engine::Debug::LogError("Spin TD_GamePanel_Slots Error : no reel offset for " + EnumNameOrNumber(outcome) +
                            ", the reels stop on a losing line.");
    // The recursion ends at once, since the Null case returns without looking up an offset.
    return StopOffsetsFor(RewardType::Null);
  }
  return {*offset, *offset, *offset};
}

engine::Routine TD_GamePanel_Slots::StartSpin() {
  if (TD_Manager* m = TD_Manager::Instance) {
    m->SendAdjustSlotsEvent();
    m->canChangeGame = false;
  }
  // The stops are worked out from rewardType before the reels start, so the animation has no say
  // in the prize.
  co_await machine_.Spin(*this, StopOffsetsFor(rewardType), finalOffsetX);
  co_await TD_Manager::WaitForSeconds(kPauseBeforePrize);

  machine_.StopLights(*this);
  HandOffPrize();
  co_await engine::NextFrame{};

  // DrawSpin counted this spin at its start, but the lock is read only now, so a lock that falls
  // due appears after the prize has been handed off.
  CheckIsLock();
  UpdateSpinButtonState(TD_SaveManager::Gold());
  // Cleared after the lock and needAd are up to date, so the next accepted press takes the right
  // branch.
  isSpining = false;
  if (TD_Manager* m = TD_Manager::Instance) m->canChangeGame = true;
}

engine::Routine TD_GamePanel_Slots::AutoShiningLight() { return machine_.AutoShiningLight(); }

void TD_GamePanel_Slots::HandOffPrize() {
  TD_Manager* m = TD_Manager::Instance;
  TD_FAIL_COND_MSG(!m, "Show TD_GamePanel_Slots Error : no TD_Manager, the prize is not handed off.");
  using Panel = TD_RewardPanelType;
  using Kind = TD_RewardType;
  switch (rewardType) {
    case RewardType::Gold:
      // Integer division rounds down to a multiple of ten: 1234 becomes 1230, and anything from 0
      // to 9 becomes 0. Diamonds are treated the same way, while cash and fruit keep the drawn
      // amount.
      rewardNum = rewardNum / 10 * 10;
      m->Show_MostRewardPanel(Panel::AdDouble, Kind::Gold, rewardNum, 1);
      return;
    case RewardType::Diamond:
      rewardNum = rewardNum / 10 * 10;
      m->Show_MostRewardPanel(Panel::AdRandom, Kind::Diamond, rewardNum, 1);
      return;
    case RewardType::Cash:
      m->Show_CashRewardPanel(Panel::AdClaim, rewardNum, 1);
      return;
    case RewardType::Gift:
      // A gift does not use rewardNum; the manager makes a draw of its own for it.
      m->Random_DiceOrExtraReward(TD_PopRewardPanel_RewardType::Extra);
      return;
    case RewardType::Cherry:
      m->Show_MostRewardPanel(Panel::AdRandom, Kind::Cherry, rewardNum, 1);
      return;
    case RewardType::Orange:
      m->Show_MostRewardPanel(Panel::AdRandom, Kind::Orange, rewardNum, 1);
      return;
    case RewardType::Watermalen:
      m->Show_MostRewardPanel(Panel::AdRandom, Kind::Watermalen, rewardNum, 1);
      return;
    default:
      return;  // a losing line
  }
}

// ---- The hourly lock ---------------------------------------------------------

void TD_GamePanel_Slots::CheckIsLock() {
  isLocked = lock_.Check();
  // The object is switched only when its state differs from the lock's.
  if (go_lock->activeSelf() != isLocked) go_lock->SetActive(isLocked);
  // The spin label is provisional: the callers here go on to UpdateSpinButtonState, which puts the
  // ad label in its place when the gold is short.
  SetLabel(isLocked ? sp_adSpeedup : sp_spin);
}

std::string TD_GamePanel_Slots::LockTimeText(int32_t seconds) { return TD_HourlyLock::LockTimeText(seconds); }

engine::Routine TD_GamePanel_Slots::WaitForUnlock(int32_t seconds) {
  // A negative wait counts as zero. The added second makes 5 seconds a span of 6.0, so the
  // countdown can begin at the full number.
  return lock_.WaitForUnlock(Save::TD_SaveStore::Now(), std::max(seconds, 0) + 1.0);
}

}  // namespace Tandory::UI
