#include "Tandory/UI/GamePanels/TD_GamePanel_Slots.h"

#include <algorithm>
#include <cmath>

#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/Save/TD_SaveStore.h"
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
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/platform/FailMacros.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tandory::UI {

namespace {

using Save::TD_SaveManager;
using RewardType = TD_GamePanel_Slots::RewardType;

constexpr int kPositions = static_cast<int>(TD_GamePanel_Slots::dic_type_offsetY.size());
// Reels start to stop after spinTime / 2 seconds: the timer runs at twice real time.
constexpr float kTimerRate = 2.0f;
constexpr float kSpinTimes[3] = {2.0f, 3.0f, 4.0f};
constexpr float kScrollRate = 2.6f;  // strip heights per second
// The settle: a drift past the symbol, then a swing back onto it, in steps per frame.
constexpr float kBackSpeed = 0.005f;
constexpr float kDriftSlowdown = 0.0005f;
constexpr float kSwingSlowdown = 0.002f;
constexpr float kPauseBeforePrize = 0.5f;
constexpr float kLightInterval = 0.1f;

float OffsetAt(int position) { return TD_GamePanel_Slots::dic_type_offsetY[position].second; }

}  // namespace

void TD_GamePanel_Slots::BindFields(engine::Bindings& b) {
  b.Bind("btn_Spin", btn_Spin);
  b.Bind("btn_addMutiple", btn_addMutiple);
  b.Bind("btn_Fruits", btn_Fruits);
  b.Bind("img_L", img_L);
  b.Bind("img_M", img_M);
  b.Bind("img_R", img_R);
  b.Bind("img_Light", img_Light);
  b.Bind("img_ButtonText", img_ButtonText);
  b.Bind("text_FruitNum", text_FruitNum);
  b.Bind("go_lock", go_lock);
  b.Bind("text_Locktime", text_Locktime);
  b.Bind("text_X10", text_X10);
  b.Bind("btn_Spin", _ButtonAnimation);
}

// ---- Creation ----------------------------------------------------------------

void TD_GamePanel_Slots::Awake() {
  TD_UIBase::Awake();
  btn_Spin->onClick.AddListener([this] { OnSpinButtonClick(); });
  btn_addMutiple->onClick.AddListener([this] { OnX10ButtonClick(); });
  btn_Fruits->onClick.AddListener([] {
    TD_Manager* m = TD_Manager::Instance;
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

  _ButtonAnimation->InitLabelMoves(*img_ButtonText);
  lock_.text = text_Locktime;
}

// ---- Lifecycle ---------------------------------------------------------------

engine::Routine TD_GamePanel_Slots::OnEnter() {
  canvasGroup->alpha = 1.0f;
  canvasGroup->blocksRaycasts = true;
  for (engine::Image* reel : {img_L, img_M, img_R}) SetReelOffset(*reel, {finalOffsetX, VerticalOffsetOnEntry});
  CheckIsLock();
  UpdateSpinButtonState(TD_SaveManager::Gold());
  UpdateFruitNumText();
  co_await engine::NextFrame{};
  clickTime = 0;
}

engine::Routine TD_GamePanel_Slots::OnExit() {
  canvasGroup->alpha = 0.0f;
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
  TD_FAIL_COND_MSG(!m, "Spin TD_GamePanel_Slots Error : no TD_Manager.");
  isSpining = true;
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
  DrawSpin();
  UpdateSpinButtonState(m->Get_Save_Gold());
  StartCoroutine("StartSpin", StartSpin());
}

void TD_GamePanel_Slots::DrawSpin() {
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
  lock_.UnlockByVideo();
  OnLockEnded();
}

void TD_GamePanel_Slots::OnLockEnded() {
  CheckIsLock();
  UpdateSpinButtonState(TD_Manager::Instance ? TD_Manager::Instance->Get_Save_Gold() : TD_SaveManager::Gold());
}

// ---- The spin ----------------------------------------------------------------

std::optional<float> TD_GamePanel_Slots::OffsetOf(RewardType symbol) {
  for (const auto& [type, offset] : dic_type_offsetY)
    if (type == symbol) return offset;
  return std::nullopt;
}

std::array<float, 3> TD_GamePanel_Slots::StopOffsetsFor(RewardType outcome) {
  auto draw = [] { return engine::Random::Range(0, kPositions); };
  switch (outcome) {
    case RewardType::Null: {
      // Never three equal symbols: when the first two agree, the third must differ.
      const int l = draw(), m = draw();
      int r = draw();
      if (l == m)
        while (r == l) r = draw();
      return {OffsetAt(l), OffsetAt(m), OffsetAt(r)};
    }
    case RewardType::SS_Other: {
      const float seven = *OffsetOf(RewardType::SSS);
      float r = OffsetAt(draw());
      while (r == seven) r = OffsetAt(draw());
      return {seven, seven, r};
    }
    default:
      break;
  }
  const std::optional<float> offset = OffsetOf(outcome);
  if (!offset) {
    engine::Debug::LogError("Spin TD_GamePanel_Slots Error : no reel offset for " + EnumNameOrNumber(outcome) +
                            ", the reels stop on a losing line.");
    return StopOffsetsFor(RewardType::Null);
  }
  return {*offset, *offset, *offset};
}

void TD_GamePanel_Slots::SetReelOffset(engine::Image& reel, engine::Vector2 offset) {
  reel.material().SetTextureOffset(mat_mainTex_Key, offset);
}

// One frame of a reel; true once it rests on its symbol.
bool TD_GamePanel_Slots::StepReel(Reel& reel, float timer, float finalOffsetX) {
  if (reel.stop) return true;
  if (timer < reel.spinTime) {
    SetReelOffset(*reel.image, {finalOffsetX, reel.startOffsetY});
    return false;
  }
  if (!reel.back) {
    // Jumps to the symbol and drifts past it, slowing down.
    reel.backSpeed -= kDriftSlowdown;
    reel.backTimer += reel.backSpeed;
    SetReelOffset(*reel.image, {finalOffsetX, reel.endOffsetY + reel.backTimer});
    if (reel.backSpeed <= 0.0f) reel.back = true;
    return false;
  }
  // Swings back onto it.
  reel.backSpeed -= kSwingSlowdown;
  reel.backTimer += reel.backSpeed;
  SetReelOffset(*reel.image, {finalOffsetX, reel.endOffsetY + reel.backTimer});
  if (reel.backTimer <= 0.0f) {
    SetReelOffset(*reel.image, {finalOffsetX, reel.endOffsetY});
    reel.stop = true;
  }
  return reel.stop;
}

engine::Routine TD_GamePanel_Slots::StartSpin() {
  if (TD_Manager* m = TD_Manager::Instance) {
    m->SendAdjustSlotsEvent();
    m->canChangeGame = false;
  }
  const std::array<float, 3> ends = StopOffsetsFor(rewardType);
  engine::Image* images[3] = {img_L, img_M, img_R};
  for (size_t i = 0; i < reels_.size(); ++i) {
    Reel& reel = reels_[i];
    reel = Reel{};
    reel.image = images[i];
    reel.spinTime = kSpinTimes[i];
    reel.endOffsetY = ends[i];
    reel.backSpeed = kBackSpeed;
    reel.startOffsetY = images[i]->material().GetTextureOffset(mat_mainTex_Key).y;
  }
  float timer = 0.0f;
  StartCoroutine("AutoShiningLight", AutoShiningLight());
  as_Spin = TD_Manager::Play_SpinSlots();
  co_await engine::NextFrame{};

  while (true) {
    const float dt = engine::Time::unscaledDeltaTime();
    timer += kTimerRate * dt;
    for (Reel& reel : reels_) reel.startOffsetY += kScrollRate * dt;
    bool allStopped = true;
    for (Reel& reel : reels_) allStopped = StepReel(reel, timer, finalOffsetX) && allStopped;
    if (allStopped) break;
    co_await engine::NextFrame{};
  }
  if (engine::AudioSource* sound = as_Spin.get()) sound->Stop();
  as_Spin = {};
  co_await TD_Manager::WaitForSeconds(kPauseBeforePrize);

  StopCoroutine("AutoShiningLight");
  HandOffPrize();
  co_await engine::NextFrame{};

  CheckIsLock();
  UpdateSpinButtonState(TD_SaveManager::Gold());
  isSpining = false;
  if (TD_Manager* m = TD_Manager::Instance) m->canChangeGame = true;
}

void TD_GamePanel_Slots::HandOffPrize() {
  TD_Manager* m = TD_Manager::Instance;
  TD_FAIL_COND_MSG(!m, "Show TD_GamePanel_Slots Error : no TD_Manager, the prize is not handed off.");
  using Panel = TD_RewardPanelType;
  using Kind = TD_RewardType;
  switch (rewardType) {
    case RewardType::Gold:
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

engine::Routine TD_GamePanel_Slots::AutoShiningLight() {
  bool lightA = true;
  while (true) {
    co_await TD_Manager::WaitForSeconds(kLightInterval);
    img_Light->sprite = lightA ? sp_LightA : sp_LightB;
    lightA = !lightA;
  }
}

// ---- The hourly lock ---------------------------------------------------------

void TD_GamePanel_Slots::CheckIsLock() {
  isLocked = lock_.Check();
  if (go_lock->activeSelf() != isLocked) go_lock->SetActive(isLocked);
  SetLabel(isLocked ? sp_adSpeedup : sp_spin);
}

std::string TD_GamePanel_Slots::LockTimeText(int32_t seconds) { return TD_HourlyLock::LockTimeText(seconds); }

engine::Routine TD_GamePanel_Slots::WaitForUnlock(int32_t seconds) {
  return lock_.WaitForUnlock(Save::TD_SaveStore::Now(), std::max(seconds, 0) + 1.0);
}

}  // namespace Tandory::UI
