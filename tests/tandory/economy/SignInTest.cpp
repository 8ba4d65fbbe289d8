/*
 * Checks when the daily sign-in is open, by storing a last sign date and asking TD_Manager against
 * a fake clock. The calendar day alone decides: the time of day plays no part, and a stored day
 * ahead of the clock keeps sign-in closed.
 */
#include <optional>
#include <string>

#include "EconomyFixture.h"
#include "Tandory/TD_Manager.h"

using engine::DateTime;
using Tandory::Save::TD_SaveManager;

namespace {

// The clock stands at 2026-03-01 10:00:00; sign-in is open on a later calendar
// day than the last one, compared year, then month, then day.
struct SignCase {
  const char* name;
  std::optional<DateTime> lastSign;  // none: a fresh install
  bool expectOpen;
};

// Failure messages and test lists name the case, not its bytes.
void PrintTo(const SignCase& c, std::ostream* os) { *os << c.name; }

class SignIn : public EconomyFixture, public ::testing::WithParamInterface<SignCase> {};

TEST_P(SignIn, IsOpenOnALaterCalendarDay) {
  const SignCase& c = GetParam();
  // A fresh install writes nothing, so the call meets a store without a sign date.
  if (c.lastSign) TD_SaveManager::LastSignDate(*c.lastSign);
  EXPECT_EQ(Manager().Get_Save_WetherSign(), c.expectOpen);
}

// The month and year rows catch a comparison of single fields: 31 January must open on 1 March
// although 31 is more than 1, and 1 January 2027 must stay closed although its month is earlier.
INSTANTIATE_TEST_SUITE_P(Days, SignIn,
                         ::testing::Values(SignCase{"FreshInstall", std::nullopt, true},
                                           SignCase{"SignedEarlierToday", At(2026, 3, 1, 1), false},
                                           SignCase{"SignedLaterToday", At(2026, 3, 1, 23, 59, 59), false},
                                           SignCase{"SignedLateYesterday", At(2026, 2, 28, 23, 59, 59), true},
                                           SignCase{"SignedLastMonthOnALaterDayNumber", At(2026, 1, 31), true},
                                           SignCase{"SignedLastYearInALaterMonth", At(2025, 12, 31), true},
                                           SignCase{"SignedOnALaterDayThanTheClock", At(2026, 3, 2), false},
                                           SignCase{"SignedNextYearInAnEarlierMonth", At(2027, 1, 1), false}),
                         [](const auto& info) { return std::string(info.param.name); });

class SignInDay : public EconomyFixture {};

TEST_F(SignInDay, OpensAgainAtMidnight) {
  TD_SaveManager::LastSignDate(Clock().Now());
  EXPECT_FALSE(Manager().Get_Save_WetherSign());
  // From 10:00 it is 14 hours to midnight, so this stops one second short.
  Clock().Advance(14 * 3600 - 1);  // 23:59:59
  EXPECT_FALSE(Manager().Get_Save_WetherSign());
  Clock().Advance(1);
  EXPECT_TRUE(Manager().Get_Save_WetherSign());
}

}  // namespace
