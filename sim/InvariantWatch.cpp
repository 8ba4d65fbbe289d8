#include "sim/InvariantWatch.h"

#include "engine/store/MemorySettingsStore.h"

namespace sim {

using nlohmann::json;

namespace {
// A lucky-seven prize's amount may be set anew by the pop (the first grants are fixed).
constexpr int32_t kCardLuckySevens = -3;
}  // namespace

void InvariantWatch::StartWorld(const engine::MemorySettingsStore& store, int32_t hostCoins, int32_t hostContinues) {
  before_ = StoreSnapshot::Read(store);
  after_ = before_;
  writes_ = store.writeCount();
  hostCoins_ = hostCoins;
  hostContinues_ = hostContinues;
  top_.clear();
  withoutWayOut_ = 0.0;
  scratchOpen_ = false;
  scratchPrizePops_ = 0;
  // A new world checks its locks against the clock anew, so a lock over in the last one is judged again.
  holdsRead_ = false;
}

void InvariantWatch::FollowLocks(const StoreSnapshot& s, const Moment& m) {
  for (int32_t l = 0; l < StoreSnapshot::LockCount; ++l) {
    LockHold& hold = holds_[l];
    if (holdsRead_ && hold.lock.index == s.locks[l].index && hold.lock.date == s.locks[l].date) continue;
    hold.lock = s.locks[l];
    hold.endsAt.reset();
    std::optional<engine::DateTime> began = m.culture ? StoreSnapshot::Date(hold.lock.date, *m.culture) : std::nullopt;
    if (began) hold.endsAt = began->AddSeconds(3600.0);
    hold.over = hold.endsAt && m.now >= *hold.endsAt;
  }
  holdsRead_ = true;
}

FrameFacts InvariantWatch::Facts(const Moment& m) const {
  FrameFacts f;
  f.before = &before_;
  f.after = &after_;
  f.now = m.now;
  f.culture = m.culture;
  f.afterVideoPress = m.afterVideoPress;
  f.rewardSincePress = m.rewardSincePress;
  if (m.lastPress) f.lastPress = *m.lastPress;
  f.hostCoinsBefore = hostCoins_;
  f.hostCoinsAfter = m.hostCoins;
  f.hostContinuesBefore = hostContinues_;
  f.hostContinuesAfter = m.hostContinues;
  f.scratchPrizePops = scratchPrizePops_;
  for (int32_t l = 0; l < StoreSnapshot::LockCount; ++l) f.lockOver[l] = holds_[l].over;
  f.top = top_;
  f.secondsWithoutWayOut = withoutWayOut_;
  return f;
}

std::vector<Break> InvariantWatch::AfterFrame(const engine::MemorySettingsStore& store, const Moment& m,
                                              const Where& where, const std::deque<json>& lastInputs) {
  // The hour of a lock may pass in a frame that writes nothing: the clock is looked at every frame.
  if (!holdsRead_) FollowLocks(before_, m);
  for (LockHold& hold : holds_)
    if (!hold.over && hold.endsAt && m.now >= *hold.endsAt) hold.over = true;
  const bool written = store.writeCount() != writes_;
  const std::string& top = m.top ? *m.top : std::string();
  const bool topChanged = top != top_;
  if (topChanged) {
    top_ = top;
    withoutWayOut_ = 0.0;
  } else if (!top_.empty() && !m.waitingOnAd) {
    withoutWayOut_ += m.frameSeconds;
  }
  const bool hostMoved = m.hostCoins != hostCoins_ || m.hostContinues != hostContinues_;
  const bool stuck = !top_.empty() && withoutWayOut_ > StuckScreenSeconds;
  const bool pressChanged = m.afterVideoPress != afterVideoPress_;
  afterVideoPress_ = m.afterVideoPress;
  if (!written && !hostMoved && !topChanged && !stuck && !pressChanged) return {};

  if (written) {
    writes_ = store.writeCount();
    after_ = StoreSnapshot::Read(store);
  }
  // A card's prize pops are counted from its finish to the next play of any game.
  const int32_t scratch = static_cast<int32_t>(Counter::Scratch);
  bool otherPlay = false;
  for (int32_t g = 0; g < StoreSnapshot::CounterCount; ++g)
    if (g != scratch && after_.plays[g] > before_.plays[g]) otherPlay = true;
  if (after_.plays[scratch] > before_.plays[scratch]) {
    scratchOpen_ = true;
    scratchPrizePops_ = 0;
    // The store still holds the finished card: the next one is dealt once its prize pop has closed.
    cardPrize_ = after_.scratchPrize;
    cardPrizeNum_ = after_.scratchPrizeNum;
  } else if (otherPlay) {
    scratchOpen_ = false;
  }
  // Only a pop that hands the card's prize counts: a play of another game begun while the card
  // finished shows its own prize later, and a gift pending from the dice board opens after the
  // card's pop (its after-reward chain) and hands its content on as a free claim.
  const bool cardsPrize = m.prizeAsCard != 0 && m.prizeAsCard == cardPrize_ &&
                          (m.prizeAsCard == kCardLuckySevens || m.prizeNum == cardPrizeNum_);
  if (scratchOpen_ && m.prizePopOpened && cardsPrize) ++scratchPrizePops_;

  std::vector<Break> found = Run(Facts(m), where, lastInputs);
  if (written) FollowLocks(after_, m);
  before_ = after_;
  hostCoins_ = m.hostCoins;
  hostContinues_ = m.hostContinues;
  return found;
}

std::vector<Break> InvariantWatch::AfterRelaunch(
    const std::map<std::string, engine::SettingsStore::Value, std::less<>>& ended,
    const std::map<std::string, engine::SettingsStore::Value, std::less<>>& found, const Moment& m, const Where& where,
    const std::deque<json>& lastInputs) {
  FrameFacts f = Facts(m);
  f.lastSessionEnd = &ended;
  f.relaunchedWith = &found;
  f.after = &before_;  // no frame has run: only the relaunch is looked at
  f.afterVideoPress = false;
  return Run(f, where, lastInputs);
}

std::vector<Break> InvariantWatch::Run(const FrameFacts& facts, const Where& where,
                                       const std::deque<json>& lastInputs) {
  std::vector<Break> found;
  for (const Rule& rule : Rules()) {
    std::optional<json> values = rule.broken(facts);
    if (!values) continue;
    if (counts_[rule.name]++ > 0) continue;
    Break b;
    b.rule = rule.name;
    b.explanation = rule.explanation;
    b.player = player_;
    b.world = where.world;
    b.day = where.day;
    b.session = where.session;
    b.frame = where.frame;
    b.playerFrame = where.playerFrame;
    b.values = std::move(*values);
    b.lastInputs = json(lastInputs);
    found.push_back(std::move(b));
  }
  return found;
}

}  // namespace sim
