/*
 * Tests when an interstitial request is shown or refused, and that its callback runs once either
 * way, so the game can move on. A request goes through the facade, which writes its decision to
 * the history, and the network's later events follow as further entries. Time is measured from
 * launch, because the thirty-second gap also applies to the first request.
 */
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "engine/time/Time.h"

namespace {

// One interstitial request: when it is made and what it should do.
struct Request {
  // Measured from launch, not from the previous request, so the times within a case must rise.
  float at;         // seconds of real time since start-up
  bool ready;       // the network has an interstitial loaded
  // A refused request runs its callback before ShowIV returns; a shown one runs it later.
  bool runsAtOnce;  // the callback runs inside the call
  bool shown;
};

struct InterstitialCase {
  const char* what;
  std::vector<Request> requests;
};

class InterstitialTest : public AdsFixture {
 protected:
  // Runs no frame if the time has already passed. The small slack stops rounding in the summed
  // frame times from costing an extra frame.
  void RunUntilRealtime(double seconds) {
    while (engine::Time::realtimeSinceStartup() + 1e-6 < seconds) Frames(1);
  }
};

TEST_F(InterstitialTest, TheThirtySecondGap) {
  // The second request decides the paired cases: 60 - 40 = 20 seconds is too soon, while 75 - 40 =
  // 35 is enough.
  const InterstitialCase cases[] = {
      {"ten seconds after launch", {{10, true, true, false}}},
      {"forty seconds after launch", {{40, true, false, true}}},
      {"two, twenty seconds apart", {{40, true, false, true}, {60, true, true, false}}},
      {"two, thirty-five seconds apart", {{40, true, false, true}, {75, true, false, true}}},
      {"none ready", {{40, false, true, false}}},
  };
  for (const InterstitialCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    LaunchAds();
    for (const Request& r : c.requests) {
      Network().Apply({.interstitialFill = r.ready, .videoSeconds = 1.0f});
      RunUntilRealtime(r.at);
      ASSERT_EQ(Network().IsInterstitialReady(), r.ready);
      // Taken just before the request, so entries[from] is the request itself and the network's
      // events start at from + 1.
      const size_t from = HistorySize();
      int moved = 0;
      Tandory::TD_Manager::ShowIV([&] { ++moved; }, "BackToChangeGame");
      EXPECT_EQ(moved, r.runsAtOnce ? 1 : 0) << "at " << r.at;
      RunFor(2.0f);
      // Still 1 after two seconds: the close of a shown ad must not run a callback a second time.
      EXPECT_EQ(moved, 1) << "at " << r.at;
      const auto& entries = Facade().history().entries();
      ASSERT_GT(entries.size(), from);
      EXPECT_EQ(entries[from].kind, "interstitial_request");
      EXPECT_EQ(entries[from].description, "BackToChangeGame");
      EXPECT_EQ(entries[from].result, r.shown ? "shown" : (r.ready ? "too_soon" : "not_ready")) << "at " << r.at;
      std::vector<std::string> kinds = KindsSince(from + 1);
      if (r.shown) {
        // Shown, closed, and the next one loaded.
        EXPECT_EQ(kinds, (std::vector<std::string>{"interstitial_opened", "interstitial_shown", "interstitial_closed",
                                                   "interstitial_ready"}));
        EXPECT_TRUE(Network().IsInterstitialReady());
      } else if (r.ready) {
        // Checked only for a refusal by the gap. When none is ready, failed loads are retried and
        // may add entries of their own.
        EXPECT_TRUE(kinds.empty());
      }
    }
  }
}

TEST_F(InterstitialTest, AFailedLoadIsRetriedAtOnceUntilAnInterstitialComes) {
  TearDown();
  // Plain Launch, without the two frames of LaunchAds, so the empty network is in place before the
  // facade asks for its first interstitial.
  Launch();
  Network().Apply({.interstitialFill = false});
  Frames(1);  // the facade starts and asks for the first interstitial
  RunFor(3.5f);
  size_t failures = 0;
  for (const AdHistoryEntry& e : Facade().history().entries()) failures += e.kind == "interstitial_load_failed";
  // Each failure, after its one-second round trip, is asked again at once.
  EXPECT_EQ(failures, 3u);
  EXPECT_FALSE(Network().IsInterstitialReady());
  // Loads are still being retried, so the new setting takes effect without anyone asking again.
  Network().Apply({.interstitialFill = true});
  RunFor(1.0f);
  EXPECT_TRUE(Network().IsInterstitialReady());
}

TEST_F(InterstitialTest, AFailedShowLoadsTheNextAndRunsTheCallback) {
  Network().Apply({.watch = sdk::SimulatedAdSettings::Viewer::Fail});
  // Past the thirty-second gap, so the request reaches the network and fails there instead of
  // being refused.
  RunUntilRealtime(31.0);
  int moved = 0;
  Tandory::TD_Manager::ShowIV([&] { ++moved; }, "BackToChangeGame");
  EXPECT_EQ(moved, 0);
  // Taken after ShowIV, so the request entry is left out and the list starts with the failure.
  const size_t from = HistorySize();
  RunFor(0.5f);
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(KindsSince(from), (std::vector<std::string>{"interstitial_show_failed", "interstitial_ready"}));
}

}  // namespace
