/*
 * Drives the host game's three ad moments (buying gold, playing on, winning a level) through the
 * facade and the simulated network, and checks what the player ends up with. A press starts a
 * request, frames let the video or the wait run out, and the game's counters and sound list show
 * the outcome. The network settings must be applied after the launch and before the press. Further
 * tests cover when payment comes, left-over rewards and the sound switches.
 */
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "engine/time/Time.h"
#include "host/HostGame.h"
#include "sdk/HostGameSound.h"

namespace {

using Fill = sdk::SimulatedAdSettings::Fill;
using Viewer = sdk::SimulatedAdSettings::Viewer;
using host::HostGame;

// Selects which HostGame call a table row makes, and which press counter is checked afterwards.
enum class Moment { BuyGold, PlayOn, LevelWon };

// One row of the table. The expected values are totals since launch, as each row gets a new world.
struct MomentCase {
  const char* what;
  Moment moment;
  sdk::SimulatedAdSettings network;
  int presses;
  float startAt;  // seconds since start-up of the first press
  // Expected once everything has settled.
  int32_t coins;
  int32_t continues;
  int32_t transitions;
  // A paid video puts the counter back to 0, while an unpaid press leaves it raised: two videos
  // closed early give 2.
  int32_t clickTime;  // the moment's own press counter
  std::vector<std::string> sounds;
};

class HostGameTest : public AdsFixture {
 protected:
  HostGame& Game() { return *HostGame::Instance; }
  void Press(Moment m) {
    switch (m) {
      case Moment::BuyGold:
        Game().BuyGoldWithVideo();
        break;
      case Moment::PlayOn:
        Game().PlayOnWithVideo();
        break;
      case Moment::LevelWon:
        Game().LevelWon();
        break;
    }
  }
};

TEST_F(HostGameTest, TheThreeAdMoments) {
  // A level win gives one transition whether the interstitial is refused (at start-up) or shown
  // (at 31 seconds, past the thirty-second gap), so the ad can neither block nor double the move
  // to the next level.
  const MomentCase cases[] = {
      {"coin shop with a video", Moment::BuyGold, {}, 1, 0, 100, 0, 0, 0, {"Button"}},
      {"coin shop without a video", Moment::BuyGold, {.rewarded = Fill::None}, 1, 0, 0, 0, 0, 1, {}},
      {"coin shop, video closed early", Moment::BuyGold, {.watch = Viewer::CloseEarly}, 2, 0, 0, 0, 0, 2, {}},
      {"play on with a video", Moment::PlayOn, {}, 1, 0, 0, 1, 0, 0, {"ContinueEffect", "CoinsPopButton"}},
      {"play on, video fails", Moment::PlayOn, {.watch = Viewer::Fail}, 1, 0, 0, 0, 0, 1, {}},
      {"level won too early for an interstitial", Moment::LevelWon, {}, 1, 0, 0, 0, 1, 0, {}},
      {"level won after the quiet period", Moment::LevelWon, {.videoSeconds = 1.0f}, 1, 31, 0, 0, 1, 0, {}},
  };
  for (const MomentCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    LaunchAds();
    Network().Apply(c.network);
    while (engine::Time::realtimeSinceStartup() < c.startAt) Frames(1);
    for (int i = 0; i < c.presses; ++i) {
      Press(c.moment);
      RunFor(1.0f);
    }
    // Long enough for the loading wait of about six seconds to give up in the row without a video.
    RunFor(7.0f);
    EXPECT_EQ(Game().coins, c.coins);
    EXPECT_EQ(Game().continues, c.continues);
    EXPECT_EQ(Game().transitions, c.transitions);
    // Gold and play-on presses are counted apart. A level win has no counter of its own, so the
    // gold counter is checked to have stayed at 0.
    EXPECT_EQ(c.moment == Moment::PlayOn ? Game().playOnClickTime : Game().buyGoldClickTime,
              c.moment == Moment::LevelWon ? 0 : c.clickTime);
    EXPECT_EQ(Game().playedSounds, c.sounds);
  }
}

TEST_F(HostGameTest, TheCoinsComeOnlyOnceTheVideoHasPaidAndClosed) {
  // With a two-second video, 1.9 seconds in it is still showing and 2.1 seconds in it has closed
  // and paid.
  Network().Apply({.videoSeconds = 2.0f});
  Game().BuyGoldWithVideo();
  RunFor(1.9f);
  EXPECT_TRUE(Network().showing());
  EXPECT_EQ(Game().coins, 0);
  RunFor(0.2f);
  EXPECT_EQ(Game().coins, 100);
  // Nothing later pays the same press again.
  RunFor(5.0f);
  EXPECT_EQ(Game().coins, 100);
}

TEST_F(HostGameTest, AStrayRewardPaysTheNextPressOnceAndNothingBefore) {
  // The reward arrives after the close, when this press can no longer be paid, so the facade keeps
  // it for the next close.
  Network().Apply({.watch = Viewer::RewardAfterClose});
  Game().BuyGoldWithVideo();
  RunFor(3.0f);
  EXPECT_EQ(Game().coins, 0);
  EXPECT_EQ(Game().buyGoldClickTime, 1);
  // The second video pays as well: the reward left over and the new one make one payment.
  Network().Apply({});
  Game().BuyGoldWithVideo();
  RunFor(3.0f);
  // 100 and not 200: the kept reward is a flag, not a count, so it merges with the second video's
  // own reward.
  EXPECT_EQ(Game().coins, 100);
  EXPECT_EQ(Game().buyGoldClickTime, 0);
}

TEST_F(HostGameTest, EachPaidPlayOnContinuesTheLevelOnce) {
  Game().PlayOnWithVideo();
  RunFor(0.5f);
  ASSERT_EQ(Game().continues, 1);
  EXPECT_FALSE(Game().outOfMovesPopOpen);
  // A second pop and a second paid video: one more continue.
  Game().PlayOnWithVideo();
  RunFor(0.5f);
  EXPECT_EQ(Game().continues, 2);
}

TEST_F(HostGameTest, TheLayerSettingsReachTheHostSoundSwitches) {
  // The layer reaches the game through the HostGameSound interface, which must be the very
  // HostGame the other tests use.
  sdk::HostGameSound* sound = sdk::SdkServices::Current()->hostSound();
  ASSERT_EQ(sound, &Game());
  sound->ToggleSound();
  EXPECT_FALSE(Game().soundOn);
  EXPECT_TRUE(Game().musicOn);
  sound->ToggleMusic();
  // The second sound toggle undoes the first, leaving sound on and music off, which shows that the
  // two switches are independent.
  sound->ToggleSound();
  EXPECT_TRUE(Game().soundOn);
  EXPECT_FALSE(Game().musicOn);
  // A muted host plays nothing.
  sound->ToggleSound();
  Game().BuyGoldWithVideo();
  RunFor(0.5f);
  EXPECT_EQ(Game().coins, 100);
  EXPECT_TRUE(Game().playedSounds.empty());
}

}  // namespace
