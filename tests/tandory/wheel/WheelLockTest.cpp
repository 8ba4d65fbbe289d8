/*
 * Checks when the wheel game refuses to spin: the hour-long lock after the third spin, which a
 * watched video lifts, and the wait for midnight when the tickets are used up. Both show go_lock,
 * and isAdLock tells them apart. The tests reach these states by playing spins or by writing save
 * values, then compare button and countdown. Time moves with frames or with AdvanceClock, and
 * Relaunch starts a new world where a test needs its own clock or data directory.
 */
#include <functional>
#include "WheelFixture.h"

#include "engine/store/SettingsStore.h"
#include "engine/time/WallClock.h"
#include "support/PerTestDir.h"

namespace {

class WheelLockTest : public WheelFixture {
 protected:
  // Three spins as a player makes them; the third one locks the wheel.
  void SpinThree(Wheel& wheel) {
    for (int i = 0; i < 3; ++i) SpinAndCollect(wheel);
  }
  // Checks the signs of the video lock together, so a half-updated panel fails. The countdown is
  // compared to the second, so a caller must account for the time already run.
  void ExpectLocked(Wheel& wheel, const std::string& countdown) {
    EXPECT_TRUE(wheel.isAdLock);
    EXPECT_TRUE(Shown(wheel.go_lock));
    EXPECT_TRUE(Shown(wheel.go_adicon));
    EXPECT_EQ(wheel.text_speedup->text, "SPEED UP");
    EXPECT_FLOAT_EQ(wheel.rect_speedup->localPosition().x, 55.0f);
    EXPECT_EQ(wheel.text_locktime->text, countdown);
  }
  void ExpectFree(Wheel& wheel) {
    EXPECT_FALSE(wheel.isAdLock);
    EXPECT_FALSE(Shown(wheel.go_lock));
    EXPECT_FALSE(Shown(wheel.go_adicon));
    EXPECT_EQ(wheel.text_speedup->text, "SPIN");
    EXPECT_FLOAT_EQ(wheel.rect_speedup->localPosition().x, 0.0f);
  }
  // Moves only the world's clock and runs no frames of its own, so a long wait costs one call.
  void AdvanceClock(double seconds) { world_->clock().Advance(seconds); }
};

TEST_F(WheelLockTest, TheThirdSpinLocksForAnHour) {
  Wheel& wheel = OpenWheel();
  SpinAndCollect(wheel);
  SpinAndCollect(wheel);
  ExpectFree(wheel);
  SpinAndCollect(wheel);
  ExpectLocked(wheel, "Unlock after 00:59:59");
  // The stored index equals the play count at which the lock fell, here 3.
  EXPECT_EQ(Save::WheelLockTimeIndex(), 3);
  // A press while locked asks for the video, never spins.
  const int tickets = Manager().Get_Save_WheelTickets();
  Network().Apply({.watch = sdk::SimulatedAdSettings::Viewer::CloseEarly});
  Tap(*wheel.btn_Speedup);
  RunFor(0.5f);
  EXPECT_EQ(AdRequests("rewarded_request", "wheel unlock"), 1);
  EXPECT_EQ(Manager().Get_Save_WheelTickets(), tickets);
  EXPECT_TRUE(wheel.isAdLock) << "an unwatched video keeps the lock";
  // With the half second above, about 2.5 s have run since 00:59:59 was read, which gives
  // 00:59:57.
  RunFor(2.0f);
  EXPECT_EQ(wheel.text_locktime->text, "Unlock after 00:59:57") << "counting down by the second";
}

TEST_F(WheelLockTest, AWatchedVideoLiftsTheLockAndTheNextSpinNeedsATicket) {
  Wheel& wheel = OpenWheel();
  SpinThree(wheel);
  ASSERT_TRUE(wheel.isAdLock);
  // Default settings bring a viewer who watches to the end, which is what earns the unlock.
  Network().Apply({});
  Tap(*wheel.btn_Speedup);
  RunFor(0.5f);
  ExpectFree(wheel);
  EXPECT_EQ(wheel.clickTime, 0);
  const int tickets = Manager().Get_Save_WheelTickets();
  Tap(*wheel.btn_Speedup);
  EXPECT_TRUE(wheel.isRotating);
  EXPECT_EQ(Manager().Get_Save_WheelTickets(), tickets - 1);
}

// The third spin uses the last ticket: the panel shows the wait for midnight.
// Tickets that come then (the spin's own prize) bring the lock of the third
// spin with them; the next press asks for the video and spins nothing.
TEST_F(WheelLockTest, TicketsThatComeAfterTheLastOneWasUsedBringTheLockOfThatSpin) {
  Wheel& wheel = OpenWheel();
  SpinAndCollect(wheel);
  SpinAndCollect(wheel);
  // Leaving one ticket makes the third spin both the locking spin and the one that empties the
  // stock.
  Save::WheelTickets(1);
  SpinAndCollect(wheel);
  ASSERT_EQ(Manager().Get_Save_WheelTickets(), 0);
  ASSERT_TRUE(Shown(wheel.go_lock));
  Manager().Add_Save_WheelTickets(2);
  UI().UpdateWheelTicketText();  // as a prize's tickets do when their flight lands on the panel's counter
  ExpectLocked(wheel, "Unlock after 00:59:59");
  EXPECT_EQ(Save::WheelLockTimeIndex(), 3);
  Network().Apply({.watch = sdk::SimulatedAdSettings::Viewer::CloseEarly});
  Tap(*wheel.btn_Speedup);
  RunFor(0.5f);
  EXPECT_FALSE(wheel.isRotating);
  EXPECT_EQ(Manager().Get_Save_WheelTickets(), 2);
  EXPECT_EQ(AdRequests("rewarded_request", "wheel unlock"), 1);
}

TEST_F(WheelLockTest, TheLockSurvivesLeavingThePanel) {
  Wheel& wheel = OpenWheel();
  SpinThree(wheel);
  // The time passes while the panel is closed, so a lock counted down only by the open panel's
  // frames would show too much time left.
  const auto leaveFor = [&](double seconds) {
    Menu().OnBackOrSettingButtonClick();
    Frames(2);
    ASSERT_EQ(UI().Current_GamePanel, nullptr);
    AdvanceClock(seconds);
    Menu().OnWheelButtonClick();
    Frames(2);
  };
  // 3599 s less 600 s is 2999 s, or 00:49:59; the 3000 s after that complete the hour.
  leaveFor(600.0);
  ExpectLocked(wheel, "Unlock after 00:49:59");
  leaveFor(3000.0);
  ExpectFree(wheel);
}

TEST_F(WheelLockTest, TheLockSurvivesARelaunch) {
  host::GameWorldOptions options;
  // Both launches share this directory, so the second world reads what the first one saved. The
  // first world's wheel is gone by then and has to be fetched anew.
  options.dataDir = PerTestDir("wheel-store");
  Relaunch(options);
  SpinThree(OpenWheel());
  Relaunch(options);
  Wheel& wheel = OpenWheel();
  EXPECT_TRUE(wheel.isAdLock);
  EXPECT_TRUE(Shown(wheel.go_lock));
  EXPECT_EQ(wheel.text_speedup->text, "SPEED UP");
}

TEST_F(WheelLockTest, OutOfTicketsAtElevenAtNightCountsToMidnight) {
  host::GameWorldOptions options;
  options.clock = "2026-03-01T23:00:00";
  Relaunch(options);
  Save::WheelTickets(0);
  Wheel& wheel = OpenWheel();
  EXPECT_TRUE(Shown(wheel.go_lock));
  // The count ends at 23:59:59, so 23:00:00 leaves 3599 s. Only tickets are missing, hence no
  // video lock and the plain SPIN label.
  EXPECT_EQ(wheel.text_locktime->text, "Unlock after 00:59:59");
  EXPECT_FALSE(wheel.isAdLock);
  EXPECT_EQ(wheel.text_speedup->text, "SPIN");
}

TEST_F(WheelLockTest, TheLastSecondOfTheDayRechecksOncePerFrame) {
  host::GameWorldOptions options;
  // At 23:59:59 the count to midnight is already 0 but the day has not changed, so the panel must
  // still show the lock.
  options.clock = "2026-03-01T23:59:59";
  Relaunch(options);
  Save::WheelTickets(0);
  Wheel& wheel = OpenWheel();
  EXPECT_TRUE(Shown(wheel.go_lock));
  // Past midnight the store's new day brings the tickets back.
  RunFor(1.5f);
  EXPECT_EQ(Manager().Get_Save_WheelTickets(), 15);
  ExpectFree(wheel);
}

// Stored values no play produces: one line each, and the panel opens and can be left.
TEST_F(WheelLockTest, ImpossibleStoredLocksAreReportedAndThePanelStillWorks) {
  struct Case {
    const char* name;
    std::function<void()> store;
    const char* line;
  };
  const Case cases[] = {
      {"an index beyond the play count",
       [] {
         Save::WheelTotalPlayTimes(3);
         Save::WheelLockTimeIndex(30);
       },
       "Check TD_WheelLock Error : lock index is beyond the play count."},
      {"an unreadable lock date",
       [this] {
         Save::WheelTotalPlayTimes(3);
         // Index and play count agree here, which leaves the date text as the only bad value.
         Save::WheelLockTimeIndex(3);
         world_->store().SetString("TD_WheelLockDate", "not a date");
         world_->store().Flush();
       },
       "Read TD_WheelLockDate Error : date text is not of the current culture."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Relaunch();
    // The values go in after Relaunch, so that they reach the new world, and before OpenWheel, so
    // that the panel meets them as it opens.
    c.store();
    Wheel& wheel = OpenWheel();
    EXPECT_TRUE(LoggedError(c.line));
    EXPECT_TRUE(wheel.isAdLock) << "the third spin's lock holds";
    EXPECT_EQ(Manager().Get_Save_WheelTickets(), 15) << "nothing else stored changes";
    Menu().OnBackOrSettingButtonClick();
    Frames(2);
    EXPECT_EQ(UI().Current_GamePanel, nullptr) << "the panel can be left";
  }
}

}  // namespace
