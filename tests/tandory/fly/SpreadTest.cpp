/*
 * Checks how the fly-reward overlay lays out its icons: the slots they spread to, the hops on the
 * way, the sprite shown for a target, and how icon objects are made and reused. The tests start
 * flights with Fly() and then read the overlay's own lists of end positions, transforms and
 * images. Slot, sprite and visibility checks read those lists straight after the call, so
 * FlyToTarget must fill them before any frame runs. The motion checks step the world by hand and
 * sample positions frame by frame, while the reuse test runs whole flights and counts arrivals by
 * label.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FlyRewardFixture.h"
#include "engine/core/RectTransform.h"
#include "engine/gfx/Sprite.h"

using Tandory::UI::TD_MenuFlyTarget;

namespace {

class FlySpreadTest : public FlyRewardFixture {};

// The x of 540 is the middle of a 1080 wide screen, so even the widest row, 3.5 slots of 108 to
// either side, spans 162 to 918 and stays on it.
const engine::Vector3 kStart{540.0f, 900.0f, 0.0f};
const engine::Vector3 kTarget{200.0f, 1800.0f, 0.0f};

std::string Join(const std::vector<float>& values) {
  std::string text;
  for (float v : values) text += std::to_string(v) + " ";
  return text;
}

TEST_F(FlySpreadTest, IconsTakeDistinctSlotsOfARowCentredOnTheStart) {
  struct Case {
    int32_t num;
    std::vector<float> slots;  // in units of a tenth of the screen width
  };
  const std::vector<Case> cases = {
      {0, {}},
      {1, {0}},
      {2, {-0.5f, 0.5f}},
      {3, {-1, 0, 1}},
      {4, {-1.5f, -0.5f, 0.5f, 1.5f}},
      {7, {-3, -2, -1, 0, 1, 2, 3}},
      {8, {-3.5f, -2.5f, -1.5f, -0.5f, 0.5f, 1.5f, 2.5f, 3.5f}},
      {20, {-3.5f, -2.5f, -1.5f, -0.5f, 0.5f, 1.5f, 2.5f, 3.5f}},
      {-3, {}},
  };
  // One slot is 108 units wide. Two icons at -0.5 and 0.5 therefore end at x 486 and 594, around
  // the start at 540.
  const float f = 1080 * 0.1f;
  for (const Case& c : cases) {
    // No frame runs between the cases, so a new flight starts over the one before it. The end
    // positions must be replaced rather than appended: 20 is cut to eight slots, and -3 right
    // after it must leave none.
    Fly(kStart, kTarget, c.num, TD_MenuFlyTarget::OneGold);
    std::vector<float> slots;
    for (const engine::Vector3& end : fly_->list_allEndPos) {
      EXPECT_FLOAT_EQ(end.y, kStart.y);
      slots.push_back((end.x - kStart.x) / f);
    }
    // Slots are dealt to the icons in random order, so only the sorted set can be compared with
    // the expected row.
    std::sort(slots.begin(), slots.end());
    SCOPED_TRACE("num " + std::to_string(c.num) + ": slots " + Join(slots) + "expected " + Join(c.slots));
    ASSERT_EQ(slots.size(), c.slots.size());
    for (size_t i = 0; i < slots.size(); ++i) EXPECT_NEAR(slots[i], c.slots[i], 1e-4f);
    EXPECT_EQ(VisibleIcons(), c.slots.size()) << "only the icons of this flight show";
  }
}

TEST_F(FlySpreadTest, SlotsAreHandedOutInRandomOrder) {
  // With a fixed seed the order repeats, but over a few flights icon 0 must not always take the same slot.
  std::vector<float> firstIconSlots;
  for (int i = 0; i < 6; ++i) {
    Fly(kStart, kTarget, 8, TD_MenuFlyTarget::OneGold);
    firstIconSlots.push_back(fly_->list_allEndPos[0].x);
  }
  // std::unique only drops equal neighbours, so the values must be sorted before the distinct ones
  // are counted.
  std::sort(firstIconSlots.begin(), firstIconSlots.end());
  EXPECT_GT(std::unique(firstIconSlots.begin(), firstIconSlots.end()) - firstIconSlots.begin(), 1)
      << Join(firstIconSlots);
}

TEST_F(FlySpreadTest, IconsFanOutWithAHopOf50ThenHopAgainBy20) {
  Fly(kStart, kTarget, 3, TD_MenuFlyTarget::Cash);
  // Steps of 0.01 s put a sample at 0.1 s, the middle of the spread, which 1e-6 is wide enough to
  // find despite float rounding.
  const float dt = 0.01f;
  struct Sample {
    double at;
    std::vector<engine::Vector3> icons;
  };
  std::vector<Sample> samples;
  while (elapsed_ - flightStart_ < 0.4) {
    Step(dt);
    Sample s{elapsed_ - flightStart_, {}};
    for (int i = 0; i < 3; ++i) s.icons.push_back(fly_->list_allFly[i]->position());
    samples.push_back(s);
  }

  // Every icon hops together; the row fills linearly in 0.2 s.
  float spreadPeak = -1e9f;
  double spreadPeakAt = 0;
  // The sample count stands for "not found yet"; the assertion after the loop relies on it.
  size_t settled = samples.size();
  for (size_t k = 0; k < samples.size(); ++k) {
    const Sample& s = samples[k];
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(s.icons[i].y, s.icons[0].y) << "at " << s.at;
    const float lift = s.icons[0].y - kStart.y;
    // The limit sits just above 0.2 s so that the last frame of the spread counts despite
    // rounding, while the later hop of 20 stays out of this peak.
    if (s.at <= 0.205 && lift > spreadPeak) spreadPeak = lift, spreadPeakAt = s.at;
    if (std::abs(s.at - 0.1) < 1e-6) {
      for (int i = 0; i < 3; ++i) {
        // Half of the 0.2 s has passed, so half of the way is covered: an icon bound for 108 to
        // the right stands at 54.
        const float endX = fly_->list_allEndPos[i].x;
        EXPECT_NEAR(s.icons[i].x - kStart.x, 0.5f * (endX - kStart.x), 1e-2f) << "icon " << i << " half way";
      }
    }
    // Looking only after 0.1 s skips the rise. The exact comparison with zero is meant: the spread
    // must end by placing the icons on their slots, not merely near them.
    if (settled == samples.size() && s.at > 0.1 && lift == 0.0f) settled = k;
  }
  EXPECT_NEAR(spreadPeak, 50.0f, 0.5f);
  EXPECT_NEAR(spreadPeakAt, 0.1, 0.011);

  // Right after the spread every icon sits exactly on its slot.
  ASSERT_LT(settled, samples.size()) << "the icons never rest on their slots";
  EXPECT_NEAR(samples[settled].at, 0.21, 0.015);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(samples[settled].icons[i].x, fly_->list_allEndPos[i].x);
    EXPECT_EQ(samples[settled].icons[i].y, fly_->list_allEndPos[i].y);
  }

  float secondPeak = -1e9f;
  for (size_t k = settled + 1; k < samples.size(); ++k) {
    // The second hop is purely vertical, so x must stay on the slot until sampling ends.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(samples[k].icons[i].x, fly_->list_allEndPos[i].x);
    secondPeak = std::max(secondPeak, samples[k].icons[0].y - kStart.y);
  }
  EXPECT_NEAR(secondPeak, 20.0f, 0.5f);
  // The hop's last step may overshoot its end a little: the icons pause on or just below their slots.
  EXPECT_LE(samples.back().icons[0].y, kStart.y + 1e-3f);
  EXPECT_GT(samples.back().icons[0].y, kStart.y - 20.0f);
}

TEST_F(FlySpreadTest, OneIconHopsStraightUpFromTheStart) {
  Fly(kStart, kTarget, 1, TD_MenuFlyTarget::OneGold);
  float highest = kStart.y;
  // Thirty frames are half a second. The icon must still be waiting above its start by then, since
  // setting off for the target at x 200 would break the x check.
  for (int k = 0; k < 30; ++k) {
    Step();
    EXPECT_FLOAT_EQ(fly_->list_allFly[0]->position().x, kStart.x);
    highest = std::max(highest, fly_->list_allFly[0]->position().y);
  }
  // Only the first hop can pass this limit, as the second rises by 20. The margin below 50 allows
  // for frames that miss the exact peak.
  EXPECT_GT(highest, kStart.y + 45.0f);
}

TEST_F(FlySpreadTest, EveryTargetHasItsShopSprite) {
  const std::vector<TD_MenuFlyTarget> targets = {
      TD_MenuFlyTarget::OneGold,       TD_MenuFlyTarget::Cash,        TD_MenuFlyTarget::StarCoin,
      TD_MenuFlyTarget::ScratchTicket, TD_MenuFlyTarget::Scratch,     TD_MenuFlyTarget::SSS,
      TD_MenuFlyTarget::Orange,        TD_MenuFlyTarget::Cherry,      TD_MenuFlyTarget::Watermalen,
      TD_MenuFlyTarget::Diamond,       TD_MenuFlyTarget::WheelTicket, TD_MenuFlyTarget::RedDiamond,
  };
  for (TD_MenuFlyTarget target : targets) {
    const std::string expected = "TD_Sprite_Shop_" + std::string(Name(target));
    // Two icons cover both the template, which is icon 0, and a copy made from it.
    Fly(kStart, kTarget, 2, target);
    for (int i = 0; i < 2; ++i) {
      const engine::Sprite* sprite = fly_->list_allFlyImage[i]->sprite;
      ASSERT_NE(sprite, nullptr) << expected << " is missing from the shop atlas";
      EXPECT_EQ(sprite->name, expected);
    }
  }
  EXPECT_FALSE(world_->log().Contains(engine::Log::Level::Error, "TD_Pop_FlyReward"));
}

TEST_F(FlySpreadTest, AtMostEightIconsAreMadeAndThenReused) {
  EXPECT_EQ(IconObjects(), 1u) << "only the template exists before the first flight";

  Fly(kStart, kTarget, 20, TD_MenuFlyTarget::OneGold);
  EXPECT_EQ(fly_->flyNum, 8);
  EXPECT_EQ(IconObjects(), 8u);
  ASSERT_EQ(fly_->list_allFly.size(), 8u);
  EXPECT_EQ(fly_->list_allFly[0], &fly_->go_FlyOne->transform()) << "the template is icon 0";
  // Copies the pointers, so that the next flight can be shown to use the same objects in the same
  // order.
  const std::vector<engine::RectTransform*> made = fly_->list_allFly;
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(Arrivals("A"), 8u);

  Fly(kStart, kTarget, 3, TD_MenuFlyTarget::OneGold, "B");
  EXPECT_EQ(fly_->list_allFly, made);
  EXPECT_EQ(IconObjects(), 8u);
  // Icons 3 to 7 were visible in the first flight and must be hidden now, although their objects
  // remain.
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(Visible(fly_->list_allFlyImage[i]), i < 3) << "icon " << i;
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(Arrivals("B"), 3u);
  EXPECT_EQ(IconObjects(), 8u);
}

}  // namespace
