/*
 * Starts the mini-game layer and gives its other parts one object to call for balances, play
 * counts, tips, ads, sounds and reward draws. Awake builds the UI and audio components and loads
 * the config, and Start then shows the menu. A balance change reads the old number from
 * TD_SaveManager, adds with Sum and writes the result back, then refreshes a counter or plays the
 * effect where that balance calls for it. Reward draws are passed on to draws_. Beside all this,
 * Check spends a limited time asking a server whether to turn on NeedShowRedeemShopButton.
 */
#include "Tandory/TD_Manager.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "Ads/Ads.h"
#include "Tandory/Audio/TD_AudioManager.h"
#include "Tandory/Save/TD_SaveBatch.h"
#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/Save/TD_SaveStore.h"
#include "Tandory/TD_Bind.h"
#include "Tandory/TD_ConfigReader.h"
#include "Tandory/TD_FailMacros.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Tips.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_Pop_FlyReward.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/Context.h"
#include "engine/platform/Debug.h"
#include "engine/time/SystemClock.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

namespace Tandory {

TD_Manager::~TD_Manager() {
  // Clears the pointer only while it still names this object, so destroying an old manager does
  // not unhook a newer one that has taken over Instance.
  if (Instance == this) Instance = nullptr;
}

void TD_Manager::BindFields(engine::Bindings& bindings) {
  // The toast is the one field bound with the plain Bind; the two effects and TD_Fly use the
  // optional forms and may stay null.
  bindings.Bind("TD_PopPanel_Tips", _Tips);
  // A scene without celebration effects still runs; Play_Effect then shows nothing.
  TD_BIND_OPTIONAL(bindings, ps_effectL);
  TD_BIND_OPTIONAL(bindings, ps_effectR);
  bindings.BindOptional("TD_Pop_FlyReward", TD_Fly);
}

void TD_Manager::Awake() {
  Instance = this;
  engine::GameObject& self = gameObject();
  // The order of the children matters: child 0 is the background, and children 1 to 3 are handed
  // to the UI manager as its roots. Reordering them in the scene would swap these roles without an
  // error here.
  go_bg = self.GetChild(0);
  engine::Application::SetCurrentTargetFrameRate(60);

  // A missing child becomes a null root instead of a dereference of null.
  auto root = [&](size_t i) { return self.GetChild(i) ? &self.GetChild(i)->transform() : nullptr; };
  auto& ui = self.AddComponent<UI::TD_UIManager>();
  ui.Init(root(1), root(2), root(3));

  LoadConfig();

  auto& audio = self.AddComponent<Audio::TD_AudioManager>();
  audio.Init(self.FindChild("TD_AudioRoot"));

  // Awake does not wait for the answer, so NeedShowRedeemShopButton can turn true frames after the
  // menu has appeared.
  StartCoroutine("Check", Check());
}

void TD_Manager::Start() {
  // Uses TD_UIManager::Instance without a null check, so it relies on Awake having added the UI
  // manager first.
  FirstShowMenuPanel();
  TellWhenProgressIsNotSaved();
}

void TD_Manager::TellWhenProgressIsNotSaved() {
  if (Save::TD_SaveStore::CanSave()) return;
  engine::Debug::LogWarning("Save TD_SaveManager Error : the settings store cannot save, the player is told.");
  Show_PopTipsPanel(ProgressNotSavedTip, ProgressNotSavedTipSeconds);
}

void TD_Manager::LoadConfig() { TD_Config = GameConfig::TD_ConfigReader::LoadResource("TD_ConfigAssets/TD_Config"); }

void TD_Manager::TakeConfig(GameConfig::TD_Config config) {
  // The new config goes in before draws_ is told to forget its rows, so that rows looked up
  // afterwards come from the new one. The version number rises with each swap made here;
  // LoadConfig leaves it as it is.
  TD_Config = std::move(config);
  draws_.ForgetConfigRows();
  ++configVersion_;
}

// ---- hooks ------------------------------------------------------------------

void TD_Manager::FirstShowMenuPanel() { UI::TD_UIManager::Instance->ShowMenuPanel(); }

namespace {
// The menu panel, or null with a warning naming the hook that needed it.
UI::TD_MenuPanel* MenuFor(const char* hook) {
  UI::TD_UIManager* ui = UI::TD_UIManager::Instance;
  // The macro returns from MenuFor itself, so past this line both the manager and its panel exist.
  // The hooks then do nothing when the answer is null.
  TD_WARN_FAIL_COND_V_MSG(!ui || !ui->MenuPanel, nullptr,
                          std::string(hook) + " TD_MenuPanel Error : panel has not show.");
  return ui->MenuPanel.get();
}
}  // namespace

void TD_Manager::HideOrShowTDMenu(bool show) {
  if (UI::TD_MenuPanel* menu = MenuFor("HideOrShow")) menu->HideOrShowMenuPanel(show);
}

void TD_Manager::OnYourGameRewardWheel() {
  if (UI::TD_MenuPanel* menu = MenuFor("RewardWheel")) menu->OnGameRewardWheel();
}

void TD_Manager::SetBGState(bool show) {
  if (go_bg) go_bg->SetActive(show);
}

void TD_Manager::Show_PopTipsPanel(const std::string& content, float time) {
  // OnEnter is given no arguments, so the text and the time go into these fields before it is
  // called. A second tip overwrites those of the first, and the fields change even when the toast
  // is missing.
  str_Tips = content;
  time_Tips = time;
  TD_FAIL_COND_MSG(!_Tips, "Show TD_PopPanel_Tips Error : the toast is gone, the tip is not shown.");
  _Tips->OnEnter();
}

bool TD_Manager::Get_Save_PackB() { return Save::TD_SaveManager::PackB(); }

void TD_Manager::Set_Save_isPackB() {
  // The flag only goes from false to true here, and a repeated call writes nothing to the save.
  if (!Save::TD_SaveManager::PackB()) Save::TD_SaveManager::PackB(true);
}

// ---- ads and analytics ------------------------------------------------------

bool TD_Manager::ShowRV(std::function<void()> callback, int32_t clickTime, const std::string& des,
                        std::function<void()> failCallback) {
  // Without a facade the result is false and neither callback is run, so the caller learns of it
  // from the return value alone.
  TD_FAIL_COND_V_MSG(!Ads::_instance, false, "ShowRV TD_Manager Error : no ad facade, no video is shown.");
  return Ads::_instance->ShowRewardVideo(std::move(callback), clickTime, des, std::move(failCallback));
}

void TD_Manager::ShowIV(std::function<void()> callback, const std::string& des) {
  if (!Ads::_instance) {
    // The caller's flow never waits on an interstitial, not even a missing one.
    engine::Debug::LogError("ShowIV TD_Manager Error : no ad facade, the interstitial is skipped.");
    // Calling an empty std::function throws, hence the test. The callback runs before ShowIV
    // returns in this case.
    if (callback) callback();
    return;
  }
  Ads::_instance->ShowInterstialAd(std::move(callback), des);
}

void TD_Manager::SendAdjustGameStartEvent() {}
void TD_Manager::SendAdjustPlayAdEvent(bool, bool, const std::string&) {}
void TD_Manager::SendAdjustDiceEvent() {}
void TD_Manager::SendAdjustWheelEvent() {}
void TD_Manager::SendAdjustSlotsEvent() {}
void TD_Manager::SendAdjustScratchEvent() {}
void TD_Manager::SendAdjustPackBEvent() {}
void TD_Manager::SendFBAttributeEvent(const std::string&) {}

engine::Routine TD_Manager::WaitForSeconds(float seconds) {
  for (;;) {
    // Zero or a negative time ends without waiting for a frame, while any positive time waits for
    // at least one. With 0.05 s and frames of 0.02 s the remainder goes 0.03, 0.01, -0.01, so it
    // ends after three frames. Unscaled time keeps the wait running when the game's time scale is
    // 0.
    if (seconds <= 0.0f) co_return;
    co_await engine::NextFrame{};
    seconds -= engine::Time::unscaledDeltaTime();
  }
}

// ---- sounds -----------------------------------------------------------------

namespace {
// Read anew for each sound. With no audio manager the Play_ methods return null, so callers must
// be ready for that.
Audio::TD_AudioManager* Player() { return Audio::TD_AudioManager::Instance; }
}  // namespace

engine::AudioSource* TD_Manager::Play_ButtonClick() {
  return Player() ? Player()->PlayOneShot(Audio::TD_PlayAudioType::Button) : nullptr;
}
engine::AudioSource* TD_Manager::Play_SpinDice() {
  return Player() ? Player()->PlayOneShot(Audio::TD_PlayAudioType::SpinDice) : nullptr;
}
engine::AudioSource* TD_Manager::Play_SpinSlots() {
  // Started with PlayLoop, unlike the other sounds here. Nothing in this method ends the loop; the
  // source is handed back to the caller.
  return Player() ? Player()->PlayLoop(Audio::TD_PlayAudioType::SpinSlots) : nullptr;
}
engine::AudioSource* TD_Manager::Play_FlyOver() {
  return Player() ? Player()->PlayOneShot(Audio::TD_PlayAudioType::Fly) : nullptr;
}
void TD_Manager::OnSettingSoundStateChange(bool) {}
void TD_Manager::OnSettingMusicStateChange(bool) {}

// ---- remote switch ----------------------------------------------------------

engine::Routine TD_Manager::Check() {
  // Gives WaitFor a time limit: both run side by side, and the timer counts unscaled seconds until
  // it passes SwitchBudgetSeconds. It runs to the end of the budget even if the switch came on
  // early, since WaitFor then finishes by itself.
  float timer = 0.0f;
  engine::Coroutine waitFor = StartCoroutine("WaitFor", WaitFor());
  for (;;) {
    co_await engine::NextFrame{};
    timer += engine::Time::unscaledDeltaTime();
    if (timer > SwitchBudgetSeconds) break;
  }
  // Ends WaitFor wherever it is suspended, during a request or in the gap between two tries.
  // Without this an unanswered or refused switch would be asked for as long as the manager runs.
  StopCoroutine(waitFor);
}

engine::Routine TD_Manager::WaitFor() {
  const auto& settings = engine::BuildSettings::Current();
  const std::string url = "http://" + settings.Get("switchHost", "127.0.0.1") + ":" +
                          std::to_string(settings.Int("switchPort", 3636)) + SwitchPath + "?" + SwitchQuery;
  engine::HttpClient* http = engine::Context::Current().http;
  // With no HTTP client the switch simply keeps its present value.
  if (!http) co_return;
  while (!NeedShowRedeemShopButton) {
    std::shared_ptr<engine::HttpRequest> request = http->Get(url);
    // Counts from the start of the request, so the time spent waiting for the answer is part of
    // the retry gap. A try that took longer than SwitchRetryGapSeconds is followed by the next one
    // without a further pause.
    float sinceTry = 0.0f;
    // Results arrive at frame starts only, so every try waits at least one frame.
    while (!request->done()) {
      co_await engine::NextFrame{};
      sinceTry += engine::Time::unscaledDeltaTime();
    }
    // All three must hold, and the body must match exactly: an extra space or line break counts as
    // not switched on and leads to another try.
    if (request->status() == 200 && request->error().empty() && request->body() == SwitchOnBody) {
      NeedShowRedeemShopButton = true;
      break;
    }
    // A server that fails fast is not asked again at once: every launching player would send it a
    // request a frame.
    while (sinceTry < SwitchRetryGapSeconds) {
      co_await engine::NextFrame{};
      sinceTry += engine::Time::unscaledDeltaTime();
    }
  }
}

// ---- economy ----------------------------------------------------------------

namespace {

using Save::TD_SaveManager;

// a + b held to the 32-bit range: a balance near its end stays there instead of wrapping.
int32_t Sum(int32_t a, int64_t b) {
  // The addition is done in 64 bits before clamping: 2,147,483,600 + 100 gives 2,147,483,700 there
  // and is then held at 2,147,483,647. The second operand is 64-bit so that callers can pass
  // products and negations that would not fit in 32 bits; it must itself stay well inside the
  // 64-bit range.
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// -value, with the one value that has no 32-bit negation held at the top.
int32_t Spent(int32_t value) { return Sum(0, -static_cast<int64_t>(value)); }

// A play count raised by `value`. At the top of its range it stays there, and
// each raise it cannot take says so in one line.
int32_t Raised(std::string_view key, int32_t count, int32_t value) {
  // Compares against the top minus value, because count + value could itself overflow. With count
  // 2,147,483,640 and value 10 the limit is 2,147,483,637, so the count goes to the top. The test
  // for a positive value comes first, since subtracting a negative one from the top would overflow
  // too.
  if (value > 0 && count > std::numeric_limits<int32_t>::max() - value) {
    engine::Debug::LogError("Add " + std::string(key) + " Error : the count is at its top, it stays there.");
    return std::numeric_limits<int32_t>::max();
  }
  return Sum(count, value);
}

UI::TD_UIManager* Refresher() {
  UI::TD_UIManager* ui = UI::TD_UIManager::Instance;
  // A null result costs only the refresh: callers have already written the new balance when they
  // ask.
  TD_FAIL_COND_V_MSG(!ui, nullptr, "Update TD_UIManager Error : no UI manager, the counter is not refreshed.");
  return ui;
}

engine::DateTime Now() {
  // Regeneration and the daily sign check both take their time from here, so they agree on what
  // "now" is.
  if (engine::WallClock* clock = engine::Context::Current().clock) return clock->Now();
  engine::Debug::LogError("Read TD_Manager Error : no wall clock, the system clock is used.");
  engine::SystemClock system;
  return system.Now();
}

// Calendar days only: year, then month, then day.
bool IsLaterDay(const engine::DateTime& a, const engine::DateTime& b) {
  // A larger unit decides before a smaller one is looked at: 1 March is later than 28 February
  // although 1 is less than 28. The time of day plays no part, so two minutes across midnight are
  // enough for a later day.
  if (a.year() != b.year()) return a.year() > b.year();
  if (a.month() != b.month()) return a.month() > b.month();
  return a.day() > b.day();
}

}  // namespace

int32_t TD_Manager::Get_Save_Gold() { return TD_SaveManager::Gold(); }

void TD_Manager::Add_Save_Gold(int32_t value) {
  // There is no check that the balance covers a spend; the caller has to make it first.
  TD_SaveManager::Gold(Sum(TD_SaveManager::Gold(), value));
  UI::TD_UIManager* ui = Refresher();
  // The menu text is refreshed for a spend only, while the slots button is told the resulting
  // balance after any change, gains and zero included.
  if (ui && value < 0) ui->UpdateMenuPanel_GoldText();
  if (ui) ui->UpdateSlotsSpinButton(TD_SaveManager::Gold());
  if (value > 0) Play_Effect();
}

namespace {

// The adder shared by the five tokens. A gain is not shown here: the caller's
// fly-reward effect refreshes the counter when its icons arrive.
void AddToken(TD_Manager& manager, TD_Shop_ItemType token, int32_t value) {
  // The current, the total and the collection counter land together.
  Save::TD_SaveBatch together;
  // The batch object lives until the function exits, so the early return for a spend closes it as
  // well.
  TD_SaveManager::Set_Token_Num(token, false, Sum(TD_SaveManager::Get_Token_Num(token, false), value));
  if (value < 0) {
    if (UI::TD_UIManager* ui = Refresher()) {
      // Dollar has a counter of its own on the menu; the other tokens share one refresh.
      if (token == TD_Shop_ItemType::Dollar)
        ui->UpdateMenuPanel_CashText();
      else
        ui->UpdateMenuPanel_SpecialTokenText();
    }
    // Leaving here keeps spends out of the total, which therefore only grows. From 500 current and
    // 500 total, a gain of 200 gives 700 and 700, and a spend of 300 then gives 400 and 700.
    return;
  }
  if (value == 0) return;
  TD_SaveManager::Set_Token_Num(token, true, Sum(TD_SaveManager::Get_Token_Num(token, true), value));
  manager.Play_Effect();
  // Counts gains and not amounts: a gain of 50 Fruits raises the counter by 1. Dollar and Diamond
  // have no such counter.
  switch (token) {
    case TD_Shop_ItemType::Fruits:
      TD_SaveManager::GetFruitsTimes(Sum(TD_SaveManager::GetFruitsTimes(), 1));
      break;
    case TD_Shop_ItemType::Lucky777:
      TD_SaveManager::Get777Times(Sum(TD_SaveManager::Get777Times(), 1));
      break;
    case TD_Shop_ItemType::StarCoin:
      TD_SaveManager::GetStarcoinTimes(Sum(TD_SaveManager::GetStarcoinTimes(), 1));
      break;
    default:
      break;
  }
}

}  // namespace

// Cash is kept in cents, both current and total; Get_CashShowText turns it into text with two
// decimals.
int32_t TD_Manager::Get_Save_CurrentCash() { return TD_SaveManager::Get_Token_Num(TD_Shop_ItemType::Dollar, false); }
int32_t TD_Manager::Get_Save_TotalCash() { return TD_SaveManager::Get_Token_Num(TD_Shop_ItemType::Dollar, true); }
void TD_Manager::Add_Save_CurrentCash(int32_t value) { AddToken(*this, TD_Shop_ItemType::Dollar, value); }

int32_t TD_Manager::Get_Save_CurrentDiamond() {
  return TD_SaveManager::Get_Token_Num(TD_Shop_ItemType::Diamond, false);
}
int32_t TD_Manager::Get_Save_TotalDiamond() { return TD_SaveManager::Get_Token_Num(TD_Shop_ItemType::Diamond, true); }
void TD_Manager::Add_Save_CurrentDiamond(int32_t value) { AddToken(*this, TD_Shop_ItemType::Diamond, value); }

int32_t TD_Manager::Get_Save_CurrentFruits() { return TD_SaveManager::Get_Token_Num(TD_Shop_ItemType::Fruits, false); }
int32_t TD_Manager::Get_Save_TotalFruits() { return TD_SaveManager::Get_Token_Num(TD_Shop_ItemType::Fruits, true); }
void TD_Manager::Add_Save_CurrentFruits(int32_t value) { AddToken(*this, TD_Shop_ItemType::Fruits, value); }

int32_t TD_Manager::Get_Save_CurrentSSS() { return TD_SaveManager::Get_Token_Num(TD_Shop_ItemType::Lucky777, false); }
int32_t TD_Manager::Get_Save_TotalSSS() { return TD_SaveManager::Get_Token_Num(TD_Shop_ItemType::Lucky777, true); }
void TD_Manager::Add_Save_CurrentSSS(int32_t value) { AddToken(*this, TD_Shop_ItemType::Lucky777, value); }

int32_t TD_Manager::Get_Save_CurrentStarCoin() {
  return TD_SaveManager::Get_Token_Num(TD_Shop_ItemType::StarCoin, false);
}
int32_t TD_Manager::Get_Save_TotalStarCoin() { return TD_SaveManager::Get_Token_Num(TD_Shop_ItemType::StarCoin, true); }
void TD_Manager::Add_Save_CurrentStarCoin(int32_t value) { AddToken(*this, TD_Shop_ItemType::StarCoin, value); }

int32_t TD_Manager::Get_Save_TokenNum(TD_Shop_ItemType _tokenType, bool isTotal) {
  return TD_SaveManager::Get_Token_Num(_tokenType, isTotal);
}
void TD_Manager::Set_Save_TokenNum(TD_Shop_ItemType _tokenType, bool isTotal, int32_t value) {
  // Overwrites one stored number and nothing else: the total does not follow the current, no
  // effect plays and no counter is refreshed. The Add_Save methods do that work.
  TD_SaveManager::Set_Token_Num(_tokenType, isTotal, value);
}

int32_t TD_Manager::Get_Save_RedDiamond() { return TD_SaveManager::RedDiamond(); }

void TD_Manager::Add_Save_RedDiamond(int32_t value) {
  TD_SaveManager::RedDiamond(Sum(TD_SaveManager::RedDiamond(), value));
  UI::TD_UIManager* ui = UI::TD_UIManager::Instance;
  // Red diamonds have a single balance without a total. The panel is reached directly, so a
  // missing UI manager or menu skips the refresh without a log line.
  if (value < 0 && ui && ui->MenuPanel) ui->MenuPanel->UpdateRedDiamondText();
  if (value > 0) Play_Effect();
}

std::string TD_Manager::Get_Save_ShopItems(TD_Shop_ItemType _ItemType) {
  switch (_ItemType) {
    case TD_Shop_ItemType::Dollar:
      // Dollar is the one item shown with decimals; 1234 stored cents read "12.34". An item type
      // without a balance gives an empty string.
      return Get_CashShowText(Get_Save_CurrentCash());
    case TD_Shop_ItemType::Diamond:
    case TD_Shop_ItemType::Fruits:
    case TD_Shop_ItemType::Lucky777:
    case TD_Shop_ItemType::StarCoin:
      return std::to_string(TD_SaveManager::Get_Token_Num(_ItemType, false));
    default:
      return {};
  }
}

void TD_Manager::Add_Save_ShopItems(TD_Shop_ItemType _ItemType, int32_t value) {
  switch (_ItemType) {
    case TD_Shop_ItemType::Diamond:
      Add_Save_CurrentDiamond(value);
      break;
    case TD_Shop_ItemType::Dollar:
      // The shop counts whole dollars and the save counts cents, so 5 is stored as 500. The
      // product is formed in 64 bits and held to the range: 30,000,000 dollars would be
      // 3,000,000,000 cents and become 2,147,483,647.
      Add_Save_CurrentCash(Sum(0, static_cast<int64_t>(value) * 100));
      break;
    case TD_Shop_ItemType::Fruits:
      Add_Save_CurrentFruits(value);
      break;
    case TD_Shop_ItemType::Lucky777:
      Add_Save_CurrentSSS(value);
      break;
    case TD_Shop_ItemType::StarCoin:
      Add_Save_CurrentStarCoin(value);
      break;
    default:
      break;
  }
}

std::string TD_Manager::Get_CashShowText(int32_t cashValue) {
  // In 64 bits, so that the most negative cents still have an absolute value.
  const int64_t cents = cashValue < 0 ? -static_cast<int64_t>(cashValue) : cashValue;
  // Small amounts need their leading zeros added by hand: 7 becomes "0.07" and 45 becomes "0.45".
  if (cents <= 9) return "0.0" + std::to_string(cents);
  if (cents <= 99) return "0." + std::to_string(cents);
  std::string digits = std::to_string(cents);
  // At least three digits are left by now, so there is always one before the point. The sign is
  // not shown: -250 reads "2.50".
  digits.insert(digits.size() - 2, ".");
  return digits;
}

int32_t TD_Manager::Get_Save_DiceLife() { return TD_SaveManager::DiceLife(); }

void TD_Manager::Add_Save_DiceLife(int32_t value) {
  TD_SaveManager::DiceLife(Sum(TD_SaveManager::DiceLife(), value));
  // Spending lives is what counts as playing: a change of -1 adds one play, and -3 adds three.
  // Gains leave the count alone.
  if (value < 0) Add_Save_DiceTotalTimes(Spent(value));
  // Refreshed for gains as well as spends, unlike the token counters.
  if (UI::TD_UIManager* ui = Refresher()) ui->UpdateDicePanel_DiceLifeText();
}

int32_t TD_Manager::Get_Save_DiceTotalTimes() { return TD_SaveManager::DiceTotalPlayTimes(); }

void TD_Manager::Add_Save_DiceTotalTimes(int32_t value) {
  TD_SaveManager::DiceTotalPlayTimes(Raised("TD_DiceTotalPlayTimes", TD_SaveManager::DiceTotalPlayTimes(), value));
  // Read after the raise, so the play that brings the count to 3 already selects the dice guide.
  // Each later call selects it again until GuidDice is set; otherwise next_GuidType keeps its
  // value.
  if (TD_SaveManager::DiceTotalPlayTimes() > 2 && !TD_SaveManager::GuidDice()) next_GuidType = TD_Guid_Type::DiceGuid;
}

int32_t TD_Manager::Get_Save_ScratchTicket() { return TD_SaveManager::ScratchTickets(); }

void TD_Manager::Add_Save_ScratchTicket(int32_t value) {
  TD_SaveManager::ScratchTickets(Sum(TD_SaveManager::ScratchTickets(), value));
  // A spend refreshes the counter and adds as many plays as tickets used. A gain plays the effect
  // and leaves the counter as it was, and zero does neither.
  if (value < 0) {
    if (UI::TD_UIManager* ui = Refresher()) ui->Update_ScratchTicketText();
    Add_Save_ScratchTotalTimes(Spent(value));
  } else if (value > 0) {
    Play_Effect();
  }
}

int32_t TD_Manager::Get_Save_WheelTickets() { return TD_SaveManager::WheelTickets(); }

void TD_Manager::Add_Save_WheelTickets(int32_t value) {
  TD_SaveManager::WheelTickets(Sum(TD_SaveManager::WheelTickets(), value));
  if (value < 0) {
    // As with scratch tickets, each ticket used is one play of the wheel.
    Add_Save_WheelTotalTimes(Spent(value));
    if (UI::TD_UIManager* ui = Refresher()) ui->UpdateWheelTicketText();
  } else if (value > 0) {
    Play_Effect();
  }
}

int32_t TD_Manager::Get_Save_ScratchTotalTimes() { return TD_SaveManager::ScratchTotalPlayTimes(); }
void TD_Manager::Add_Save_ScratchTotalTimes(int32_t value) {
  // The key text is used only for the log line that Raised writes at the top of the range; it does
  // not choose what is stored.
  TD_SaveManager::ScratchTotalPlayTimes(
      Raised("TD_ScratchTotalPlayTimes", TD_SaveManager::ScratchTotalPlayTimes(), value));
}

int32_t TD_Manager::Get_Save_SlotsTotalTimes() { return TD_SaveManager::SlotsTotalPlayTimes(); }
void TD_Manager::Add_Save_SlotsTotalTimes(int32_t value) {
  // None of the spend methods above raises this count, not even Add_Save_Gold, so whoever runs a
  // slots game has to add the play.
  TD_SaveManager::SlotsTotalPlayTimes(Raised("TD_SlotsTotalPlayTimes", TD_SaveManager::SlotsTotalPlayTimes(), value));
}

int32_t TD_Manager::Get_Save_WheelTotalTimes() { return TD_SaveManager::WheelTotalPlayTimes(); }
void TD_Manager::Add_Save_WheelTotalTimes(int32_t value) {
  TD_SaveManager::WheelTotalPlayTimes(Raised("TD_WheelTotalPlayTimes", TD_SaveManager::WheelTotalPlayTimes(), value));
}

int32_t TD_Manager::Get_Save_OutWheelTotalTimes() { return TD_SaveManager::OutWheelTotalPlayTimes(); }
void TD_Manager::Add_Save_OutWheelTotalTimes(int32_t value) {
  // Kept apart from the count of the ticket wheel: spending wheel tickets does not touch it, and
  // the caller adds these plays itself.
  TD_SaveManager::OutWheelTotalPlayTimes(
      Raised("TD_OutWheelTotalPlayTimes", TD_SaveManager::OutWheelTotalPlayTimes(), value));
}

int32_t TD_Manager::Get_Save_TotalTimes() { return TD_SaveManager::TotalPlayTimes(); }

int32_t TD_Manager::Get_OfflineDiceLifeAndNextRevertTime(int32_t& nextNeedseconds) {
  // Despite reading like a getter, this credits the lives earned since the stored date and saves
  // them. If the period were 600 s and 1500 s had passed, q is 2 and r is 300: two lives are
  // added, the date moves to 300 s ago and the next life is due in 300 s.
  constexpr int64_t per = TD_SaveManager::RevertDiceLifeTimePer;
  const engine::DateTime last = TD_SaveManager::LastRevertEnergyDate();
  // Taken once, so the elapsed time and the new stored date are worked out from the same moment.
  const engine::DateTime now = Now();
  // Whole seconds, truncated towards zero.
  const int64_t s = (now - last).TotalMicroseconds() / engine::TimeSpan::MicrosPerSecond;
  int64_t q = 0;
  int64_t r = 0;
  // A clock set behind the last regeneration gives nothing back and takes
  // nothing away; the stored date waits until the clock has passed it.
  if (s > 0) {
    q = s / per;
    r = s - per * q;
  }
  // Adds zero while no full period has passed. No upper limit on lives is applied here apart from
  // the 32-bit range.
  TD_SaveManager::DiceLife(Sum(TD_SaveManager::DiceLife(), q));
  // The date moves only when at least one life was credited, and it is set back by the remainder
  // so that a part-elapsed period is not lost. Moving it on every call would restart the wait each
  // time, and frequent callers would never earn a life.
  if (s >= per) TD_SaveManager::LastRevertEnergyDate(now.AddSeconds(-static_cast<double>(r)));
  // The remainder lies between 0 and per - 1, so the answer is between 1 and per. A clock behind
  // the stored date reports a full period.
  nextNeedseconds = static_cast<int32_t>(per - r);
  return TD_SaveManager::DiceLife();
}

int32_t TD_Manager::AddEnergyNatural(int32_t value) {
  TD_SaveManager::DiceLife(Sum(TD_SaveManager::DiceLife(), value));
  // Restarts the regeneration period from this moment, dropping any part already waited. Unlike
  // Add_Save_DiceLife, this counts no plays and refreshes no text.
  TD_SaveManager::LastRevertEnergyDate(Now());
  return TD_SaveManager::DiceLife();
}

// True once the calendar day is past that of the last sign-in. A second check on the same day, or
// a clock set back, gives false.
bool TD_Manager::Get_Save_WetherSign() { return IsLaterDay(Now(), TD_SaveManager::LastSignDate()); }

int32_t TD_Manager::Get_Save_NextSignDay() { return TD_SaveManager::LastSignDay(); }

bool TD_Manager::Get_Save_SoundOn() { return TD_SaveManager::SoundOn(); }
void TD_Manager::Set_Save_SoundOn(bool value) { TD_SaveManager::SoundOn(value); }
bool TD_Manager::Get_Save_MusicOn() { return TD_SaveManager::MusicOn(); }
void TD_Manager::Set_Save_MusicOn(bool value) { TD_SaveManager::MusicOn(value); }

void TD_Manager::Play_Effect() {
  // Each side is tested by itself, so a scene with only one of the two effects still shows that
  // one.
  if (ps_effectL) ps_effectL->Play(true);
  if (ps_effectR) ps_effectR->Play(true);
}

// ---- reward draws and hand-off --------------------------------------------------

GameConfig::TD_Slots_RewardType TD_Manager::Random_SlotsReward(int32_t useNum, int32_t& num) {
  // The draw methods from here on only pass their arguments to draws_, reference parameters
  // included, so the rules for choosing rewards have to be changed there.
  return draws_.Random_SlotsReward(useNum, num);
}
int32_t TD_Manager::Random_ScratchCardReward(int32_t& rewardType) {
  return draws_.Random_ScratchCardReward(rewardType);
}
int32_t TD_Manager::Random_WheelReward(bool isOutWheel) { return draws_.Random_WheelReward(isOutWheel); }
std::vector<GameConfig::TD_Wheel_RewardType> TD_Manager::Get_Config_WheelReward(std::vector<int32_t>& rewardNum,
                                                                                bool isOutWheel) {
  return draws_.Get_Config_WheelReward(rewardNum, isOutWheel);
}
void TD_Manager::Random_DiceOrExtraReward(TD_PopRewardPanel_RewardType _Dice_RewardType) {
  draws_.Random_DiceOrExtraReward(_Dice_RewardType);
}
int32_t TD_Manager::Random_DiceSlotsReward(bool& isGold, float& mutiple) {
  return draws_.Random_DiceSlotsReward(isGold, mutiple);
}
int32_t TD_Manager::Get_Config_DiceRewardRangeIndex() { return draws_.Get_Config_DiceRewardRangeIndex(); }
int32_t TD_Manager::Get_Config_NextGiftStep() { return draws_.Get_Config_NextGiftStep(); }
std::map<int32_t, GameConfig::TD_Dice_BrickConfig> TD_Manager::Get_Config_DiceBrick() {
  return draws_.Get_Config_DiceBrick();
}
void TD_Manager::Show_MostRewardPanel(TD_RewardPanelType _RewardPanelType, TD_RewardType _RewardType, int32_t rewardNum,
                                      float rewardMutiple) {
  draws_.Show_MostRewardPanel(_RewardPanelType, _RewardType, rewardNum, rewardMutiple);
}
void TD_Manager::Show_CashRewardPanel(TD_RewardPanelType _RewardPanelType, int32_t rewardNum, float rewardMutiple) {
  draws_.Show_CashRewardPanel(_RewardPanelType, rewardNum, rewardMutiple);
}
const engine::Sprite* TD_Manager::Get_RewardSprite(TD_RewardType _RewardType) {
  return draws_.Get_RewardSprite(_RewardType);
}
// The one forward that adds something of the manager's own, its TD_GamePanel_BG field.
const engine::Sprite* TD_Manager::Get_GamePanelBg() { return draws_.Get_GamePanelBg(TD_GamePanel_BG); }

}  // namespace Tandory
