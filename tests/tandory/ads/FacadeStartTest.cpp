#include "AdsFixture.h"
#include "engine/core/Scene.h"

namespace {

class FacadeStartTest : public AdsFixture {};

TEST_F(FacadeStartTest, BeforeItsFirstFrameTheFacadeStartsTheSdkAndLoadsAnInterstitial) {
  EXPECT_TRUE(Network().initialised());
  EXPECT_TRUE(Network().clientSideCallbacks());
  EXPECT_TRUE(Network().IsInterstitialReady());
  EXPECT_EQ(Network().advertiserId().size(), 36u);
  // The facade's object has left the game scene for the one that survives scene loads.
  EXPECT_NE(&Facade().gameObject().scene(), world_->activeScene());
}

TEST_F(FacadeStartTest, PausesAndResumesReachTheSdk) {
  world_->SetApplicationPaused(true);
  EXPECT_TRUE(Network().paused());
  world_->SetApplicationPaused(false);
  EXPECT_FALSE(Network().paused());
}

TEST_F(FacadeStartTest, TheFacadeSurvivesALoadOfTheGameSceneAndStaysTheOnlyOne) {
  Ads* first = &Facade();
  world_->LoadSceneNow(1);
  Frames(2);
  EXPECT_EQ(Ads::_instance, first);
  // One facade listens: a watched video pays once.
  int paid = 0;
  Tandory::TD_Manager::ShowRV([&] { ++paid; }, 1, "after reload", nullptr);
  RunFor(0.5f);
  EXPECT_EQ(paid, 1);
  size_t closes = 0;
  for (const AdHistoryEntry& e : Facade().history().entries()) closes += e.kind == "rewarded_closed";
  EXPECT_EQ(closes, 1u);
}

}  // namespace
