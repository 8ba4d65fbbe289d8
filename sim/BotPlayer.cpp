#include "sim/BotPlayer.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "Ads/Ads.h"
#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/TD_Shop_ItemType.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Shop.h"
#include "Tandory/UI/TD_UIBase.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Context.h"
#include "engine/platform/FailMacros.h"
#include "engine/platform/Log.h"
#include "engine/time/FakeClock.h"
#include "host/GameWorld.h"
#include "sdk/SdkServices.h"
#include "sdk/SimulatedAdNetwork.h"
#include "sim/BotHand.h"
#include "sim/PlayWatch.h"

namespace sim {

namespace {

using Tandory::Save::TD_SaveManager;

// The first simulated day starts at midnight of this date; sessions fall between the waking hours.
constexpr const char* kFirstDay = "2026-03-02T00:00:00";
constexpr double kWakeHour = 8.0;
constexpr double kSleepHour = 23.0;
// Gold a slot-machine spin costs at the lowest bet; below it a spin asks for a video.
constexpr int32_t kSlotsSpinGold = 1000;

constexpr const char* kMenu = "TD_MenuPanel";
// The strip's button and the panel of each game, by Game.
constexpr std::array<const char*, 4> kStripButtons{"btn_Dice", "btn_Scratch", "btn_Slots", "btn_Wheel"};
constexpr std::array<const char*, 4> kPanels{"TD_GamePanel_Dice", "TD_GamePanel_Scratch", "TD_GamePanel_Slots",
                                             "TD_GamePanel_Wheel"};

// How a pop is answered: its main button (a video always, or when its ad mark
// shows; of no use while its blocker shows), and the other way out.
struct PopWay {
  const char* root;
  const char* main;
  bool mainIsVideo;
  const char* adMark;
  const char* blocker;
  const char* other;
};
constexpr std::array<PopWay, 10> kPopWays{{
    {"TD_PopPanel_Reward", "btn_", false, "go_adIcon", "", "btn_claim"},
    {"TD_PopPanel_CashReward", "btn_get", false, "go_adicon", "", "btn_giveup"},
    {"TD_PopPanel_Gift", "btn_open", false, "go_adIcon", "", "btn_giveup"},
    {"TD_PopPanel_BuyEnergy", "btn_Buy", true, "", "", "btn_Close"},
    {"TD_PopPanel_DiceSlots", "btn_Spin", false, "", "", ""},
    {"TD_PopPanel_OutWheel", "btn_Speedup", true, "", "go_lock", "btn_Close"},
    {"TD_PopPanel_OutWheel_f", "btn_Speedup", true, "", "", "btn_Close"},
    {"TD_PopPanel_Rateus", "", false, "", "", "btn_no"},
    {"TD_PopPanel_Setting", "", false, "", "", "btn_Close"},
    {"TD_PopPanel_Shop", "", false, "", "", "btn_back"},
}};

uint64_t SplitMix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// What the redeem shop's row shows as held, as a number ("19.99" dollars reads 19.99).
double Held(TD_Shop_ItemType type) {
  if (!Tandory::TD_Manager::Instance) return 0.0;
  const std::string held = Tandory::TD_Manager::Instance->Get_Save_ShopItems(type);
  double value = 0.0;
  const auto [end, problem] = std::from_chars(held.data(), held.data() + held.size(), value);
  return problem == std::errc{} ? value : 0.0;
}

}  // namespace

BotPlayer::BotPlayer(host::GameWorldOptions world, const Policy& policy, int32_t days, uint64_t seed)
    : options_(std::move(world)), policy_(policy), days_(days), rng_(SplitMix(seed ^ 0x5eed5eed5eed5eedull)) {
  options_.seed = seed;
  options_.clock = kFirstDay;
  options_.dataDir.reset();
}

BotPlayer::~BotPlayer() {
  hand_.reset();
  scope_.reset();
  world_.reset();
}

uint64_t BotPlayer::PlayerSeed(uint64_t seed, int64_t index) {
  return SplitMix(SplitMix(seed) ^ static_cast<uint64_t>(index));
}

bool BotPlayer::Chance(double p) { return static_cast<double>(rng_() >> 11) * 0x1.0p-53 < p; }

int32_t BotPlayer::Between(const Span& span) {
  const uint64_t width = static_cast<uint64_t>(span.max - span.min) + 1;
  return span.min + static_cast<int32_t>(rng_() % width);
}

engine::DateTime BotPlayer::Now() const { return world_->clock().Now(); }

bool BotPlayer::Launch(std::string& error) {
  world_ = host::MakeGameWorld(options_, error);
  if (!world_) return false;
  scope_ = std::make_unique<engine::ContextScope>(world_->context());
  world_->log().SetEcho(false);
  // The bots play offline: no switch or attribution request leaves the machine,
  // and nothing in a run waits on a network's timing.
  world_->SetHttp(nullptr);
  sdk::SimulatedAdNetwork* network = Network();
  if (!network) {
    error = "the game world has no simulated ad network";
    return false;
  }
  sdk::SimulatedAdSettings ads;
  ads.videoSeconds = static_cast<float>(policy_.videoSeconds);
  network->Apply(ads);
  hand_ = std::make_unique<BotHand>(*world_, [this] { Frame(); });
  world_->Launch(0);
  Frame();
  watch_ = std::make_unique<PlayWatch>(tally_);
  return true;
}

std::optional<Tally> BotPlayer::Play(const std::atomic<bool>& stop, std::string& error) {
  if (!Launch(error)) return std::nullopt;
  tally_.players = 1;
  tally_.days.resize(static_cast<size_t>(days_));
  const engine::DateTime first = *engine::DateTime::ParseIso(kFirstDay);
  auto* clock = dynamic_cast<engine::FakeClock*>(&world_->clock());
  for (int32_t d = 0; d < days_; ++d) {
    DayTally& day = tally_.days[static_cast<size_t>(d)];
    dayIndex_ = d;
    day.players = 1;
    const int32_t sessions = Between(policy_.sessionsPerDay);
    const double slotHours = (kSleepHour - kWakeHour) / std::max(sessions, 1);
    for (int32_t s = 0; s < sessions; ++s) {
      if (stop.load(std::memory_order_relaxed)) return std::nullopt;
      const double minutes = Between(policy_.sessionMinutes);
      const double room = std::max(0.0, slotHours - minutes / 60.0);
      const double startHour = kWakeHour + s * slotHours + room * (static_cast<double>(rng_() >> 11) * 0x1.0p-53);
      const engine::DateTime start = first.AddDays(d).AddHours(startHour);
      // Away between sessions: the app rests in the background while the clock moves on.
      world_->SetApplicationPaused(true);
      if (clock && start > Now()) clock->Set(start);
      world_->SetApplicationPaused(false);
      Session(minutes * 60.0, day);
      ++day.sessions;
      day.playSeconds += static_cast<int64_t>(minutes * 60.0);
    }
    // A day without a session still ends on its own date, so its quota is that day's.
    if (sessions == 0 && clock && first.AddDays(d + 0.5) > Now()) clock->Set(first.AddDays(d + 0.5));
    EndOfDay(day);
    world_->log().Clear();
  }
  watch_->ClosePlay();
  for (int32_t g = 0; g < GameCount; ++g) LockOver(g);
  tally_.goldEnd = PlayWatch::Gold();
  tally_.cashEnd = PlayWatch::Cash();
  return tally_;
}

void BotPlayer::Session(double seconds, DayTally& day) {
  double spent = 0.0;
  visit_ = {};
  while (spent < seconds) {
    const int64_t before = tally_.frames;
    Think();
    CountAds(day);
    Wait(ThinkSeconds);
    spent += static_cast<double>(tally_.frames - before) * FrameSeconds;
  }
  watch_->ClosePlay();
}

void BotPlayer::EndOfDay(DayTally& day) {
  const int32_t left = TD_SaveManager::TodayExtraRewardTimes();
  day.quotaUsed += TD_SaveManager::DayMaxExtraRewardTimes - left;
  day.quotaFull += left == 0 ? 1 : 0;
  for (int32_t row = 0; row < RedeemRowCount; ++row)
    if (Held(static_cast<TD_Shop_ItemType>(row)) >= Tandory::UI::TD_PopPanel_Shop::RedeemNeeded[row])
      ++day.redeemAffordable[row];
}

void BotPlayer::Wait(double seconds) {
  const int frames = std::max(1, static_cast<int>(seconds / FrameSeconds + 0.5));
  for (int i = 0; i < frames; ++i) Frame();
}

void BotPlayer::Frame() {
  world_->RunFrame(FrameSeconds);
  ++tally_.frames;
  if (watch_) watch_->AfterFrame(dayIndex_ < 0 ? nullptr : &tally_.days[static_cast<size_t>(dayIndex_)]);
}

void BotPlayer::CountAds(DayTally& day) {
  const ::Ads* ads = ::Ads::_instance;
  if (!ads) return;
  const AdHistory& history = ads->history();
  const int64_t fresh = std::min<int64_t>(history.added() - adEntriesSeen_, history.entries().size());
  adEntriesSeen_ = history.added();
  for (auto it = history.entries().end() - fresh; it != history.entries().end(); ++it) {
    if (it->kind == "rewarded_closed" && it->result == "paid") ++day.rewardedWatched;
    if (it->kind == "interstitial_shown") ++day.interstitialsShown;
  }
}

// The world's network, looked up each time rather than held: the world's SDK services own it.
sdk::SimulatedAdNetwork* BotPlayer::Network() {
  sdk::SdkServices* services = sdk::SdkServices::Current();
  return services ? dynamic_cast<sdk::SimulatedAdNetwork*>(services->ads()) : nullptr;
}

void BotPlayer::SetRewardedFill(bool ready) {
  sdk::SimulatedAdNetwork* network = Network();
  TD_FAIL_COND_MSG(!network, "Simulate BotPlayer Error : the world has no simulated ad network.");
  sdk::SimulatedAdSettings ads = network->settings();
  ads.rewarded = ready ? sdk::SimulatedAdSettings::Fill::Ready : sdk::SimulatedAdSettings::Fill::None;
  network->Apply(ads);
}

// The bot takes the video on offer or not; when it does, whether one is there is the fill's chance.
bool BotPlayer::OfferVideo() {
  if (!Chance(policy_.watchVideo)) return false;
  SetRewardedFill(Chance(policy_.adFillRate));
  return true;
}

void BotPlayer::Think() {
  sdk::SimulatedAdNetwork* network = Network();
  TD_FAIL_COND_MSG(!network, "Simulate BotPlayer Error : the world has no simulated ad network.");
  sdk::SimulatedAdSettings ads = network->settings();
  const bool interstitial = Chance(policy_.adFillRate);
  if (ads.interstitialFill != interstitial) {
    ads.interstitialFill = interstitial;
    network->Apply(ads);
  }
  if (network->showing()) return;  // an ad on the screen plays to its end
  Tandory::UI::TD_UIManager* ui = Tandory::UI::TD_UIManager::Instance;
  if (!ui) return;
  const std::vector<std::string> stack = ui->PopStackNames();
  if (!stack.empty()) {
    HandlePop(stack.back());
    return;
  }
  lastTop_.clear();
  if (ui->queuedTaskCount() > 0) return;  // a pop is about to open
  Tandory::TD_Manager* manager = Tandory::TD_Manager::Instance;
  if (manager && !manager->canChangeGame) return;  // a play is under way
  Tandory::UI::TD_UIBase* panel = ui->Current_GamePanel.get();
  if (!panel) {
    // On the host game's screen: its slots entry leads into the layer.
    hand_->Tap("btn_SlotsOut", kMenu);
    return;
  }
  if (visit_.game < 0 || visit_.playsLeft <= 0 || visit_.declined) PickGame();
  if (panel->gameObject().name() != kPanels[visit_.game]) {
    hand_->Tap(kStripButtons[visit_.game], kMenu);
    return;
  }
  PlayGame(visit_.game);
}

void BotPlayer::PickGame() {
  const std::array<int32_t, 4>& w = policy_.gameWeights;
  const int64_t total = static_cast<int64_t>(w[0]) + w[1] + w[2] + w[3];
  int64_t pick = static_cast<int64_t>(rng_() % static_cast<uint64_t>(total));
  int32_t game = 0;
  while (pick >= w[game]) pick -= w[game++];
  visit_ = {game, Between(policy_.playsPerVisit), false};
}

void BotPlayer::MeetLock(int32_t game) {
  if (lockSince_[game]) return;
  lockSince_[game] = Now();
  ++tally_.games[game].locksMet;
}

void BotPlayer::LockOver(int32_t game) {
  if (!lockSince_[game]) return;
  tally_.games[game].lockSeconds += static_cast<int64_t>((Now() - *lockSince_[game]).TotalSeconds());
  lockSince_[game].reset();
}

void BotPlayer::PlayGame(int32_t game) {
  const char* panel = kPanels[game];
  auto endVisit = [this] { visit_.declined = true; };
  bool played = false;
  switch (static_cast<Game>(game)) {
    case Game::Dice:
      if (TD_SaveManager::DiceLife() <= 0) {
        MeetLock(game);
        // The roll opens the offer of energy for a video; turning it down leaves the board.
        hand_->Tap("btn_Roll", panel);
        return;
      }
      LockOver(game);
      played = hand_->Tap("btn_Roll", panel);
      break;
    case Game::Scratch: {
      if (hand_->Shown("go_Lock", panel)) {
        MeetLock(game);
        if (OfferVideo())
          hand_->Tap("btn_AD", panel);
        else
          endVisit();
        return;
      }
      LockOver(game);
      // A zigzag through the three rows of cells, one frame a cell.
      std::vector<engine::Vector2> points;
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
          const int cell = row * 3 + (row % 2 ? 2 - col : col);
          engine::GameObject* at = hand_->Shown("img_Cards_" + std::to_string(cell), panel);
          if (at) points.push_back(hand_->CentreOf(*at));
        }
      if (points.empty()) {
        endVisit();
        return;
      }
      hand_->Drag(points);
      played = true;
      break;
    }
    case Game::Slots:
      if (hand_->Shown("go_lock", panel)) {
        MeetLock(game);
        if (OfferVideo())
          hand_->Tap("btn_Spin", panel);
        else
          endVisit();
        return;
      }
      LockOver(game);
      if (TD_SaveManager::Gold() < kSlotsSpinGold && !OfferVideo()) {
        endVisit();  // a spin would cost a video the bot does not want
        return;
      }
      played = hand_->Tap("btn_Spin", panel);
      break;
    case Game::Wheel:
      if (TD_SaveManager::WheelTickets() <= 0) {
        MeetLock(game);
        endVisit();
        return;
      }
      if (hand_->Shown("go_lock", panel)) {
        MeetLock(game);
        if (OfferVideo())
          hand_->Tap("btn_Speedup", panel);
        else
          endVisit();
        return;
      }
      LockOver(game);
      played = hand_->Tap("btn_Speedup", panel);
      break;
    case Game::OutWheel:
      return;
  }
  if (!played) return;
  --visit_.playsLeft;
  if (Chance(policy_.giveUp)) endVisit();
}

void BotPlayer::HandlePop(const std::string& top) {
  if (top != lastTop_) {
    lastTop_ = top;
    topSeconds_ = 0.0;
    topChoice_ = -1;
    choiceSeconds_ = 0.0;
  }
  topSeconds_ += ThinkSeconds;
  const auto way = std::find_if(kPopWays.begin(), kPopWays.end(), [&](const PopWay& w) { return top == w.root; });
  if (topSeconds_ > StuckSeconds || way == kPopWays.end()) {
    // No known way out: after a while the pop is closed by the manager, and the moment counted.
    if (topSeconds_ <= StuckSeconds && hand_->Tap("btn_Close", top)) return;
    if (topSeconds_ <= StuckSeconds) return;
    ++tally_.stuckSteps;
    Tandory::UI::TD_UIManager::Instance->CloseTopPopPanelAsync();
    topSeconds_ = 0.0;
    return;
  }
  if (topChoice_ < 0) {
    const bool hasMain =
        *way->main && hand_->Shown(way->main, top) && !(*way->blocker && hand_->Shown(way->blocker, top));
    const bool video = hasMain && (way->mainIsVideo || (*way->adMark && hand_->Shown(way->adMark, top)));
    bool main = false;
    if (!hasMain)
      main = false;
    else if (video)
      main = OfferVideo();
    else
      main = !*way->other || Chance(policy_.claim);
    if (!main && !*way->other) return;  // nothing else to press: wait for the main button
    topChoice_ = main ? 0 : 1;
    choiceSeconds_ = 0.0;
    if (!main && top == "TD_PopPanel_BuyEnergy") visit_.declined = true;
  }
  const char* button = topChoice_ == 0 ? way->main : way->other;
  if (!hand_->Shown(button, top)) {
    topChoice_ = -1;  // gone from the pop (a lock came, a style without it): chosen again at the next look
    return;
  }
  // The button may not take a touch yet (the pop still comes in, a link fades in): tried again at the next look.
  if (hand_->Tap(button, top)) {
    topChoice_ = -1;
    topSeconds_ = 0.0;  // a press went through: the pop is not stuck, whatever comes next
    choiceSeconds_ = 0.0;
    return;
  }
  // A way that stays closed is given up for the other one, as a person tries the other button.
  choiceSeconds_ += ThinkSeconds;
  const char* otherButton = topChoice_ == 0 ? way->other : way->main;
  if (choiceSeconds_ > GiveUpWaySeconds && *otherButton && hand_->Shown(otherButton, top)) {
    topChoice_ = 1 - topChoice_;
    choiceSeconds_ = 0.0;
  }
}

}  // namespace sim
