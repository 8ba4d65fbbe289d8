/*
 * Checks that dice energy grows with the time shown by a fake clock that the tests move by hand.
 * Each test stores a date and an energy, moves the clock and calls TD_Manager, which returns the
 * new energy and saves it. The stored date marks where the running minute began, so energy, date
 * and seconds left are checked together. Energy stops at 20, and a clock behind the stored date
 * changes nothing.
 */
#include <string>

#include "EconomyFixture.h"
#include "Tandory/TD_Manager.h"
#include "engine/store/SettingsStore.h"

using engine::DateTime;
using Tandory::Save::TD_SaveManager;

namespace {

// Energy regenerated while the game was closed: one point per whole minute
// since LastRevertEnergyDate, the partial minute carried over.
struct OfflineCase {
  const char* name;
  double secondsSinceLast;  // negative: the device clock is behind the stored date
  int32_t energy;
  int32_t expectEnergy;
  // A multiple of 60. The partial minute stays as the gap between the stored date and the clock.
  int32_t expectDateShift;  // seconds the stored date moves forward
  // Seconds to the next point, from 1 to 60: after 150 seconds, 30 are carried over and 60 - 30 =
  // 30 remain.
  int32_t expectNext;
};

// Failure messages and test lists name the case, not its bytes.
void PrintTo(const OfflineCase& c, std::ostream* os) { *os << c.name; }

// 59.9 seconds count as 59, which leaves 1. With full energy, 200 seconds still move the date by 3
// minutes and leave 60 - 20 = 40, so minutes spent at 20 are not saved up for later. From 19, 300
// seconds bring five points, of which one fits.
const OfflineCase kOfflineCases[] = {
    {"TwoAndAHalfMinutes", 150, 10, 12, 120, 30},
    {"FortySeconds", 40, 10, 10, 0, 20},
    {"ExactlyOneMinute", 60, 10, 11, 60, 60},
    {"JustUnderOneMinute", 59.9, 10, 10, 0, 1},
    {"FractionsOfASecondAreDropped", 150.75, 10, 12, 120, 30},
    {"FullEnergyLosesTheGainButTheDateMoves", 200, 20, 20, 180, 40},
    {"EnergyStopsAtTwenty", 300, 19, 20, 300, 60},
    {"ADayAway", 86400, 0, 20, 86400, 60},
    {"ClockFiveMinutesBehind", -300, 10, 10, 0, 60},
    {"ClockHalfAMinuteBehind", -30, 10, 10, 0, 60},
    {"ClockHalfASecondBehind", -0.5, 10, 10, 0, 60},
};

class OfflineEnergy : public EconomyFixture, public ::testing::WithParamInterface<OfflineCase> {};

TEST_P(OfflineEnergy, RegeneratesWholeMinutesAndCarriesTheRest) {
  const OfflineCase& c = GetParam();
  const DateTime last = Clock().Now();
  TD_SaveManager::LastRevertEnergyDate(last);
  TD_SaveManager::DiceLife(c.energy);
  Clock().Advance(c.secondsSinceLast);

  // No case expects -1, so a call that leaves next unset fails.
  int32_t next = -1;
  EXPECT_EQ(Manager().Get_OfflineDiceLifeAndNextRevertTime(next), c.expectEnergy);
  EXPECT_EQ(TD_SaveManager::DiceLife(), c.expectEnergy);
  EXPECT_EQ(next, c.expectNext);
  EXPECT_EQ(TD_SaveManager::LastRevertEnergyDate(), last.AddSeconds(c.expectDateShift))
      << TD_SaveManager::LastRevertEnergyDate().FormatIso();
}

INSTANTIATE_TEST_SUITE_P(Regeneration, OfflineEnergy, ::testing::ValuesIn(kOfflineCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Energy : public EconomyFixture {};

TEST_F(Energy, AClockBehindNeverDrainsAndRegenerationResumesOnceItHasPassed) {
  const DateTime last = Clock().Now();
  TD_SaveManager::LastRevertEnergyDate(last);
  TD_SaveManager::DiceLife(10);
  Clock().Advance(-300);
  int32_t next = 0;
  // Repeated calls must not pull the stored date back to the clock. If they did, the later check
  // would see 390 seconds and give 6 points instead of 1.
  for (int call = 0; call < 3; ++call) EXPECT_EQ(Manager().Get_OfflineDiceLifeAndNextRevertTime(next), 10);

  Clock().Advance(300 + 90);  // 90 seconds past the stored date
  EXPECT_EQ(Manager().Get_OfflineDiceLifeAndNextRevertTime(next), 11);
  EXPECT_EQ(next, 30);
  EXPECT_EQ(TD_SaveManager::LastRevertEnergyDate(), last.AddSeconds(60));
}

TEST_F(Energy, RepeatedChecksDoNotCountTheCarriedSecondsTwice) {
  const DateTime last = Clock().Now();
  TD_SaveManager::LastRevertEnergyDate(last);
  TD_SaveManager::DiceLife(0);
  int32_t next = 0;
  Clock().Advance(90);
  // The date moves by 60 seconds, not 90. Left in place, it would earn the first minute again;
  // moved to the clock, it would lose the 30 carried seconds and the second point.
  EXPECT_EQ(Manager().Get_OfflineDiceLifeAndNextRevertTime(next), 1);
  EXPECT_EQ(next, 30);
  Clock().Advance(30);  // 120 seconds in all: the second point
  EXPECT_EQ(Manager().Get_OfflineDiceLifeAndNextRevertTime(next), 2);
  EXPECT_EQ(next, 60);
  EXPECT_EQ(TD_SaveManager::LastRevertEnergyDate(), last.AddSeconds(120));
}

TEST_F(Energy, AFreshInstallStartsFullAndStartsTheMinuteNow) {
  int32_t next = 0;
  EXPECT_EQ(Manager().Get_OfflineDiceLifeAndNextRevertTime(next), 20);
  EXPECT_EQ(next, 60);
  // Shows that the starting date was saved and not merely worked out while reading.
  EXPECT_TRUE(world_->store().HasKey("TD_DiceLastRevertEnergyDate"));
  EXPECT_EQ(TD_SaveManager::LastRevertEnergyDate(), Clock().Now());
}

// One tick of the dice panel's countdown.
TEST_F(Energy, NaturalGainsRestartTheMinuteEvenWhenTheGainIsLost) {
  const struct {
    int32_t energy;
    int32_t value;
    int32_t expect;
  } cases[] = {{5, 1, 6}, {20, 1, 20}, {0, 25, 20}};
  const DateTime start = Clock().Now();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE("energy " + std::to_string(cases[i].energy) + " + " + std::to_string(cases[i].value));
    // The date returns to start for each row while the clock runs on, so the gap is 30, 60, then
    // 90 seconds. In each case the date must end at the clock.
    TD_SaveManager::LastRevertEnergyDate(start);
    TD_SaveManager::DiceLife(cases[i].energy);
    Clock().Advance(30);
    EXPECT_EQ(Manager().AddEnergyNatural(cases[i].value), cases[i].expect);
    EXPECT_EQ(TD_SaveManager::DiceLife(), cases[i].expect);
    EXPECT_EQ(TD_SaveManager::LastRevertEnergyDate(), Clock().Now());
  }
}

}  // namespace
