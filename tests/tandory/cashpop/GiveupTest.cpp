/*
 * Times the fade-in of the give-up button and checks that using it closes the pop without payment
 * or video. One test steps a single frame at a time to find when the entry ends, when the fade
 * starts and when it completes. The others jump by fixed frame counts that land inside the delay
 * or beyond the fade, so a change to either duration means changing those counts too.
 */
#include <cmath>

#include "CashPopFixture.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

class CashPopGiveupTest : public CashPopFixture {};

// Frame by frame from the hand-off: the give-up starts to fade in one second
// after the entry animation ends, is fully shown about one second later, and
// only then takes the pointer.
TEST_F(CashPopGiveupTest, FadesInOneSecondAfterTheEntryOverAboutOneSecond) {
  Manager().Show_CashRewardPanel(Style::AdClaim, 250, 1.0f);
  Pop& pop = Shown();
  int entered = -1, fadeStart = -1, shown = -1;
  // Stops at the first fully opaque frame, or after 200. A marker still at -1 then fails its
  // ASSERT_GT before the differences are computed.
  for (int frame = 1; frame <= 200 && shown < 0; ++frame) {
    Frames(1);
    const engine::Color c = pop.img_giveup->color;
    if (entered < 0 && pop.canvasGroup->interactable) entered = frame;
    if (fadeStart < 0 && c.a > 0.0f) fadeStart = frame;
    if (c.a >= 1.0f) shown = frame;
    EXPECT_FLOAT_EQ(c.r, c.a) << "all four channels rise together, frame " << frame;
    // shown is set just above, so the button must start taking the pointer on the very frame its
    // alpha reaches 1.
    EXPECT_EQ(pop.img_giveup->raycastTarget, shown > 0) << "frame " << frame;
  }
  ASSERT_GT(entered, 0);
  ASSERT_GT(fadeStart, 0);
  ASSERT_GT(shown, 0);
  // One second is 60 frames, so 58 to 62 frames pass.
  EXPECT_NEAR((fadeStart - entered) * kDt, 1.0f, 2.5f * kDt);
  EXPECT_NEAR((shown - fadeStart) * kDt, 1.0f, 2.5f * kDt);
  const engine::Color end = pop.img_giveup->color;
  EXPECT_EQ(end.r, 1.0f);
  EXPECT_EQ(end.g, 1.0f);
  EXPECT_EQ(end.b, 1.0f);
  EXPECT_EQ(end.a, 1.0f);
}

TEST_F(CashPopGiveupTest, ATapBeforeItShowsDoesNothingAndOneAfterClosesWithoutPaying) {
  ShowCash(Style::AdRandom, 120, 3.0f);
  Pop& pop = Shown();
  const int32_t wallet = Wallet();
  const int32_t remaining = Remaining();
  const size_t adsFrom = AdHistorySize();

  EXPECT_FALSE(Tap(*pop.btn_giveup));
  Frames(30);
  EXPECT_TRUE(IsOpen());

  Frames(120);
  ASSERT_TRUE(Tap(*pop.btn_giveup));
  SettleAfterClose();
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Wallet(), wallet);
  EXPECT_EQ(Remaining(), remaining);
  EXPECT_TRUE(VideoRequestsSince(adsFrom).empty()) << "no video and no interstitial";
}

TEST_F(CashPopGiveupTest, ClosingDuringTheDelayStopsTheFadeAndTheNextEntryClearsIt) {
  ShowCash(Style::AdClaim, 250, 1.0f);
  Pop& pop = Shown();
  Frames(30);  // inside the one-second delay
  ASSERT_TRUE(Tap(*pop.btn_get));
  SettleAfterClose();
  ASSERT_FALSE(IsOpen());
  Frames(180);
  EXPECT_EQ(pop.img_giveup->color.a, 0.0f) << "the stopped fade never resumes";

  // Shown fully in one showing, the give-up starts hidden in the next.
  ShowCash(Style::AdClaim, 250, 1.0f);
  Frames(150);
  ASSERT_EQ(pop.img_giveup->color.a, 1.0f);
  ASSERT_TRUE(Tap(*pop.btn_giveup));
  SettleAfterClose();
  ShowCash(Style::AdClaim, 250, 1.0f);
  EXPECT_EQ(pop.img_giveup->color.a, 0.0f);
  EXPECT_FALSE(pop.img_giveup->raycastTarget);
  // 40 frames fall short of the 60-frame delay.
  Frames(40);
  EXPECT_EQ(pop.img_giveup->color.a, 0.0f) << "the delay starts anew";
}

}  // namespace
