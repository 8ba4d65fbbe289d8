/*
 * Shows a cash amount and pays it into the save. Entry copies the manager's hand-off into this
 * pop's fields, and the style, the shown amount and the payout are all worked out from those
 * copies. A claim reaches GetReward directly in the free styles and through a video in the ad
 * styles, and GetReward pays and queues the close. Exit picks at most one follow-up before it
 * plays the closing animation. The pulsing light and the give-up fade run beside this as named
 * routines, which exit stops.
 */
#include "Tandory/UI/PopPanels/TD_PopPanel_CashReward.h"

#include <cmath>
#include <limits>

#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_Bind.h"
#include "Tandory/TD_FailMacros.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/TD_PopPanelType.h"
#include "Tandory/TD_PopRewardPanel_RewardType.h"
#include "Tandory/UI/TD_GiveupControl.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_PopAnimations.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/platform/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tandory::UI {

namespace {
TD_Manager* Manager() { return TD_Manager::Instance; }
TD_UIManager* UIManager() { return TD_UIManager::Instance; }

constexpr int CashRewardAtlasKey = static_cast<int>(TD_PopPanelType::CashRewardPanel);
}  // namespace

void TD_PopPanel_CashReward::BindFields(engine::Bindings& b) {
  TD_BIND(b, img_cashIcon);
  TD_BIND(b, text_rewardnum);
  TD_BIND(b, text_get);
  TD_BIND(b, text_reaminTime);
  TD_BIND(b, trans_light);
  TD_BIND(b, go_adicon);
  TD_BIND(b, go_redeem);
  TD_BIND(b, btn_get);
  TD_BIND(b, btn_giveup);
}

void TD_PopPanel_CashReward::Awake() {
  TD_UIBase::Awake();
  btn_get->onClick.AddListener([this] { OnGet(); });
  btn_giveup->onClick.AddListener([this] { OnGiveup(); });
  img_giveup = btn_giveup->targetGraphic();
  if (!img_giveup) {
    // Without an image the button could never be hidden or faded in; give it a clear one.
    engine::Debug::LogError("Create TD_CashReward Panel Error : giveup button has no image.");
    img_giveup = &btn_giveup->gameObject().AddComponent<engine::Image>();
  }

  TD_Manager* manager = Manager();
  // Read once, at creation, so the icon and go_redeem keep this choice for every later showing.
  isPackB = manager && manager->Get_Save_PackB();
  const engine::SpriteAtlas* atlas = UIManager() ? UIManager()->GetSpriteAtlas(CashRewardAtlasKey) : nullptr;
  if (atlas) img_cashIcon->sprite = atlas->GetSprite(isPackB ? CashIconBSpriteName : CashIconASpriteName);
  go_redeem->SetActive(isPackB);
}

engine::Routine TD_PopPanel_CashReward::OnEnter() {
  if (TD_Manager* manager = Manager()) {
    // Copied, so the claim pays what was shown even if the manager's hand-off is rewritten while
    // the pop is open. Without a manager the previous values stay.
    RewardType = manager->RewardType;
    RewardPanelType = manager->RewardPanelType;
    RewardNum = manager->RewardNum;
    RewardMutiple = manager->RewardMutiple;
  }
  if (RewardType != TD_RewardType::Cash)
    engine::Debug::LogError("Show TD_CashReward Panel Error : rewardType is error.");
  // AdClaim and FreeClaim pay the plain amount; showing it multiplied would promise more than the claim pays.
  if (RewardPanelType == TD_RewardPanelType::AdClaim || RewardPanelType == TD_RewardPanelType::FreeClaim)
    RewardMutiple = 1.0f;

  text_reaminTime->text = RemainingPrefix + std::to_string(Save::TD_SaveManager::TodayExtraRewardTimes());
  text_rewardnum->text = TD_Manager::Get_CashShowText(GrantedAmount());
  const bool giveupFadesIn = SetUpStyle();

  // A light routine left from an earlier showing would add its own step to the same scale each
  // frame, so it is stopped before a new one starts.
  StopCoroutine(AutoScaleLightName);
  StartCoroutine(AutoScaleLightName, AutoScaleLight());
  const TD_GiveupControl giveup = TD_GiveupControl::Tint(*img_giveup, GiveupFadeRate);
  giveup.Clear();

  co_await TD_PopAnimations::ScalePopEnter(*this);

  if (TD_Manager* manager = Manager()) manager->Play_Effect();
  // Started after the entry animation, so the fade's delay counts from the opened pop. In the free
  // styles nothing starts it, and the give-up stays as Clear left it.
  if (giveupFadesIn) StartCoroutine(TD_GiveupControl::RoutineName, TD_GiveupControl::WaitShowNothanks(giveup));
}

bool TD_PopPanel_CashReward::SetUpStyle() {
  switch (RewardPanelType) {
    case TD_RewardPanelType::AdRandom:
      go_adicon->SetActive(true);
      text_get->text = RandomLabel;
      return true;
    case TD_RewardPanelType::AdClaim:
      go_adicon->SetActive(true);
      text_get->text = AdSaveLabel;
      return true;
    // Both free styles look alike here. They differ in the multiplier, which OnEnter has already
    // set to 1 for FreeClaim.
    case TD_RewardPanelType::FreeMutipleClaim:
    case TD_RewardPanelType::FreeClaim:
      go_adicon->SetActive(false);
      text_get->text = FreeSaveLabel;
      return false;
    default:
      // The claim button does nothing in this style, so the give-up is the only way out of the pop.
      TD_FAIL_V_MSG(true, "Show TD_CashReward Panel Error : panelType is error.");
  }
}

void TD_PopPanel_CashReward::OnPause() {}

void TD_PopPanel_CashReward::OnResume() {}

engine::Routine TD_PopPanel_CashReward::OnExit() {
  clikcAdTime = 0;

  // What waits after a reward: a pending gift first, else a due rate-us pop, else the next guide.
  if (TD_Manager* manager = Manager()) {
    // With both flags set the gift goes first and willRateus stays true for a later close. Each
    // flag is cleared before its follow-up starts, so it is used once.
    if (manager->hasGift) {
      manager->hasGift = false;
      manager->Random_DiceOrExtraReward(TD_PopRewardPanel_RewardType::Extra);
    } else if (manager->willRateus) {
      manager->willRateus = false;
      if (TD_UIManager* ui = UIManager()) ui->ShowPopPanelAsync(TD_PopPanelType::Rateus);
    } else if (TD_UIManager* ui = UIManager(); ui && ui->MenuPanel) {
      ui->MenuPanel->CheckGuid();
    }
  }

  co_await TD_PopAnimations::ScalePopExit(*this);

  // Stopped only after the closing animation, so the light keeps pulsing while the pop scales out.
  StopCoroutine(AutoScaleLightName);
  StopCoroutine(TD_GiveupControl::RoutineName);
}

void TD_PopPanel_CashReward::OnGet() {
  TD_Manager::Play_ButtonClick();
  switch (RewardPanelType) {
    case TD_RewardPanelType::AdRandom:
      // The multiplier handed over is what the video pays.
      RequestVideo();
      return;
    case TD_RewardPanelType::AdClaim:
      // GetReward works out the amount from this field after the video, so the factor has to be 1
      // before the request goes out.
      RewardMutiple = 1.0f;
      RequestVideo();
      return;
    case TD_RewardPanelType::FreeClaim:
      RewardMutiple = 1.0f;
      GetReward();
      return;
    case TD_RewardPanelType::FreeMutipleClaim:
      // The multiplier handed over is kept: 200 at x3 pays 600.
      GetReward();
      return;
    default:
      TD_FAIL_MSG("Get TD_Cash Reward Error : panelType is error.");
  }
}

void TD_PopPanel_CashReward::RequestVideo() {
  // Counted before the request, so the first press passes 1 and a repeated press without a payout
  // passes 2.
  ++clikcAdTime;
  TD_Manager::ShowRV(ForThisShowing(&TD_PopPanel_CashReward::GetReward, VideoDescription()), clikcAdTime,
                     VideoDescription(), nullptr);
}

void TD_PopPanel_CashReward::GetReward() {
  clikcAdTime = 0;
  const engine::Vector3 startPos = img_cashIcon->transform().position();
  // Worked out once, so the wallet and the flying cash use the same number.
  const int32_t granted = GrantedAmount();
  if (TD_Manager* manager = Manager()) manager->Add_Save_CurrentCash(granted);
  // The store keeps the count at 0 or above.
  Save::TD_SaveManager::TodayExtraRewardTimes(Save::TD_SaveManager::TodayExtraRewardTimes() - 1);
  if (TD_UIManager* ui = UIManager()) {
    ui->FlyEffectTo_MenuTarget(startPos, TD_MenuFlyTarget::Cash, granted);
    ui->ClosePopPanelAsync(TD_PopPanelType::CashRewardPanel);
  }
}

// Unlike GetReward, this leaves the day's count of extra rewards as it is.
void TD_PopPanel_CashReward::OnGiveup() {
  TD_Manager::Play_ButtonClick();
  if (TD_UIManager* ui = UIManager()) ui->ClosePopPanelAsync(TD_PopPanelType::CashRewardPanel);
}

engine::Routine TD_PopPanel_CashReward::AutoScaleLight() {
  // A stopped routine leaves the light at whatever scale it had reached, so each run starts again
  // from 1.
  trans_light->SetLocalScale({1.0f, 1.0f, 1.0f});
  bool growing = true;
  for (;;) {
    co_await engine::NextFrame{};
    // A fixed step per frame, not per second: the pulse runs faster at higher frame rates.
    const float step = growing ? LightStepPerFrame : -LightStepPerFrame;
    // From 1.0 to 1.3 in steps of 0.003 takes about 100 frames each way, roughly 1.7 s at 60
    // frames per second.
    const engine::Vector3 now = trans_light->localScale();
    trans_light->SetLocalScale({now.x + step, now.y + step, now.z});
    // The direction is judged after the step, so the scale can pass a limit by up to one step
    // before it turns back.
    if (now.x + step >= LightMaxScale)
      growing = false;
    else if (now.x + step <= LightMinScale)
      growing = true;
  }
}

// For example, RewardNum 33 at x1.5 gives 49.5, which is cut to 49. A float holds every whole
// number only up to 16777216, so larger products may already be rounded.
int32_t TD_PopPanel_CashReward::GrantedAmount() const {
  const float product = RewardMutiple * static_cast<float>(RewardNum);
  // Out of the 32-bit range (or not a number) the cast would be undefined; saturate instead.
  if (std::isnan(product)) return 0;
  // As a float the largest int32_t, 2147483647, becomes 2147483648, so >= also catches that value,
  // which no longer fits.
  if (product >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (product <= static_cast<float>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(product);
}

std::string TD_PopPanel_CashReward::VideoDescription() const {
  return "Get Cash Reward in " + EnumNameOrNumber(RewardPanelType) + " RewardPanel";
}

}  // namespace Tandory::UI
