/*
 * Checks the flight of reward icons by running frames and recording each arrival. Icons spread out
 * from the start point, pause, then fly to the target one after another, each with one callback
 * and one sound. The fixture keeps the arrivals and the elapsed time, and tests that loop over
 * cases clear the arrivals before each one. The later tests cover blocked input, the time scale
 * and a flight replaced while it runs.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "FlyRewardFixture.h"
#include "engine/core/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"

using Tandory::UI::TD_MenuFlyTarget;

namespace {

class FlightTest : public FlyRewardFixture {};

const engine::Vector3 kStart{540.0f, 900.0f, 0.0f};
const engine::Vector3 kTarget{200.0f, 1800.0f, 0.0f};

TEST_F(FlightTest, IconsArriveOneAfterAnotherEachWithOneCallbackAndOneSound) {
  // An arrival can only fall on a frame, so short steps keep that error small. The 0.06 second gap
  // is 7.2 of these frames, hence a tolerance of one frame.
  const float dt = 1.0f / 120.0f;
  Fly(kStart, kTarget, 8, TD_MenuFlyTarget::Cash);
  ASSERT_TRUE(RunUntilIdle(dt));

  ASSERT_EQ(arrivals_.size(), 8u);
  for (size_t i = 0; i < arrivals_.size(); ++i) {
    SCOPED_TRACE("arrival " + std::to_string(i));
    EXPECT_EQ(arrivals_[i].target, TD_MenuFlyTarget::Cash);
    // Arrival i sees i sounds, so the callback runs before the icon's own sound.
    EXPECT_EQ(arrivals_[i].soundsBefore, i) << "each earlier arrival played exactly one fly sound";
    if (i > 0) {
      EXPECT_NEAR(arrivals_[i].at - arrivals_[i - 1].at, 0.06, dt + 1e-4);
    }
  }
  // Spread 0.2 s, second hop 0.1 s, pause 0.5 s, then 0.2 s of flight for the first icon.
  EXPECT_NEAR(arrivals_.front().at, 1.0, 0.05);
  // Eight icons have seven gaps of 0.06 seconds. Allowing one frame for the whole span shows that
  // frame rounding does not add up from gap to gap.
  EXPECT_NEAR(arrivals_.back().at - arrivals_.front().at, 0.42, dt + 1e-4);
  EXPECT_EQ(FlySounds(), 8u);
  EXPECT_EQ(VisibleIcons(), 0u);
  EXPECT_TRUE(OverlayIdle());
}

TEST_F(FlightTest, IconsFlyInAStraightLineFromTheirSlotToTheTarget) {
  // A target without a transform is the world origin.
  const engine::Vector3 origin{0.0f, 0.0f, 0.0f};
  Fly(kStart, origin, 1, TD_MenuFlyTarget::Orange);
  // Spread, hop and pause take 0.8 seconds, so the icon is now in its 0.2 second flight and has
  // left its slot.
  RunFor(0.85);
  const engine::Vector3 slot = fly_->list_allEndPos[0];
  std::vector<engine::Vector3> path;
  while (arrivals_.empty() && elapsed_ < 3.0) {
    path.push_back(fly_->list_allFly[0]->position());
    Step();
  }
  ASSERT_EQ(arrivals_.size(), 1u);
  ASSERT_GT(path.size(), 5u);
  // Starts far above any real distance, so the first point passes. Points on a line through the
  // origin satisfy p.x * slot.y == p.y * slot.x, and the tolerance of slot.y lets x stray by one
  // unit.
  float lastDistance = 1e9f;
  for (const engine::Vector3& p : path) {
    // On the segment from the slot to the origin, and always closer.
    EXPECT_NEAR(p.x * slot.y, p.y * slot.x, 1.0f * slot.y);
    const float distance = std::hypot(p.x, p.y);
    EXPECT_LE(distance, lastDistance);
    lastDistance = distance;
  }
  EXPECT_LT(lastDistance, 0.15f * std::hypot(slot.x, slot.y)) << "the icon vanishes only near the target";
  EXPECT_EQ(VisibleIcons(), 0u);
}

TEST_F(FlightTest, NoIconsShowTheOverlayBrieflyWithoutArrivals) {
  Fly(kStart, kTarget, 0, TD_MenuFlyTarget::OneGold);
  RunFor(0.5);
  EXPECT_TRUE(OverlayShown()) << "the overlay stays up through the spread and the pause";
  EXPECT_EQ(VisibleIcons(), 0u);
  ASSERT_TRUE(RunUntilIdle());
  // With no icon to wait for, the overlay goes before the moment at which a first icon would land.
  EXPECT_LT(elapsed_ - flightStart_, 1.0);
  EXPECT_TRUE(OverlayIdle());
  EXPECT_TRUE(arrivals_.empty());
  EXPECT_EQ(FlySounds(), 0u);
}

TEST_F(FlightTest, TheOverlaySwallowsInputOnlyWhileIconsFly) {
  engine::EventSystem& events = world_->eventSystem();
  const engine::Vector2 centre{540.0f, 960.0f};
  engine::GameObject& overlay = fly_->gameObject();
  EXPECT_NE(events.Raycast(centre), &overlay);

  Fly(kStart, kTarget, 2, TD_MenuFlyTarget::OneGold);
  RunFor(0.1);
  EXPECT_EQ(events.Raycast(centre), &overlay);
  // Now 0.9 seconds in, during the flight itself; the check before was made during the spread.
  RunFor(0.8);
  EXPECT_EQ(events.Raycast(centre), &overlay);

  ASSERT_TRUE(RunUntilIdle());
  EXPECT_NE(events.Raycast(centre), &overlay);
}

TEST_F(FlightTest, RunsOnUnscaledTime) {
  std::vector<double> reference;
  for (float scale : {1.0f, 0.0f, 0.25f, 3.0f}) {
    SCOPED_TRACE("time scale " + std::to_string(scale));
    // At scale 0 a flight on scaled time would never end, and RunUntilIdle would fail.
    engine::Time::SetTimeScale(scale);
    arrivals_.clear();
    Fly(kStart, kTarget, 3, TD_MenuFlyTarget::StarCoin);
    ASSERT_TRUE(RunUntilIdle());
    std::vector<double> times;
    for (const Arrival& a : arrivals_) times.push_back(a.at);
    // The first pass, at scale 1, sets the times that the other scales must match.
    if (reference.empty()) reference = times;
    ASSERT_EQ(times.size(), 3u);
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], reference[i], 1e-6);
  }
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(FlightTest, ANewFlightReplacesTheRunningOne) {
  struct Case {
    std::string label;
    double after;               // seconds of the first flight before the second starts
    size_t firstArrivalsUntil;  // or: the second starts once the first had this many arrivals
  };
  const std::vector<Case> cases = {
      {"during the spread", 0.1, 0},
      {"during the pause", 0.6, 0},
      {"after two icons arrived", 0, 2},
  };
  const engine::Vector3 secondStart{300.0f, 500.0f, 0.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    arrivals_.clear();
    // Sounds add up over all cases, so the check at the end uses the difference.
    const size_t soundsBefore = FlySounds();
    Fly(kStart, kTarget, 5, TD_MenuFlyTarget::OneGold, "first");
    if (c.firstArrivalsUntil > 0) {
      while (Arrivals("first") < c.firstArrivalsUntil && elapsed_ < 100) Step();
    } else {
      RunFor(c.after);
    }
    const size_t firstArrived = Arrivals("first");
    // Confirms that the second flight starts at the intended moment, with no arrival too many.
    ASSERT_EQ(firstArrived, c.firstArrivalsUntil);

    Fly(secondStart, engine::Vector3(900.0f, 1800.0f, 0.0f), 2, TD_MenuFlyTarget::RedDiamond, "second");
    EXPECT_EQ(VisibleIcons(), 2u) << "the first flight's icons are gone at once";
    // The new slots lie at the height of the new start, 500, so a slot left from the first flight
    // at 900 would show.
    for (const engine::Vector3& end : fly_->list_allEndPos) EXPECT_FLOAT_EQ(end.y, secondStart.y);
    ASSERT_TRUE(RunUntilIdle());

    EXPECT_EQ(Arrivals("first"), firstArrived) << "the first target gets no further pulses";
    EXPECT_EQ(Arrivals("second"), 2u);
    for (const Arrival& a : arrivals_) {
      if (a.flight == "second") {
        EXPECT_EQ(a.target, TD_MenuFlyTarget::RedDiamond);
      }
    }
    EXPECT_EQ(FlySounds() - soundsBefore, firstArrived + 2);
    EXPECT_TRUE(OverlayIdle());
  }
}

TEST_F(FlightTest, AnArrivalCallbackMayStartTheNextFlight) {
  bool started = false;
  // Set by hand because this test calls FlyToTarget directly, and the recorded times are measured
  // from it.
  flightStart_ = elapsed_;
  auto second = Recorder("second");
  fly_->FlyToTarget(kStart, kTarget, 4, TD_MenuFlyTarget::OneGold, [&](TD_MenuFlyTarget target) {
    arrivals_.push_back({"first", target, elapsed_ - flightStart_, FlySounds()});
    // Only the first arrival starts the next flight. That call replaces the very flight whose
    // callback is running.
    if (started) return;
    started = true;
    fly_->FlyToTarget(kStart, kTarget, 3, TD_MenuFlyTarget::Cash, second);
  });
  while (!started && elapsed_ < 3.0) Step();
  ASSERT_TRUE(started);
  // The replaced flight leaves the new flight's icons alone: shown, on the start point.
  EXPECT_EQ(VisibleIcons(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(fly_->list_allFly[i]->position().x, kStart.x) << "icon " << i;
    EXPECT_FLOAT_EQ(fly_->list_allFly[i]->position().y, kStart.y) << "icon " << i;
  }
  ASSERT_TRUE(RunUntilIdle());

  EXPECT_EQ(Arrivals("first"), 1u);
  EXPECT_EQ(Arrivals("second"), 3u);
  // One sound for the first flight and three for the second: the icon whose callback replaced its
  // own flight is still heard.
  EXPECT_EQ(FlySounds(), 4u);
  EXPECT_TRUE(OverlayIdle());
}

}  // namespace
