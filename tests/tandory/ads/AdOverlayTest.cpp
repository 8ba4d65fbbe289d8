/*
 * Drives the ad overlay through the game world: an ad is asked for through the facade, frames are
 * run to pass the time, and the close button is tapped at its place on the screen. The tests then
 * look at what the overlay shows, whether the network still has an ad up and whether the caller's
 * callback ran. Rewarded videos here last five seconds and can be left early without pay;
 * interstitials hold back their close button for three seconds.
 */
#include <cmath>
#include <string>

#include "AdsFixture.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "sdk/AdOverlay.h"

namespace {

// The game world as the desktop window runs it: ads drawn over the game and
// closed by a person tapping the overlay's close button.
class AdOverlayTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    overlay_ = sdk::AdOverlay::Install(*world_, 5.0f);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use overlay_
    // without checking it.
    ASSERT_NE(overlay_, nullptr);
  }

  // A tap on the close button where it is on the screen, through the event system.
  void TapClose() {
    engine::GameObject* close = overlay_->gameObject().FindDescendant("AdOverlay_Close");
    // A fatal assertion returns from this helper only; the calling test carries on with the
    // failure recorded.
    ASSERT_NE(close, nullptr);
    engine::Vector2 at = close->transform().screenRect().center();
    world_->eventSystem().QueueTap(at.x, at.y);
    // The tap is only queued until a frame runs.
    Frames(1);
  }

  void ShowVideo() {
    Facade().ShowRewardVideo([this] { ++paid_; }, 1, "Test", nullptr);
    Frames(1);
  }

  sdk::AdOverlay* overlay_ = nullptr;
  int paid_ = 0;
};

TEST_F(AdOverlayTest, TheWindowWaitsForAPersonAndKeepsTheVideoLength) {
  EXPECT_TRUE(Network().settings().manualViewer);
  EXPECT_FLOAT_EQ(Network().settings().videoSeconds, 5.0f);
  EXPECT_FALSE(overlay_->visible());
}

TEST_F(AdOverlayTest, ARewardedVideoCountsDownItsLengthAndIsPaidOnlyWhenClosedAfterTheEnd) {
  ShowVideo();
  ASSERT_TRUE(overlay_->visible());
  EXPECT_EQ(overlay_->title(), "Rewarded video");
  EXPECT_EQ(overlay_->countdown(), "5");
  EXPECT_EQ(overlay_->closeLabel(), "Skip (no reward)");

  RunFor(2.5f);
  // About 2.5 of the 5 seconds are left, and the countdown rounds up to 3.
  EXPECT_EQ(overlay_->countdown(), "3");
  // 2.5 + 2.6 = 5.1 seconds, just past the end of the video.
  RunFor(2.6f);
  EXPECT_EQ(overlay_->countdown(), "0");
  EXPECT_EQ(overlay_->closeLabel(), "Close");
  // The video has ended, but the person has not closed it yet.
  EXPECT_TRUE(overlay_->visible());
  EXPECT_EQ(paid_, 0);

  TapClose();
  EXPECT_FALSE(overlay_->visible());
  // The overlay hides at the tap, while the reward callback is given two more frames to arrive.
  Frames(2);
  EXPECT_EQ(paid_, 1);
  EXPECT_FALSE(Network().showing());
  EXPECT_FALSE(overlay_->visible());
}

TEST_F(AdOverlayTest, ClosingARewardedVideoEarlyEarnsNothing) {
  ShowVideo();
  RunFor(2.0f);
  // Marks the history here so that the later check sees only what the early close caused.
  const size_t from = HistorySize();
  TapClose();
  EXPECT_FALSE(overlay_->visible());
  RunFor(6.0f);  // past the length the video would have had
  EXPECT_EQ(paid_, 0);
  EXPECT_FALSE(Network().showing());
  // The whole list is compared, so any further event, such as one for a reward, would fail this.
  EXPECT_EQ(KindsSince(from), std::vector<std::string>{"rewarded_closed"});
  EXPECT_FALSE(overlay_->visible());
}

TEST_F(AdOverlayTest, AnInterstitialOffersItsCloseButtonAfterThreeSeconds) {
  RunFor(static_cast<float>(Ads::InterstitialGapSeconds) + 1.0f);  // the facade's gap after start-up
  int closed = 0;
  Facade().ShowInterstialAd([&closed] { ++closed; }, "Test");
  Frames(1);
  ASSERT_TRUE(overlay_->visible());
  EXPECT_EQ(overlay_->title(), "Advertisement");

  RunFor(2.0f);
  EXPECT_FALSE(overlay_->closeOffered());
  // About one second of the three is left.
  EXPECT_EQ(overlay_->countdown(), "1");
  // A tap where the button will be does nothing yet.
  TapClose();
  EXPECT_TRUE(overlay_->visible());

  // 2.0 + 1.1 = 3.1 seconds, past the three the button is held back.
  RunFor(1.1f);
  EXPECT_TRUE(overlay_->closeOffered());
  EXPECT_EQ(closed, 0);
  TapClose();
  EXPECT_FALSE(overlay_->visible());
  Frames(2);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Network().showing());
}

TEST_F(AdOverlayTest, WhileUpTheOverlayIsInFrontOfTheMenuForThePointer) {
  Tandory::UI::TD_MenuPanel* menu = UI().MenuPanel.get();
  ASSERT_NE(menu, nullptr);
  engine::Button* button = menu->gameObject().GetComponentInChildren<engine::Button>(false);
  ASSERT_NE(button, nullptr);
  const engine::Vector2 at = button->transform().screenRect().center();
  // What the pointer hits with no ad up; the same object must be hit again once the ad is closed.
  engine::GameObject* before = world_->eventSystem().Raycast(at);
  ASSERT_NE(before, nullptr);
  EXPECT_TRUE(before->IsDescendantOf(menu->gameObject()));

  ShowVideo();
  engine::GameObject* during = world_->eventSystem().Raycast(at);
  ASSERT_NE(during, nullptr);
  EXPECT_TRUE(during->IsDescendantOf(overlay_->gameObject()));

  RunFor(5.2f);
  TapClose();
  EXPECT_EQ(world_->eventSystem().Raycast(at), before);
}

TEST_F(AdOverlayTest, TheVideoIsAMovingTestCardWithItsProgressAndASecondarySkip) {
  ShowVideo();
  ASSERT_TRUE(overlay_->visible());
  EXPECT_EQ(overlay_->card().badge(), "TEST AD");
  EXPECT_TRUE(overlay_->closeIsSecondary());
  const engine::Vector2 blockAtStart = overlay_->card().blockPosition();
  RunFor(2.5f);
  // 2.5 of 5 seconds is half; the tolerance of 0.05 allows a quarter of a second for frame steps.
  EXPECT_NEAR(overlay_->progress(), 0.5f, 0.05f);
  EXPECT_NE(overlay_->card().blockPosition(), blockAtStart) << "the picture moves";
  // The block stays inside the card.
  const engine::Vector2 half = overlay_->card().size() * 0.5f;
  // Twenty steps of 0.1 second follow the block from about 2.5 to 4.5 seconds. Its position is
  // measured from the card's centre, hence the bound of half the size.
  for (int i = 0; i < 20; ++i) {
    RunFor(0.1f);
    const engine::Vector2 at = overlay_->card().blockPosition();
    EXPECT_LE(std::abs(at.x), half.x);
    EXPECT_LE(std::abs(at.y), half.y);
  }
  RunFor(1.0f);
  // About 5.5 seconds have passed, yet progress stops at 1.
  EXPECT_FLOAT_EQ(overlay_->progress(), 1.0f);
  EXPECT_FALSE(overlay_->closeIsSecondary()) << "the close that pays is the primary action";
}

TEST_F(AdOverlayTest, TheInterstitialIsAFullScreenTestCardWithItsCloseInTheCorner) {
  // Waits out the facade's gap after start-up, before which no interstitial is due.
  RunFor(static_cast<float>(Ads::InterstitialGapSeconds) + 1.0f);
  Facade().ShowInterstialAd([] {}, "Test");
  Frames(1);
  ASSERT_TRUE(overlay_->visible());
  EXPECT_EQ(overlay_->card().badge(), "TEST AD");
  const engine::Rect panel = overlay_->gameObject().FindDescendant("AdOverlay_Panel")->transform().screenRect();
  EXPECT_EQ(panel.width, static_cast<float>(world_->screen().widthValue()));
  EXPECT_EQ(panel.height, static_cast<float>(world_->screen().heightValue()));
  // The close button is offered after three seconds, so its place is checked once it can be used.
  RunFor(3.1f);
  ASSERT_TRUE(overlay_->closeOffered());
  const engine::Vector2 close =
      overlay_->gameObject().FindDescendant("AdOverlay_Close")->transform().screenRect().center();
  // The panel fills the screen, so its size also bounds screen positions: the button's centre must
  // lie in the last quarter across and the last 15% of the height.
  EXPECT_GT(close.x, panel.width * 0.75f);
  EXPECT_GT(close.y, panel.height * 0.85f);
}

}  // namespace
