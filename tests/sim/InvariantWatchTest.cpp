#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/MemorySettingsStore.h"
#include "engine/time/Culture.h"
#include "sim/InvariantWatch.h"

namespace {

using sim::InvariantWatch;

// The prize pops that follow a finished scratch card, frame by frame, as the
// watch sees them: a card whose prize is 500 gold (handed as AdDouble) is
// finished, then pops come to the front.
class InvariantWatchTest : public ::testing::Test {
 protected:
  struct Pop {
    const char* name;  // the pop's root name
    int32_t asCard;    // what it hands, in the card's prize codes (0: nothing a card hands)
    int32_t num;
  };
  static constexpr Pop kCardsGold{"TD_PopPanel_Reward", -1, 500};
  static constexpr Pop kWheelCash{"TD_PopPanel_CashReward", -2, 250};
  static constexpr Pop kWheelGold{"TD_PopPanel_Reward", -1, 300};
  static constexpr Pop kGiftGold{"TD_PopPanel_Reward", 0, 500};  // a free claim: what an opened gift hands on

  // A player with three cards played and ten tickets left, unless `entries` says otherwise.
  void Start(engine::MemorySettingsStore::EntryMap entries = {{"TD_ScratchTotalPlayTimes", 3},
                                                              {"TD_ScratchToken", 10}}) {
    store_ = std::make_unique<engine::MemorySettingsStore>(std::move(entries));
    watch_ = InvariantWatch(7);
    watch_.StartWorld(*store_, 0, 0);
  }

  // One frame: the store as `write` leaves it, and `pop` in front (null: none).
  std::vector<sim::Break> Frame(const Pop* pop, const std::function<void(engine::MemorySettingsStore&)>& write = {}) {
    if (write) write(*store_);
    InvariantWatch::Moment m;
    m.now = now_;
    m.culture = &engine::Culture::Invariant();
    m.lastPress = &press_;
    const std::string top = pop ? pop->name : "";
    m.top = pop ? &top : nullptr;
    m.prizePopOpened = pop != nullptr;
    if (pop) {
      m.prizeAsCard = pop->asCard;
      m.prizeNum = pop->num;
    }
    m.frameSeconds = 1.0 / 30.0;
    ++where_.frame;
    return watch_.AfterFrame(*store_, m, where_, inputs_);
  }

  // The card is finished: its prize is stored, its ticket used and counted.
  static void FinishCard(engine::MemorySettingsStore& s) {
    s.Set("TD_ScratchCardRewardIsGold", -1);
    s.Set("TD_ScratchCardRewardNum", 500);
    s.Set("TD_ScratchToken", s.GetInt("TD_ScratchToken") - 1);
    s.Set("TD_ScratchTotalPlayTimes", s.GetInt("TD_ScratchTotalPlayTimes") + 1);
  }
  // The day's first spin: the count of 15 tickets, one spent.
  static void SpinWheel(engine::MemorySettingsStore& s) {
    s.Set("TD_WheelTicket", 14);
    s.Set("TD_WheelTotalPlayTimes", 1);
  }

  std::vector<std::string> Rules(const std::vector<sim::Break>& breaks) {
    std::vector<std::string> names;
    for (const sim::Break& b : breaks) names.push_back(b.rule);
    return names;
  }

  static constexpr const char* kNoon = "2026-03-05T12:00:00";
  engine::DateTime now_ = *engine::DateTime::ParseIso(kNoon);
  std::unique_ptr<engine::MemorySettingsStore> store_;
  InvariantWatch watch_{7};
  InvariantWatch::Where where_;
  std::string press_ = "TD_GamePanel_Scratch/scratch";
  std::deque<nlohmann::json> inputs_;
};

TEST_F(InvariantWatchTest, OnlyAPopThatHandsTheCardsPrizeCountsForTheCard) {
  struct Case {
    const char* what;
    bool wheelSpunFirst;     // a wheel spin begun before the card's finish was counted
    std::vector<Pop> after;  // the pops after the card's own, in turn
    bool brokenOnePrize;
  };
  const std::vector<Case> cases{
      {"the card's own prize alone", false, {}, false},
      {"a pending dice gift opened after the card's pop, its gold claimed free", false, {kGiftGold}, false},
      {"the wheel left spinning while the card finished shows its cash", true, {kWheelCash}, false},
      {"the wheel left spinning while the card finished shows its own gold", true, {kWheelGold}, false},
      {"the card's prize handed twice", false, {kCardsGold}, true},
      {"the card's prize handed twice, a gift between", false, {kGiftGold, kCardsGold}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    if (c.wheelSpunFirst) {
      EXPECT_TRUE(Frame(nullptr, SpinWheel).empty());
    }
    EXPECT_TRUE(Frame(&kCardsGold, FinishCard).empty());
    std::vector<std::string> broken;
    for (const Pop& pop : c.after) {
      Frame(nullptr);  // the pop before it has closed
      for (const std::string& rule : Rules(Frame(&pop))) broken.push_back(rule);
    }
    EXPECT_EQ(broken,
              c.brokenOnePrize ? std::vector<std::string>{"scratch-card-pays-one-prize"} : std::vector<std::string>{});
  }
}

// The fifth card locked the scratch game at noon. Then the clock moves and the
// layer does or writes something, frame by frame; the last frame takes the
// ticket of the sixth card (a card pays its ticket when it has faded, so the
// clock may have moved since it was finished). Whether that breaks the lock.
TEST_F(InvariantWatchTest, ALockOnceOverStaysOverWhenTheClockIsSetBackUntilANewWorldChecksIt) {
  const engine::DateTime noon = *engine::DateTime::ParseIso(kNoon);
  auto text = [](engine::DateTime at) { return engine::Culture::Invariant().FormatGeneral(at); };
  struct Step {
    double at;  // seconds from noon that the clock reads in this frame
    enum { Nothing, Unlock, DateBroughtToNow, NewWorld } does;
  };
  struct Case {
    const char* what;
    std::vector<Step> before;  // the frames before the one that takes the ticket
    double ticketAt;
    bool broken;
  };
  const std::vector<Case> cases{
      {"the card right after an unlock video", {{120, Step::Unlock}}, 125, false},
      {"an unlock video, then the clock set back 90 minutes", {{120, Step::Unlock}}, 120 - 5400, false},
      {"the hour passed in a frame that wrote nothing, then the clock set back", {{3601, Step::Nothing}}, 600, false},
      {"the lock in force, then the clock set back", {{600, Step::Nothing}}, -1800, true},
      {"an unlock video, the clock set back and the date ahead brought back to now",
       {{120, Step::Unlock}, {-5280, Step::DateBroughtToNow}},
       -5220,
       true},
      {"an unlock video, then a new world with the clock set back ten minutes",
       {{120, Step::Unlock}, {-480, Step::NewWorld}},
       -470,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    now_ = noon;
    Start({{"TD_ScratchTotalPlayTimes", 5},
           {"TD_ScratchToken", 10},
           {"TD_ScratchUnlockPlayTimes", 5},
           {"TD_ScratchLockDate", text(noon)}});
    std::vector<std::string> broken;
    auto run = [&](const std::vector<sim::Break>& found) {
      for (const std::string& rule : Rules(found)) broken.push_back(rule);
    };
    run(Frame(nullptr));
    for (const Step& step : c.before) {
      now_ = noon.AddSeconds(step.at);
      switch (step.does) {
        case Step::Nothing:
          run(Frame(nullptr));
          break;
        case Step::Unlock:
          run(Frame(nullptr, [&](engine::MemorySettingsStore& s) {
            s.Set("TD_ScratchLockDate", text(now_.AddSeconds(-3601)));
          }));
          break;
        case Step::DateBroughtToNow:
          run(Frame(nullptr, [&](engine::MemorySettingsStore& s) { s.Set("TD_ScratchLockDate", text(now_)); }));
          break;
        case Step::NewWorld:
          watch_.StartWorld(*store_, 0, 0);
          run(Frame(nullptr));
          break;
      }
    }
    now_ = noon.AddSeconds(c.ticketAt);
    run(Frame(nullptr, FinishCard));
    EXPECT_EQ(broken, c.broken ? std::vector<std::string>{"lock-holds-its-hour"} : std::vector<std::string>{});
  }
}

}  // namespace
