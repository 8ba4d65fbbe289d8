// One rule for the hourly locks of the slots, scratch and wheel games: no lock
// lasts longer than its hour from now, whatever the stored date or the clock
// says, and no countdown shows a negative or broken time.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "LockGamesFixture.h"

namespace {

// This is only a fragment of the log message. CountLogged looks for it inside each line, so these
// words must stay in the message while the text around them may change.
constexpr const char* kAheadLine = "lock date is ahead of the clock";

class HourlyLockTest : public LockGamesFixture {};

TEST_F(HourlyLockTest, AStoredDateAheadOfTheClockLocksForAnHourFromNowWithOneLine) {
  // The dates are functions of now because Relaunch builds a new world with its own clock, so now
  // has to be read after it. An hour added to the last date would fall in the year 10000, which
  // puts the check at the edge of date arithmetic.
  const struct {
    const char* name;
    std::function<engine::DateTime(engine::DateTime now)> date;
  } cases[] = {
      {"a minute ahead", [](engine::DateTime now) { return now.AddMinutes(1); }},
      {"a day ahead", [](engine::DateTime now) { return now.AddDays(1); }},
      {"the last second of the year 9999",
       [](engine::DateTime) { return *engine::DateTime::Create(9999, 12, 31, 23, 59, 59); }},
  };
  for (const Game& game : Games()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(game.name) + ", " + c.name);
      // A new world for each case brings a new store and a new log, so neither the lock nor the
      // line of the case before can be counted here.
      Relaunch();
      game.storeLock(game.playsThatLock, c.date(Now()));
      Tandory::UI::TD_UIBase& panel = Open(game);
      EXPECT_TRUE(game.locked(panel));
      EXPECT_TRUE(game.overlayShown(panel));
      EXPECT_EQ(game.countdown(panel), "Unlock after 00:59:59");
      EXPECT_EQ(CountLogged(kAheadLine), 1) << LogText();
      EXPECT_LE(game.storedDate(), Now()) << "the stored date is brought back to the clock";

      // The countdown stood at 3599, so 3590 seconds leave about nine. Comparing 20 characters
      // stops after the tens of seconds, which leaves the last digit free. The 15 seconds that
      // follow bring the total to 3605, past the hour.
      RunSeconds(3590);
      EXPECT_TRUE(game.locked(panel)) << "ten seconds of the hour are left";
      EXPECT_EQ(game.countdown(panel).substr(0, 20), "Unlock after 00:00:0");
      RunSeconds(15);
      EXPECT_FALSE(game.locked(panel)) << "the hour from now is over; " << game.countdown(panel);
      EXPECT_FALSE(game.overlayShown(panel));
      EXPECT_EQ(CountLogged(kAheadLine), 1) << "one line for the one date";
    }
  }
}

TEST_F(HourlyLockTest, TheLockFollowsTheClockWhenItIsSetBackOrForward) {
  // Each move starts from a lock about a minute old, with some 58:59 left. Back ten minutes puts
  // the stored date about nine minutes ahead of the clock, so the hour starts again and one line
  // is logged. Forward half an hour only uses up time, 58:59 becoming 28:59, and logs nothing.
  const struct {
    const char* name;
    std::function<engine::DateTime(engine::DateTime now)> to;
    bool lockedAfter;
    const char* countdownAfter;  // how the countdown starts right after the move
    int aheadLines;
  } cases[] = {
      {"back a day", [](engine::DateTime now) { return now.AddDays(-1); }, true, "Unlock after 00:59:5", 1},
      {"back ten minutes", [](engine::DateTime now) { return now.AddMinutes(-10); }, true, "Unlock after 00:59:5", 1},
      {"to the year 1", [](engine::DateTime) { return *engine::DateTime::Create(1, 1, 1, 12); }, true,
       "Unlock after 00:59:5", 1},
      {"forward half an hour", [](engine::DateTime now) { return now.AddMinutes(30); }, true, "Unlock after 00:28:5",
       0},
      {"forward two hours", [](engine::DateTime now) { return now.AddHours(2); }, false, nullptr, 0},
      {"to the year 9999", [](engine::DateTime) { return *engine::DateTime::Create(9999, 12, 31, 12); }, false, nullptr,
       0},
  };
  for (const Game& game : Games()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(game.name) + ", " + c.name);
      Relaunch();
      game.storeLock(game.playsThatLock, Now());
      Tandory::UI::TD_UIBase& panel = Open(game);
      ASSERT_TRUE(game.locked(panel));
      RunSeconds(60);
      ASSERT_EQ(game.countdown(panel).substr(0, 18), "Unlock after 00:58");

      SetClock(c.to(Now()));
      // Setting the clock runs no frame, so the panel needs these to notice the move. Two short
      // frames take far less than a second off the countdown, which keeps it within the expected
      // ten seconds.
      Frames(2);
      EXPECT_EQ(game.locked(panel), c.lockedAfter) << game.countdown(panel);
      EXPECT_EQ(game.overlayShown(panel), c.lockedAfter);
      // The text is null for the moves that end the lock, where no countdown is compared.
      if (c.countdownAfter) {
        EXPECT_EQ(game.countdown(panel).substr(0, 20), c.countdownAfter);
      }
      EXPECT_EQ(CountLogged(kAheadLine), c.aheadLines) << LogText();
      if (!c.lockedAfter) continue;
      RunSeconds(3601);
      EXPECT_FALSE(game.locked(panel)) << "never longer than an hour from the move; " << game.countdown(panel);
      EXPECT_FALSE(game.overlayShown(panel));
    }
  }
}

// A date the store cannot read reads as now at every check: the lock runs its
// hour from the first one, and then ends as any other, without a video.
TEST_F(HourlyLockTest, ALockWithAnUnreadableDateRunsOneHourAndEnds) {
  for (const Game& game : Games()) {
    SCOPED_TRACE(game.name);
    Relaunch();
    game.storeLock(game.playsThatLock, Now());
    // This goes straight to the store under the raw key, over the valid date that storeLock has
    // just saved. The play count and the lock index stay as they were, so the game still enters
    // locked.
    world_->store().SetString(game.dateKey, "not a date");
    world_->store().Flush();
    Tandory::UI::TD_UIBase& panel = Open(game);
    EXPECT_TRUE(game.locked(panel));
    EXPECT_EQ(game.countdown(panel), "Unlock after 00:59:59");
    RunSeconds(1800);
    // Left and entered again half-way: the same hour goes on.
    UI().MenuPanel->OnBackOrSettingButtonClick();
    Frames(3);
    // The returned panel is dropped and the earlier reference is read again, so the test relies on
    // the panel object outliving the exit. A restarted hour would show 00:59 here instead of
    // 00:29.
    Open(game);
    EXPECT_EQ(game.countdown(panel).substr(0, 18), "Unlock after 00:29");
    RunSeconds(1805);
    EXPECT_FALSE(game.locked(panel)) << game.countdown(panel);
    EXPECT_FALSE(game.overlayShown(panel));
    EXPECT_EQ(world_->store().GetString(game.dateKey, ""), "not a date") << "the row is kept until a lock writes it";
  }
}

TEST(HourlyLockText, ACountdownIsNeverNegativeNorBroken) {
  // Hours are not folded into days: INT_MAX is 596523 hours and 847 seconds, which gives 14:07
  // after the hours. Values below zero read as zero, down to INT_MIN, which has no positive
  // counterpart in 32 bits.
  const struct {
    int32_t seconds;
    const char* text;
  } cases[] = {
      {3599, "Unlock after 00:59:59"},  {1, "Unlock after 00:00:01"},           {0, "Unlock after 00:00:00"},
      {-1, "Unlock after 00:00:00"},    {INT_MIN, "Unlock after 00:00:00"},     {86399, "Unlock after 23:59:59"},
      {36000, "Unlock after 10:00:00"}, {INT_MAX, "Unlock after 596523:14:07"},
  };
  // Each game formats its countdown with a static function of its own, so all three are held to
  // the same table, without a world.
  const struct {
    const char* game;
    std::string (*text)(int32_t);
  } games[] = {
      {"slots", &Tandory::UI::TD_GamePanel_Slots::LockTimeText},
      {"scratch", &Tandory::UI::TD_GamePanel_Scratch::UnlockTimeText},
      {"wheel", &Tandory::UI::TD_GamePanel_Wheel::UnlockText},
  };
  for (const auto& g : games)
    for (const auto& c : cases) EXPECT_EQ(g.text(c.seconds), c.text) << g.game << " " << c.seconds;
}

}  // namespace
