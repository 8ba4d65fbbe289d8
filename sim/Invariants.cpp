/*
 * Judges one frame of a simulated player by a fixed list of rules, each a function that returns
 * nothing when it holds or the offending values as JSON. The rules keep no state: what outlasts a
 * frame, such as a lock once over or the time a pop has been stuck, must come in through
 * FrameFacts. Both snapshots must be set, and so must the culture wherever a rule parses a stored
 * date. InvariantWatch fills the facts and runs the list that Rules() returns, in its order.
 */
#include "sim/Invariants.h"

#include <algorithm>

#include "engine/time/Culture.h"
#include "sim/Policy.h"

namespace sim {

using nlohmann::json;

namespace {

const StoreSnapshot& B(const FrameFacts& f) { return *f.before; }
const StoreSnapshot& A(const FrameFacts& f) { return *f.after; }

// Signed: a counter that fell gives a negative rise, which the slots rule passes over but the
// scratch and wheel rules report as a mismatch.
int32_t Rise(const FrameFacts& f, Counter c) {
  return A(f).plays[static_cast<size_t>(c)] - B(f).plays[static_cast<size_t>(c)];
}

// Compares calendar dates, not spans: 23:59 and 00:01 are two minutes apart and still different
// days.
bool SameDay(const engine::DateTime& a, const engine::DateTime& b) {
  return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}

// True when the wheel's stamp names another calendar day than the clock's (after a clock set
// back, a later one too): a read then puts the count back to 15.
bool WheelStampNotToday(const FrameFacts& f, const std::string& stamp) {
  std::optional<engine::DateTime> day = StoreSnapshot::Date(stamp, *f.culture);
  // An unreadable stamp counts as another day, so the wheel rule then starts from 15.
  return !day || !SameDay(*day, f.now);
}

// True when the stored day stamp names a calendar day before the clock's: a read then refills.
bool StampBeforeToday(const FrameFacts& f, const std::string& stamp) {
  std::optional<engine::DateTime> day = StoreSnapshot::Date(stamp, *f.culture);
  // A stamp ahead of the clock gives false here, unlike in the wheel's check: with the clock on 3
  // May, a stamp of 2 May means a refill and one of 4 May does not. An unreadable stamp counts as
  // old.
  return !day || (!SameDay(*day, f.now) && *day < f.now);
}

// Collects each negative value instead of stopping at the first, so the one break the watch keeps
// shows them together.
std::optional<json> NoNegativeBalance(const FrameFacts& f) {
  const StoreSnapshot& s = A(f);
  json low = json::object();
  auto look = [&](const std::string& name, int32_t v) {
    if (v < 0) low[name] = v;
  };
  look("gold", s.gold);
  look("redDiamond", s.redDiamond);
  for (int32_t t = 0; t < StoreSnapshot::TokenCount; ++t) {
    look(std::string("current") + TokenNames[t], s.current[t]);
    look(std::string("total") + TokenNames[t], s.total[t]);
  }
  look("scratchTickets", s.scratchTickets);
  look("wheelTickets", s.wheelTickets);
  look("energy", s.energy);
  if (low.empty()) return std::nullopt;
  return low;
}

// Stops at the first token out of line, so the break names one token even when several are wrong.
std::optional<json> CurrentWithinTotal(const FrameFacts& f) {
  const StoreSnapshot& s = A(f);
  for (int32_t t = 0; t < StoreSnapshot::TokenCount; ++t)
    if (s.current[t] > s.total[t])
      return json{{"token", TokenNames[t]}, {"current", s.current[t]}, {"total", s.total[t]}};
  return std::nullopt;
}

std::optional<json> PaidSpinTakesGoldThatWasThere(const FrameFacts& f) {
  const int32_t spins = Rise(f, Counter::Slots);
  if (spins <= 0) return std::nullopt;
  // The frame's net change: 12000 before and 7000 after gives 5000, which is a bet. Gold won in
  // the same frame would hide part of the bet.
  const int32_t taken = B(f).gold - A(f).gold;
  const bool aBet = std::find(SlotsBets.begin(), SlotsBets.end(), taken) != SlotsBets.end();
  // The balance check catches a spin on credit: going from 3000 to -2000 also takes 5000, a valid
  // bet, but the player did not have it. Two spins in one frame fail whatever they took.
  if (spins == 1 && aBet && B(f).gold >= taken) return std::nullopt;
  // A spin that takes nothing is the free spin a watched video pays for.
  if (spins == 1 && taken == 0 && f.afterVideoPress && f.rewardSincePress) return std::nullopt;
  return json{{"spins", spins},
              {"goldBefore", B(f).gold},
              {"goldAfter", A(f).gold},
              {"lastPress", f.lastPress},
              {"rewardedVideoSincePress", f.rewardSincePress}};
}

std::optional<json> ScratchCardUsesOneTicket(const FrameFacts& f) {
  const int32_t cards = Rise(f, Counter::Scratch);
  const int32_t used = B(f).scratchTickets - A(f).scratchTickets;
  // Tickets gained without a card are no concern of this rule.
  if (cards == 0 && used <= 0) return std::nullopt;
  // The first read of a new day adds its five tickets in the same frame.
  const bool refilled = B(f).scratchDayStamp != A(f).scratchDayStamp && StampBeforeToday(f, B(f).scratchDayStamp);
  // With the refill in the same frame, 3 tickets become 3 + 5 - 1 = 7, so `used` is 3 - 7 = -4.
  if (cards == 1 && (used == 1 || (refilled && used == -4))) return std::nullopt;
  // A drop without a finished card is let through only in the frame of the daily refill.
  if (cards == 0 && used > 0 && refilled) return std::nullopt;
  return json{{"cardsFinished", cards},
              {"ticketsBefore", B(f).scratchTickets},
              {"ticketsAfter", A(f).scratchTickets},
              {"dailyRefill", refilled}};
}

std::optional<json> ScratchCardOnePrize(const FrameFacts& f) {
  if (f.scratchPrizePops <= 1) return std::nullopt;
  return json{{"prizePopsOfOneCard", f.scratchPrizePops}};
}

std::optional<json> WheelSpinOneTicket(const FrameFacts& f) {
  const int32_t spins = Rise(f, Counter::Wheel);
  const int32_t freeSpins = Rise(f, Counter::OutWheel);
  // On a new day the count is put back to 15 by the read that comes before a spend.
  const int32_t from = WheelStampNotToday(f, B(f).wheelDayStamp) ? 15 : B(f).wheelTickets;
  // Counted from the refilled 15 on a new day: with 3 left yesterday and 14 stored after today's
  // first spin, one ticket was used, though the stored count rose by 11.
  const int32_t used = from - A(f).wheelTickets;
  if (spins == 0 && used <= 0) return std::nullopt;
  // On a new day the store may still hold yesterday's count because nothing has read it yet. With
  // 3 before and after, `used` is 15 - 3 = 12, yet no ticket went.
  if (spins == 0 && used > 0 && B(f).wheelTickets == A(f).wheelTickets) return std::nullopt;
  // A paid spin must come alone: a free out-wheel spin in the same frame breaks the rule. A free
  // spin by itself passes above as long as no ticket was used.
  if (spins == 1 && used == 1 && freeSpins == 0) return std::nullopt;
  return json{{"spins", spins},
              {"freeSpins", freeSpins},
              {"ticketsBefore", B(f).wheelTickets},
              {"ticketsAfter", A(f).wheelTickets}};
}

// What a watched video pays: a balance that rises, a lock lifted, energy granted, the host's coins or continue.
json VideoPayments(const FrameFacts& f) {
  json paid = json::object();
  const StoreSnapshot& b = B(f);
  const StoreSnapshot& a = A(f);
  auto rise = [&](const std::string& name, int64_t before, int64_t after) {
    if (after > before) paid[name] = {before, after};
  };
  rise("gold", b.gold, a.gold);
  rise("redDiamond", b.redDiamond, a.redDiamond);
  for (int32_t t = 0; t < StoreSnapshot::TokenCount; ++t)
    rise(std::string("current") + TokenNames[t], b.current[t], a.current[t]);
  // Daily refills raise these three counts without any video, so a rise is left out when the day
  // stamp or energy date changed, or when the wheel's stamp is not today's.
  if (b.scratchDayStamp == a.scratchDayStamp) rise("scratchTickets", b.scratchTickets, a.scratchTickets);
  if (!WheelStampNotToday(f, b.wheelDayStamp)) rise("wheelTickets", b.wheelTickets, a.wheelTickets);
  if (b.energyDate == a.energyDate) rise("energy", b.energy, a.energy);
  rise("hostCoins", f.hostCoinsBefore, f.hostCoinsAfter);
  rise("hostContinues", f.hostContinuesBefore, f.hostContinuesAfter);
  for (int32_t l = 0; l < StoreSnapshot::LockCount; ++l) {
    // An unlock keeps the lock's index and rewrites its date; a changed index means a new lock,
    // which is no payment.
    if (b.locks[l].date == a.locks[l].date || b.locks[l].index != a.locks[l].index) continue;
    std::optional<engine::DateTime> was = StoreSnapshot::Date(b.locks[l].date, *f.culture);
    std::optional<engine::DateTime> now = StoreSnapshot::Date(a.locks[l].date, *f.culture);
    // An unlock moves the lock's start an hour back, so the lock is over; a date
    // ahead of the clock brought back to now keeps the lock running and pays nothing.
    if (was && now && (*was - *now).TotalSeconds() >= 3000 && (f.now - *now).TotalSeconds() >= 3600.0)
      paid[std::string(LockGame[l]) + "Unlocked"] = true;
  }
  // A free spin raises no balance, so it shows only as a slots play that left the gold unchanged.
  if (Rise(f, Counter::Slots) > 0 && b.gold == a.gold) paid["freeSlotsSpin"] = true;
  return paid;
}

std::optional<json> VideoPrizeNeedsWatchedVideo(const FrameFacts& f) {
  // Applies only between a press for a video and its reward. In that span a rise listed by
  // VideoPayments counts as unpaid for, whatever caused it.
  if (!f.afterVideoPress || f.rewardSincePress) return std::nullopt;
  json paid = VideoPayments(f);
  if (paid.empty()) return std::nullopt;
  return json{{"lastPress", f.lastPress}, {"paidWithoutAWatchedVideo", paid}};
}

std::optional<json> PlayCountersNeverDecrease(const FrameFacts& f) {
  // The assert compares only the counts; the cast to Game below also relies on both being in the
  // same order.
  static_assert(StoreSnapshot::CounterCount == GameCount, "a play counter per game, in the games' order");
  for (int32_t g = 0; g < StoreSnapshot::CounterCount; ++g)
    if (A(f).plays[g] < B(f).plays[g])
      return json{{"game", GameName(static_cast<Game>(g))}, {"before", B(f).plays[g]}, {"after", A(f).plays[g]}};
  return std::nullopt;
}

std::optional<json> LockHoldsItsHour(const FrameFacts& f) {
  for (int32_t l = 0; l < StoreSnapshot::LockCount; ++l) {
    const int32_t from = B(f).plays[static_cast<size_t>(LockCounter[l])];
    // Only the play that follows a full period needs a lock. With a period of 5, going from 10 to
    // 11 is checked and from 11 to 12 is not; a count of 0 is ruled out by hand, as 0 % 5 is 0
    // too.
    if (A(f).plays[static_cast<size_t>(LockCounter[l])] <= from || from < 1 || from % LockPeriod[l] != 0) continue;
    // The play after every lock period's last: the lock of `from` must have been set and be over.
    // Once over it stays over: a card finished after an unlock pays its ticket when it has faded,
    // and a clock set back in between brings no lock back (only the layer's next check can).
    const StoreSnapshot::Lock& lock = B(f).locks[l];
    std::optional<engine::DateTime> began = StoreSnapshot::Date(lock.date, *f.culture);
    // An unreadable date is reported as -1 seconds.
    const double held = began ? (f.now - *began).TotalSeconds() : -1.0;
    if (lock.index == from && began && (held >= 3600.0 || f.lockOver[l])) continue;
    return json{{"game", LockGame[l]},   {"playsBefore", from},      {"lockIndex", lock.index},
                {"lockDate", lock.date}, {"now", f.now.FormatIso()}, {"secondsSinceLock", held}};
  }
  return std::nullopt;
}

std::optional<json> LockDateIsTheClock(const FrameFacts& f) {
  for (int32_t l = 0; l < StoreSnapshot::LockCount; ++l) {
    if (B(f).locks[l].date == A(f).locks[l].date || A(f).locks[l].date.empty()) continue;
    std::optional<engine::DateTime> date = StoreSnapshot::Date(A(f).locks[l].date, *f.culture);
    // Seconds the written date lies behind the clock: 0 for a new lock, 3601 for an unlock, each
    // with a second of slack. An unreadable date gets a value far outside the range, so it breaks
    // the rule.
    const double behind = date ? (f.now - *date).TotalSeconds() : -1e18;
    // A lock starts now; an unlock writes an hour and a second ago.
    if (behind >= -1.0 && behind <= 3602.0) continue;
    return json{{"game", LockGame[l]}, {"written", A(f).locks[l].date}, {"now", f.now.FormatIso()}};
  }
  return std::nullopt;
}

std::optional<json> EnergyWithinCap(const FrameFacts& f) {
  // Both ends are allowed. Energy below 0 also breaks the no-negative-balance rule, so it is
  // reported under two names.
  if (A(f).energy >= 0 && A(f).energy <= 20) return std::nullopt;
  return json{{"energy", A(f).energy}, {"cap", 20}};
}

std::optional<json> NoStuckScreen(const FrameFacts& f) {
  // Exactly 60 seconds still passes. The watch restarts the time when the front pop changes or a
  // way out is seen, and stops it during an ad.
  if (f.top.empty() || f.secondsWithoutWayOut <= StuckScreenSeconds) return std::nullopt;
  return json{{"pop", f.top}, {"secondsWithoutAVisibleButton", f.secondsWithoutWayOut}};
}

std::optional<json> RelaunchKeepsTheStore(const FrameFacts& f) {
  // Both stores are set only at a relaunch, so the rule holds in ordinary frames.
  if (!f.lastSessionEnd || !f.relaunchedWith) return std::nullopt;
  json differ = json::object();
  // Whatever is neither int nor float is taken for a string, and std::get throws if it is not, so
  // a further value type needs its own branch.
  auto text = [](const std::optional<engine::SettingsStore::Value>& v) -> json {
    if (!v) return nullptr;
    if (const int32_t* i = std::get_if<int32_t>(&*v)) return *i;
    if (const float* x = std::get_if<float>(&*v)) return *x;
    return std::get<std::string>(*v);
  };
  // Walks the old session's keys: a lost key is reported with null, while a key that only the new
  // world has goes unnoticed. Values must match in type as well, so an int 1 and a float 1.0
  // differ.
  for (const auto& [key, value] : *f.lastSessionEnd) {
    auto found = f.relaunchedWith->find(key);
    if (found != f.relaunchedWith->end() && found->second == value) continue;
    differ[key] = {{"sessionEnded", text(value)},
                   {"relaunched", found == f.relaunchedWith->end() ? json(nullptr) : text(found->second)}};
  }
  if (differ.empty()) return std::nullopt;
  return differ;
}

}  // namespace

// The watch counts breaks by name, so names must be unique: of two rules sharing one, the second's
// first break would be counted but not reported.
const std::vector<Rule>& Rules() {
  static const std::vector<Rule> rules{
      {"no-negative-balance",
       "gold, current and total cash, every token, red diamonds, tickets and energy never go below 0",
       NoNegativeBalance},
      {"current-within-total", "a token's current balance (cash included) is never above all it ever earned",
       CurrentWithinTotal},
      {"paid-spin-takes-gold-that-was-there",
       "a slots spin takes one bet from gold the player had; only the free spin a watched video pays takes none",
       PaidSpinTakesGoldThatWasThere},
      {"scratch-card-uses-one-ticket",
       "a finished scratch card uses exactly one ticket, and no ticket goes without one", ScratchCardUsesOneTicket},
      {"scratch-card-pays-one-prize", "a scratch card hands at most one prize to the reward pops", ScratchCardOnePrize},
      {"wheel-spin-uses-one-ticket", "a wheel spin uses one wheel ticket; the free out-wheel uses none",
       WheelSpinOneTicket},
      {"video-prize-needs-watched-video",
       "what a video button pays comes only after a video watched to its end; a skipped or failed one pays nothing",
       VideoPrizeNeedsWatchedVideo},
      {"play-counters-never-decrease", "the play counters of the games only go up", PlayCountersNeverDecrease},
      {"lock-holds-its-hour",
       "a game locked after its lock period holds until its hour has passed on the clock or an unlock video was "
       "watched",
       LockHoldsItsHour},
      {"lock-date-is-the-clock", "a lock is dated now (an unlock an hour and a second ago), never ahead of the clock",
       LockDateIsTheClock},
      {"energy-within-cap", "dice energy stays within 0 and its cap of 20", EnergyWithinCap},
      {"no-stuck-screen", "a pop in front always shows a button that can leave it within 60 s of game time",
       NoStuckScreen},
      {"relaunch-keeps-the-store", "after a relaunch every stored value equals what it was when the last session ended",
       RelaunchKeepsTheStore},
  };
  return rules;
}

}  // namespace sim
