/*
 * Checks how TD_SaveManager turns typed properties into keys of a settings store, and what it does
 * with bad, missing or unreadable values. Most tests are tables of lambdas: a row resets the
 * fixture, makes one call, then compares the stored key, the flush count and the logged lines.
 * Later sections move a fake clock across midnight to test the two day stamps, TD_LastGetExtraDate
 * for scratch tickets and the extra-reward quota, and TD_WheelLastUseDate for wheel tickets. Some
 * reads also write, so the order of calls inside a test is part of what it checks.
 */
#include <functional>
#include <vector>

#include "Tandory/Save/TD_SaveManager.h"
#include "tests/tandory/save/SaveFixture.h"

namespace Tandory::Save {
namespace {

using TDS = TD_SaveManager;
using Ints = std::vector<int32_t>;

// Empty because googletest takes the suite name from the fixture class. TEST_F builds a new object
// of it for each test, so the fixture's members don't carry over from one test to the next.
class SaveManager : public SaveFixture {};

TEST_F(SaveManager, FreshInstallReadsTheDefaults) {
  struct Case {
    const char* name;
    // Flags and numbers share one signature: a true flag arrives here as 1 and a false one as 0,
    // which is why MusicOn expects 1.
    std::function<int32_t()> read;
    int32_t expected;
  };
  const std::vector<Case> cases = {
      {"Gold", [] { return TDS::Gold(); }, 0},
      {"RedDiamond", [] { return TDS::RedDiamond(); }, 0},
      {"MusicOn", [] { return TDS::MusicOn(); }, 1},
      {"SoundOn", [] { return TDS::SoundOn(); }, 1},
      {"PackB", [] { return TDS::PackB(); }, 1},
      {"HasRateus", [] { return TDS::HasRateus(); }, 0},
      {"GuidDice", [] { return TDS::GuidDice(); }, 0},
      {"GuidScratch", [] { return TDS::GuidScratch(); }, 0},
      {"GuidSlots", [] { return TDS::GuidSlots(); }, 0},
      {"FirstCome", [] { return TDS::FirstCome(); }, 1},
      {"Current_GamePanel", [] { return TDS::Current_GamePanel(); }, 1},
      {"CurrentBgIndex", [] { return TDS::CurrentBgIndex(); }, 0},
      {"DiceCurrentStep", [] { return TDS::DiceCurrentStep(); }, 0},
      {"DiceLife", [] { return TDS::DiceLife(); }, 20},
      {"DiceNextGiftTime", [] { return TDS::DiceNextGiftTime(); }, 2},
      {"Tomorrow", [] { return TDS::Tomorrow(); }, 1},
      {"TodayExtraRewardTimes", [] { return TDS::TodayExtraRewardTimes(); }, 50},
      {"ScratchTickets", [] { return TDS::ScratchTickets(); }, 20},
      {"WheelTickets", [] { return TDS::WheelTickets(); }, 15},
      {"LastSignDay", [] { return TDS::LastSignDay(); }, 0},
      {"ScratchedTimes", [] { return TDS::ScratchedTimes(); }, 0},
      {"ScratchRewardCashAsTimeIndex", [] { return TDS::ScratchRewardCashAsTimeIndex(); }, 2},
      {"ScratchTargetCardIndex", [] { return TDS::ScratchTargetCardIndex(); }, 0},
      {"ScratchCardRewardNum", [] { return TDS::ScratchCardRewardNum(); }, 200},
      {"ScratchCardRewardType", [] { return TDS::ScratchCardRewardType(); }, -1},
      {"ScratchBigPrizeNum", [] { return TDS::ScratchBigPrizeNum(); }, 0},
      {"ScratchLockPlayTimesIndex", [] { return TDS::ScratchLockPlayTimesIndex(); }, 0},
      {"SlotsLockPlayTimeIndex", [] { return TDS::SlotsLockPlayTimeIndex(); }, 0},
      {"WheelLockTimeIndex", [] { return TDS::WheelLockTimeIndex(); }, -1},
      {"DiceTotalPlayTimes", [] { return TDS::DiceTotalPlayTimes(); }, 0},
      {"ScratchTotalPlayTimes", [] { return TDS::ScratchTotalPlayTimes(); }, 0},
      {"SlotsTotalPlayTimes", [] { return TDS::SlotsTotalPlayTimes(); }, 0},
      {"WheelTotalPlayTimes", [] { return TDS::WheelTotalPlayTimes(); }, 0},
      {"OutWheelTotalPlayTimes", [] { return TDS::OutWheelTotalPlayTimes(); }, 0},
      {"TotalPlayTimes", [] { return TDS::TotalPlayTimes(); }, 0},
      {"Get777Times", [] { return TDS::Get777Times(); }, 0},
      {"GetFruitsTimes", [] { return TDS::GetFruitsTimes(); }, 0},
      {"GetStarcoinTimes", [] { return TDS::GetStarcoinTimes(); }, 0},
  };
  for (const Case& c : cases) {
    // Some getters write on first read (WheelTickets stores a stamp, for example), so the store is
    // emptied before each row. Without this a row would depend on those above it.
    Reset();
    EXPECT_EQ(c.read(), c.expected) << c.name;
  }
  Reset();
  // Casting 0 up to TypeNum - 1 covers the whole enum range. Together with the check for an empty
  // log at the end, this requires each value below TypeNum to be accepted as a token, since a
  // refused kind logs an error.
  for (int32_t type = 0; type < static_cast<int32_t>(TD_Shop_ItemType::TypeNum); ++type)
    for (bool total : {false, true}) EXPECT_EQ(TDS::Get_Token_Num(static_cast<TD_Shop_ItemType>(type), total), 0);
  EXPECT_EQ(TDS::SignState(), "0000000");
  // These two return optionals, so false means that no value is present, not that a board or card
  // is empty.
  EXPECT_FALSE(TDS::DiceRewardEveryBrick());
  EXPECT_FALSE(TDS::ScratchCardIndexs());
  // With no lock date stored the getters answer with the current time, and the fixture's clock
  // still stands at kStart.
  EXPECT_EQ(TDS::ScratchLockDate(), kStart);
  EXPECT_EQ(TDS::SlotsLockDate(), kStart);
  EXPECT_EQ(TDS::WheelLastLockDate(), kStart);
  // The message is evaluated only when the check fails, that is when there is a line to show. On
  // success front() is never called on the empty list.
  EXPECT_EQ(LineCount(), 0u) << log.lines().front().text;
}

// Each row starts from an empty store: one write, then what the store holds.
TEST_F(SaveManager, WritesClampSubstituteOrIgnoreAsTheirRulesSay) {
  struct Case {
    const char* label;
    std::function<void()> write;
    const char* key;
    std::optional<int32_t> stored;  // nullopt: nothing was stored
    // Kept apart from stored because a value can reach the store without a flush:
    // ScratchRewardCashAsTimeIndex(5) stores 5 but leaves the flush count at 0.
    bool flushed;
    const char* error;  // "" when nothing is logged
  };
  const char* outOfIndex = "Set TD_DiceCurrentStep Error : value is out of index.";
  const char* notMultiple = "Set TD_WheelLockIndex Error : index is not 3's mutiple.";
  // Rows sit on both sides of the limits. Steps 0 to 25 are accepted while 26 and -1 become 0 with
  // an error; DiceLife is held between 0 and 20, so 35 gives 20; CurrentBgIndex 4 wraps to 0
  // instead of stopping at 3. A wheel lock index must divide by 3, and 0 and -3 pass that test.
  const std::vector<Case> cases = {
      {"Gold -5", [] { TDS::Gold(-5); }, "TD_Gold", 0, true, ""},
      {"Gold 7", [] { TDS::Gold(7); }, "TD_Gold", 7, true, ""},
      {"RedDiamond -1", [] { TDS::RedDiamond(-1); }, "TD_RedDiamond", 0, true, ""},
      {"TotalDollar -3", [] { TDS::Set_Token_Num(TD_Shop_ItemType::Dollar, true, -3); }, "TD_TotalDollar", 0, true, ""},
      {"DiceCurrentStep 26", [] { TDS::DiceCurrentStep(26); }, "TD_DiceStep", 0, true, outOfIndex},
      {"DiceCurrentStep -1", [] { TDS::DiceCurrentStep(-1); }, "TD_DiceStep", 0, true, outOfIndex},
      {"DiceCurrentStep 25", [] { TDS::DiceCurrentStep(25); }, "TD_DiceStep", 25, true, ""},
      {"DiceLife 35", [] { TDS::DiceLife(35); }, "TD_DiceLife", 20, true, ""},
      {"DiceLife -3", [] { TDS::DiceLife(-3); }, "TD_DiceLife", 0, true, ""},
      {"DiceLife 7", [] { TDS::DiceLife(7); }, "TD_DiceLife", 7, true, ""},
      {"DiceNextGiftTime -1", [] { TDS::DiceNextGiftTime(-1); }, "TD_DiceNextGiftTime", 0, true, ""},
      {"CurrentBgIndex 4", [] { TDS::CurrentBgIndex(4); }, "TD_CurrentBgIndex", 0, true, ""},
      {"CurrentBgIndex 3", [] { TDS::CurrentBgIndex(3); }, "TD_CurrentBgIndex", 3, true, ""},
      {"CurrentBgIndex -1", [] { TDS::CurrentBgIndex(-1); }, "TD_CurrentBgIndex", 0, true, ""},
      {"Current_GamePanel -1", [] { TDS::Current_GamePanel(-1); }, "TD_GamePanel", -1, true, ""},
      {"ScratchedTimes -2", [] { TDS::ScratchedTimes(-2); }, "TD_ScratchTimes", 0, true, ""},
      {"CashAsTimeIndex -1", [] { TDS::ScratchRewardCashAsTimeIndex(-1); }, "TD_ScratchRewardCashNeedTime", 2, false,
       ""},
      {"CashAsTimeIndex 5", [] { TDS::ScratchRewardCashAsTimeIndex(5); }, "TD_ScratchRewardCashNeedTime", 5, false, ""},
      {"ScratchTargetCardIndex -1",
       [] { TDS::ScratchTargetCardIndex(-1); },
       "TD_ScratchTargetCardIndex",
       {},
       false,
       ""},
      {"ScratchTargetCardIndex 4", [] { TDS::ScratchTargetCardIndex(4); }, "TD_ScratchTargetCardIndex", 4, true, ""},
      {"ScratchCardRewardNum -1", [] { TDS::ScratchCardRewardNum(-1); }, "TD_ScratchCardRewardNum", {}, false, ""},
      {"ScratchCardRewardNum 0", [] { TDS::ScratchCardRewardNum(0); }, "TD_ScratchCardRewardNum", 0, true, ""},
      {"ScratchCardRewardType -2", [] { TDS::ScratchCardRewardType(-2); }, "TD_ScratchCardRewardIsGold", -2, true, ""},
      {"ScratchBigPrizeNum -1", [] { TDS::ScratchBigPrizeNum(-1); }, "TD_ScratchBigPrizeNum", {}, false, ""},
      {"WheelLockTimeIndex 4", [] { TDS::WheelLockTimeIndex(4); }, "TD_WheelLastLockTimeIndex", {}, false, notMultiple},
      {"WheelLockTimeIndex -4",
       [] { TDS::WheelLockTimeIndex(-4); },
       "TD_WheelLastLockTimeIndex",
       {},
       false,
       notMultiple},
      {"WheelLockTimeIndex 6", [] { TDS::WheelLockTimeIndex(6); }, "TD_WheelLastLockTimeIndex", 6, true, ""},
      {"WheelLockTimeIndex 0", [] { TDS::WheelLockTimeIndex(0); }, "TD_WheelLastLockTimeIndex", 0, true, ""},
      {"WheelLockTimeIndex -3", [] { TDS::WheelLockTimeIndex(-3); }, "TD_WheelLastLockTimeIndex", -3, true, ""},
      {"Get777Times 0", [] { TDS::Get777Times(0); }, "TD_Get777Times", {}, false, ""},
      {"Get777Times 1", [] { TDS::Get777Times(1); }, "TD_Get777Times", 1, true, ""},
      {"GetFruitsTimes -1", [] { TDS::GetFruitsTimes(-1); }, "TD_GetFruitsTimes", {}, false, ""},
      {"GetStarcoinTimes 3", [] { TDS::GetStarcoinTimes(3); }, "TD_GetAmazonTimes", 3, true, ""},
  };
  for (const Case& c : cases) {
    // Also clears the log and the flush count; the exact counts below rely on that.
    Reset();
    c.write();
    // Compares optionals, so an ignored write differs from a stored zero: Gold(-5) must leave 0
    // under its key, while ScratchCardRewardNum(-1) must leave no key at all.
    EXPECT_EQ(StoredInt(c.key), c.stored) << c.label;
    EXPECT_EQ(store.flushCount(), c.flushed ? 1 : 0) << c.label;
    // Tests the first character of the text, so an empty string selects the branch that expects a
    // silent write.
    if (*c.error) {
      EXPECT_TRUE(LoggedError(c.error)) << c.label;
      EXPECT_EQ(LineCount(), 1u) << c.label;
    } else {
      EXPECT_EQ(LineCount(), 0u) << c.label;
    }
  }
}

// The table above starts from an empty store and can only show that 4 isn't stored. This shows
// that a refused write also leaves an earlier 6 in place, rather than clearing it or putting back
// the default of -1.
TEST_F(SaveManager, RejectedWheelLockIndexKeepsThePreviousValue) {
  TDS::WheelLockTimeIndex(6);
  TDS::WheelLockTimeIndex(4);
  EXPECT_EQ(TDS::WheelLockTimeIndex(), 6);
}

TEST_F(SaveManager, BooleansAreOneAndZeroAndSomeOnlyMoveOneWay) {
  struct Case {
    const char* label;
    std::function<void()> write;
    const char* key;
    std::optional<int32_t> stored;
  };
  // An empty stored value marks the direction a one-way flag ignores: the GuidDice and GuidScratch
  // rows drop false, and FirstCome drops true. The ignored call must not even create the key.
  const std::vector<Case> cases = {
      {"MusicOn false", [] { TDS::MusicOn(false); }, "TD_MusicOn", 0},
      {"SoundOn true", [] { TDS::SoundOn(true); }, "TD_SoundOn", 1},
      {"HasRateus true", [] { TDS::HasRateus(true); }, "TD_Rateus", 1},
      {"GuidDice false", [] { TDS::GuidDice(false); }, "TD_GuidDice", {}},
      {"GuidDice true", [] { TDS::GuidDice(true); }, "TD_GuidDice", 1},
      {"GuidScratch false", [] { TDS::GuidScratch(false); }, "TD_GuidScratch", {}},
      {"GuidSlots true", [] { TDS::GuidSlots(true); }, "TD_GuidSlots", 1},
      {"FirstCome true", [] { TDS::FirstCome(true); }, "TD_FirstCome", {}},
      {"FirstCome false", [] { TDS::FirstCome(false); }, "TD_FirstCome", 0},
      {"PackB false", [] { TDS::PackB(false); }, "TD_PackB", 0},
  };
  for (const Case& c : cases) {
    Reset();
    c.write();
    EXPECT_EQ(StoredInt(c.key), c.stored) << c.label;
    // Asks whether the optional holds a value, not whether that value is non-zero. MusicOn(false)
    // stores 0 and therefore still expects one flush.
    EXPECT_EQ(store.flushCount(), c.stored ? 1 : 0) << c.label;
  }

  // Once on, a guide stays on; once taken, the first-visit gift stays taken.
  Reset();
  TDS::GuidSlots(true);
  TDS::GuidSlots(false);
  EXPECT_TRUE(TDS::GuidSlots());
  TDS::FirstCome(false);
  TDS::FirstCome(true);
  EXPECT_FALSE(TDS::FirstCome());
  // The paid-install flag reads true whatever is stored.
  TDS::PackB(false);
  // The setter does store 0, as the PackB row above shows, so the stored number and the value read
  // differ here by rule.
  EXPECT_TRUE(TDS::PackB());
  // Only a stored 1 reads as true.
  store.SetInt("TD_MusicOn", 2);
  store.SetInt("TD_Rateus", 1);
  // The 2 was put straight into the store, because the setter writes just 0 or 1. MusicOn defaults
  // to true, so false proves that the 2 was compared with 1 and not treated as a missing value.
  EXPECT_FALSE(TDS::MusicOn());
  EXPECT_TRUE(TDS::HasRateus());
}

TEST_F(SaveManager, PlayCountersNeverGoDown) {
  struct Counter {
    const char* key;
    std::function<void(int32_t)> write;
    std::function<int32_t()> read;
  };
  const std::vector<Counter> counters = {
      {"TD_DiceTotalPlayTimes", [](int32_t v) { TDS::DiceTotalPlayTimes(v); },
       [] { return TDS::DiceTotalPlayTimes(); }},
      {"TD_ScratchTotalPlayTimes", [](int32_t v) { TDS::ScratchTotalPlayTimes(v); },
       [] { return TDS::ScratchTotalPlayTimes(); }},
      {"TD_SlotsTotalPlayTimes", [](int32_t v) { TDS::SlotsTotalPlayTimes(v); },
       [] { return TDS::SlotsTotalPlayTimes(); }},
      {"TD_WheelTotalPlayTimes", [](int32_t v) { TDS::WheelTotalPlayTimes(v); },
       [] { return TDS::WheelTotalPlayTimes(); }},
      {"TD_OutWheelTotalPlayTimes", [](int32_t v) { TDS::OutWheelTotalPlayTimes(v); },
       [] { return TDS::OutWheelTotalPlayTimes(); }},
  };
  for (const Counter& c : counters) {
    Reset();
    // Of these four writes just the first may count: 5 is lower, the second 10 is equal and -1 is
    // negative. The single flush below shows that the other three never reached the store, which
    // the value alone could not show for the repeated 10.
    c.write(10);
    c.write(5);
    c.write(10);
    c.write(-1);
    EXPECT_EQ(c.read(), 10) << c.key;
    EXPECT_EQ(store.flushCount(), 1) << c.key;
    c.write(11);
    EXPECT_EQ(StoredInt(c.key), 11) << c.key;
  }

  Reset();
  TDS::DiceTotalPlayTimes(1);
  TDS::ScratchTotalPlayTimes(20);
  TDS::SlotsTotalPlayTimes(300);
  TDS::WheelTotalPlayTimes(4000);
  TDS::OutWheelTotalPlayTimes(50000);
  // 1 + 20 + 300 + 4000 = 4321. Each counter fills its own decimal digit, so the sum shows which
  // ones were added; the out-wheel counter is left out, as it would have made 54321.
  EXPECT_EQ(TDS::TotalPlayTimes(), 4321);
}

// A lock index may follow the play count but never run ahead of it.
TEST_F(SaveManager, LockIndexIsStoredOnlyUpToThePlayCount) {
  struct Case {
    const char* label;
    std::function<void(int32_t)> setPlays;
    std::function<void(int32_t)> write;
    const char* key;
  };
  const std::vector<Case> cases = {
      {"scratch", [](int32_t v) { TDS::ScratchTotalPlayTimes(v); },
       [](int32_t v) { TDS::ScratchLockPlayTimesIndex(v); }, "TD_ScratchUnlockPlayTimes"},
      {"slots", [](int32_t v) { TDS::SlotsTotalPlayTimes(v); }, [](int32_t v) { TDS::SlotsLockPlayTimeIndex(v); },
       "TD_SlotsUnlockPlayTimes"},
  };
  for (const Case& c : cases) {
    Reset();
    // Plays are still 0 here, so even the index 1 is ahead and must be dropped without creating
    // the key.
    c.write(1);
    EXPECT_EQ(StoredInt(c.key), std::nullopt) << c.label << ": ahead of zero plays";
    c.setPlays(5);
    c.write(6);
    EXPECT_EQ(StoredInt(c.key), std::nullopt) << c.label;
    // Equal to the play count is the highest index allowed: with 5 plays, 6 was refused and 5 is
    // stored.
    c.write(5);
    EXPECT_EQ(StoredInt(c.key), 5) << c.label;
    // Unlike the play counters, a lock index may go down again, here from 5 to 3.
    c.write(3);
    EXPECT_EQ(StoredInt(c.key), 3) << c.label;
  }
}

TEST_F(SaveManager, TokensUseOneKeyPerKindAndBalance) {
  const std::vector<std::pair<TD_Shop_ItemType, const char*>> kinds = {{TD_Shop_ItemType::Diamond, "Diamond"},
                                                                       {TD_Shop_ItemType::Dollar, "Dollar"},
                                                                       {TD_Shop_ItemType::Fruits, "Fruits"},
                                                                       {TD_Shop_ItemType::Lucky777, "Lucky777"},
                                                                       {TD_Shop_ItemType::StarCoin, "StarCoin"}};
  // Rises with every write, so a number left by an earlier pair can't pass for the current one:
  // Diamond gets 1 and 2, Dollar 3 and 4, up to StarCoin with 9 and 10.
  int32_t value = 1;
  for (auto [kind, name] : kinds)
    for (bool total : {false, true}) {
      TDS::Set_Token_Num(kind, total, value);
      // Builds the expected key independently of the class: Dollar with total set gives
      // TD_TotalDollar, without it TD_CurrentDollar. A renamed key would make existing saves read
      // as defaults, so the spelling is part of the contract.
      const std::string key = std::string("TD_") + (total ? "Total" : "Current") + name;
      EXPECT_EQ(StoredInt(key), value) << key;
      EXPECT_EQ(TDS::Get_Token_Num(kind, total), value) << key;
      ++value;
    }
  // Five kinds times two balances, with one flush for each write.
  EXPECT_EQ(store.flushCount(), 10);

  // One value just past the last kind and one below the first. Both writes must be refused before
  // a key is formed, so the two HasKey checks look for keys made from a wrong or missing kind
  // name, and the flush count stays at 10.
  TDS::Set_Token_Num(TD_Shop_ItemType::TypeNum, false, 5);
  TDS::Set_Token_Num(static_cast<TD_Shop_ItemType>(-1), true, 5);
  EXPECT_EQ(TDS::Get_Token_Num(TD_Shop_ItemType::TypeNum, true), 0);
  EXPECT_FALSE(store.HasKey("TD_CurrentTypeNum"));
  EXPECT_FALSE(store.HasKey("TD_Total"));
  EXPECT_EQ(store.flushCount(), 10);
  EXPECT_TRUE(LoggedError("Set TD_TokenNum Error : token type is not a token."));
  EXPECT_TRUE(LoggedError("Get TD_TokenNum Error : token type is not a token."));
}

// ---- the shared day stamp ------------------------------------------------------

TEST_F(SaveManager, ScratchTicketsGetFiveMoreOnTheFirstReadOfANewDay) {
  struct Case {
    int32_t stored, firstRead, secondRead;
  };
  // Five tickets are added only if the result stays within 20: 12 becomes 17 and 15 becomes 20.
  // The 16 row separates this from a clamp, because 16 + 5 = 21 leaves it at 16 instead of raising
  // it to 20.
  for (const Case& c : std::vector<Case>{{12, 17, 17}, {15, 20, 20}, {16, 16, 16}, {0, 5, 5}, {20, 20, 20}}) {
    Reset();
    TDS::ScratchTickets(c.stored);  // stamps today
    EXPECT_EQ(TDS::ScratchTickets(), c.stored) << c.stored << ": no bonus on the same day";
    NextDay();
    EXPECT_EQ(TDS::ScratchTickets(), c.firstRead) << c.stored;
    // The first read moved the stamp to the new day, so a second one must not add tickets again:
    // 12 gives 17 twice, never 22.
    EXPECT_EQ(TDS::ScratchTickets(), c.secondRead) << c.stored;
  }
}

// A read that adds the day's tickets and stamps the day flushes both, so a kill
// right after it can neither take the tickets back nor give them twice.
TEST_F(SaveManager, ScratchTicketReadsStampTheDayAndFlush) {
  TDS::ScratchTickets(12);
  const int flushes = store.flushCount();
  EXPECT_FALSE(store.hasPendingWrites());
  // One second past midnight, about fourteen hours after the first stamp. The bonus depends on the
  // calendar date and not on a full day having passed.
  clock.Set(Iso("2026-03-02T00:00:01"));
  EXPECT_EQ(TDS::ScratchTickets(), 17);
  // Tickets and stamp share one flush. Two flushes would leave a moment in which only one of them
  // had been saved.
  EXPECT_EQ(store.flushCount(), flushes + 1);
  EXPECT_FALSE(store.hasPendingWrites());
  EXPECT_EQ(StoredInt("TD_ScratchToken"), 17);
  EXPECT_EQ(StoredString("TD_LastGetExtraDate"), "03/02/2026 00:00:01");

  TDS::ScratchTickets(-4);
  EXPECT_EQ(StoredInt("TD_ScratchToken"), 0);
  EXPECT_FALSE(store.hasPendingWrites());
}

// A write counts just when it lowers the quota. The repeated 10 and the 30 change nothing and
// cause no flush, while -5 is lower and is stored as 0.
TEST_F(SaveManager, ExtraRewardQuotaOnlyGoesDownWithinADay) {
  TDS::TodayExtraRewardTimes(10);
  EXPECT_EQ(TDS::TodayExtraRewardTimes(), 10);
  const int flushes = store.flushCount();
  TDS::TodayExtraRewardTimes(10);
  TDS::TodayExtraRewardTimes(30);
  EXPECT_EQ(TDS::TodayExtraRewardTimes(), 10);
  EXPECT_EQ(store.flushCount(), flushes);
  TDS::TodayExtraRewardTimes(-5);
  EXPECT_EQ(StoredInt("TD_TodayExtraTimes"), 0);
  // Spending quota writes the same stamp that the scratch tickets use; the next test depends on
  // this sharing.
  EXPECT_EQ(StoredString("TD_LastGetExtraDate"), "03/01/2026 10:00:00");
}

TEST_F(SaveManager, ExtraRewardQuotaRefillsOnlyWhenReadBeforeTheScratchTickets) {
  // Spending on the evening of March 1 stamps that day; midnight passes on the clock.
  clock.Set(Iso("2026-03-01T23:59:58"));
  TDS::TodayExtraRewardTimes(10);
  // Three seconds from 23:59:58 lead to 00:00:01 on March 2, so the stamp now belongs to the day
  // before.
  clock.Advance(3.0);

  // Read first on the new day: the quota refills, stored at once, stamp untouched.
  EXPECT_EQ(TDS::TodayExtraRewardTimes(), 50);
  EXPECT_EQ(StoredInt("TD_TodayExtraTimes"), 50);
  EXPECT_FALSE(store.hasPendingWrites());
  EXPECT_EQ(StoredString("TD_LastGetExtraDate"), "03/01/2026 23:59:58");
  // The stamp did not move, so the day is still new for the next reader.
  EXPECT_TRUE(TDS::Tomorrow());
  // With the stamp still on March 1, a repeated read refills again. The quota starts to hold once
  // a write or a scratch ticket read has moved the stamp.
  EXPECT_EQ(TDS::TodayExtraRewardTimes(), 50);

  // Scratch tickets first on a new day: they take the stamp, the quota stays spent.
  Reset();
  TDS::TodayExtraRewardTimes(10);
  NextDay();
  // The default of 20 has no room for five more, so the number doesn't change, yet the read still
  // stamps the day. This means a full ticket balance is enough to use up the new day.
  EXPECT_EQ(TDS::ScratchTickets(), 20);
  // The scratch ticket read has made the shared stamp current, so the quota sees no new day and
  // keeps the 10 from yesterday. Swapping these two reads would give 50.
  EXPECT_EQ(TDS::TodayExtraRewardTimes(), 10);
  EXPECT_FALSE(TDS::Tomorrow());
}

TEST_F(SaveManager, TomorrowComparesCalendarDaysOnly) {
  struct Case {
    const char* stamp;
    const char* now;
    bool tomorrow;
  };
  // Rows where a simpler comparison would go wrong. February 28 10:00 to March 1 09:00 is under 24
  // hours but still a later day; December 31 to January 1 has a smaller month and day but a later
  // year; the last row is the reverse, with a larger month and day in an earlier year.
  const std::vector<Case> cases = {
      {"2026-03-01T23:59:59", "2026-03-01T00:00:00", false},
      {"2026-03-01T00:00:00", "2026-03-01T23:59:59", false},
      {"2026-03-01T23:59:59", "2026-03-02T00:00:00", true},
      {"2026-02-28T10:00:00", "2026-03-01T09:00:00", true},
      {"2025-12-31T23:00:00", "2026-01-01T01:00:00", true},
      {"2026-03-02T10:00:00", "2026-03-01T10:00:00", false},  // a stamp from the future
      {"2027-01-01T10:00:00", "2026-12-31T10:00:00", false},
  };
  for (const Case& c : cases) {
    Reset();
    clock.Set(Iso(c.stamp));
    // Called for the stamp it writes at the current clock time; the ticket number plays no part in
    // this test.
    TDS::ScratchTickets(1);
    clock.Set(Iso(c.now));
    EXPECT_EQ(TDS::Tomorrow(), c.tomorrow) << c.stamp << " -> " << c.now;
  }
}

// ---- the wheel stamp -------------------------------------------------------------

TEST_F(SaveManager, WheelTicketsResetToFifteenOnALaterDay) {
  EXPECT_EQ(TDS::WheelTickets(), 15);
  // On an empty store the read itself writes the stamp and flushes it, so the next day has a date
  // to compare with.
  EXPECT_EQ(StoredString("TD_WheelLastUseDate"), "03/01/2026 10:00:00");
  EXPECT_FALSE(store.hasPendingWrites());

  // One value below 15 and one above it. Both must end at 15, which makes the new day a reset and
  // not a top-up like the scratch bonus.
  for (int32_t stored : {3, 20}) {
    Reset();
    TDS::WheelTickets();  // stamps today
    // Written past the setter, so that neither its own read nor its stamping rule takes part. The
    // stamp stays the one written by the read above.
    store.SetInt("TD_WheelTicket", stored);
    EXPECT_EQ(TDS::WheelTickets(), stored) << stored << " on the same day";
    NextDay();
    EXPECT_EQ(TDS::WheelTickets(), 15) << stored;
    EXPECT_EQ(StoredInt("TD_WheelTicket"), 15) << stored;
    EXPECT_FALSE(store.hasPendingWrites());
  }
}

// A spent ticket is flushed with its stamp: a kill must not give it back.
TEST_F(SaveManager, SpendingAWheelTicketStampsTheDayAndFlushes) {
  TDS::WheelTickets(14);
  EXPECT_EQ(StoredInt("TD_WheelTicket"), 14);
  NextDay();
  // The stamp is still yesterday: every read of the new day gives 15 ...
  EXPECT_EQ(TDS::WheelTickets(), 15);
  // The reset to 15 does not move the stamp, in contrast to the scratch tickets, whose read does.
  // Reading again can't add up, because the result is a fixed 15.
  EXPECT_EQ(TDS::WheelTickets(), 15);
  // ... and a raise is no spend, so it leaves the stamp behind too.
  TDS::WheelTickets(16);
  EXPECT_EQ(TDS::WheelTickets(), 15);

  const int flushes = store.flushCount();
  TDS::WheelTickets(13);
  EXPECT_EQ(StoredString("TD_WheelLastUseDate"), "03/02/2026 10:00:00");
  // The write first calls the getter to learn the current number. That read resets to 15 and
  // flushes, then 13 is found to be lower, and the tickets and the stamp are flushed together.
  EXPECT_EQ(store.flushCount(), flushes + 2);  // the read inside the write, then the write
  EXPECT_FALSE(store.hasPendingWrites());
  // The 13 survives this read only because the spend moved the stamp to March 2; with yesterday's
  // stamp it would be replaced by 15.
  EXPECT_EQ(TDS::WheelTickets(), 13);

  TDS::WheelTickets(-2);
  EXPECT_EQ(StoredInt("TD_WheelTicket"), 0);
}

// ---- dates written on first read ---------------------------------------------------

TEST_F(SaveManager, FirstReadOfLastSignDateStoresYesterday) {
  // The clock stands at March 1 10:00, and 2026 is not a leap year, so one day back is February 28
  // at the same time.
  EXPECT_EQ(TDS::LastSignDate(), Iso("2026-02-28T10:00:00"));
  EXPECT_EQ(StoredString("TD_LastSignDate"), "02/28/2026 10:00:00");
  EXPECT_FALSE(store.hasPendingWrites());
  // The date filled in by the read is not a sign-in and must not raise the day counter.
  EXPECT_EQ(TDS::LastSignDay(), 0);

  NextDay();
  // The date from the first read is kept. Working it out again from the moved clock would give
  // March 1.
  EXPECT_EQ(TDS::LastSignDate(), Iso("2026-02-28T10:00:00"));

  TDS::LastSignDate(Iso("2026-03-02T08:00:00"));
  TDS::LastSignDate(Iso("2026-03-03T08:00:00"));
  // Each write of the sign date also adds one to LastSignDay, so two writes make 2. Code that sets
  // the date must not raise the counter as well.
  EXPECT_EQ(TDS::LastSignDay(), 2);
  EXPECT_EQ(TDS::LastSignDate(), Iso("2026-03-03T08:00:00"));
  EXPECT_FALSE(store.hasPendingWrites());
}

TEST_F(SaveManager, FirstReadOfLastRevertEnergyDateStoresNow) {
  clock.Advance(0.75);  // the stored text keeps whole seconds, and so does the reply
  EXPECT_EQ(TDS::LastRevertEnergyDate(), kStart);
  EXPECT_EQ(StoredString("TD_DiceLastRevertEnergyDate"), "03/01/2026 10:00:00");
  EXPECT_FALSE(store.hasPendingWrites());
  clock.Advance(3600.0);
  // An hour later the answer is still the first one, so the first read fixes the starting point.
  // If it weren't stored, the elapsed time would always be zero.
  EXPECT_EQ(TDS::LastRevertEnergyDate(), kStart);
  TDS::LastRevertEnergyDate(Iso("2026-03-01T10:30:00"));
  EXPECT_EQ(TDS::LastRevertEnergyDate(), Iso("2026-03-01T10:30:00"));
}

TEST_F(SaveManager, MissingLockDatesReadAsNowWithoutBeingStored) {
  // Moves away from kStart so that the answers must come from the current clock and not from a
  // fixed starting date.
  clock.Advance(engine::TimeSpan::FromMinutes(5));
  EXPECT_EQ(TDS::SlotsLockDate(), Iso("2026-03-01T10:05:00"));
  EXPECT_EQ(TDS::ScratchLockDate(), Iso("2026-03-01T10:05:00"));
  EXPECT_EQ(TDS::WheelLastLockDate(), Iso("2026-03-01T10:05:00"));
  // Unlike LastRevertEnergyDate, these getters leave the key missing, so their answer moves with
  // the clock until a date is written.
  EXPECT_FALSE(store.HasKey("TD_SlotsLockDate"));
  EXPECT_FALSE(store.HasKey("TD_ScratchLockDate"));
  EXPECT_FALSE(store.HasKey("TD_WheelLockDate"));

  TDS::SlotsLockDate(Iso("2026-03-01T09:00:00"));
  clock.Advance(60.0);
  EXPECT_EQ(TDS::SlotsLockDate(), Iso("2026-03-01T09:00:00"));
  EXPECT_EQ(StoredString("TD_SlotsLockDate"), "03/01/2026 09:00:00");
}

// ---- encodings ------------------------------------------------------------------

TEST_F(SaveManager, BrickBoardReadsOneDigitPerPosition) {
  const char* readError = "Read TD_SaveDiceBrickReward Error : lose data.";
  struct Case {
    std::optional<std::string> stored;  // nullopt: key missing
    std::optional<Ints> expected;
    bool logged;
  };
  const std::string good = "01234501234501234501234500";
  Ints goodBoard;
  for (char c : good) goodBoard.push_back(c - '0');
  // A missing key is the normal state before the first board and stays silent, while damaged text
  // logs an error. There must be 26 characters and all of them digits, so 25 or 27 digits, a
  // letter, a sign or a trailing space rejects the whole board instead of giving part of it.
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, false},
      {"", std::nullopt, false},
      {good, goodBoard, false},
      {good.substr(0, 25), std::nullopt, true},
      {good + "1", std::nullopt, true},
      {"0123450123450123450123450x", std::nullopt, true},
      {"-123450123450123450123450", std::nullopt, true},
      {"0123450123450123450123450 ", std::nullopt, true},
  };
  for (const Case& c : cases) {
    Reset();
    // Skipped for the missing-key row, as storing any text would create the key.
    if (c.stored) store.SetString("TD_DiceRewardEveryBrick", *c.stored);
    EXPECT_EQ(TDS::DiceRewardEveryBrick(), c.expected) << '"' << c.stored.value_or("<missing>") << '"';
    EXPECT_EQ(LoggedError(readError), c.logged) << '"' << c.stored.value_or("<missing>") << '"';
  }
}

TEST_F(SaveManager, BrickBoardWritesOnlyAWholeBoardOfDigits) {
  const char* saveError = "Save TD_SaveDiceBrickReward Error : lose data.";
  // One entry per step position, 0 to 25. The first gets 0 and the last 9, so the written text
  // checks both ends of the digit range and that a leading zero is kept.
  Ints board(26, 5);
  board[0] = 0;
  board[25] = 9;
  TDS::DiceRewardEveryBrick(board);
  EXPECT_EQ(StoredString("TD_DiceRewardEveryBrick"), "05555555555555555555555559");
  EXPECT_EQ(store.flushCount(), 1);
  EXPECT_EQ(TDS::DiceRewardEveryBrick(), board);

  Ints withTen = board;
  withTen[3] = 10;  // two digits would shift every later position
  // Too short, too long, no board at all, and one with an entry of two digits. Each is refused as
  // a whole, so the text saved before stays readable.
  for (const std::optional<Ints>& bad : {std::optional<Ints>(Ints(25, 1)), std::optional<Ints>(Ints(27, 1)),
                                         std::optional<Ints>(), std::optional<Ints>(withTen)}) {
    // Without this the error of an earlier bad board would satisfy the check for the next one.
    log.Clear();
    TDS::DiceRewardEveryBrick(bad);
    EXPECT_TRUE(LoggedError(saveError));
    EXPECT_EQ(StoredString("TD_DiceRewardEveryBrick"), "05555555555555555555555559");
  }
  EXPECT_EQ(store.flushCount(), 1);
}

TEST_F(SaveManager, ScratchCardReadsTheFirstNineCommaFields) {
  const char* readError = "Read TD_ScratchCardIndex Error : lose data.";
  struct Case {
    std::optional<std::string> stored;
    std::optional<Ints> expected;
    bool logged;
  };
  // Fields may have a sign or several digits, as the commas separate them. Whatever follows the
  // ninth field is not parsed, so even junk there is accepted. Within the first nine an empty
  // field, a blank or a letter rejects the card, and so does 99999999999, which is above the
  // int32_t maximum of 2147483647.
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, false},
      {"", std::nullopt, false},
      {"1,2,3,4,5,6,7,8,9", Ints{1, 2, 3, 4, 5, 6, 7, 8, 9}, false},
      {"10,-2,3,4,5,6,7,8,119", Ints{10, -2, 3, 4, 5, 6, 7, 8, 119}, false},
      {"1,2,3,4,5,6,7,8,9,10", Ints{1, 2, 3, 4, 5, 6, 7, 8, 9}, false},
      {"1,2,3,4,5,6,7,8,9,junk", Ints{1, 2, 3, 4, 5, 6, 7, 8, 9}, false},
      {"1,2,3", std::nullopt, true},
      {"1,2,3,4,5,6,7,8", std::nullopt, true},
      {"1,2,3,4,5,6,7,8,", std::nullopt, true},
      {"1,2,x,4,5,6,7,8,9", std::nullopt, true},
      {"1,2,,4,5,6,7,8,9", std::nullopt, true},
      {"1, 2,3,4,5,6,7,8,9", std::nullopt, true},
      {"1;2;3;4;5;6;7;8;9", std::nullopt, true},
      {"1,2,3,4,5,6,7,8,99999999999", std::nullopt, true},
  };
  for (const Case& c : cases) {
    Reset();
    if (c.stored) store.SetString("TD_ScratchCardIndexs", *c.stored);
    EXPECT_EQ(TDS::ScratchCardIndexs(), c.expected) << '"' << c.stored.value_or("<missing>") << '"';
    EXPECT_EQ(LoggedError(readError), c.logged) << '"' << c.stored.value_or("<missing>") << '"';
  }
}

TEST_F(SaveManager, ScratchCardWritesTheFirstNineValues) {
  const char* saveError = "Save TD_ScratchCardIndex Error : saveValue is null or not enough length.";
  // Extra values are cut off without an error: eleven go in and the first nine are stored. Fewer
  // than nine are refused, as the loop below shows.
  TDS::ScratchCardIndexs(Ints{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  EXPECT_EQ(StoredString("TD_ScratchCardIndexs"), "1,2,3,4,5,6,7,8,9");
  TDS::ScratchCardIndexs(Ints{0, -1, 12, 0, 0, 0, 0, 0, 3});
  EXPECT_EQ(StoredString("TD_ScratchCardIndexs"), "0,-1,12,0,0,0,0,0,3");
  EXPECT_EQ(TDS::ScratchCardIndexs(), (Ints{0, -1, 12, 0, 0, 0, 0, 0, 3}));
  EXPECT_EQ(store.flushCount(), 2);

  for (const std::optional<Ints>& bad :
       {std::optional<Ints>(), std::optional<Ints>(Ints(8, 1)), std::optional<Ints>(Ints{})}) {
    log.Clear();
    TDS::ScratchCardIndexs(bad);
    EXPECT_TRUE(LoggedError(saveError));
  }
  EXPECT_EQ(StoredString("TD_ScratchCardIndexs"), "0,-1,12,0,0,0,0,0,3");
  // Still the two good writes; the three refused ones neither changed the text nor flushed.
  EXPECT_EQ(store.flushCount(), 2);
}

// ---- dates the current culture cannot read -----------------------------------------

// The device's region changed after the dates were written: every date reads as
// if its key were missing, with one error line, never as a wrong date.
TEST_F(SaveManager, DatesOfAnotherCultureReadAsMissing) {
  struct Case {
    const char* property;
    const char* key;
    // Holds its own expectation, because the properties return different types: dates, a flag and
    // a number.
    std::function<void()> read;
    const char* rewritten;  // the key's text after the read, in the new culture; "" when left alone
  };
  // The fallbacks differ by property. The sign date becomes yesterday and the energy date now, and
  // both are stored again in German format; lock dates answer with now and keep the old text. An
  // unreadable extra-reward stamp counts as a new day, but an unreadable wheel stamp doesn't: the
  // 7 tickets stay instead of becoming 15, and the stamp is rewritten.
  const std::vector<Case> cases = {
      {"LastSignDate", "TD_LastSignDate", [] { EXPECT_EQ(TDS::LastSignDate(), Iso("2026-03-04T10:00:00")); },
       "04.03.2026 10:00:00"},
      {"LastRevertEnergyDate", "TD_DiceLastRevertEnergyDate",
       [] { EXPECT_EQ(TDS::LastRevertEnergyDate(), Iso("2026-03-05T10:00:00")); }, "05.03.2026 10:00:00"},
      {"SlotsLockDate", "TD_SlotsLockDate", [] { EXPECT_EQ(TDS::SlotsLockDate(), Iso("2026-03-05T10:00:00")); }, ""},
      {"ScratchLockDate", "TD_ScratchLockDate", [] { EXPECT_EQ(TDS::ScratchLockDate(), Iso("2026-03-05T10:00:00")); },
       ""},
      {"WheelLastLockDate", "TD_WheelLockDate", [] { EXPECT_EQ(TDS::WheelLastLockDate(), Iso("2026-03-05T10:00:00")); },
       ""},
      {"Tomorrow", "TD_LastGetExtraDate", [] { EXPECT_TRUE(TDS::Tomorrow()); }, ""},
      {"WheelTickets", "TD_WheelLastUseDate", [] { EXPECT_EQ(TDS::WheelTickets(), 7); }, "05.03.2026 10:00:00"},
  };
  for (const char* stored : {"03/03/2026 10:00:00", "garbage", ""}) {
    for (const Case& c : cases) {
      Reset();
      // The culture is switched between writing and reading, so the first text, with its slashes,
      // is valid when stored and unreadable afterwards, because German dates use dots.
      UseCulture("invariant");
      store.SetInt("TD_WheelTicket", 7);
      store.SetString(c.key, stored);
      store.Flush();
      UseCulture("de-DE");
      clock.Set(Iso("2026-03-05T10:00:00"));
      SCOPED_TRACE(std::string(c.property) + " with \"" + stored + "\"");
      c.read();
      // The message names the key and not the property, which is why the table carries both.
      EXPECT_TRUE(LoggedError(std::string("Read ") + c.key + " Error : date text is not of the current culture."));
      EXPECT_EQ(StoredString(c.key), *c.rewritten ? c.rewritten : stored);
    }
  }
  UseCulture("invariant");
}

TEST_F(SaveManager, DatesRoundTripInEveryCulture) {
  for (std::string_view name : engine::Culture::Names()) {
    Reset();
    UseCulture(name);
    // Day and month differ and the hour is after noon. A swapped order would come back as January
    // 3, and a lost PM marker as 01:05:07.
    TDS::WheelLastLockDate(Iso("2026-03-01T13:05:07"));
    // The expected text comes from the culture's own formatter, so a newly added culture is
    // covered without a change here.
    EXPECT_EQ(StoredString("TD_WheelLockDate"), engine::Culture::Find(name)->FormatGeneral(Iso("2026-03-01T13:05:07")));
    EXPECT_EQ(TDS::WheelLastLockDate(), Iso("2026-03-01T13:05:07")) << name;
    EXPECT_EQ(LineCount(), 0u) << name;
  }
  UseCulture("en-US");
  TDS::ScratchLockDate(Iso("2026-03-01T00:30:00"));
  // Half past midnight is the awkward case of a 12-hour clock: hour 0 is written as 12 with AM,
  // and month and day have no leading zero.
  EXPECT_EQ(StoredString("TD_ScratchLockDate"), "3/1/2026 12:30:00 AM");
}

TEST_F(SaveManager, ValuesOfAnotherTypeReadAsTheirDefault) {
  store.SetString("TD_Gold", "100");
  store.SetInt("TD_SignState", 5);
  store.SetInt("TD_DiceRewardEveryBrick", 12345);
  store.SetFloat("TD_DiceLife", 3.0f);
  EXPECT_EQ(TDS::Gold(), 0);
  EXPECT_EQ(TDS::SignState(), "0000000");
  EXPECT_FALSE(TDS::DiceRewardEveryBrick());
  EXPECT_EQ(TDS::DiceLife(), 20);
}

TEST(SaveManagerWithoutWorld, ReadsDefaultsAndWritesNothing) {
  engine::Log log(false);
  // Only the log is filled in. With neither a store nor a clock, each call below has to take its
  // fallback path without crashing.
  engine::Context context;
  context.log = &log;
  // Declared last so that it is destroyed first, while the context and the log it refers to still
  // exist.
  engine::ContextScope scope(context);
  EXPECT_EQ(TDS::DiceLife(), 20);
  TDS::Gold(5);
  // The write above was dropped with an error, so the read gives the default and not 5.
  EXPECT_EQ(TDS::Gold(), 0);
  // The real time is not known in advance, so the test can only set a lower limit for the year.
  EXPECT_GE(TDS::LastSignDate().year(), 2024);  // the system clock stands in
  EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "Save TD_SaveManager Error : no settings store."));
  EXPECT_TRUE(
      log.Contains(engine::Log::Level::Error, "Read TD_SaveManager Error : no wall clock, the system clock is used."));
}

}  // namespace
}  // namespace Tandory::Save
