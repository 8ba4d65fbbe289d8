#include "sim/BotPlayer.h"

#include <algorithm>
#include <vector>

#include "Ads/Ads.h"
#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_FailMacros.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_CashReward.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Reward.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Shop.h"
#include "Tandory/UI/PopPanels/TD_RedeemAmount.h"
#include "Tandory/UI/TD_UIBase.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Context.h"
#include "engine/platform/Log.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/time/Culture.h"
#include "engine/time/FakeClock.h"
#include "host/GameWorld.h"
#include "host/HostGame.h"
#include "sdk/SdkServices.h"
#include "sdk/SimulatedAdNetwork.h"
#include "sim/BotHand.h"
#include "sim/PlayRecorder.h"
#include "sim/PlayWatch.h"

namespace sim {

namespace {

using nlohmann::json;
using sdk::SimulatedAdSettings;
using Tandory::Save::TD_SaveKey;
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
// The menu's counters: some open the redeem shop.
constexpr std::array<const char*, 4> kCounters{"btn_Cash", "btn_RD", "btn_SpecialToken", "btn_Gold"};
// Inside the settings pop: its switches and its ways into the games.
constexpr std::array<const char*, 6> kSettingButtons{"btn_Sound",   "btn_Music", "btn_Dice",
                                                     "btn_Scratch", "btn_Slots", "btn_Wheel"};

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

uint64_t Mix(uint64_t into, uint64_t value) { return SplitMix(into ^ value); }

bool SameDay(const engine::DateTime& a, const engine::DateTime& b) {
  return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}

// Whether the redeem shop's row could trade, from what the store holds for it, as the shop decides it.
bool Affordable(const engine::SettingsStore& store, int32_t row) {
  const auto kind = static_cast<TD_Shop_ItemType>(row);
  return Tandory::UI::TD_RedeemAmount::Of(kind, store.GetInt(Name(*Tandory::Save::TokenKey(kind, false))),
                                          Tandory::UI::TD_PopPanel_Shop::RedeemNeeded[row])
      .Affordable();
}

json AdsCommand(const SimulatedAdSettings& s) {
  const char* watch = "complete";
  if (s.watch == SimulatedAdSettings::Viewer::CloseEarly) watch = "close_early";
  if (s.watch == SimulatedAdSettings::Viewer::Fail) watch = "fail";
  if (s.watch == SimulatedAdSettings::Viewer::RewardAfterClose) watch = "reward_after_close";
  return {{"cmd", "ads"},
          {"rewarded", s.rewarded == SimulatedAdSettings::Fill::Ready ? "ready" : "none"},
          {"interstitial", s.interstitialFill ? "ready" : "none"},
          {"watch", watch},
          {"video_seconds", s.videoSeconds}};
}

const Tandory::UI::TD_UIBase* FrontPanel(const Tandory::UI::TD_UIManager* ui) {
  if (!ui) return nullptr;
  for (auto it = ui->Panel_Stack.rbegin(); it != ui->Panel_Stack.rend(); ++it)
    if (*it) return it->get();
  return nullptr;
}

// What a prize pop hands, in the codes a scratch card stores its prize in, and its amount: a card
// hands gold as AdDouble, cash as AdClaim and lucky sevens as AdRandom; anything else is 0.
std::pair<int32_t, int32_t> PrizeAsCard(const Tandory::UI::TD_UIBase& pop) {
  using Style = Tandory::TD_RewardPanelType;
  using Kind = Tandory::TD_RewardType;
  if (const auto* cash = dynamic_cast<const Tandory::UI::TD_PopPanel_CashReward*>(&pop))
    return {cash->RewardPanelType == Style::AdClaim ? -2 : 0, cash->RewardNum};
  const auto* reward = dynamic_cast<const Tandory::UI::TD_PopPanel_Reward*>(&pop);
  if (!reward) return {0, 0};
  if (reward->RewardType == Kind::Gold && reward->RewardPanelType == Style::AdDouble) return {-1, reward->RewardNum};
  if (reward->RewardType == Kind::SSS && reward->RewardPanelType == Style::AdRandom) return {-3, reward->RewardNum};
  return {0, reward->RewardNum};
}

const std::string* FrontPop(const Tandory::UI::TD_UIManager* ui) {
  const Tandory::UI::TD_UIBase* panel = FrontPanel(ui);
  return panel ? &panel->gameObject().name() : nullptr;
}

}  // namespace

BotPlayer::BotPlayer(host::GameWorldOptions world, const Policy& policy, int32_t days, uint64_t seed)
    : options_(std::move(world)), policy_(policy), days_(days), rng_(SplitMix(seed ^ 0x5eed5eed5eed5eedull)) {
  options_.seed = seed;
  options_.dataDir.reset();
}

BotPlayer::~BotPlayer() {
  hand_.reset();
  scope_.reset();
  store_ = nullptr;
  world_.reset();
}

void BotPlayer::SetRecorder(PlayRecorder* recorder, bool stopAtBreak) {
  recorder_ = recorder;
  stopAtBreak_ = stopAtBreak;
}

uint64_t BotPlayer::PlayerSeed(uint64_t seed, int64_t index) {
  return SplitMix(SplitMix(seed) ^ static_cast<uint64_t>(index));
}

bool BotPlayer::Chance(double p) { return static_cast<double>(rng_() >> 11) * 0x1.0p-53 < p; }

int32_t BotPlayer::Between(const Span& span) {
  const uint64_t width = static_cast<uint64_t>(span.max - span.min) + 1;
  return span.min + static_cast<int32_t>(rng_() % width);
}

double BotPlayer::Uniform(double low, double high) {
  return low + (high - low) * (static_cast<double>(rng_() >> 11) * 0x1.0p-53);
}

engine::DateTime BotPlayer::Now() const { return world_->clock().Now(); }

InvariantWatch::Where BotPlayer::Where() const {
  InvariantWatch::Where w;
  w.world = worlds_;
  w.day = dayIndex_ + 1;
  w.session = session_;
  w.frame = world_ ? world_->time().frameCount() : 0;
  w.playerFrame = tally_.frames;
  return w;
}

// ---- worlds ------------------------------------------------------------------

bool BotPlayer::Launch(const engine::DateTime& at, std::string& error) {
  host::GameWorldOptions options = options_;
  // Each world of the player has a seed of its own, so a relaunch does not replay the first one's draws.
  options.seed = Mix(*options_.seed, static_cast<uint64_t>(worlds_));
  options.clock = at.FormatIso();
  if (worlds_ > 0) options.initialStore = kept_;
  world_ = host::MakeGameWorld(options, error);
  if (!world_) return false;
  ++worlds_;
  ++tally_.worlds;
  scope_ = std::make_unique<engine::ContextScope>(world_->context());
  world_->log().SetEcho(false);
  // The bots play offline: no switch or attribution request leaves the machine,
  // and nothing in a run waits on a network's timing.
  world_->SetHttp(nullptr);
  // The world's store as it was made (the kept one, the install's identifier
  // added), watched: a check skips the frames that wrote nothing.
  auto watched = std::make_unique<engine::MemorySettingsStore>(world_->store().Entries());
  store_ = watched.get();
  world_->SetStore(std::move(watched));
  if (!Network()) {
    error = "the game world has no simulated ad network";
    return false;
  }
  if (worldHook_) worldHook_(*world_);
  if (recorder_) recorder_->WorldMade(*world_, options);
  host::HostGame* game = host::HostGame::Instance;
  invariants_.StartWorld(*store_, game ? game->coins : 0, game ? game->continues : 0);
  if (worlds_ > 1) {
    const InvariantWatch::Moment moment{Now(), &world_->culture()};
    // Told with the first frame, so that the break has a frame the recording reaches.
    relaunchBreaks_ = invariants_.AfterRelaunch(ended_, store_->Entries(), moment, Where(), inputs_);
  }
  hand_ = std::make_unique<BotHand>(*world_, [this] { Frame(); });
  world_->Launch(0);
  SimulatedAdSettings ads;
  ads.videoSeconds = static_cast<float>(policy_.videoSeconds);
  ApplyAds(ads);
  lastTop_.clear();
  prizeShowings_.Clear();
  pressVideo_ = false;
  adEntriesSeen_ = rewardEntriesSeen_ = 0;
  watchedWrites_ = ~uint64_t{0};
  Frame();
  if (!watch_) watch_ = std::make_unique<PlayWatch>(tally_);
  return true;
}

// A quit flushes the store and ends the world; a kill drops it as it is, and
// what was not flushed is lost.
void BotPlayer::EndWorld(bool killed) {
  ended_ = store_->Entries();
  if (!killed) store_->Flush();
  kept_ = killed ? store_->flushed() : store_->Entries();
  if (recorder_) recorder_->WorldEnded(*world_, killed);
  ++(killed ? tally_.kills : tally_.quits);
  hand_.reset();
  scope_.reset();
  store_ = nullptr;
  world_.reset();
}

BotPlayer::SessionEnd BotPlayer::PickSessionEnd() {
  const Policy::SessionEnd& w = policy_.sessionEnd;
  const int64_t total = static_cast<int64_t>(w.pause) + w.quit + w.kill;
  const int64_t pick = static_cast<int64_t>(rng_() % static_cast<uint64_t>(std::max<int64_t>(total, 1)));
  if (pick < w.pause) return SessionEnd::Pause;
  return pick < w.pause + w.quit ? SessionEnd::Quit : SessionEnd::Kill;
}

// Away between sessions: the app rests in the background while the clock
// moves on, or a new world starts on the kept store. Now and then the device's
// clock is set off before the session, and put right before the next one.
bool BotPlayer::StartSession(const engine::DateTime& planned, std::string& error) {
  engine::DateTime at = planned;
  const bool jump = policy_.clockJump.chance > 0 && Chance(policy_.clockJump.chance);
  if (jump) {
    at = planned.AddHours(Uniform(-policy_.clockJump.backHours, policy_.clockJump.forwardHours));
    ++tally_.clockJumps;
  }
  if (!world_) {
    if (!Launch(at, error)) return false;
  } else {
    world_->SetApplicationPaused(true);
    if (jump || clockOff_ || at > Now()) Input({{"cmd", "clock_set"}, {"local", at.FormatIso()}});
    world_->SetApplicationPaused(false);
  }
  clockOff_ = jump;
  return true;
}

std::optional<Tally> BotPlayer::Play(const std::atomic<bool>& stop, std::string& error) {
  tally_.players = 1;
  tally_.days.resize(static_cast<size_t>(days_));
  const engine::DateTime first = *engine::DateTime::ParseIso(kFirstDay);
  invariants_ = InvariantWatch(index_);
  if (!Launch(first, error)) return std::nullopt;
  for (int32_t d = 0; d < days_ && !broke_; ++d) {
    DayTally& day = tally_.days[static_cast<size_t>(d)];
    dayIndex_ = d;
    day.players = 1;
    const int32_t sessions = Between(policy_.sessionsPerDay);
    const double slotHours = (kSleepHour - kWakeHour) / std::max(sessions, 1);
    for (int32_t s = 0; s < sessions && !broke_; ++s) {
      if (stop.load(std::memory_order_relaxed)) return std::nullopt;
      session_ = s + 1;
      const double minutes = Between(policy_.sessionMinutes);
      const double room = std::max(0.0, slotHours - minutes / 60.0);
      const double startHour = kWakeHour + s * slotHours + room * (static_cast<double>(rng_() >> 11) * 0x1.0p-53);
      if (!StartSession(first.AddDays(d).AddHours(startHour), error)) return std::nullopt;
      Session(minutes * 60.0, day);
      ++day.sessions;
      day.playSeconds += static_cast<int64_t>(minutes * 60.0);
      if (broke_) break;
      const SessionEnd end = PickSessionEnd();
      if (end != SessionEnd::Pause) EndWorld(end == SessionEnd::Kill);
    }
    // A day without a session still ends on its own date, so its quota is that day's.
    if (world_ && sessions == 0 && first.AddDays(d + 0.5) > Now())
      Input({{"cmd", "clock_set"}, {"local", first.AddDays(d + 0.5).FormatIso()}});
    EndOfDay(day, world_ ? Now() : first.AddDays(d).AddHours(kSleepHour));
    if (world_) world_->log().Clear();
  }
  if (!world_) {
    std::string relaunch;
    if (!Launch(first.AddDays(days_), relaunch)) {
      error = relaunch;
      return std::nullopt;
    }
  }
  watch_->ClosePlay();
  for (int32_t g = 0; g < GameCount; ++g) LockOver(g);
  tally_.goldEnd = PlayWatch::Gold();
  tally_.cashEnd = PlayWatch::Cash();
  tally_.breakCounts = invariants_.counts();
  if (recorder_ && !broke_) recorder_->WorldEnded(*world_, false);
  return tally_;
}

void BotPlayer::Session(double seconds, DayTally& day) {
  double spent = 0.0;
  visit_ = {};
  while (spent < seconds && !broke_) {
    const int64_t before = tally_.frames;
    Think();
    CountAds(day);
    Wait(ThinkSeconds);
    spent += static_cast<double>(tally_.frames - before) * FrameSeconds;
  }
}

// The day's quota left and the redeem rows affordable, read as the store holds
// them: the save store's own reads would refill and stamp.
void BotPlayer::EndOfDay(DayTally& day, const engine::DateTime& today) {
  const engine::MemorySettingsStore fallback(kept_);
  const engine::SettingsStore& store = store_ ? static_cast<const engine::SettingsStore&>(*store_) : fallback;
  const engine::Culture& culture = world_ ? world_->culture() : *engine::Culture::Find(options_.culture);
  std::optional<engine::DateTime> stamp =
      StoreSnapshot::Date(store.GetString(Name(TD_SaveKey::TD_LastGetExtraDate)), culture);
  const bool refills = !stamp || (!SameDay(*stamp, today) && *stamp < today);
  const int32_t left = refills
                           ? TD_SaveManager::DayMaxExtraRewardTimes
                           : store.GetInt(Name(TD_SaveKey::TD_TodayExtraTimes), TD_SaveManager::DayMaxExtraRewardTimes);
  day.quotaUsed += TD_SaveManager::DayMaxExtraRewardTimes - left;
  day.quotaFull += left == 0 ? 1 : 0;
  for (int32_t row = 0; row < RedeemRowCount; ++row)
    if (Affordable(store, row)) ++day.redeemAffordable[row];
}

void BotPlayer::Wait(double seconds) {
  const int frames = std::max(1, static_cast<int>(seconds / FrameSeconds + 0.5));
  for (int i = 0; i < frames && !broke_; ++i) Frame();
}

void BotPlayer::Frame() {
  world_->RunFrame(FrameSeconds);
  ++tally_.frames;
  // The balances and counters only move with a write to the store.
  if (watch_ && store_->writeCount() != watchedWrites_) {
    watchedWrites_ = store_->writeCount();
    watch_->AfterFrame(dayIndex_ < 0 ? nullptr : &tally_.days[static_cast<size_t>(dayIndex_)]);
  }
  CheckFrame();
}

void BotPlayer::CheckFrame() {
  // The network's reward events, counted as they come.
  if (const ::Ads* ads = ::Ads::_instance) {
    const AdHistory& history = ads->history();
    const int64_t fresh = std::min<int64_t>(history.added() - rewardEntriesSeen_, history.entries().size());
    rewardEntriesSeen_ = history.added();
    for (auto it = history.entries().end() - fresh; it != history.entries().end(); ++it)
      if (it->kind == "rewarded_rewarded") ++rewardEvents_;
  }
  Tandory::UI::TD_UIManager* ui = Tandory::UI::TD_UIManager::Instance;
  const Tandory::UI::TD_UIBase* panel = FrontPanel(ui);
  const std::string* top = panel ? &panel->gameObject().name() : nullptr;
  // A prize pop's showing that has not been in front before.
  bool prizePop = false;
  std::pair<int32_t, int32_t> prize{0, 0};
  if (top && (*top == "TD_PopPanel_Reward" || *top == "TD_PopPanel_CashReward")) {
    prizePop = prizeShowings_.FirstInFront(panel, panel->Showing());
    // Its entry has copied the hand-off by now (the manager starts it in the frame it pushes the pop).
    if (prizePop) prize = PrizeAsCard(*panel);
  }
  host::HostGame* game = host::HostGame::Instance;
  // Only a pop in front waits on an ad: the network is looked up for that alone.
  sdk::SimulatedAdNetwork* network = top ? Network() : nullptr;
  InvariantWatch::Moment m;
  m.now = Now();
  m.culture = &world_->culture();
  m.afterVideoPress = pressVideo_;
  m.rewardSincePress = rewardEvents_ > rewardsAtPress_;
  m.lastPress = &lastPress_;
  m.hostCoins = game ? game->coins : 0;
  m.hostContinues = game ? game->continues : 0;
  m.top = top;
  m.prizePopOpened = prizePop;
  m.prizeAsCard = prize.first;
  m.prizeNum = prize.second;
  m.waitingOnAd = network && network->showing();
  m.frameSeconds = FrameSeconds;
  std::vector<Break> found = invariants_.AfterFrame(*store_, m, Where(), inputs_);
  if (!relaunchBreaks_.empty()) {
    for (Break& b : relaunchBreaks_) {
      b.frame = world_->time().frameCount();
      b.playerFrame = tally_.frames;
    }
    found.insert(found.begin(), relaunchBreaks_.begin(), relaunchBreaks_.end());
    relaunchBreaks_.clear();
  }
  if (found.empty()) return;
  for (Break& b : found) {
    if (recorder_ && !broke_) recorder_->Break(*world_, b.ToJson());
    tally_.breaks.push_back(std::move(b));
  }
  if (recorder_ && stopAtBreak_ && !broke_) {
    broke_ = true;
    recorder_->WorldEnded(*world_, false);
  }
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
    if (it->kind == "rewarded_rewarded" && !videoKind_.empty()) {
      ++tally_.videos[videoKind_].watched;
      videoKind_.clear();
    }
  }
}

// ---- inputs ------------------------------------------------------------------

void BotPlayer::Input(json command) {
  const std::string cmd = command.value("cmd", "");
  if (cmd == "ads") {
    sdk::SimulatedAdNetwork* network = Network();
    if (!network) return;
    SimulatedAdSettings s = network->settings();
    s.rewarded = command["rewarded"] == "ready" ? SimulatedAdSettings::Fill::Ready : SimulatedAdSettings::Fill::None;
    s.interstitialFill = command["interstitial"] == "ready";
    const std::string watch = command["watch"].get<std::string>();
    s.watch = watch == "close_early"          ? SimulatedAdSettings::Viewer::CloseEarly
              : watch == "fail"               ? SimulatedAdSettings::Viewer::Fail
              : watch == "reward_after_close" ? SimulatedAdSettings::Viewer::RewardAfterClose
                                              : SimulatedAdSettings::Viewer::Complete;
    s.videoSeconds = static_cast<float>(command["video_seconds"].get<double>());
    network->Apply(s);
  } else if (cmd == "clock_set") {
    if (auto* clock = dynamic_cast<engine::FakeClock*>(&world_->clock()))
      clock->Set(*engine::DateTime::ParseIso(command["local"].get<std::string>()));
  } else if (cmd == "host") {
    host::HostGame* game = host::HostGame::Instance;
    if (!game) return;
    const std::string action = command["action"].get<std::string>();
    if (action == "buy_gold") game->BuyGoldWithVideo();
    if (action == "play_on") game->PlayOnWithVideo();
    if (action == "level_won") game->LevelWon();
    if (action == "reward_wheel") game->ShowRewardWheel();
  } else if (cmd == "call") {
    if (Tandory::UI::TD_UIManager* ui = Tandory::UI::TD_UIManager::Instance) ui->CloseTopPopPanelAsync();
  }
  if (recorder_ && !broke_) recorder_->Command(*world_, command);
  json logged = std::move(command);
  logged["frame"] = world_->time().frameCount();
  inputs_.push_back(std::move(logged));
  if (inputs_.size() > InputsKept) inputs_.pop_front();
}

void BotPlayer::ApplyAds(const SimulatedAdSettings& settings) { Input(AdsCommand(settings)); }

bool BotPlayer::Press(const std::string& name, const std::string& under, bool video) {
  if (!banned_.empty() && bannedAt_ != Place()) banned_.clear();
  if (!banned_.empty() && banned_ == under + "/" + name) return false;  // it changed nothing: not again here
  engine::GameObject* widget = hand_->Shown(name, under);
  if (!widget) return false;
  const uint64_t before = Signature();
  lastPress_ = under + "/" + name;
  // A video button that cannot take the touch (its pop already closing after
  // the link's interstitial, say) asks for no video: what that pop's exit pays
  // is no video prize.
  pressVideo_ = video && hand_->Reachable(name, under);
  rewardsAtPress_ = rewardEvents_;
  const engine::Vector2 at = hand_->CentreOf(*widget);
  inputs_.push_back({{"tap", lastPress_}, {"x", at.x}, {"y", at.y}, {"frame", world_->time().frameCount()}});
  if (inputs_.size() > InputsKept) inputs_.pop_front();
  const bool clicked = hand_->Tap(name, under);
  // The same press again and again with nothing changing: stuck.
  const uint64_t after = Signature();
  if (lastPress_ == repeatKey_ && after == before && after == repeatSignature_) {
    if (++repeats_ >= StuckRepeats) MoveOn();
  } else {
    repeatKey_ = lastPress_;
    repeats_ = 0;
  }
  repeatSignature_ = after;
  return clicked;
}

void BotPlayer::Host(const char* action, bool video) {
  lastPress_ = std::string("host/") + action;
  pressVideo_ = video;
  rewardsAtPress_ = rewardEvents_;
  Input({{"cmd", "host"}, {"action", action}});
}

void BotPlayer::CloseTopByManager() {
  lastPress_ = "TD_UIManager/CloseTopPopPanelAsync";
  pressVideo_ = false;
  Input({{"cmd", "call"}, {"op", "CloseTopPopPanelAsync"}, {"args", json::array()}});
}

// What a press can change that the bot would see: the store's writes, the
// pops, the panel, the flags of play and whether an ad shows.
uint64_t BotPlayer::Signature() const {
  uint64_t s = Mix(0, store_ ? store_->writeCount() : 0);
  Tandory::UI::TD_UIManager* ui = Tandory::UI::TD_UIManager::Instance;
  if (ui) {
    s = Mix(s, ui->Panel_Stack.size());
    s = Mix(s, ui->queuedTaskCount());
    s = Mix(s, reinterpret_cast<uintptr_t>(ui->Current_GamePanel.get()));
  }
  if (Tandory::TD_Manager* m = Tandory::TD_Manager::Instance) s = Mix(s, m->canChangeGame ? 1 : 2);
  if (sdk::SimulatedAdNetwork* n = Network()) s = Mix(s, n->showing() ? 3 : 4);
  s = Mix(s, static_cast<uint64_t>(rewardEvents_));
  return s;
}

// Stuck: counted, and the press is left alone while the bot stays where it
// is; the bot does something else: the pop's other button, else the manager
// closes the pop; outside a pop the visit ends.
void BotPlayer::MoveOn() {
  ++tally_.stuckSteps;
  repeats_ = 0;
  banned_ = repeatKey_;
  bannedAt_ = Place();
  repeatKey_.clear();
  const std::string* top = FrontPop(Tandory::UI::TD_UIManager::Instance);
  if (!top) {
    visit_.declined = true;
    return;
  }
  const auto way = std::find_if(kPopWays.begin(), kPopWays.end(), [&](const PopWay& w) { return *top == w.root; });
  const bool otherWay =
      way != kPopWays.end() && *way->other && banned_ != *top + "/" + way->other && hand_->Shown(way->other, *top);
  topChoice_ = -1;
  if (!otherWay) CloseTopByManager();
}

// Where the bot is: the front pop's showing, else the game panel.
uint64_t BotPlayer::Place() const {
  Tandory::UI::TD_UIManager* ui = Tandory::UI::TD_UIManager::Instance;
  if (!ui) return 0;
  if (const Tandory::UI::TD_UIBase* front = FrontPanel(ui))
    return Mix(reinterpret_cast<uintptr_t>(front), front->Showing());
  return Mix(1, reinterpret_cast<uintptr_t>(ui->Current_GamePanel.get()));
}

// ---- the ad network ------------------------------------------------------------

// The world's network, looked up each time rather than held: the world's SDK services own it.
sdk::SimulatedAdNetwork* BotPlayer::Network() {
  sdk::SdkServices* services = sdk::SdkServices::Current();
  return services ? dynamic_cast<sdk::SimulatedAdNetwork*>(services->ads()) : nullptr;
}

// The bot takes the video on offer or not; when it does, whether one is there
// is the fill's chance, and how it ends the policy's.
bool BotPlayer::OfferVideo(const std::string& kind) {
  VideoTally& videos = tally_.videos[kind];
  ++videos.offered;
  if (!Chance(policy_.watchVideo)) return false;
  ++videos.taken;
  videoKind_ = kind;
  sdk::SimulatedAdNetwork* network = Network();
  if (!network) return true;
  SimulatedAdSettings s = network->settings();
  s.rewarded = Chance(policy_.adFillRate) ? SimulatedAdSettings::Fill::Ready : SimulatedAdSettings::Fill::None;
  s.watch = SimulatedAdSettings::Viewer::Complete;
  s.videoSeconds = static_cast<float>(policy_.videoSeconds);
  const double ending = Uniform(0.0, 1.0);
  if (ending < policy_.skipVideo) {
    // Closed half way through a video of any length: a skip at a random moment.
    s.watch = SimulatedAdSettings::Viewer::CloseEarly;
    s.videoSeconds = static_cast<float>(Uniform(0.0, policy_.videoSeconds));
  } else if (ending < policy_.skipVideo + policy_.failVideo) {
    s.watch = SimulatedAdSettings::Viewer::Fail;
  } else if (ending < policy_.skipVideo + policy_.failVideo + policy_.rewardAfterClose) {
    s.watch = SimulatedAdSettings::Viewer::RewardAfterClose;
  }
  ApplyAds(s);
  return true;
}

// ---- looking and acting ----------------------------------------------------------

void BotPlayer::Think() {
  sdk::SimulatedAdNetwork* network = Network();
  TD_FAIL_COND_MSG(!network, "Simulate BotPlayer Error : the world has no simulated ad network.");
  const bool interstitial = Chance(policy_.adFillRate);
  if (network->settings().interstitialFill != interstitial) {
    SimulatedAdSettings s = network->settings();
    s.interstitialFill = interstitial;
    ApplyAds(s);
  }
  if (network->showing()) return;  // an ad on the screen plays to its end
  Tandory::UI::TD_UIManager* ui = Tandory::UI::TD_UIManager::Instance;
  if (!ui) return;
  if (const std::string* top = FrontPop(ui)) {
    HandlePop(*top);
    return;
  }
  lastTop_.clear();
  if (ui->queuedTaskCount() > 0) return;  // a pop is about to open
  Tandory::TD_Manager* manager = Tandory::TD_Manager::Instance;
  if (manager && !manager->canChangeGame) return;  // a play is under way
  if (!ui->Current_GamePanel.get()) {
    ThinkOutside();
    return;
  }
  if (ThinkInside()) return;
  if (visit_.game < 0 || visit_.playsLeft <= 0 || visit_.declined) PickGame();
  if (ui->Current_GamePanel->gameObject().name() != kPanels[visit_.game]) {
    Press(kStripButtons[visit_.game], kMenu, false);
    return;
  }
  PlayGame(visit_.game);
}

// On the host game's screen: now and then one of its moments, the settings
// gear or the free wheel; else its slots entry leads into the layer.
void BotPlayer::ThinkOutside() {
  const Policy::Buttons& b = policy_.buttons;
  if (b.freeWheel > 0 && hand_->Shown("btn_WheelOut", kMenu) && Chance(b.freeWheel)) {
    Press("btn_WheelOut", kMenu, false);
    return;
  }
  if (b.settings > 0 && Chance(b.settings)) {
    Press("btn_Back", kMenu, false);
    return;
  }
  if (b.host > 0 && Chance(b.host)) {
    switch (rng_() % 4) {
      case 0:
        Host("buy_gold", OfferVideo("host BuyGold"));
        return;
      case 1:
        Host("play_on", OfferVideo("host OnPlayButtonPressed"));
        return;
      case 2:
        Host("level_won", false);
        return;
      default:
        // The level won, then its bonus wheel.
        Host("level_won", false);
        Host("reward_wheel", false);
        return;
    }
  }
  Press("btn_SlotsOut", kMenu, false);
}

// Inside the layer, before the game: now and then back to the host, or a counter that may open the shop.
bool BotPlayer::ThinkInside() {
  const Policy::Buttons& b = policy_.buttons;
  if (b.leave > 0 && Chance(b.leave)) {
    Press("btn_Back", kMenu, false);
    return true;
  }
  if (b.shop > 0 && Chance(b.shop)) {
    Press(kCounters[rng_() % kCounters.size()], kMenu, false);
    return true;
  }
  return false;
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
  const std::string panel = kPanels[game];
  auto endVisit = [this] { visit_.declined = true; };
  bool played = false;
  const StoreSnapshot s = StoreSnapshot::Read(*store_);
  switch (static_cast<Game>(game)) {
    case Game::Dice:
      if (s.energy <= 0) {
        MeetLock(game);
        // The roll opens the offer of energy for a video; turning it down leaves the board.
        Press("btn_Roll", panel, false);
        return;
      }
      LockOver(game);
      played = Press("btn_Roll", panel, false);
      break;
    case Game::Scratch: {
      if (hand_->Shown("go_Lock", panel)) {
        MeetLock(game);
        if (OfferVideo("scratch video"))
          Press("btn_AD", panel, true);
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
      lastPress_ = panel + "/scratch";
      pressVideo_ = false;
      inputs_.push_back({{"drag", lastPress_}, {"points", points.size()}, {"frame", world_->time().frameCount()}});
      if (inputs_.size() > InputsKept) inputs_.pop_front();
      hand_->Drag(points);
      played = true;
      break;
    }
    case Game::Slots:
      if (hand_->Shown("go_lock", panel)) {
        MeetLock(game);
        if (OfferVideo("slots unlock"))
          Press("btn_Spin", panel, true);
        else
          endVisit();
        return;
      }
      LockOver(game);
      if (policy_.buttons.multiplier > 0 && Chance(policy_.buttons.multiplier)) {
        Press("btn_addMutiple", panel, false);
        return;
      }
      if (s.gold < kSlotsSpinGold) {
        if (!OfferVideo("slots adSpin")) {
          endVisit();  // a spin would cost a video the bot does not want
          return;
        }
        played = Press("btn_Spin", panel, true);
        break;
      }
      if (policy_.buttons.shop > 0 && Chance(policy_.buttons.shop)) {
        Press("btn_Fruits", panel, false);
        return;
      }
      played = Press("btn_Spin", panel, false);
      break;
    case Game::Wheel:
      if (s.wheelTickets <= 0) {
        MeetLock(game);
        endVisit();
        return;
      }
      if (hand_->Shown("go_lock", panel)) {
        MeetLock(game);
        if (OfferVideo("wheel unlock"))
          Press("btn_Speedup", panel, true);
        else
          endVisit();
        return;
      }
      LockOver(game);
      played = Press("btn_Speedup", panel, false);
      break;
    case Game::OutWheel:
      return;
  }
  if (!played) return;
  --visit_.playsLeft;
  if (Chance(policy_.giveUp)) endVisit();
}

// Whether a button that can leave the front pop shows: the screen check's half of the stuck rule.
// Looked for only once the pop has stood long enough to near the rule's limit: the look costs a raycast a button.
void BotPlayer::LookForWayOut(const std::string& top) {
  if (invariants_.secondsWithoutWayOut() < StuckScreenSeconds - 10.0) return;
  if (hand_->AnyButtonReachable(top)) invariants_.WayOutSeen();
}

// The pops whose buttons the chaos policy presses beyond the plain ways out:
// the settings pop's switches, the shop's trades, the bonus slots' "no thanks".
bool BotPlayer::HandleChaosPop(const std::string& top) {
  const Policy::Buttons& b = policy_.buttons;
  if (top == "TD_PopPanel_Setting" && b.settings > 0 && Chance(0.5)) {
    Press(kSettingButtons[rng_() % kSettingButtons.size()], top, false);
    return true;
  }
  if (top == "TD_PopPanel_Shop" && b.trade > 0 && Chance(b.trade)) {
    for (int32_t row = 0; row < RedeemRowCount; ++row) {
      const std::string button = "items_button_" + std::to_string(row);
      if (!hand_->Shown(button, top)) continue;
      Press(button, top, false);
      return true;
    }
  }
  if (top == "TD_PopPanel_DiceSlots" && popSpins_ > 0 && b.noThanks > 0 && hand_->Shown("text_nothanks", top) &&
      Chance(b.noThanks)) {
    Press("text_nothanks", top, false);
    return true;
  }
  if (top == "TD_PopPanel_Rateus" && b.settings > 0 && Chance(0.1)) {
    Press("btn_yes", top, false);
    return true;
  }
  return false;
}

void BotPlayer::HandlePop(const std::string& top) {
  if (top != lastTop_) {
    lastTop_ = top;
    topSeconds_ = 0.0;
    topChoice_ = -1;
    choiceSeconds_ = 0.0;
    popSpins_ = 0;
  }
  topSeconds_ += ThinkSeconds;
  LookForWayOut(top);
  const auto way = std::find_if(kPopWays.begin(), kPopWays.end(), [&](const PopWay& w) { return top == w.root; });
  if (topSeconds_ > StuckSeconds || way == kPopWays.end()) {
    // No known way out: after a while the pop is closed by the manager, and the moment counted.
    if (topSeconds_ <= StuckSeconds && Press("btn_Close", top, false)) return;
    if (topSeconds_ <= StuckSeconds) return;
    ++tally_.stuckSteps;
    CloseTopByManager();
    topSeconds_ = 0.0;
    return;
  }
  if (topChoice_ < 0 && HandleChaosPop(top)) return;
  if (topChoice_ < 0) {
    const bool hasMain =
        *way->main && hand_->Shown(way->main, top) && !(*way->blocker && hand_->Shown(way->blocker, top));
    // The bonus slots' first spin is free; after a miss each spin asks for a video.
    const bool video = hasMain && (way->mainIsVideo || (*way->adMark && hand_->Shown(way->adMark, top)) ||
                                   (top == "TD_PopPanel_DiceSlots" && popSpins_ > 0));
    if (!banned_.empty() && bannedAt_ != Place()) banned_.clear();
    const bool mainBanned = banned_ == top + "/" + way->main;
    bool main = false;
    if (!hasMain || mainBanned)
      main = false;
    else if (video)
      main = OfferVideo(top);
    else
      main = !*way->other || Chance(policy_.claim);
    if (!main && !*way->other) {
      // Nothing else to press: the bonus slots' link, once it shows, else wait for the main button.
      if (top == "TD_PopPanel_DiceSlots" && hand_->Shown("text_nothanks", top))
        Press("text_nothanks", top, false);
      else if (mainBanned)
        CloseTopByManager();
      return;
    }
    topChoice_ = main ? 0 : 1;
    choiceSeconds_ = 0.0;
    pressVideo_ = false;
    if (!main && top == "TD_PopPanel_BuyEnergy") visit_.declined = true;
  }
  const char* button = topChoice_ == 0 ? way->main : way->other;
  if (!hand_->Shown(button, top)) {
    topChoice_ = -1;  // gone from the pop (a lock came, a style without it): chosen again at the next look
    return;
  }
  const bool video = topChoice_ == 0 && (way->mainIsVideo || (*way->adMark && hand_->Shown(way->adMark, top)) ||
                                         (top == "TD_PopPanel_DiceSlots" && popSpins_ > 0));
  // The button may not take a touch yet (the pop still comes in, a link fades in): tried again at the next look.
  if (Press(button, top, video)) {
    if (top == "TD_PopPanel_DiceSlots" && topChoice_ == 0) ++popSpins_;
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
