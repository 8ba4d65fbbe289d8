/*
 * Shows one prize, settles how it may be claimed and pays it. Entry copies the prize from
 * TD_Manager, and the style step then adjusts amount, multiplier, texts and the need for a video.
 * A claim runs through GetReward to Pay, while the link only closes the pop and leaves the rest to
 * OnExit. hasLookAd joins these paths: it is set once the prize is paid, and both OnExit and
 * pending ad callbacks test it. What is paid comes from GrantedAmount, the product of
 * RewardMutiple and RewardNum.
 */
#include "Tandory/UI/PopPanels/TD_PopPanel_Reward.h"

#include <cmath>
#include <limits>

#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_Bind.h"
#include "Tandory/TD_FailMacros.h"
#include "Tandory/TD_GamePanelType.h"
#include "Tandory/TD_Guid_Type.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/TD_MenuFlyTarget.h"
#include "Tandory/TD_PopPanelType.h"
#include "Tandory/TD_PopRewardPanel_RewardType.h"
#include "Tandory/UI/TD_GiveupControl.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_PopAnimations.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tandory::UI {

namespace {

using Save::TD_SaveManager;

// Logs and returns null when there is no manager, so callers test the result and skip their step.
TD_Manager* Manager() {
  TD_FAIL_COND_V_MSG(!TD_Manager::Instance, nullptr, "Show TD_PopPanel_Reward Error : no TD_Manager.");
  return TD_Manager::Instance;
}

TD_UIManager* UIManager() {
  TD_FAIL_COND_V_MSG(!TD_UIManager::Instance, nullptr, "Show TD_PopPanel_Reward Error : no TD_UIManager.");
  return TD_UIManager::Instance;
}

std::string Amount(int32_t amount) { return "+" + std::to_string(amount); }

}  // namespace

void TD_PopPanel_Reward::BindFields(engine::Bindings& b) {
  TD_BIND(b, img_rewardIcon);
  TD_BIND(b, text_rewardNum);
  TD_BIND(b, text_buttonText);
  TD_BIND(b, text_claim);
  TD_BIND(b, text_claimUnderline);
  TD_BIND(b, text_title);
  TD_BIND(b, btn_);
  TD_BIND(b, btn_claim);
  TD_BIND(b, go_adIcon);
  TD_BIND(b, cg_nothanks);
}

void TD_PopPanel_Reward::Awake() {
  TD_UIBase::Awake();
  trans_btn = &btn_->transform();
  btn_->onClick.AddListener([this] { OnButtonClick(); });
  btn_claim->onClick.AddListener([this] { OnClaim(); });
}

// ---- Lifecycle ----

engine::Routine TD_PopPanel_Reward::OnEnter() {
  if (TD_Manager* m = Manager()) {
    // Copied rather than read from the manager later, because the style step rewrites RewardNum,
    // RewardMutiple and RewardPanelType for this showing.
    RewardType = m->RewardType;
    RewardPanelType = m->RewardPanelType;
    RewardNum = m->RewardNum;
    RewardMutiple = m->RewardMutiple;
    img_rewardIcon->sprite = m->Get_RewardSprite(RewardType);
  }
  hasLookAd = false;
  HideLink();
  // Must come before SetUpStyle, which sets this flag to true but never to false.
  needShowNothanks = false;
  SetUpStyle();

  co_await TD_PopAnimations::ScalePopEnter(*this);

  if (TD_Manager* m = Manager()) m->Play_Effect();
  // Until this fade the link stays as HideLink left it, invisible and not pressable.
  if (needShowNothanks) StartCoroutine(TD_GiveupControl::RoutineName, WaitShowNothanks());
}

engine::Routine TD_PopPanel_Reward::OnExit() {
  // The payment below comes before the chain, so the next pop or guide starts with the base amount
  // already saved. An AdClaim prize left by its link pays nothing, as the condition names only the
  // other two video styles.
  clickAdTime = 0;
  // Whoever leaves an AdRandom or AdDouble prize unclaimed (by the link, or
  // because the ad facade closed the pop) still gets the base amount.
  if (!hasLookAd &&
      (RewardPanelType == TD_RewardPanelType::AdRandom || RewardPanelType == TD_RewardPanelType::AdDouble)) {
    // Drops a multiplier drawn at entry: 3 pieces at multiplier 4 pay 3 here, not 12.
    RewardMutiple = 1.0f;
    GetReward();
  }

  // What waits next, in this order: a pending gift, the rate-us pop, the menu's guide.
  TD_Manager* m = Manager();
  TD_UIManager* ui = UIManager();
  if (m && m->hasGift) {
    m->hasGift = false;
    m->Random_DiceOrExtraReward(TD_PopRewardPanel_RewardType::Extra);
  } else if (m && m->willRateus) {
    m->willRateus = false;
    if (ui) ui->ShowPopPanelAsync(TD_PopPanelType::Rateus);
  } else if (ui && ui->MenuPanel) {
    ui->MenuPanel->CheckGuid();
  }

  co_await TD_PopAnimations::ScalePopExit(*this);
  StopCoroutine(TD_GiveupControl::RoutineName);
}

engine::Routine TD_PopPanel_Reward::WaitShowNothanks() {
  return TD_GiveupControl::WaitShowNothanks(TD_GiveupControl::Group(*cg_nothanks, NothanksFadeRate));
}

// ---- Styles ----

void TD_PopPanel_Reward::SetUpStyle() {
  // The cases that return are complete in themselves; FreeClaim and unknown types break out to the
  // shared code below the switch.
  switch (RewardPanelType) {
    case TD_RewardPanelType::AdRandom:
      SetUpAdRandom();
      return;
    case TD_RewardPanelType::AdClaim:
      needAd = true;
      text_buttonText->text = str_AdClaim;
      SetLink(str_GiveUp, str_GiveUpUnderline);
      SetAdIcon(true);
      ShowAmount(RewardNum);
      needShowNothanks = true;
      return;
    case TD_RewardPanelType::AdDouble:
      needAd = true;
      text_buttonText->text = str_AdDouble;
      SetLink(str_ClaimReward, str_ClaimRewardUnderline);
      SetAdIcon(true);
      // Shows the single amount; the multiplier becomes 2 only on the press, so a prize shown as
      // +5 pays 10 after the video.
      ShowAmount(RewardNum);
      needShowNothanks = true;
      return;
    case TD_RewardPanelType::FreeMutipleClaim:
      needAd = false;
      text_buttonText->text = str_Claim;
      SetAdIcon(false);
      // The multiplier is already final in this style, so the product is shown: 10 at multiplier 3
      // reads +30.
      ShowAmount(GrantedAmount());
      return;
    case TD_RewardPanelType::FreeClaim:
      break;
    default:
      engine::Debug::LogError("Show TD_PopPanel_Reward Error : unknown reward panel type, claimed as FreeClaim.");
      // Stored back so that the press and the exit step also treat the prize as a FreeClaim.
      RewardPanelType = TD_RewardPanelType::FreeClaim;
      break;
  }
  // FreeClaim pays at multiplier 1 whatever was handed over, so it shows that amount.
  needAd = false;
  text_buttonText->text = str_Claim;
  SetAdIcon(false);
  // Set before ShowAmount, because GrantedAmount reads it.
  RewardMutiple = 1.0f;
  ShowAmount(GrantedAmount());
}

void TD_PopPanel_Reward::SetUpAdRandom() {
  // These are the defaults of the style; SetSpecialTokenInfo runs last because it may replace the
  // text, icon, amount and multiplier set here.
  needAd = true;
  SetLink(str_ClaimReward, str_ClaimRewardUnderline);
  SetAdIcon(true);
  ShowAmount(RewardNum);
  needShowNothanks = true;

  // The dice paths draw their own gold multiplier; every other prize draws one here.
  const bool diceGold = RewardType == TD_RewardType::Gold &&
                        TD_SaveManager::Current_GamePanel() == static_cast<int32_t>(TD_GamePanelType::DicePanel);
  if (diceGold) {
    // The multiplier copied from the manager at entry stays in force here.
    text_buttonText->text = str_RandomSmall;
  } else {
    text_buttonText->text = str_RandomBig;
    // Drawn at entry, though the pop goes on showing the plain RewardNum.
    RewardMutiple = static_cast<float>(engine::Random::Range(RandomMutipleMin, RandomMutipleMax + 1));
  }

  if (RewardType == TD_RewardType::Diamond && !TD_SaveManager::GuidSlots() &&
      TD_SaveManager::Current_GamePanel() != -1) {
    if (TD_Manager* m = Manager()) m->next_GuidType = TD_Guid_Type::SlotsGuid;
  }

  SetSpecialTokenInfo();
}

void TD_PopPanel_Reward::SetSpecialTokenInfo() {
  switch (RewardType) {
    case TD_RewardType::Cherry:
    case TD_RewardType::Orange:
    case TD_RewardType::Watermalen:
      // The fruits share one count, so two cherry grants use up the free ones for oranges as well.
      SetSpecialShowTextButton(TD_SaveManager::GetFruitsTimes());
      break;
    case TD_RewardType::StarCoin:
      SetSpecialShowTextButton(TD_SaveManager::GetStarcoinTimes());
      break;
    case TD_RewardType::SSS:
      SetSpecialShowTextButton(TD_SaveManager::Get777Times());
      if (!TD_SaveManager::GuidScratch()) {
        if (TD_Manager* m = Manager()) m->next_GuidType = TD_Guid_Type::ScratchGuid;
      }
      break;
    default:
      needShowNothanks = true;
      break;
  }
}

// Chooses the offer from the number of earlier grants: 0 gives 3 free, 1 gives 2 free, 2 gives 2
// for a video, and from 3 on the video pays the drawn multiplier.
void TD_PopPanel_Reward::SetSpecialShowTextButton(int32_t times) {
  if (times <= 1) {
    // The first two grants are free: 3, then 2.
    SetAdIcon(false);
    text_buttonText->text = str_Claim;
    // RewardNum itself is rewritten, so a grant left unclaimed pays the same 3 or 2 in the exit
    // step.
    RewardNum = times <= 0 ? 3 : 2;
    // Replaces the multiplier drawn in SetUpAdRandom, which would otherwise raise the payment
    // above the amount shown.
    RewardMutiple = 1.0f;
    needAd = false;
    ShowAmount(RewardNum);
    return;
  }
  SetAdIcon(true);
  needAd = true;
  needShowNothanks = true;
  if (times == 2) {
    text_buttonText->text = str_AdClaim;
    RewardNum = 2;
    RewardMutiple = 1.0f;
    ShowAmount(RewardNum);
  } else {
    text_buttonText->text = str_RandomBig;
  }
}

// ---- Player actions ----

void TD_PopPanel_Reward::OnButtonClick() {
  TD_Manager::Play_ButtonClick();
  // True for the free styles and for AdRandom gold whose video has been watched, where this second
  // press collects the revealed amount.
  if (!needAd) {
    if (RewardPanelType == TD_RewardPanelType::AdDouble)
      RewardMutiple = 2.0f;
    else if (RewardPanelType == TD_RewardPanelType::FreeClaim)
      RewardMutiple = 1.0f;
    GetReward();
    return;
  }
  ++clickAdTime;
  // Set before the video so that the callback pays double; if no reward comes, OnExit puts the
  // multiplier back to 1.
  if (RewardPanelType == TD_RewardPanelType::AdDouble) RewardMutiple = 2.0f;
  // AdRandom gold takes two steps: the video reveals the multiplied amount and a further press
  // pays it. Other prizes are paid straight from the callback.
  const bool reveal = RewardPanelType == TD_RewardPanelType::AdRandom && RewardType == TD_RewardType::Gold;
  TD_Manager::ShowRV(
      ForThisPrize(reveal ? &TD_PopPanel_Reward::OnAdCallback : &TD_PopPanel_Reward::GetReward, RewardedVideoDes()),
      clickAdTime, RewardedVideoDes(), nullptr);
}

void TD_PopPanel_Reward::OnClaim() {
  TD_Manager::Play_ButtonClick();
  TD_Manager::ShowIV(ForThisPrize(&TD_PopPanel_Reward::GiveupReward, InterstitialDes()), InterstitialDes());
}

// ---- Outcomes ----

void TD_PopPanel_Reward::OnAdCallback() {
  // Stopped before HideLink, since a fade still running could bring the link back.
  StopCoroutine(TD_GiveupControl::RoutineName);
  needAd = false;
  text_buttonText->text = str_Claim;
  // Shows the product that GetReward will pay: 50 at multiplier 3 changes from +50 to +150.
  ShowAmount(GrantedAmount());
  HideLink();
  SetAdIcon(false);
}

void TD_PopPanel_Reward::GetReward() {
  // Set before the close is requested, so the exit step does not pay again and a late ad callback
  // from ForThisPrize does nothing.
  hasLookAd = true;
  clickAdTime = 0;
  Pay(GrantedAmount(), img_rewardIcon->transform().position());
  // Also when the exit step pays: the pop has left the stack by then and the
  // UI manager drops this request with its not-open warning.
  if (TD_UIManager* ui = UIManager()) ui->ClosePopPanelAsync(TD_PopPanelType::MostRewardPanel);
}

// Pays nothing itself. hasLookAd stays false, so OnExit decides by style whether the base amount
// is due.
void TD_PopPanel_Reward::GiveupReward() {
  RewardMutiple = 1.0f;
  if (TD_UIManager* ui = UIManager()) ui->ClosePopPanelAsync(TD_PopPanelType::MostRewardPanel);
}

void TD_PopPanel_Reward::Pay(int32_t amount, engine::Vector3 startPos) {
  TD_Manager* m = Manager();
  if (!m) return;
  // Has no value until a case sets it, so a case that sets none must leave before the flight at
  // the end.
  TD_MenuFlyTarget target;
  switch (RewardType) {
    case TD_RewardType::Gold:
      m->Add_Save_Gold(amount);
      target = TD_MenuFlyTarget::OneGold;
      break;
    case TD_RewardType::Diamond:
      m->Add_Save_CurrentDiamond(amount);
      target = TD_MenuFlyTarget::Diamond;
      break;
    case TD_RewardType::StarCoin:
      m->Add_Save_CurrentStarCoin(amount);
      target = TD_MenuFlyTarget::StarCoin;
      break;
    // The three fruits fill one count; only the counter they fly to differs.
    case TD_RewardType::Cherry:
      m->Add_Save_CurrentFruits(amount);
      target = TD_MenuFlyTarget::Cherry;
      break;
    case TD_RewardType::Orange:
      m->Add_Save_CurrentFruits(amount);
      target = TD_MenuFlyTarget::Orange;
      break;
    case TD_RewardType::Watermalen:
      m->Add_Save_CurrentFruits(amount);
      target = TD_MenuFlyTarget::Watermalen;
      break;
    case TD_RewardType::SSS:
      m->Add_Save_CurrentSSS(amount);
      target = TD_MenuFlyTarget::SSS;
      break;
    case TD_RewardType::ScratchTicket:
      m->Add_Save_ScratchTicket(amount);
      target = TD_MenuFlyTarget::ScratchTicket;
      break;
    case TD_RewardType::WheelTicket:
      m->Add_Save_WheelTickets(amount);
      target = TD_MenuFlyTarget::WheelTicket;
      break;
    case TD_RewardType::RedDiamond:
      m->Add_Save_RedDiamond(amount);
      target = TD_MenuFlyTarget::RedDiamond;
      break;
    case TD_RewardType::Cash:
      // Cash is paid by the cash-reward pop only.
      return;
    default:
      TD_FAIL_MSG("Get TD_PopPanel_Reward Error : unknown reward type, nothing is paid.");
  }
  // The amount is saved by now; without a UI manager only the flight is lost.
  if (TD_UIManager* ui = UIManager()) ui->FlyEffectTo_MenuTarget(startPos, target, amount);
}

std::function<void()> TD_PopPanel_Reward::ForThisPrize(void (TD_PopPanel_Reward::*action)(), std::string what) {
  // hasLookAd is tested when the callback runs, not when it is made, so of two pending callbacks
  // that would pay, the second finds the prize paid and does nothing.
  return ForThisShowing(
      [this, action] {
        if (!hasLookAd) (this->*action)();
      },
      std::move(what));
}

// ---- Amounts and texts ----

int32_t TD_PopPanel_Reward::GrantedAmount() const {
  // The final cast cuts toward zero: 3 at multiplier 2.5 is 7.5 and pays 7.
  const float product = RewardMutiple * static_cast<float>(RewardNum);
  // NaN compares false with both bounds and would otherwise reach the cast, where the result is
  // undefined.
  if (std::isnan(product)) return 0;
  // Out-of-range products stop at the bounds instead of overflowing the cast.
  constexpr float kTop = 2147483648.0f;  // 2^31
  // The bound is 2^31 because a float holds it exactly, while the largest int32_t, one less, would
  // round up to it. Hence also >=, as 2^31 itself no longer fits.
  if (product >= kTop) return std::numeric_limits<int32_t>::max();
  if (product <= -kTop) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(product);
}

std::string TD_PopPanel_Reward::RewardedVideoDes() const {
  return "Get " + EnumNameOrNumber(RewardType) + " Reward in " + EnumNameOrNumber(RewardPanelType) + " RewardPanel";
}

std::string TD_PopPanel_Reward::InterstitialDes() const {
  return "Givp up " + EnumNameOrNumber(RewardType) + " Reward in " + EnumNameOrNumber(RewardPanelType) + " RewardPanel";
}

// Icon and button position change together, so switch the icon through here; a direct SetActive
// would leave the button placed for the other state.
void TD_PopPanel_Reward::SetAdIcon(bool on) {
  go_adIcon->SetActive(on);
  const engine::Vector2 pos = on ? v2_giveup_btnPos : v2_nogiveup_btnPos;
  trans_btn->SetLocalPosition({pos.x, pos.y, 0.0f});
}

void TD_PopPanel_Reward::ShowAmount(int32_t amount) { text_rewardNum->text = Amount(amount); }

// Sets the texts only; whether the link can be seen is up to HideLink and the fade.
void TD_PopPanel_Reward::SetLink(const char* label, const char* underline) {
  text_claim->text = label;
  text_claimUnderline->text = underline;
}

void TD_PopPanel_Reward::HideLink() {
  cg_nothanks->alpha = 0.0f;
  // Alpha alone would leave an invisible link that still takes presses.
  cg_nothanks->blocksRaycasts = false;
}

}  // namespace Tandory::UI
