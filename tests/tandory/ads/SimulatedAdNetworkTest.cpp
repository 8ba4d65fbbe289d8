/*
 * Tests the simulated ad network alone, without a game world, to pin down the order and timing of
 * its events. Calls such as ShowRewardedVideo change the availability at once, but events are
 * raised only from DeliverEvents, which moves the network's time forward. A probe subscribed to
 * the events notes each with its frame number, and the tests compare whole lists, so a missing,
 * extra or misplaced event fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/SimulatedAdNetwork.h"

namespace {

using sdk::SimulatedAdNetwork;
using sdk::SimulatedAdSettings;
using Viewer = SimulatedAdSettings::Viewer;

// Records every event of a network as "name@frame", the frame counted from the show.
class EventProbe {
 public:
  // The handlers keep the address of this probe and are never removed, so it must not be copied or
  // moved, and the network must deliver nothing after the probe is gone.
  explicit EventProbe(SimulatedAdNetwork& network) {
    sdk::AdMediationEvents& e = network.events();
    e.rewardedOpened.Add([this] { Note("opened"); });
    e.rewardedStarted.Add([this] { Note("started"); });
    e.rewardedEnded.Add([this] { Note("ended"); });
    e.rewardedRewarded.Add([this](const sdk::AdPlacement&) { Note("rewarded"); });
    e.rewardedClosed.Add([this] { Note("closed"); });
    // One event carries both directions, so it is noted under two names.
    e.rewardedAvailabilityChanged.Add([this](bool a) { Note(a ? "available" : "unavailable"); });
    e.rewardedShowFailed.Add([this](const sdk::AdError&) { Note("show_failed"); });
    e.interstitialReady.Add([this] { Note("i_ready"); });
    e.interstitialLoadFailed.Add([this](const sdk::AdError&) { Note("i_load_failed"); });
    e.interstitialOpened.Add([this] { Note("i_opened"); });
    e.interstitialShowSucceeded.Add([this] { Note("i_shown"); });
    e.interstitialClosed.Add([this] { Note("i_closed"); });
    e.interstitialShowFailed.Add([this](const sdk::AdError&) { Note("i_show_failed"); });
  }
  // Clears the notes and the count but keeps the subscriptions, so the next frame is number 1
  // again.
  void Reset() {
    frame = 0;
    seen.clear();
  }
  void Note(const std::string& what) { seen.push_back(what + "@" + std::to_string(frame)); }

  int frame = 0;
  std::vector<std::string> seen;
};

class SimulatedAdNetworkTest : public ::testing::Test {
 protected:
  // A quarter second is exact in binary, so four frames add up to exactly one second and the frame
  // numbers below do not drift.
  static constexpr float kFrame = 0.25f;

  void SetUp() override {
    network_.SetClientSideCallbacks(true);
    network_.Init("test-key");
    // Delivers the availability report that follows Init; the Reset after it keeps that report out
    // of the tests' lists.
    Frames(1);  // the first availability report
    probe_.Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Counted before the delivery, so events of the first frame after a call are noted as "@1".
      ++probe_.frame;
      network_.DeliverEvents(kFrame);
    }
  }

  SimulatedAdNetwork network_;
  // Declared after network_, because its constructor subscribes to that network.
  EventProbe probe_{network_};
};

struct ViewerCase {
  const char* what;
  Viewer viewer;
  float videoSeconds;
  std::vector<std::string> events;
};

TEST_F(SimulatedAdNetworkTest, RewardedEventsComeInTheOrderOfARealNetwork) {
  // One second at 0.25 per frame ends at frame 4, and a close half way comes at frame 2. A zero
  // length still ends one frame after the opening, never in the same one. The late reward follows
  // one frame after the close.
  const ViewerCase cases[] = {
      {"watched to the end",
       Viewer::Complete,
       1.0f,
       {"opened@1", "started@1", "unavailable@1", "ended@4", "rewarded@4", "closed@4", "available@4"}},
      {"no length: the end still comes a frame later",
       Viewer::Complete,
       0.0f,
       {"opened@1", "started@1", "unavailable@1", "ended@2", "rewarded@2", "closed@2", "available@2"}},
      {"closed half way",
       Viewer::CloseEarly,
       1.0f,
       {"opened@1", "started@1", "unavailable@1", "closed@2", "available@2"}},
      {"cannot play", Viewer::Fail, 1.0f, {"show_failed@1"}},
      {"reward after the close",
       Viewer::RewardAfterClose,
       1.0f,
       {"opened@1", "started@1", "unavailable@1", "ended@4", "closed@4", "available@4", "rewarded@5"}},
  };
  for (const ViewerCase& c : cases) {
    SCOPED_TRACE(c.what);
    network_.Apply({.watch = c.viewer, .videoSeconds = c.videoSeconds});
    probe_.Reset();
    // The network is shared by the rows, so each must leave a video available for the next,
    // including the one that failed to play and reported no change.
    ASSERT_TRUE(network_.IsRewardedVideoAvailable());
    network_.ShowRewardedVideo();
    // The video is used up by the call itself, before any event tells listeners so.
    EXPECT_FALSE(network_.IsRewardedVideoAvailable());
    Frames(8);
    EXPECT_EQ(probe_.seen, c.events);
    EXPECT_FALSE(network_.showing());
  }
}

TEST_F(SimulatedAdNetworkTest, WithoutClientSideCallbacksNoRewardIsRaised) {
  network_.SetClientSideCallbacks(false);
  network_.ShowRewardedVideo();
  Frames(3);
  // The rest of the sequence is unchanged; just the "rewarded" between "ended" and "closed" is
  // missing.
  EXPECT_EQ(probe_.seen,
            (std::vector<std::string>{"opened@1", "started@1", "unavailable@1", "ended@2", "closed@2", "available@2"}));
}

TEST_F(SimulatedAdNetworkTest, AVideoComesAfterItsDelayAndIsReported) {
  // The delay runs from this call: one second is four frames, hence "available@4".
  network_.Apply({.rewarded = SimulatedAdSettings::Fill::After, .rewardedAfterSeconds = 1.0f});
  // The query answers at once, while the matching "unavailable" event waits for the next delivery.
  EXPECT_FALSE(network_.IsRewardedVideoAvailable());
  Frames(1);
  EXPECT_EQ(probe_.seen, std::vector<std::string>{"unavailable@1"});
  Frames(3);
  EXPECT_TRUE(network_.IsRewardedVideoAvailable());
  EXPECT_EQ(probe_.seen, (std::vector<std::string>{"unavailable@1", "available@4"}));
}

TEST_F(SimulatedAdNetworkTest, InterstitialsLoadShowAndFailWithoutFill) {
  network_.LoadInterstitial();
  // Ignored while the first is pending, so a single "i_ready@1" is expected.
  network_.LoadInterstitial();  // one load at a time
  Frames(1);
  EXPECT_TRUE(network_.IsInterstitialReady());
  network_.Apply({.videoSeconds = 0.5f});
  network_.ShowInterstitial();
  EXPECT_FALSE(network_.IsInterstitialReady());
  // Frames 2 to 4: the half-second ad opens at 2 and closes at 3. Rewarded videos are reported
  // unavailable while it is on screen.
  Frames(3);
  network_.Apply({.interstitialFill = false});
  network_.LoadInterstitial();
  // A load without fill takes a full second to fail: asked after frame 4, it fails at frame 8.
  Frames(4);
  EXPECT_EQ(probe_.seen, (std::vector<std::string>{"i_ready@1", "i_opened@2", "i_shown@2", "unavailable@2",
                                                   "i_closed@3", "available@3", "i_load_failed@8"}));
  EXPECT_FALSE(network_.IsInterstitialReady());
}

TEST_F(SimulatedAdNetworkTest, NothingIsServedBeforeInitialisation) {
  SimulatedAdNetwork fresh;
  EventProbe probe(fresh);
  EXPECT_FALSE(fresh.IsRewardedVideoAvailable());
  fresh.Init("");
  // Init refuses an empty key, so the calls below meet a network that has not started.
  EXPECT_FALSE(fresh.initialised());
  fresh.ShowRewardedVideo();
  fresh.LoadInterstitial();
  // Set by hand, since the fixture's Frames drives the other network and its own probe.
  probe.frame = 1;
  fresh.DeliverEvents(kFrame);
  // Both calls are answered with failures instead of silence, so a caller waiting for an event is
  // not left hanging. The load fails at the first delivery, without the one-second wait of a
  // started network.
  EXPECT_EQ(probe.seen, (std::vector<std::string>{"show_failed@1", "i_load_failed@1"}));
}

}  // namespace
