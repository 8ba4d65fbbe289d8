/*
 * Plants raw values straight into an in-memory settings store, past the save manager's own
 * setters, and checks what its getters return, log and leave stored. The first table covers
 * numbers out of range and values of the wrong type, the second the ticket and extra-reward counts
 * that refill on a new day, and the last test how lines add up when two bad keys are read in turn.
 * Rows of a table share one store, log and clock, so each row resets them before it plants its
 * value.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Tandory/Save/TD_SaveManager.h"
#include "tests/tandory/save/SaveFixture.h"

namespace Tandory::Save {
namespace {

using TDS = TD_SaveManager;

// Adds nothing to the fixture but a suite name. GoogleTest builds a new fixture object for each
// test, so only rows within one test can affect each other.
class StoredValueBounds : public SaveFixture {};

// A stored value that no write could have kept reads within the write's bounds,
// with one line naming the key and the value, and stays stored as it was.
TEST_F(StoredValueBounds, AReadKeepsTheBoundsOfAWriteAndLeavesTheStoredValue) {
  struct Case {
    const char* key;
    engine::SettingsStore::Value stored;
    // Held as a callable so that the getter runs after the row's value is planted, not while the
    // table is being built.
    std::function<int32_t()> read;
    int32_t expected;
    std::string line;  // empty: a value in bounds, read silently
  };
  // A bad value does not always read as 0: 2147483647 dice lives read as 20, a card reward of -3
  // as 200, a lock index of 4 as -1 and the text "on" as 1.
  const std::vector<Case> cases = {
      {"TD_Gold", -1, [] { return TDS::Gold(); }, 0,
       "Read TD_Gold Error : stored value -1 is out of range, read as 0."},
      {"TD_Gold", 250, [] { return TDS::Gold(); }, 250, ""},
      {"TD_Gold", std::string("abc"), [] { return TDS::Gold(); }, 0,
       "Read TD_Gold Error : stored value \"abc\" is not a whole number, read as 0."},
      {"TD_Gold", 1.5f, [] { return TDS::Gold(); }, 0,
       "Read TD_Gold Error : stored value 1.5 is not a whole number, read as 0."},
      {"TD_DiceLife", 2147483647, [] { return TDS::DiceLife(); }, 20,
       "Read TD_DiceLife Error : stored value 2147483647 is out of range, read as 20."},
      {"TD_CurrentBgIndex", 7, [] { return TDS::CurrentBgIndex(); }, 0,
       "Read TD_CurrentBgIndex Error : stored value 7 is out of range, read as 0."},
      {"TD_CurrentDollar", -5, [] { return TDS::Get_Token_Num(TD_Shop_ItemType::Dollar, false); }, 0,
       "Read TD_CurrentDollar Error : stored value -5 is out of range, read as 0."},
      {"TD_ScratchCardRewardNum", -3, [] { return TDS::ScratchCardRewardNum(); }, 200,
       "Read TD_ScratchCardRewardNum Error : stored value -3 is out of range, read as 200."},
      {"TD_WheelLastLockTimeIndex", 4, [] { return TDS::WheelLockTimeIndex(); }, -1,
       "Read TD_WheelLastLockTimeIndex Error : stored value 4 is out of range, read as -1."},
      {"TD_WheelLastLockTimeIndex", -1, [] { return TDS::WheelLockTimeIndex(); }, -1, ""},
      {"TD_ScratchRewardCashNeedTime", -2, [] { return TDS::ScratchRewardCashAsTimeIndex(); }, 2,
       "Read TD_ScratchRewardCashNeedTime Error : stored value -2 is out of range, read as 2."},
      {"TD_SoundOn", std::string("on"), [] { return TDS::SoundOn(); }, 1,
       "Read TD_SoundOn Error : stored value \"on\" is not a whole number, read as 1."},
      // Play counters never go below the 0 they start at.
      {"TD_SlotsTotalPlayTimes", -1, [] { return TDS::SlotsTotalPlayTimes(); }, 0,
       "Read TD_SlotsTotalPlayTimes Error : stored value -1 is out of range, read as 0."},
      {"TD_DiceTotalPlayTimes", INT32_MIN, [] { return TDS::DiceTotalPlayTimes(); }, 0,
       "Read TD_DiceTotalPlayTimes Error : stored value -2147483648 is out of range, read as 0."},
      {"TD_OutWheelTotalPlayTimes", 2147483647, [] { return TDS::OutWheelTotalPlayTimes(); }, 2147483647, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.line.empty() ? " in bounds" : ": " + c.line));
    // Several rows plant TD_Gold and expect a line, so the once-per-key logging has to start over
    // with each row.
    Reset();
    store.Set(c.key, c.stored);
    // Settles the planted write, so a write still pending at the end of the row can only come from
    // the reads.
    store.Flush();
    EXPECT_EQ(c.read(), c.expected);
    EXPECT_EQ(c.read(), c.expected) << "the second read";
    if (c.line.empty()) {
      EXPECT_EQ(LineCount(), 0u);
    } else {
      // Stops here on an empty log, before its first line is indexed.
      ASSERT_EQ(LineCount(), 1u) << "one line per key per run, however often it is read";
      EXPECT_EQ(log.lines()[0].text, c.line);
    }
    // Compares the type as well as the value: "abc" must still be text, not the 0 it read as.
    EXPECT_EQ(store.Get(c.key), std::optional(c.stored)) << "reading destroys nothing";
    EXPECT_FALSE(store.hasPendingWrites());
  }
}

// A ticket read stores the count only when the day's refill changed it: a count
// that merely reads within bounds stays as stored, as every other value does.
TEST_F(StoredValueBounds, ATicketReadStoresOnlyWhatTheDaysRefillChanged) {
  const struct {
    const char* key;
    int32_t stored;
    bool newDay;
    std::function<int32_t()> read;
    int32_t expected;
    // Differs from the expected read where bounds alone changed the result: -1 reads as 0 and
    // stays -1. On a new day, 70 already reads as 50, so the refill to 50 changes nothing and 70
    // stays; 12 is raised to 50 and stored.
    int32_t storedAfter;
  } cases[] = {
      {"TD_ScratchToken", -1, false, [] { return TDS::ScratchTickets(); }, 0, -1},
      {"TD_ScratchToken", -1, true, [] { return TDS::ScratchTickets(); }, 5, 5},
      {"TD_WheelTicket", -3, false, [] { return TDS::WheelTickets(); }, 0, -3},
      {"TD_WheelTicket", -3, true, [] { return TDS::WheelTickets(); }, 15, 15},
      {"TD_TodayExtraTimes", 70, true, [] { return TDS::TodayExtraRewardTimes(); }, 50, 70},
      {"TD_TodayExtraTimes", 12, true, [] { return TDS::TodayExtraRewardTimes(); }, 50, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored) + (c.newDay ? " on a new day" : " today"));
    // Also turns the clock back to the start date, which a new-day row before this one has moved
    // on.
    Reset();
    // Each key's day stamp says today, so only the clock makes a new day.
    TDS::ScratchTickets(TDS::ScratchTickets());
    TDS::WheelTickets(TDS::WheelTickets() - 1);
    // Written after the setters above, so the read meets this raw count.
    store.SetInt(c.key, c.stored);
    store.Flush();
    if (c.newDay) NextDay();
    EXPECT_EQ(c.read(), c.expected);
    store.Flush();
    EXPECT_EQ(StoredInt(c.key), c.storedAfter);
  }
}

TEST_F(StoredValueBounds, EachKeyLogsOnceAndTheDiceStepKeepsItsOwnLine) {
  store.SetInt("TD_DiceStep", 2147483647);
  store.SetInt("TD_DiceLife", -4);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(TDS::DiceCurrentStep(), 0);
    EXPECT_EQ(TDS::DiceLife(), 0);
  }
  // Six reads leave three lines: two from the first step read, one from the first life read, and
  // none from later rounds.
  ASSERT_EQ(LineCount(), 3u);
  EXPECT_EQ(log.lines()[0].text, "Read TD_DiceStep Error : stored value 2147483647 is out of range, read as 0.");
  EXPECT_EQ(log.lines()[1].text, "Read TD_DiceStep Error : step is out of index.");
  EXPECT_EQ(log.lines()[2].text, "Read TD_DiceLife Error : stored value -4 is out of range, read as 0.");
}

}  // namespace
}  // namespace Tandory::Save
