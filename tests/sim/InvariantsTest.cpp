/*
 * Feeds the simulator's rule table one invented frame at a time and checks which rules report a
 * break. Each case starts from two equal copies of a healthy store, one before and one after the
 * frame, and edits them together with the facts about that frame. The expected list is exact, so a
 * rule that fires without cause fails a case just as a silent one does. The last test takes the
 * one rule that compares two sessions and also checks the values it reports.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/time/Culture.h"
#include "sim/Invariants.h"

namespace {

using sim::FrameFacts;
using sim::StoreSnapshot;

// One frame as the rules see it: a player mid-game on 2026-03-05 at noon,
// with balances, counters and locks that break nothing; each case changes
// what its frame did.
class InvariantsTest : public ::testing::Test {
 protected:
  // Sets the clock first, because Text() counts from it. The values have to break no rule when
  // nothing changes; otherwise every case would report an extra name.
  InvariantsTest() {
    now_ = *engine::DateTime::ParseIso("2026-03-05T12:00:00");
    base_.gold = 5000;
    base_.current = {0, 300, 4, 2, 7};
    // Each total is at least the matching current balance, as the current-within-total rule wants.
    base_.total = {0, 900, 4, 2, 9};
    base_.scratchTickets = 12;
    base_.wheelTickets = 9;
    base_.energy = 15;
    base_.plays = {10, 7, 10, 4, 1};
    // Set at the 10th spin and two hours old, so its hour is over and a further spin is allowed
    // unless a case changes the date.
    base_.locks[static_cast<size_t>(sim::LockOf::Slots)] = {10, Text(-7200)};
    // A minute ago is still the same day, so no daily refill is due. Cases that need a new day
    // move the stamp back by 86400 seconds.
    base_.scratchDayStamp = Text(-60);
    base_.wheelDayStamp = Text(-60);
    base_.energyDate = Text(-30);
  }

  // The stored text of the clock's time moved by `seconds`.
  std::string Text(double seconds) const {
    // Written in the same culture that the facts hand to the rules. Negative seconds lie in the
    // past: -3601 is one second more than an hour ago.
    return engine::Culture::Invariant().FormatGeneral(now_.AddSeconds(seconds));
  }

  struct Case {
    const char* what;
    // A change made to `after` alone happened in this frame. A state that already held before it
    // has to be written to both, as in `b.gold = a.gold = 700`.
    std::function<void(StoreSnapshot& before, StoreSnapshot& after, FrameFacts& facts)> frame;
    std::vector<std::string> broken;  // the rules that break, in table order
  };

  std::vector<std::string> Broken(const Case& c) {
    // Fresh copies for each case, so no edit reaches the next one.
    StoreSnapshot before = base_, after = base_;
    FrameFacts facts;
    facts.now = now_;
    facts.culture = &engine::Culture::Invariant();
    c.frame(before, after, facts);
    facts.before = &before;
    facts.after = &after;
    std::vector<std::string> names;
    // A rule returns values when it is broken and nothing when it holds. The names come out in the
    // table's order, which the expected lists have to follow.
    for (const sim::Rule& rule : sim::Rules())
      if (rule.broken(facts)) names.push_back(rule.name);
    return names;
  }

  engine::DateTime now_;
  StoreSnapshot base_;
};

// These index `plays`, which goes by Counter; `locks` goes by LockOf, so an index from one must
// not be used for the other.
constexpr size_t kScratch = static_cast<size_t>(sim::Counter::Scratch);
constexpr size_t kSlots = static_cast<size_t>(sim::Counter::Slots);
constexpr size_t kWheel = static_cast<size_t>(sim::Counter::Wheel);

TEST_F(InvariantsTest, EachFrameBreaksExactlyTheRulesItShould) {
  const std::vector<Case> cases{
      {"nothing happens", [](auto&, auto&, auto&) {}, {}},
      {"a card uses its one ticket",
       [](auto&, auto& a, auto&) {
         ++a.plays[kScratch];
         --a.scratchTickets;
       },
       {}},
      {"a card uses two tickets",
       [](auto&, auto& a, auto&) {
         ++a.plays[kScratch];
         a.scratchTickets -= 2;
       },
       {"scratch-card-uses-one-ticket"}},
      {"the first card of a new day, its five tickets added in the same frame",
       [this](auto& b, auto& a, auto&) {
         // Yesterday's stamp makes the five daily tickets due. Five added and one used is a net
         // gain of four: 12 becomes 16.
         b.scratchDayStamp = Text(-86400);
         ++a.plays[kScratch];
         a.scratchTickets += 4;
       },
       {}},
      {"a ticket gone without a card",
       [](auto&, auto& a, auto&) { --a.scratchTickets; },
       {"scratch-card-uses-one-ticket"}},
      {"a card's second prize pop",
       [](auto&, auto&, auto& f) { f.scratchPrizePops = 2; },
       {"scratch-card-pays-one-prize"}},
      {"a paid spin at x5",
       [](auto&, auto& a, auto&) {
         // A plain spin costs 1000, so x5 takes all 5000 and leaves exactly 0, which is still
         // allowed.
         ++a.plays[kSlots];
         a.gold -= 5000;
       },
       {}},
      {"a spin that takes more gold than there was, cut to 0 by the store",
       [](auto& b, auto& a, auto&) {
         // The spin costs more than the 700 at hand. The balance ends at 0 and not below, so the
         // negative-balance rule stays quiet and the spin's own rule has to notice.
         b.gold = a.gold = 700;
         ++a.plays[kSlots];
         a.gold = 0;
       },
       {"paid-spin-takes-gold-that-was-there"}},
      {"a free spin at 700 gold after a watched video",
       [](auto& b, auto& a, auto& f) {
         b.gold = a.gold = 700;
         ++a.plays[kSlots];
         // Both facts are needed: the press on a video button and a reward earned since. The next
         // case is the same spin without them.
         f.afterVideoPress = f.rewardSincePress = true;
       },
       {}},
      {"a free spin at 700 gold with no video watched",
       [](auto& b, auto& a, auto&) {
         b.gold = a.gold = 700;
         ++a.plays[kSlots];
       },
       {"paid-spin-takes-gold-that-was-there"}},
      {"a wheel spin takes no ticket",
       [](auto&, auto& a, auto&) { ++a.plays[kWheel]; },
       {"wheel-spin-uses-one-ticket"}},
      {"the first wheel spin of a new day: the count back to 15, one spent",
       [this](auto& b, auto& a, auto&) {
         // The 3 tickets left from yesterday do not count. The day starts at 15 and the spin takes
         // one, hence 14 with a new stamp.
         b.wheelDayStamp = Text(-86400);
         b.wheelTickets = 3;
         ++a.plays[kWheel];
         a.wheelTickets = 14;
         a.wheelDayStamp = Text(0);
       },
       {}},
      {"a read after the clock was set back a day puts 17 tickets back to 15",
       [this](auto& b, auto& a, auto&) {
         // The stamp lies a day ahead of the clock, so it counts as another day and the tickets
         // return to 15 with no spin played.
         b.wheelDayStamp = a.wheelDayStamp = Text(86400);
         b.wheelTickets = 17;
         a.wheelTickets = 15;
       },
       {}},
      {"a skipped video pays the doubled gold",
       [](auto&, auto& a, auto& f) {
         a.gold += 400;
         // The press alone, with no reward since, marks the video as skipped.
         f.afterVideoPress = true;
       },
       {"video-prize-needs-watched-video"}},
      {"a watched video pays the doubled gold",
       [](auto&, auto& a, auto& f) {
         a.gold += 400;
         f.afterVideoPress = f.rewardSincePress = true;
       },
       {}},
      {"a skipped host video gives the host its coins",
       [](auto&, auto&, auto& f) {
         f.afterVideoPress = true;
         // The host's coins travel in the facts and not in the store snapshots, so the rule has to
         // look there as well.
         f.hostCoinsAfter = 100;
       },
       {"video-prize-needs-watched-video"}},
      {"a skipped unlock video lifts the slots lock",
       [this](auto& b, auto& a, auto& f) {
         // The date jumps from ten minutes old to just over an hour old, which ends the lock
         // early. That is a prize like gold and needs a watched video.
         b.locks[1].date = Text(-600);
         a.locks[1].date = Text(-3601);
         f.afterVideoPress = true;
       },
       {"video-prize-needs-watched-video"}},
      {"a plain claim pays without a video", [](auto&, auto& a, auto&) { a.gold += 200; }, {}},
      {"a play counter goes down", [](auto&, auto& a, auto&) { --a.plays[0]; }, {"play-counters-never-decrease"}},
      {"the 11th spin ten minutes into the lock of the 10th",
       [this](auto& b, auto& a, auto&) {
         // 600 of the 3600 seconds have passed, so the lock still has 50 minutes to run.
         b.locks[1].date = a.locks[1].date = Text(-600);
         ++a.plays[kSlots];
         a.gold -= 1000;
       },
       {"lock-holds-its-hour"}},
      {"the 11th spin after an unlock video",
       [this](auto& b, auto& a, auto&) {
         b.locks[1].date = a.locks[1].date = Text(-3601);
         ++a.plays[kSlots];
         a.gold -= 1000;
       },
       {}},
      {"the 11th spin after an unlock video, the clock since set back 90 minutes",
       [this](auto& b, auto& a, auto& f) {
         // Setting the clock back puts the date 1799 seconds ahead of it, which by itself looks
         // like a lock in force. `lockOver` carries the knowledge that the lock had already ended.
         b.locks[1].date = a.locks[1].date = Text(5400 - 3601);
         f.lockOver[1] = true;
         ++a.plays[kSlots];
         a.gold -= 1000;
       },
       {}},
      {"the 11th spin with the lock of the 10th never set",
       [](auto& b, auto& a, auto&) {
         // The stored lock has a count of 5 and a text that is no date, so nothing shows that the
         // 10th spin was ever locked.
         b.locks[1] = a.locks[1] = {5, "x"};
         ++a.plays[kSlots];
         a.gold -= 1000;
       },
       {"lock-holds-its-hour"}},
      {"a lock dated an hour ahead of the clock",
       [this](auto&, auto& a, auto&) {
         // The date is new in this frame, and a lock set now has to carry the present time.
         a.locks[2] = {3, Text(3600)};
       },
       {"lock-date-is-the-clock"}},
      {"energy above its cap", [](auto&, auto& a, auto&) { a.energy = 21; }, {"energy-within-cap"}},
      {"gold below 0 and more cash than ever earned",
       [](auto&, auto& a, auto&) {
         // One frame may break several rules: 901 is one more than the 900 ever earned, besides
         // the gold below 0.
         a.gold = -5;
         a.current[1] = 901;
       },
       {"no-negative-balance", "current-within-total"}},
      {"a pop in front 61 s with nothing to press",
       [](auto&, auto&, auto& f) {
         f.top = "TD_PopPanel_DiceSlots";
         f.secondsWithoutWayOut = 61;
       },
       {"no-stuck-screen"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Broken(c), c.broken) << c.what;
}

TEST_F(InvariantsTest, ARelaunchThatLostAWriteNamesTheKeyAndBothValues) {
  const std::map<std::string, engine::SettingsStore::Value, std::less<>> ended{{"TD_WheelTicket", 4}, {"TD_Gold", 100}};
  std::map<std::string, engine::SettingsStore::Value, std::less<>> found{{"TD_WheelTicket", 5}, {"TD_Gold", 100}};
  FrameFacts facts;
  // The same snapshot on both sides, so nothing changed within the frame and only the two sessions
  // differ.
  facts.before = facts.after = &base_;
  facts.now = now_;
  facts.culture = &engine::Culture::Invariant();
  facts.lastSessionEnd = &ended;
  // The facts hold pointers to the maps, so the edits to `found` further down are seen by the
  // second call without setting this again.
  facts.relaunchedWith = &found;
  // The rule is found by its name and has to be in the table under exactly this one.
  const sim::Rule& rule = *std::find_if(sim::Rules().begin(), sim::Rules().end(), [](const sim::Rule& r) {
    return std::string(r.name) == "relaunch-keeps-the-store";
  });
  std::optional<nlohmann::json> values = rule.broken(facts);
  ASSERT_TRUE(values);
  // Only the key that differs is reported; the gold, equal in both sessions, is left out.
  EXPECT_EQ(*values, nlohmann::json::parse(R"({"TD_WheelTicket": {"sessionEnded": 4, "relaunched": 5}})"));
  found["TD_WheelTicket"] = 4;
  found["TD_LastRevertEnergyDate"] = std::string("new keys are no loss");
  EXPECT_FALSE(rule.broken(facts));
}

}  // namespace
