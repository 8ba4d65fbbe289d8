#include <functional>
#include <string>
#include <vector>

#include "SlotsFixture.h"
#include "engine/time/WallClock.h"

namespace {

class SlotsLockTest : public SlotsFixture {
 protected:
  bool LockShown() { return S().go_lock->activeSelf(); }
  std::string Countdown() { return S().text_Locktime->text; }
};

TEST_F(SlotsLockTest, TheCountdownTextHasTwoDigitsPerPart) {
  const std::pair<int32_t, const char*> cases[] = {
      {3599, "Unlock after 00:59:59"}, {3600, "Unlock after 01:00:00"},  {61, "Unlock after 00:01:01"},
      {1, "Unlock after 00:00:01"},    {36000, "Unlock after 10:00:00"}, {35999, "Unlock after 09:59:59"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(Slots::LockTimeText(seconds), text) << seconds;
}

TEST_F(SlotsLockTest, EveryFifthSpinLocksForAnHourAndAVideoLiftsIt) {
  OpenWithGold(100000);
  std::vector<int> lockedAfter;
  for (int spin = 1; spin <= 10; ++spin) {
    PlayOneSpin();
    if (S().isLocked) {
      lockedAfter.push_back(spin);
      EXPECT_TRUE(LockShown());
      EXPECT_EQ(Label(), "TD_Sprite_Slots_Speedup");
      // Twenty letters leave out the last digit, so 00:59:50 to 00:59:59 all pass; closing the
      // prize pops may already have used a few seconds.
      EXPECT_EQ(Countdown().substr(0, 20), "Unlock after 00:59:5") << "the hour has just begun";
      EXPECT_EQ(Save::SlotsLockPlayTimeIndex(), spin);
      // A press asks for the unlock video instead of spinning.
      const int32_t gold = Save::Gold();
      Tap(*S().btn_Spin);
      EXPECT_FALSE(S().isSpining);
      EXPECT_EQ(Save::Gold(), gold);
      EXPECT_EQ(RewardedRequests().back().description, "slots unlock");
      // The simulated video lasts half a second, so one second covers it and the unlock that
      // follows.
      RunFor(1.0f);
      EXPECT_FALSE(S().isLocked) << "the video lifts the lock";
      EXPECT_FALSE(LockShown());
      EXPECT_EQ(Label(), "TD_Sprite_Slots_Spin");
    } else {
      EXPECT_FALSE(LockShown()) << "after spin " << spin;
    }
  }
  EXPECT_EQ(lockedAfter, (std::vector<int>{5, 10}));
  EXPECT_EQ(Save::SlotsTotalPlayTimes(), 10);
}

TEST_F(SlotsLockTest, ALockSurvivesARelaunchAndResumesItsCountdown) {
  OpenWithGold(100000);
  for (int spin = 1; spin <= 5; ++spin) PlayOneSpin();
  ASSERT_TRUE(S().isLocked);

  const std::string lockDate = world_->store().GetString("TD_SlotsLockDate");
  const engine::DateTime began = Save::SlotsLockDate();
  struct Case {
    double secondsAfterLock;
    bool locked;
    const char* countdownFrom;  // the first 18 letters right after entry
  };
  const Case cases[] = {
      {600, true, "Unlock after 00:49"},
      {3590, true, "Unlock after 00:00"},
      {3601, false, nullptr},
      {7200, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondsAfterLock);
    Relaunch(began.AddSeconds(c.secondsAfterLock).FormatIso());
    Open();
    EXPECT_EQ(S().isLocked, c.locked);
    EXPECT_EQ(LockShown(), c.locked);
    if (c.locked) {
      const std::string first = Countdown();
      EXPECT_EQ(first.substr(0, 18), c.countdownFrom) << first;
      // At 600 s this gives 2999, shown as 00:49:59. The text one second lower is accepted too,
      // because frames run between the launch and the reading.
      const int32_t left = 3599 - static_cast<int32_t>(c.secondsAfterLock);
      EXPECT_TRUE(first == Slots::LockTimeText(left) || first == Slots::LockTimeText(left - 1)) << first;
      RunFor(3.05f);
      EXPECT_NE(Countdown(), first) << "the countdown runs";
    } else {
      EXPECT_EQ(Label(), "TD_Sprite_Slots_Spin");
    }
    // Each later case counts from this same date, so a launch that rewrote it would shift the
    // cases after it.
    EXPECT_EQ(world_->store().GetString("TD_SlotsLockDate"), lockDate) << "the lock date is kept";
  }
}

TEST_F(SlotsLockTest, ALockWithUnderASecondLeftLiftsByItself) {
  Save::SlotsTotalPlayTimes(5);
  Save::SlotsLockPlayTimeIndex(5);
  // The world started at 10:00:00 and has run a few frames: under a second of the hour is left.
  Save::SlotsLockDate(*engine::DateTime::ParseIso("2026-03-01T09:00:01"));
  OpenWithGold(5000);
  ASSERT_TRUE(S().isLocked);
  EXPECT_TRUE(LockShown());
  const std::string shown = Countdown();
  RunFor(0.25f);
  EXPECT_TRUE(S().isLocked);
  RunFor(0.9f);
  EXPECT_FALSE(S().isLocked) << "the lock lifts when the hour is over";
  EXPECT_FALSE(LockShown());
  EXPECT_EQ(Label(), "TD_Sprite_Slots_Spin");
  EXPECT_EQ(Countdown(), shown) << "no all-zero countdown is shown";
  Tap(*S().btn_Spin);
  EXPECT_TRUE(S().isSpining) << "the machine plays again";
}

}  // namespace

namespace {

// A lock that ends by itself leaves the spin button exactly as an unlock video
// does: the gold is read again, so the label, needAd and the multiplier say
// what the next press will do, whatever happened to the gold while locked.
TEST_F(SlotsLockTest, ALockThatEndsByItselfLeavesTheButtonAsTheUnlockVideoDoes) {
  struct Case {
    const char* name;
    int32_t goldAtLock;
    int xPresses;  // multiplier steps chosen before the lock
    std::function<void(SlotsLockTest&)> whileLocked;
    const char* label;
    const char* multiplier;
    bool paidSpin;  // else the press asks for the ad-spin video
  };
  const Case cases[] = {
      {"gold spent to 0 through the economy", 5000, 0,
       [](SlotsLockTest&) { Tandory::TD_Manager::Instance->Add_Save_Gold(-5000); }, "TD_Sprite_Slots_AdSpin", "x1",
       false},
      {"gold gone behind the panel's back", 5000, 0, [](SlotsLockTest&) { Save::Gold(0); }, "TD_Sprite_Slots_AdSpin",
       "x1", false},
      {"the chosen bet no longer covered", 25000, 3, [](SlotsLockTest&) { Save::Gold(1500); }, "TD_Sprite_Slots_Spin",
       "x1", true},
      {"gold earned while locked", 0, 0, [](SlotsLockTest&) { Save::Gold(5000); }, "TD_Sprite_Slots_Spin", "x1", true},
  };
  for (const bool byVideo : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (byVideo ? ", lifted by the video" : ", lifted by its countdown"));
      Relaunch(kStart);
      OpenWithGold(c.goldAtLock);
      for (int i = 0; i < c.xPresses; ++i) Tap(*S().btn_addMutiple);
      // The lock of the next fifth spin (the count only rises), two seconds before its hour is over.
      const int32_t plays = (Save::SlotsTotalPlayTimes() / 5 + 1) * 5;
      Save::SlotsTotalPlayTimes(plays);
      Save::SlotsLockPlayTimeIndex(plays);
      Save::SlotsLockDate(world_->clock().Now().AddSeconds(-3598));
      S().CheckIsLock();
      ASSERT_TRUE(S().isLocked);
      c.whileLocked(*this);

      if (byVideo) {
        Tap(*S().btn_Spin);
        RunFor(1.0f);
      } else {
        RunFor(3.0f);
      }
      ASSERT_FALSE(S().isLocked);
      EXPECT_EQ(Label(), c.label);
      EXPECT_EQ(S().needAd, !c.paidSpin);
      EXPECT_EQ(S().text_X10->text, c.multiplier);

      const int32_t gold = Save::Gold();
      const size_t requests = RewardedRequests().size();
      Tap(*S().btn_Spin);
      if (c.paidSpin) {
        EXPECT_TRUE(S().isSpining);
        EXPECT_EQ(Save::Gold(), gold - 1000);
        EXPECT_EQ(Save::SlotsTotalPlayTimes(), plays + 1);
      } else {
        EXPECT_FALSE(S().isSpining) << "no spin is paid with gold the player lacks";
        EXPECT_EQ(Save::SlotsTotalPlayTimes(), plays);
        ASSERT_EQ(RewardedRequests().size(), requests + 1);
        EXPECT_EQ(RewardedRequests().back().description, "slots adSpin");
      }
      FinishSpin();
      ClosePops();
    }
  }
}

// The save of a player who left the machine locked with no gold: the panel is
// made while locked, so it first learns about the gold when the lock ends.
TEST_F(SlotsLockTest, APanelMadeWhileLockedWithNoGoldAsksForTheVideoOnceTheHourIsOver) {
  Save::Gold(0);
  Save::SlotsTotalPlayTimes(5);
  Save::SlotsLockPlayTimeIndex(5);
  Save::SlotsLockDate(*engine::DateTime::ParseIso(kStart));
  Relaunch(kStart);
  Open();
  ASSERT_TRUE(S().isLocked);
  Frames(3700, 1.0f);
  ASSERT_FALSE(S().isLocked);
  EXPECT_TRUE(S().needAd);
  EXPECT_EQ(Label(), "TD_Sprite_Slots_AdSpin");

  Tap(*S().btn_Spin);
  EXPECT_FALSE(S().isSpining);
  EXPECT_EQ(Save::SlotsTotalPlayTimes(), 5);
  ASSERT_FALSE(RewardedRequests().empty());
  EXPECT_EQ(RewardedRequests().back().description, "slots adSpin");
  RunFor(1.0f);
  EXPECT_TRUE(S().isSpining) << "the video grants the free spin";
  EXPECT_EQ(Save::SlotsTotalPlayTimes(), 6);
  EXPECT_EQ(Save::Gold(), 0);
}

}  // namespace
