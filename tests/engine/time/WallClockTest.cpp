/*
 * Checks two clocks behind one interface: one that moves when told to and one that follows real
 * time. The fake clock is stepped by spans, by seconds as a double and by float frame times, and
 * must carry what is smaller than a microsecond from step to step. The system clock takes the same
 * call and must not move by it.
 */
#include <gtest/gtest.h>

#include "engine/time/FakeClock.h"
#include "engine/time/SystemClock.h"

namespace engine {
namespace {

const DateTime kStart = DateTime::ParseIso("2026-03-01T23:59:59").value();

TEST(FakeClock, StandsStillUntilMoved) {
  FakeClock clock(kStart);
  EXPECT_EQ(clock.Now(), kStart);
  EXPECT_EQ(clock.Now(), kStart);
  clock.Advance(TimeSpan::FromSeconds(1));
  EXPECT_EQ(clock.Now().FormatIso(), "2026-03-02T00:00:00");
  clock.Advance(-2.0);
  EXPECT_EQ(clock.Now().FormatIso(), "2026-03-01T23:59:58");
  clock.Set(kStart.AddDays(30));
  EXPECT_EQ(clock.Now().FormatIso(), "2026-03-31T23:59:59");
}

// The frame loop moves the clock through the base class by each frame's float time.
TEST(FakeClock, FrameStepsAddUpWithoutDrift) {
  FakeClock clock(kStart);
  WallClock& wall = clock;
  const float frame = 1.0f / 60.0f;
  for (int i = 0; i < 60; ++i) wall.Advance(frame);
  // A frame is about 16666.67 microseconds. Rounding each one alone would give 60 * 16667 =
  // 1000020, and cutting it off 999960; carrying the fraction gives the exact second.
  EXPECT_EQ((clock.Now() - kStart).TotalMicroseconds(), TimeSpan::MicrosPerSecond);

  for (int i = 0; i < 60 * 3600; ++i) wall.Advance(frame);
  // Only the float rounding of 1/60 itself remains.
  EXPECT_NEAR((clock.Now() - kStart).TotalSeconds(), 3601.0, 0.001);

  FakeClock millis(kStart);
  for (int i = 0; i < 10000; ++i) millis.Advance(0.0001);
  EXPECT_EQ(millis.Now() - kStart, TimeSpan::FromSeconds(1));
}

TEST(FakeClock, SetDropsTheCarriedFraction) {
  FakeClock clock(kStart);
  clock.Advance(0.0000007);  // 0.7 microseconds, carried
  clock.Set(kStart);
  clock.Advance(0.0000007);
  // A fraction kept across Set would make 0.7 + 0.7 = 1.4 here and move the clock by one
  // microsecond.
  EXPECT_EQ(clock.Now(), kStart);
  clock.Advance(0.0000007);
  EXPECT_EQ((clock.Now() - kStart).TotalMicroseconds(), 1);
}

TEST(SystemClock, ReadsThePresentAndIgnoresFrameTime) {
  SystemClock clock;
  const DateTime before = clock.Now();
  clock.Advance(86400.0 * 365);
  const DateTime after = clock.Now();
  EXPECT_GE(before.year(), 2024);
  EXPECT_LT(after - before, TimeSpan::FromDays(1));
  EXPECT_GE(after, before);
}

}  // namespace
}  // namespace engine
