#include "Tandory/UI/PopPanels/TD_PopPanel_DiceSlots.h"

#include <string>

#include "Tandory/TD_GamePanelType.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/TD_PopPanelType.h"
#include "Tandory/TD_PopRewardPanel_RewardType.h"
#include "Tandory/UI/GamePanels/TD_SlotsReel.h"
#include "Tandory/UI/GamePanels/TD_Slots_ButtonAnimation.h"
#include "Tandory/UI/TD_GiveupControl.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_PopAnimations.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/platform/FailMacros.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tandory::UI {

namespace {

constexpr const char* kNoSymbolPrefix = "Get TD_DiceSlotsRewardOffsetY Error : key is not exist in dict. key : ";
constexpr int32_t kSymbols = static_cast<int32_t>(TD_PopPanel_DiceSlots::dic_name_offsetY.size());

float OffsetAt(int32_t position) { return TD_PopPanel_DiceSlots::dic_name_offsetY[position].second; }

TD_GiveupControl Nothanks(engine::Text& link) {
  return TD_GiveupControl::Fade(link, TD_PopPanel_DiceSlots::color_EndThanks, TD_PopPanel_DiceSlots::NothanksFadeRate);
}

}  // namespace

void TD_PopPanel_DiceSlots::BindFields(engine::Bindings& b) {
  b.Bind("btn_Spin", btn_Spin);
  b.Bind("img_buttonText", img_buttonText);
  b.Bind("img_L", img_L);
  b.Bind("img_M", img_M);
  b.Bind("img_R", img_R);
  b.Bind("img_Light", img_Light);
  b.Bind("text_nothanks", text_nothanks);
  b.Bind("text_nothanks", btn_nothanks_);
  b.Bind("btn_Spin", _ButtonAnimation);
}

void TD_PopPanel_DiceSlots::Awake() {
  TD_UIBase::Awake();
  btn_Spin->onClick.AddListener([this] { OnSpinButtonClick(); });
  finalOffsetX = 0.0f;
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
  btn_nothanks_->onClick.AddListener([this] { OnNothanksClick(); });
  _ButtonAnimation->InitLabelMoves(*img_buttonText);
}

std::optional<float> TD_PopPanel_DiceSlots::OffsetOf(std::string_view symbol) {
  for (const auto& [name, offsetY] : dic_name_offsetY)
    if (name == symbol) return offsetY;
  return std::nullopt;
}

void TD_PopPanel_DiceSlots::SetReels(float offsetY) {
  for (engine::Image* reel : {img_L, img_M, img_R}) TD_SlotsReel::SetOffset(*reel, {finalOffsetX, offsetY});
}

void TD_PopPanel_DiceSlots::SetLabel(const engine::Sprite* sprite) {
  if (sprite) img_buttonText->sprite = sprite;
}

// ---- lifecycle --------------------------------------------------------------

engine::Routine TD_PopPanel_DiceSlots::OnEnter() {
  clickTime = 0;
  isSpining = false;
  needAd = false;
  SetLabel(sp_spin);
  SetReels(*OffsetOf(IdleSymbol));
  Nothanks(*text_nothanks).Clear();
  co_await TD_PopAnimations::ScalePopEnter(*this);
}

engine::Routine TD_PopPanel_DiceSlots::OnExit() {
  co_await TD_PopAnimations::ScalePopExit(*this);
  TD_Manager* manager = TD_Manager::Instance;
  if (manager) {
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
  needAd = true;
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
  if (rewardNum == 0) {
    // A miss never shows three equal symbols.
    const int32_t l = engine::Random::Range(0, kSymbols);
    const int32_t m = engine::Random::Range(0, kSymbols);
    int32_t r = engine::Random::Range(0, kSymbols);
    if (l == m)
      while (r == l) r = engine::Random::Range(0, kSymbols);
    return std::array<float, 3>{OffsetAt(l), OffsetAt(m), OffsetAt(r)};
  }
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
  std::array<TD_SlotsReel, 3> reels{TD_SlotsReel(img_L, 2.0f, (*stops)[0]), TD_SlotsReel(img_M, 3.0f, (*stops)[1]),
                                    TD_SlotsReel(img_R, 4.0f, (*stops)[2])};
  StopCoroutine(LightRoutineName);
  StartCoroutine(LightRoutineName, AutoShiningLight());
  as_Spin = TD_Manager::Play_SpinSlots();
  co_await engine::NextFrame{};

  float timer = 0.0f;
  for (;;) {
    const float dt = engine::Time::unscaledDeltaTime();
    timer += TD_SlotsReel::TimerRate * dt;
    bool standing = true;
    for (TD_SlotsReel& reel : reels) standing = reel.Step(timer, TD_SlotsReel::RunSpeed * dt, finalOffsetX) && standing;
    if (standing) break;
    co_await engine::NextFrame{};
  }
  if (engine::AudioSource* sound = as_Spin.get()) sound->Stop();
  SetLabel(sp_adAgain);
  co_await TD_Manager::WaitForSeconds(StandSeconds);
  StopCoroutine(LightRoutineName);

  TD_Manager* manager = TD_Manager::Instance;
  if (rewardNum != 0) {
    // Queued first, so this pop has closed before the reward pop enters.
    if (TD_UIManager::Instance) TD_UIManager::Instance->ClosePopPanelAsync(TD_PopPanelType::DiceSlotsPanel);
    if (manager && rewardIsGold)
      manager->Show_MostRewardPanel(TD_RewardPanelType::AdRandom, TD_RewardType::Gold, rewardNum, rewardMutiple);
    else if (manager)
      manager->Show_CashRewardPanel(TD_RewardPanelType::AdClaim, rewardNum, rewardMutiple);
    co_return;
  }
  isSpining = false;
  StartCoroutine(TD_GiveupControl::RoutineName, TD_GiveupControl::WaitShowNothanks(Nothanks(*text_nothanks)));
}

engine::Routine TD_PopPanel_DiceSlots::AutoShiningLight() {
  bool lightA = true;
  for (;;) {
    if (img_Light && (lightA ? sp_LightA : sp_LightB)) img_Light->sprite = lightA ? sp_LightA : sp_LightB;
    lightA = !lightA;
    co_await TD_Manager::WaitForSeconds(LightSeconds);
  }
}

}  // namespace Tandory::UI
