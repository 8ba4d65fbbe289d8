/*
 * Runs the menu around the mini-games: its buttons open games and pops, its counters show balances
 * and receive flying rewards, and it also drives the guide bubbles and the countdown to a free
 * wheel spin. The flag isInTD splits this into two modes, outside with the floating entries and
 * inside a game with the counters and bottom bar; SetTDButtonState switches between them. Awake
 * has to come first, as it records the slide positions and sprites used later, and OnEnter then
 * starts the frame-by-frame routines. Routines and click handlers work together through shared
 * members such as freeWheeltimer, hasPop, canClickButton and hasClickGuid.
 */
#include "Tandory/UI/TD_MenuPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_Bind.h"
#include "Tandory/TD_FailMacros.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/TD_PopRewardPanel_RewardType.h"
#include "Tandory/TD_TimeText.h"
#include "Tandory/UI/TD_PopAnimations.h"
#include "Tandory/UI/TD_Pop_FlyReward.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/AmbientMotion.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tandory::UI {

namespace {

using Save::TD_SaveManager;

// Tall screens (a height of at least twice the width) leave room for a notch above the top bar.
constexpr engine::Vector2 kTallTopBarPos{0.0f, -87.0f};
constexpr float kTallGuidY = 600.0f;
constexpr float kGuidY = 513.0f;
// The hidden places: the top bar above the screen, the entries off to the right.
constexpr float kHiddenAbove = 200.0f;
// Added to half the screen width, so on a 1080 wide screen the entries hide at x 540 + 250 = 790.
constexpr float kHiddenRight = 250.0f;
constexpr float kSlideSpeed = 2.0f;  // progress per second: a full slide takes 0.5 s
// The pulse of an arriving icon.
constexpr float kPulseTop = 1.3f;
constexpr float kPulseRate = 3.0f;          // scale per second
constexpr float kLongFrame = 0.04f;         // a frame longer than this...
constexpr float kLongFrameStep = 0.02f;     // ...counts as this much
constexpr float kWheelBaseSpeed = -200.0f;  // degrees per second, clockwise
constexpr float kGuidClickDelay = 1.0f;

TD_Manager* Manager() { return TD_Manager::Instance; }
TD_UIManager* UIManager() { return TD_UIManager::Instance; }
float FrameTime() { return engine::Time::unscaledDeltaTime(); }

// Accepts null and skips objects already in the wanted state, so the routines can call it each
// frame.
void SetActive(engine::GameObject* object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}
void SetActive(engine::Component* component, bool active) {
  if (component) SetActive(&component->gameObject(), active);
}

engine::Vector3 Lerp(engine::Vector3 from, engine::Vector3 to, float t) {
  // Clamping keeps a slide from running past its target when the progress overshoots.
  t = std::clamp(t, 0.0f, 1.0f);
  return from + (to - from) * t;
}

engine::Vector3 At(engine::Vector2 p) { return {p.x, p.y, 0.0f}; }

}  // namespace

TD_MenuPanel::TD_MenuPanel() = default;

void TD_MenuPanel::BindFields(engine::Bindings& b) {
  TD_BIND(b, btn_Back);
  TD_BIND(b, btn_Wheel);
  TD_BIND(b, btn_Scratch);
  TD_BIND(b, btn_Dice);
  TD_BIND(b, btn_Slots);
  TD_BIND(b, btn_Gold);
  TD_BIND(b, btn_Cash);
  TD_BIND(b, btn_SpecialToken);
  TD_BIND(b, btn_RD);
  TD_BIND(b, btn_SlotsOut);
  TD_BIND(b, btn_SlotsOut2);
  TD_BIND(b, btn_WheelOut);
  TD_BIND(b, text_Gold);
  TD_BIND(b, text_Cash);
  TD_BIND(b, text_ScratchTicketNum);
  TD_BIND(b, text_SpecialToken);
  TD_BIND(b, text_rdNum);
  TD_BIND(b, text_wheelOutTime);
  TD_BIND(b, img_SpecialToken);
  TD_BIND(b, img_CashIcon);
  TD_BIND(b, go_SpecialToken);
  TD_BIND(b, rect_Top);
  TD_BIND(b, rect_OutWheelBase);
  TD_BIND(b, go_bottom);
  TD_BIND(b, trans_guidMask);
  TD_BIND(b, trans_guidBase);
  TD_BIND(b, trans_guidDown);
  TD_BIND(b, img_guidBG);
  TD_BIND(b, img_guidIcon);
  TD_BIND(b, text_guidDes);
  TD_BIND(b, go_wheelRP);
  TD_BIND(b, go_signRP);
  TD_BIND(b, go_scratchRP);
  TD_BIND(b, go_cashoutTips_cash);
  TD_BIND(b, go_cashoutTips_special);
  TD_BIND(b, go_cashoutTips_redDiamond);
  // Parts of the widgets above: the buttons' own images and the mask's button.
  b.Bind("btn_Scratch", img_scratchbutton);
  b.Bind("btn_Dice", img_dicebutton);
  b.Bind("btn_Wheel", img_wheelbutton);
  b.Bind("btn_Slots", img_slotsbutton);
  b.Bind("btn_SlotsOut", img_slotsOut);
  b.Bind("btn_SlotsOut2", img_slotsOut2);
  b.Bind("btn_Back", img_back_);
  // The mask object is bound twice: as the transform ShowGuideBubble moves between parents, and as
  // the button whose click ends a guide.
  b.Bind("trans_guidMask", btn_guidMask_);
}

// ---- creation ---------------------------------------------------------------

void TD_MenuPanel::Awake() {
  TD_UIBase::Awake();

  rect_OutWheel = &btn_WheelOut->transform();
  // The base turns all the time: a window may show its turning at a calmer rate than the game's.
  rect_OutWheelBase->gameObject().AddComponent<engine::AmbientMotion>();
  // The second slots entry is moved and hidden through its parent, so whatever shares that group
  // goes along; without a parent the button itself is used.
  engine::GameObject* slotsGroup = btn_SlotsOut2->gameObject().parent();
  rect_OutSlots2 = slotsGroup ? &slotsGroup->transform() : &btn_SlotsOut2->transform();

  btn_Back->onClick.AddListener([this] { OnBackOrSettingButtonClick(); });
  btn_Wheel->onClick.AddListener([this] { OnWheelButtonClick(); });
  btn_WheelOut->onClick.AddListener([this] { OnWheelOutButtonClick(); });
  btn_Scratch->onClick.AddListener([this] { OnScratchButtonClick(); });
  btn_Dice->onClick.AddListener([this] { OnDiceButtonClick(); });
  btn_Slots->onClick.AddListener([this] { OnSlotsButtonClick2(); });
  btn_SlotsOut->onClick.AddListener([this] { OnSlotsButtonClick(); });
  btn_SlotsOut2->onClick.AddListener([this] { OnSlotsButtonClick(); });
  btn_Gold->onClick.AddListener([this] { OnGoldButtonClick(); });
  btn_Cash->onClick.AddListener([this] { OnCashButtonClick(); });
  btn_SpecialToken->onClick.AddListener([this] { OnSpecialButtonClick(); });
  btn_guidMask_->onClick.AddListener([this] { OnMaskButtonClick(); });
  btn_RD->onClick.AddListener([this] { OnRDButtonClick(); });

  const int32_t width = engine::Screen::width();
  const int32_t height = engine::Screen::height();
  // The width test guards the division. Cutting to a whole number does not change the outcome:
  // 2159 / 1080 gives 1 and 2160 / 1080 gives 2, so the tall layout starts at exactly twice the
  // width.
  if (width > 0 && height / width >= 2) {
    rect_Top->SetAnchoredPosition(kTallTopBarPos);
    f_guidY = kTallGuidY;
  } else {
    f_guidY = kGuidY;
  }

  // A hidden place is half the screen plus a margin: a height of 1920 puts the bar at y 960 + 200
  // = 1160.
  upPos = {0.0f, height * 0.5f + kHiddenAbove};
  // The shown places are read from the layout, so this must follow the tall-screen shift above;
  // read earlier, the first slide would move the bar back to its unshifted place.
  downPos = rect_Top->localPosition().xy();
  rightPos = {width * 0.5f + kHiddenRight, rect_OutWheel->localPosition().y};
  leftPos = rect_OutWheel->localPosition().xy();
  rightPos2 = {width * 0.5f + kHiddenRight, rect_OutSlots2->localPosition().y};
  leftPos2 = rect_OutSlots2->localPosition().xy();

  trans_guidBase->SetLocalPosition({0.0f, f_guidY, 0.0f});

  // Beyond the icon and tips set below, this flag decides whether the counters open the shop,
  // whether guides run and whether the special token counter shows outside the slots game.
  packB = Manager() && Manager()->Get_Save_PackB();
  MenuAtlas = UIManager() ? UIManager()->GetMenuSpriteAtlas() : nullptr;
  sp_diceOff = MenuSprite("TD_Sprite_Menu_DiceOff");
  sp_diceOn = MenuSprite("TD_Sprite_Menu_DiceOn");
  sp_scratchOff = MenuSprite("TD_Sprite_Menu_ScratchOff");
  sp_scratchOn = MenuSprite("TD_Sprite_Menu_ScratchOn");
  sp_slotsOff = MenuSprite("TD_Sprite_Menu_SlotsOff");
  sp_slotsOn = MenuSprite("TD_Sprite_Menu_SlotsOn");
  sp_wheelOff = MenuSprite("TD_Sprite_Menu_WheelOff");
  sp_wheelOn = MenuSprite("TD_Sprite_Menu_WheelOn");
  sp_back = MenuSprite("TD_Sprite_Menu_Back");
  sp_setting = MenuSprite("TD_Sprite_Menu_Setting");
  sp_slotsOutA = MenuSprite("TD_Sprite_Menu_SlotsA");
  sp_slotsOutB = MenuSprite("TD_Sprite_Menu_SlotsB");
  sp_ScratchToken = MenuSprite("TD_Sprite_Menu_ScratchToken");
  sp_SlotsToken = MenuSprite("TD_Sprite_Menu_SlotsToken");
  sp_DiceToken = MenuSprite("TD_Sprite_Menu_DiceToken");
  img_CashIcon->sprite = MenuSprite(packB ? "TD_Sprite_Menu_CashB" : "TD_Sprite_Menu_CashA");
  SetActive(go_cashoutTips_cash, packB);
  SetActive(go_cashoutTips_special, packB);
  SetActive(go_cashoutTips_redDiamond, packB);

  // Set once here because SetFlyTargets does not touch this key in either mode.
  dic_flytarget_transform[TD_MenuFlyTarget::RedDiamond] = &btn_RD->transform();
  SetActive(go_scratchRP, false);
}

void TD_MenuPanel::Start() {
  // The free spin is due at once: the out-wheel pop opens at start-up.
  freeWheeltimer = 0.0f;
  // Going through the click handler means the button sound plays as well.
  OnWheelOutButtonClick();
}

const engine::Sprite* TD_MenuPanel::MenuSprite(std::string_view name) const {
  // A missing atlas and a missing name both end in the logged error and a null sprite, so callers
  // assign the result without a check of their own.
  const engine::Sprite* sprite = MenuAtlas ? MenuAtlas->GetSprite(name) : nullptr;
  TD_FAIL_COND_V_MSG(
      !sprite, nullptr,
      "Load TD_MenuPanel Error : no sprite " + std::string(name) + " in " + TD_UIManager::MenuAtlasPath + ".");
  return sprite;
}

// ---- lifecycle --------------------------------------------------------------

engine::Routine TD_MenuPanel::OnEnter() {
  canvasGroup->alpha = 1.0f;
  canvasGroup->blocksRaycasts = true;
  if (TD_Manager* m = Manager(); m && TD_SaveManager::FirstCome() && m->NeedFirstComeReward)
    m->Random_DiceOrExtraReward(TD_PopRewardPanel_RewardType::Extra);
  SetTDButtonState(false);
  StartCoroutine("OutWheelTimeDown", OutWheelTimeDown());
  StartCoroutine("AutoRotateOutWheelBase", AutoRotateOutWheelBase());
  // This also starts CheckCanShowOutWheel, the watch that opens the wheel pop once the countdown
  // is over.
  HideOrShowMenuPanel(true);
  // Without a co_await in its body this function would not be a coroutine.
  co_await engine::NextFrame{};
}

engine::Routine TD_MenuPanel::OnExit() { co_await TD_PopAnimations::InstantHide(*this); }

// ---- modes ------------------------------------------------------------------

void TD_MenuPanel::SetTDButtonState(bool show) {
  // Set before anything else, since routines such as ExpandTarget and CheckCanShowOutWheel read it
  // to tell which mode is on.
  isInTD = show;
  if (show) {
    // The counters may be stale on the way in: while outside, ExpandTarget refreshes nothing but
    // the red diamond text.
    UpdateAllContent();
    StopCoroutine("SlotsOutAnimation");
  } else {
    UpdateRedDiamondText();
    // One copy only: two would flip the frames back in the same frame.
    StopCoroutine("SlotsOutAnimation");
    StartCoroutine("SlotsOutAnimation", SlotsOutAnimation());
  }
  SetFlyTargets(show);

  SetActive(go_bottom, show);
  SetActive(btn_Cash, show);
  SetActive(btn_Gold, show);
  SetActive(btn_SpecialToken, show);
  SetActive(btn_RD, !show);
  SetActive(btn_SlotsOut, !show);
  SetActive(btn_WheelOut, !show);
  SetActive(&rect_OutSlots2->gameObject(), !show);
  img_back_->sprite = show ? sp_back : sp_setting;
  if (TD_Manager* m = Manager()) m->SetBGState(show);
}

// Points the reward kinds at widgets that are visible in the given mode. Keys a branch does not
// list keep the target they had.
void TD_MenuPanel::SetFlyTargets(bool inside) {
  using T = TD_MenuFlyTarget;
  auto& targets = dic_flytarget_transform;
  if (inside) {
    targets[T::OneGold] = &btn_Gold->transform();
    targets[T::Cash] = &btn_Cash->transform();
    targets[T::StarCoin] = &btn_SpecialToken->transform();
    targets[T::ScratchTicket] = &btn_Scratch->transform();
    targets[T::Scratch] = &btn_Scratch->transform();
    targets[T::SSS] = &btn_SpecialToken->transform();
    targets[T::Diamond] = &btn_SpecialToken->transform();
    return;
  }
  // Outside a game the counters are hidden, so these rewards all fly to the slots entry.
  for (T key : {T::OneGold, T::Cash, T::StarCoin, T::ScratchTicket, T::Scratch, T::SSS, T::Diamond, T::WheelTicket})
    targets[key] = &btn_SlotsOut->transform();
}

// The shared path of the four bottom buttons and, through the dice handler, of the floating slots
// entries. The click sound plays even when canChangeGame then refuses the switch.
void TD_MenuPanel::OpenGame(TD_GamePanelType type, TD_SpecialTokenType token) {
  TD_Manager::Play_ButtonClick();
  TD_Manager* m = Manager();
  if (!m || !m->canChangeGame) return;
  if (!isInTD) SetTDButtonState(true);
  // Takes away the mark ExpandTarget puts on the scratch button when a ticket arrives during
  // another game.
  if (type == TD_GamePanelType::ScratchPanel) SetActive(go_scratchRP, false);
  if (TD_UIManager* ui = UIManager()) ui->ShowGamePanel(type);
  UpdateBottomButtonState(static_cast<int32_t>(type));
  // Comes last because entering the mode above already chose a token from the saved current panel;
  // the token of the game being opened must have the final word.
  SetSpecialToken(token);
}

void TD_MenuPanel::OnWheelButtonClick() { OpenGame(TD_GamePanelType::WheelPanel, TD_SpecialTokenType::WheelToken); }
void TD_MenuPanel::OnScratchButtonClick() {
  OpenGame(TD_GamePanelType::ScratchPanel, TD_SpecialTokenType::ScratchToken);
}
void TD_MenuPanel::OnDiceButtonClick() { OpenGame(TD_GamePanelType::DicePanel, TD_SpecialTokenType::DiceToken); }
void TD_MenuPanel::OnSlotsButtonClick2() { OpenGame(TD_GamePanelType::SlotsPanel, TD_SpecialTokenType::SlotsToken); }

// Handles both floating slots entries and opens the dice game, not the slots game; the slots game
// has its own handler, OnSlotsButtonClick2. The settings pop is closed first, as it can be opened
// while these entries are on screen.
void TD_MenuPanel::OnSlotsButtonClick() {
  if (TD_UIManager* ui = UIManager()) ui->ClosePopPanelAsync(TD_PopPanelType::SettingPanel);
  OnDiceButtonClick();
}

// One button with two roles, matching the sprite SetTDButtonState gives it: outside it opens the
// settings, inside it closes the game and returns to the outside mode.
void TD_MenuPanel::OnBackOrSettingButtonClick() {
  TD_Manager::Play_ButtonClick();
  TD_Manager* m = Manager();
  TD_UIManager* ui = UIManager();
  if (!m || !ui || !m->canChangeGame) return;
  if (!isInTD) {
    ui->ShowPopPanelAsync(TD_PopPanelType::SettingPanel);
    return;
  }
  ui->CloseCurrentGamePanel();
  SetTDButtonState(false);
}

void TD_MenuPanel::OnCounterButtonClick() {
  TD_Manager::Play_ButtonClick();
  // During a guide the highlighted counter lies above the mask and takes the click itself, so it
  // has to count as the guide's answer too.
  if (canClickButton) hasClickGuid = true;
  TD_Manager* m = Manager();
  // The guide routine resumes in a later frame, so isGuid is still true for the click that ends a
  // guide, and that click does not open the shop as well.
  if (m && !m->isGuid && m->canChangeGame && packB && UIManager())
    UIManager()->ShowPopPanelAsync(TD_PopPanelType::ShopPanel);
}

void TD_MenuPanel::OnGoldButtonClick() { OnCounterButtonClick(); }
void TD_MenuPanel::OnCashButtonClick() { OnCounterButtonClick(); }
void TD_MenuPanel::OnSpecialButtonClick() { OnCounterButtonClick(); }

// Unlike the other counters this one opens the shop without packB, and its click does not answer a
// guide.
void TD_MenuPanel::OnRDButtonClick() {
  TD_Manager::Play_ButtonClick();
  TD_Manager* m = Manager();
  if (m && !m->isGuid && m->canChangeGame && UIManager()) UIManager()->ShowPopPanelAsync(TD_PopPanelType::ShopPanel);
}

void TD_MenuPanel::OnMaskButtonClick() {
  if (canClickButton) hasClickGuid = true;
}

void TD_MenuPanel::UpdateBottomButtonState(int32_t clickbuttonType) {
  // A value outside 0 to 3 matches none of the four games, so the sprites stay as they are instead
  // of all turning off.
  if (clickbuttonType < 0 || clickbuttonType > 3) return;
  const auto on = [clickbuttonType](TD_GamePanelType type) { return clickbuttonType == static_cast<int32_t>(type); };
  img_scratchbutton->sprite = on(TD_GamePanelType::ScratchPanel) ? sp_scratchOn : sp_scratchOff;
  img_dicebutton->sprite = on(TD_GamePanelType::DicePanel) ? sp_diceOn : sp_diceOff;
  img_slotsbutton->sprite = on(TD_GamePanelType::SlotsPanel) ? sp_slotsOn : sp_slotsOff;
  img_wheelbutton->sprite = on(TD_GamePanelType::WheelPanel) ? sp_wheelOn : sp_wheelOff;
}

void TD_MenuPanel::SetSpecialToken(TD_SpecialTokenType token) {
  TD_Manager* m = Manager();
  if (!m) return;
  switch (token) {
    // Dice and wheel share the star coin balance and its icon. Icon and text are written even when
    // the counter is hidden without packB.
    case TD_SpecialTokenType::DiceToken:
    case TD_SpecialTokenType::WheelToken:
      SetActive(go_SpecialToken, packB);
      img_SpecialToken->sprite = sp_DiceToken;
      text_SpecialToken->text = std::to_string(m->Get_Save_CurrentStarCoin());
      break;
    case TD_SpecialTokenType::SlotsToken:
      // The slots balance shows regardless of packB, unlike the other tokens.
      SetActive(go_SpecialToken, true);
      img_SpecialToken->sprite = sp_SlotsToken;
      text_SpecialToken->text = std::to_string(m->Get_Save_CurrentDiamond());
      break;
    case TD_SpecialTokenType::ScratchToken:
      SetActive(go_SpecialToken, packB);
      img_SpecialToken->sprite = sp_ScratchToken;
      text_SpecialToken->text = std::to_string(m->Get_Save_CurrentSSS());
      break;
    case TD_SpecialTokenType::Null:
      break;
  }
}

// ---- refreshers -------------------------------------------------------------

void TD_MenuPanel::UpdateGoldText() {
  if (TD_Manager* m = Manager()) text_Gold->text = std::to_string(m->Get_Save_Gold());
}

void TD_MenuPanel::UpdateCashText() {
  if (TD_Manager* m = Manager()) text_Cash->text = TD_Manager::Get_CashShowText(m->Get_Save_CurrentCash());
}

void TD_MenuPanel::UpdateScratchTicketText() {
  if (TD_Manager* m = Manager()) text_ScratchTicketNum->text = std::to_string(m->Get_Save_ScratchTicket());
}

void TD_MenuPanel::UpdateRedDiamondText() {
  if (TD_Manager* m = Manager()) text_rdNum->text = std::to_string(m->Get_Save_RedDiamond());
}

void TD_MenuPanel::UpdateSpecialTokenText() {
  switch (TD_SaveManager::Current_GamePanel()) {
    case 0:
      SetSpecialToken(TD_SpecialTokenType::ScratchToken);
      break;
    // Two panels share one case because SetSpecialToken treats DiceToken and WheelToken alike.
    case 1:
    case 3:
      SetSpecialToken(TD_SpecialTokenType::DiceToken);
      break;
    case 2:
      SetSpecialToken(TD_SpecialTokenType::SlotsToken);
      break;
    default:
      break;  // no game open
  }
}

void TD_MenuPanel::UpdateWheelRP() {
  if (TD_Manager* m = Manager()) SetActive(go_wheelRP, m->Get_Save_WheelTickets() > 0);
}

void TD_MenuPanel::UpdateSignRP() {
  if (TD_Manager* m = Manager()) SetActive(go_signRP, m->Get_Save_WetherSign());
}

// Leaves out the red diamonds: their button is hidden inside a game, and SetTDButtonState
// refreshes their text on the way out.
void TD_MenuPanel::UpdateAllContent() {
  UpdateGoldText();
  UpdateCashText();
  UpdateScratchTicketText();
  UpdateSpecialTokenText();
  UpdateWheelRP();
  UpdateSignRP();
  if (TD_UIManager* ui = UIManager()) ui->UpdateSlotsPanel_FruitText();
}

// ---- flying rewards ---------------------------------------------------------

void TD_MenuPanel::FlyToTarget(engine::Vector3 startPos, TD_MenuFlyTarget flyTarget, int32_t num) {
  TD_Manager* m = Manager();
  TD_FAIL_COND_MSG(!m || !m->TD_Fly, "Fly TD_MenuPanel Error : the scene has no TD_Pop_FlyReward.");
  // The reward lands some time after this call returns, so the callback holds the menu weakly and
  // does nothing if the menu has gone by then.
  engine::Weak<TD_MenuPanel> self(this);
  // The target position is taken at launch; a widget that slides during the flight is not
  // followed.
  m->TD_Fly->FlyToTarget(startPos, GetFlyTargetPos(flyTarget), num, flyTarget, [self](TD_MenuFlyTarget arrived) {
    if (TD_MenuPanel* menu = self.get()) menu->FlyToTargetCallback(arrived);
  });
}

engine::Vector3 TD_MenuPanel::GetFlyTargetPos(TD_MenuFlyTarget flyTarget) const {
  auto it = dic_flytarget_transform.find(flyTarget);
  // A reward kind without a registered widget yields a default position, so the flight still takes
  // place and its callback still runs.
  if (it == dic_flytarget_transform.end() || !it->second) return {};
  return it->second->position();
}

// Runs as a reward lands. Fruits and wheel tickets have their texts in other panels and are
// refreshed at once; the other kinds pulse their target, and ExpandTarget updates the number.
void TD_MenuPanel::FlyToTargetCallback(TD_MenuFlyTarget flyTarget) {
  TD_UIManager* ui = UIManager();
  switch (flyTarget) {
    case TD_MenuFlyTarget::Orange:
    case TD_MenuFlyTarget::Cherry:
    case TD_MenuFlyTarget::Watermalen:
      if (ui) ui->UpdateSlotsPanel_FruitText();
      return;
    case TD_MenuFlyTarget::WheelTicket:
      if (ui) ui->UpdateWheelTicketText();
      return;
    default:
      // A new arrival restarts the pulse from the widget's present scale.
      StopCoroutine("ExpandTarget");
      StartCoroutine("ExpandTarget", ExpandTarget(flyTarget));
  }
}

// Grows the target to the top scale, refreshes the matching counter there, then shrinks it back to
// 1. The scale itself is the state, so a restarted pulse goes on from wherever the last one
// stopped.
engine::Routine TD_MenuPanel::ExpandTarget(TD_MenuFlyTarget flyTarget) {
  auto it = dic_flytarget_transform.find(flyTarget);
  if (it == dic_flytarget_transform.end() || !it->second) co_return;
  // It may be another panel's widget, which can go while the pulse runs.
  const engine::Weak<engine::RectTransform> target = it->second;
  bool growing = true;
  for (;;) {
    co_await engine::NextFrame{};
    if (!target) co_return;
    const float dt = FrameTime();
    // At 60 frames per second a step is about 0.017 x 3 = 0.05, so growing from 1 to 1.3 takes
    // some six frames. A hitch of 0.1 s counts as 0.02 and adds 0.06 instead of 0.3, which would
    // be the whole pulse in one jump.
    const float grow = (dt > kLongFrame ? kLongFrameStep : dt) * kPulseRate;
    const engine::Vector3 scale = target->localScale();
    if (growing) {
      // The test comes before the step, so the scale may end slightly above the top value.
      if (scale.x < kPulseTop) {
        target->SetLocalScale(scale + engine::Vector3{grow, grow, grow});
        continue;
      }
      // At the top of the pulse the counter shows its new value.
      growing = false;
      TD_UIManager* ui = UIManager();
      // Outside, the other counters are hidden and wait for the full refresh on entering a game.
      if (!isInTD) {
        if (flyTarget == TD_MenuFlyTarget::RedDiamond) UpdateRedDiamondText();
      } else if (flyTarget == TD_MenuFlyTarget::OneGold) {
        UpdateGoldText();
      } else if (flyTarget == TD_MenuFlyTarget::Cash) {
        UpdateCashText();
      } else if (flyTarget == TD_MenuFlyTarget::ScratchTicket || flyTarget == TD_MenuFlyTarget::Scratch) {
        if (ui) ui->Update_ScratchTicketText();
      } else if (flyTarget == TD_MenuFlyTarget::RedDiamond) {
        UpdateRedDiamondText();
      } else {
        UpdateSpecialTokenText();
      }
      continue;
    }
    if (scale.x > 1.0f) {
      target->SetLocalScale(scale - engine::Vector3{grow, grow, grow});
      continue;
    }
    // A ticket won outside the scratch game marks the scratch button.
    if (flyTarget == TD_MenuFlyTarget::ScratchTicket && TD_SaveManager::Current_GamePanel() != 0 &&
        !go_scratchRP->activeSelf())
      go_scratchRP->SetActive(true);
    co_await engine::NextFrame{};
    // The last shrinking step can pass below 1, for example 1.02 - 0.05 = 0.97, so the exact scale
    // is written at the end. The target is tested again because it may have gone during the await.
    if (target) target->SetLocalScale(engine::Vector3::one());
    co_return;
  }
}

// ---- sliding ----------------------------------------------------------------

void TD_MenuPanel::HideOrShowMenuPanel(bool show) {
  // A slide still under way must stop first, or two routines would write different positions to
  // the same widgets.
  if (cor_Menu) StopCoroutine(cor_Menu);
  cor_Menu = StartCoroutine("AutoHideOrShowMenu", AutoHideOrShowMenu(show));
  if (!show) {
    // While the menu is hidden the free spin must not open its pop, so the watch stops with it.
    StopCoroutine("CheckCanShowOutWheel");
  } else {
    // Lets a spin that is already due open its pop again now that the menu is back.
    hasPop = false;
    StartCoroutine("CheckCanShowOutWheel", CheckCanShowOutWheel());
  }
}

engine::Routine TD_MenuPanel::AutoHideOrShowMenu(bool show) {
  // These arrays share one order: top bar, wheel entry, slots group.
  engine::RectTransform* const widgets[3] = {rect_Top, rect_OutWheel, rect_OutSlots2};
  const engine::Vector3 targets[3] = {At(show ? downPos : upPos), At(show ? leftPos : rightPos),
                                      At(show ? leftPos2 : rightPos2)};
  engine::Vector3 starts[3];
  for (int i = 0; i < 3; ++i) starts[i] = widgets[i]->localPosition();

  // The share of the way already covered.
  const float span = downPos.y - upPos.y;
  // Only the top bar is measured, and all three widgets follow its share. With the bar shown at
  // 800 and hidden at 1160, a slide in that starts at 890 has 90 of 360 left, so a is 0.75. A zero
  // span counts as arrived and avoids dividing by zero.
  const float a = span == 0.0f ? 1.0f : 1.0f - std::fabs((starts[0].y - targets[0].y) / span);
  // A negative share means the bar is farther from its target than the whole way, so it is not
  // between the two recorded places.
  TD_FAIL_COND_CO_MSG(a < 0.0f, "TD Menu Pos is Error.");
  // Inverts the easing curve used below, e = 1 - (1 - p)^4. For a = 0.9375 the fourth root of
  // 0.0625 is 0.5, so the progress starts at 0.5 and the slide lasts 0.25 s. At a = 1 the loop is
  // skipped.
  float progress = 1.0f - std::pow(1.0f - a, 0.25f);
  while (progress < 1.0f) {
    co_await engine::NextFrame{};
    progress += kSlideSpeed * FrameTime();
    const float rest = progress - 1.0f;
    // Fast at first and slow at the end: at half the progress the widgets have covered 1 - 0.0625
    // = 0.9375 of the way.
    const float e = 1.0f - rest * rest * rest * rest;
    for (int i = 0; i < 3; ++i) widgets[i]->SetLocalPosition(Lerp(starts[i], targets[i], e));
  }
  co_await engine::NextFrame{};
  // The last step usually passes 1, where the curve falls slightly below 1 again (progress 1.1
  // gives 0.9999), so the exact targets are written once more.
  for (int i = 0; i < 3; ++i) widgets[i]->SetLocalPosition(targets[i]);
}

engine::Routine TD_MenuPanel::SlotsOutAnimation() {
  float timer = 0.0f;
  for (;;) {
    timer += FrameTime();
    if (timer >= timeInterval) {
      // Subtracting instead of clearing carries the surplus time over, so the flips keep their
      // average pace at uneven frame rates.
      timer -= timeInterval;
      const engine::Sprite* next = slotsOutisA ? sp_slotsOutB : sp_slotsOutA;
      img_slotsOut->sprite = next;
      img_slotsOut2->sprite = next;
      slotsOutisA = !slotsOutisA;
    }
    co_await engine::NextFrame{};
  }
}

// ---- guides -----------------------------------------------------------------

void TD_MenuPanel::CheckGuid() {
  TD_Manager* m = Manager();
  if (!m || m->next_GuidType == TD_Guid_Type::Null || !m->NeedForceCashoutGuid) return;
  // A guide already on screen clears next_GuidType when it ends; a second would fight it for the mask.
  if (cor_Guid_.running()) return;
  // While this is true the counters do not open the shop, so the paths below that show no guide
  // have to clear it again.
  m->isGuid = true;
  if (!packB) {
    m->isGuid = false;
    return;
  }
  switch (m->next_GuidType) {
    case TD_Guid_Type::DiceGuid:
      ShowGuideBubble(btn_Cash, true, str_GuidDollar_name, str_BlueBgSP_name, str_guidCashout);
      // The save is told as the bubble appears, not when the player has clicked it away.
      TD_SaveManager::GuidDice(true);
      cor_Guid_ = StartCoroutine("WaitForClickDiceGuid", WaitForClickDiceGuid());
      break;
    case TD_Guid_Type::ScratchGuid:
      ShowGuideBubble(btn_SpecialToken, false, str_GuidSSS_name, str_BlueBgSP_name, str_guid7);
      TD_SaveManager::GuidScratch(true);
      cor_Guid_ = StartCoroutine("WaitForClickScratchGuid", WaitForClickScratchGuid());
      break;
    case TD_Guid_Type::SlotsGuid:
      ShowGuideBubble(btn_SpecialToken, false, str_GuidDiamond_name, str_GreenBgSP_name, str_guidDimond);
      TD_SaveManager::GuidSlots(true);
      // Shares the scratch guide's routine, since both wait for one click and then end.
      cor_Guid_ = StartCoroutine("WaitForClickScratchGuid", WaitForClickScratchGuid());
      break;
    default:
      // Not a guide: nothing may hold the pop queue for it.
      m->isGuid = false;
      break;
  }
}

void TD_MenuPanel::ShowGuideBubble(engine::Button* highlighted, bool mirrored, std::string_view icon,
                                   std::string_view background, std::string_view text) {
  engine::GameObject& mask = trans_guidMask->gameObject();
  mask.SetActive(true);
  // Last under the top bar, with the highlighted counter after it: that one
  // stays bright and clickable above the mask. The mask keeps its place on screen.
  mask.SetParent(&rect_Top->gameObject(), true);
  // Must come after the mask is moved under the bar, or the mask would cover the counter it should
  // leave bright.
  highlighted->gameObject().SetAsLastSibling();
  // Written in both cases, because the dice guide's second bubble is unmirrored and follows a
  // mirrored one.
  const engine::Vector3 scale = mirrored ? engine::Vector3{-1.0f, 1.0f, 1.0f} : engine::Vector3::one();
  trans_guidBase->SetLocalScale(scale);
  // For a text nested in the mirrored base the two flips cancel out, as -1 x -1 = 1, and its
  // letters read the right way round.
  text_guidDes->transform().SetLocalScale(scale);
  trans_guidDown->SetLocalScale(scale);
  img_guidIcon->sprite = MenuSprite(icon);
  img_guidBG->sprite = MenuSprite(background);
  text_guidDes->text = std::string(text);
}

void TD_MenuPanel::EndGuide() {
  engine::GameObject& mask = trans_guidMask->gameObject();
  // Back under the panel, keeping its place on screen, so the mask no longer belongs to the bar
  // that slides.
  mask.SetParent(&gameObject(), true);
  mask.SetActive(false);
  if (TD_Manager* m = Manager()) {
    m->isGuid = false;
    // Clearing the type keeps the next CheckGuid from showing the same guide again.
    m->next_GuidType = TD_Guid_Type::Null;
  }
}

engine::Routine TD_MenuPanel::WaitForClickScratchGuid() {
  hasClickGuid = false;
  // Clicks during the first second do not count, so a tap meant for something else cannot dismiss
  // the bubble unread.
  canClickButton = false;
  co_await TD_Manager::WaitForSeconds(kGuidClickDelay);
  canClickButton = true;
  while (!hasClickGuid) co_await engine::NextFrame{};
  EndGuide();
}

engine::Routine TD_MenuPanel::WaitForClickDiceGuid() {
  hasClickGuid = false;
  canClickButton = false;
  co_await TD_Manager::WaitForSeconds(kGuidClickDelay);
  canClickButton = true;
  while (!hasClickGuid) co_await engine::NextFrame{};

  // The second bubble points at the star coins.
  ShowGuideBubble(btn_SpecialToken, false, str_GuidStarcoin_name, str_OrangeBgSP_name, str_guidStarcoin);
  // The click on the first bubble left this true; without the reset it would end the second bubble
  // too.
  hasClickGuid = false;
  canClickButton = false;
  co_await TD_Manager::WaitForSeconds(kGuidClickDelay);
  canClickButton = true;
  co_await engine::NextFrame{};
  while (!hasClickGuid) co_await engine::NextFrame{};
  EndGuide();
}

// ---- free out-wheel ---------------------------------------------------------

void TD_MenuPanel::OnWheelOutButtonClick() {
  TD_Manager::Play_ButtonClick();
  if (TD_UIManager* ui = UIManager()) ui->ShowPopPanelAsync(TD_PopPanelType::OutWheelPanel);
}

std::string TD_MenuPanel::WheelTimeText(float seconds) { return TD_TimeText::MinutesSeconds(seconds); }

engine::Routine TD_MenuPanel::OutWheelTimeDown() {
  // The countdown starts full on each entry and the loop has no end of its own; ResetTimer
  // restarts the count by writing the member, not by starting the routine again.
  freeWheeltimer = freeWheelTime;
  engine::GameObject* shown = text_wheelOutTime->gameObject().parent();
  for (;;) {
    freeWheeltimer -= FrameTime();
    if (freeWheeltimer < 0.0f) {
      // Set to exactly zero because CheckCanShowOutWheel and ResetTimer compare with 0.0f. An
      // expired timer drops below zero and is set back here each frame, until something refills
      // it.
      freeWheeltimer = 0.0f;
      // The label's parent is switched, so anything that shares it disappears with the time.
      SetActive(shown, false);
    } else {
      SetActive(shown, true);
      text_wheelOutTime->text = WheelTimeText(freeWheeltimer);
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine TD_MenuPanel::AutoRotateOutWheelBase() {
  for (;;) {
    const float angle = rect_OutWheelBase->localRotation() + kWheelBaseSpeed * FrameTime();
    // Keeps the angle within one turn so it does not grow without bound and lose precision: -362
    // becomes -2, which looks the same. At this speed a turn takes 1.8 s.
    rect_OutWheelBase->SetLocalRotation(std::fmod(angle, 360.0f));
    co_await engine::NextFrame{};
  }
}

engine::Routine TD_MenuPanel::CheckCanShowOutWheel() {
  for (;;) {
    TD_UIManager* ui = UIManager();
    // The timer rests at zero until it is reset, so hasPop is what keeps the pop from being
    // requested again each frame. The wait also lasts while a game is open or the reward wheel's
    // pop is shown.
    if (ui && freeWheeltimer == 0.0f && !isInTD && !hasPop &&
        !ui->HasShow_PopPanel(TD_PopPanelType::OutWheel_F_Panel)) {
      canFreeRotateWheel = true;
      hasPop = true;
      ui->ShowPopPanelAsync(TD_PopPanelType::OutWheelPanel);
    }
    co_await engine::NextFrame{};
  }
}

void TD_MenuPanel::ResetTimer() {
  // Only an expired countdown is refilled; one still running keeps its remaining time.
  if (freeWheeltimer == 0.0f) freeWheeltimer = freeWheelTime;
  canFreeRotateWheel = false;
  hasPop = false;
}

void TD_MenuPanel::OnGameRewardWheel() {
  // Allows a due free spin to open again later; the reward wheel's pop requested below holds it
  // back while that pop is shown.
  hasPop = false;
  if (cor_Menu) StopCoroutine(cor_Menu);
  cor_Menu = StartCoroutine("AutoHideOrShowMenu", AutoHideOrShowMenu(true));
  if (TD_UIManager* ui = UIManager()) ui->ShowPopPanelAsync(TD_PopPanelType::OutWheel_F_Panel);
  StartCoroutine("CheckCanShowOutWheel", CheckCanShowOutWheel());
}

}  // namespace Tandory::UI
