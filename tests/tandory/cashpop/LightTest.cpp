/*
 * Follows the scale of the light behind the cash pop, frame by frame, to check its pulse and its
 * restart. The first test records each change of direction together with the lowest and highest
 * scale; the second closes the pop, checks that the scale holds still, and shows the pop again.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "CashPopFixture.h"

namespace {

class CashPopLightTest : public CashPopFixture {};

// The light pulses by a fixed step per frame: at any frame time it grows for
// about 100 frames to 1.3, shrinks for about 100 frames to 1 and grows again.
TEST_F(CashPopLightTest, PulsesBetweenOneAndOnePointThreeByAStepPerFrame) {
  // Running at two frame times shows that the step does not depend on elapsed time: 1/20 s must
  // give the same turns as 1/60 s.
  for (float dt : {1.0f / 60.0f, 1.0f / 20.0f}) {
    SCOPED_TRACE(dt);
    TearDown();
    LaunchWithNoPop();
    Manager().Show_CashRewardPanel(Style::AdClaim, 250, 1.0f);
    engine::RectTransform& light = *Shown().trans_light;
    ASSERT_EQ(light.localScale().x, 1.0f) << "the pulse starts at 1 as the pop enters";

    std::vector<int> turns;  // frames at which the direction changed
    float last = light.localScale().x;
    float lastStep = 0.0f;
    float lowest = last, highest = last;
    for (int frame = 1; frame <= 250; ++frame) {
      Frames(1, dt);
      const engine::Vector3 s = light.localScale();
      const float step = s.x - last;
      ASSERT_NEAR(std::fabs(step), Pop::LightStepPerFrame, 1e-5f) << "frame " << frame;
      ASSERT_FLOAT_EQ(s.y, s.x);
      ASSERT_EQ(s.z, 1.0f);
      // The first frame has no earlier step to compare with, hence the check for 0.
      if (lastStep != 0.0f && (step > 0.0f) != (lastStep > 0.0f)) turns.push_back(frame);
      lowest = std::min(lowest, s.x);
      highest = std::max(highest, s.x);
      last = s.x;
      lastStep = step;
    }
    ASSERT_EQ(turns.size(), 2u);
    // With 100 steps up, frame 101 is the first one down; 100 more put the next turn at 201.
    EXPECT_NEAR(turns[0], 101, 1);
    EXPECT_NEAR(turns[1], 201, 2);
    EXPECT_GE(highest, 1.3f - 1e-4f);
    EXPECT_LE(highest, 1.3f + Pop::LightStepPerFrame + 1e-4f);
    EXPECT_GE(lowest, 1.0f - Pop::LightStepPerFrame - 1e-4f);
  }
}

TEST_F(CashPopLightTest, StopsWhenThePopHasClosedAndStartsAgainAtOneOnTheNextShow) {
  ShowCash(Style::FreeClaim, 40, 1.0f);
  Pop& pop = Shown();
  ASSERT_TRUE(Tap(*pop.btn_get));
  SettleAfterClose();
  const float stopped = pop.trans_light->localScale().x;
  ASSERT_GT(stopped, 1.0f);
  Frames(30);
  EXPECT_EQ(pop.trans_light->localScale().x, stopped);

  Manager().Show_CashRewardPanel(Style::FreeClaim, 40, 1.0f);
  // Read before any frame runs, so the reset is seen without a step added.
  EXPECT_EQ(pop.trans_light->localScale().x, 1.0f);
  Frames(1);
  EXPECT_NEAR(pop.trans_light->localScale().x, 1.0f + Pop::LightStepPerFrame, 1e-6f);
}

}  // namespace
