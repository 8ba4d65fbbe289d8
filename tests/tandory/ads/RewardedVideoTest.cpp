#include <string>
#include <vector>

#include "AdsFixture.h"

namespace {

using Fill = sdk::SimulatedAdSettings::Fill;
using Viewer = sdk::SimulatedAdSettings::Viewer;

// One press and its expected outcome. A second press (clickTime 2) differs from a first in what
// happens when the wait gives up.
struct RewardedCase {
  const char* what;
  sdk::SimulatedAdSettings network;  // in force from the press on
  int32_t clickTime;
  // Decides who handles giving up on a second press: with a callback it runs and the top pop stays
  // open, without one the top pop is closed. The toast appears in both cases.
  bool withFailCallback;
  float seconds;  // run after the press
  // Expected.
  bool returned;
  // How often the reward callback ran, so paying twice fails as surely as not paying.
  int paid;
  int failed;
  float toastSeconds;
  bool topPopClosed;
  std::vector<std::string> kinds;
};

// A full viewing: the reward is recorded before the close, which is the order that lets the close
// pay.
const std::vector<std::string> kWatched = {"rewarded_request", "rewarded_opened",   "rewarded_started",
                                           "rewarded_ended",   "rewarded_rewarded", "rewarded_closed"};

class RewardedVideoTest : public AdsFixture {};

TEST_F(RewardedVideoTest, Scenarios) {
  // The value returned by ShowRV says whether a video was there at the press, not whether it paid:
  // the video that comes three seconds into the wait returns false yet pays once, and one closed
  // early returns true and pays nothing. A failure to show brings no toast and closes no pop, even
  // on a second press.
  const RewardedCase cases[] = {
      {"video ready", {.videoSeconds = 0.5f}, 1, false, 1.0f, true, 1, 0, 0.0f, false, kWatched},
      {"no video, one press", {.rewarded = Fill::None}, 1, false, 8.0f, false, 0, 0, 0.0f, false, {"rewarded_request"}},
      {"no video, second press, no fail callback",
       {.rewarded = Fill::None},
       2,
       false,
       8.0f,
       false,
       0,
       0,
       1.0f,
       true,
       {"rewarded_request"}},
      {"no video, second press, fail callback",
       {.rewarded = Fill::None},
       2,
       true,
       8.0f,
       false,
       0,
       1,
       1.0f,
       false,
       {"rewarded_request"}},
      {"video ready three seconds into the wait",
       {.rewarded = Fill::After, .rewardedAfterSeconds = 3.0f},
       1,
       false,
       4.0f,
       false,
       1,
       0,
       0.0f,
       false,
       kWatched},
      {"closed early",
       {.watch = Viewer::CloseEarly, .videoSeconds = 2.0f},
       1,
       false,
       3.0f,
       true,
       0,
       0,
       0.0f,
       false,
       {"rewarded_request", "rewarded_opened", "rewarded_started", "rewarded_closed"}},
      {"video fails to show",
       {.watch = Viewer::Fail},
       2,
       false,
       1.0f,
       true,
       0,
       0,
       0.0f,
       false,
       {"rewarded_request", "rewarded_show_failed"}},
      {"reward after the close",
       {.watch = Viewer::RewardAfterClose, .videoSeconds = 0.5f},
       1,
       false,
       1.0f,
       true,
       0,
       0,
       0.0f,
       false,
       {"rewarded_request", "rewarded_opened", "rewarded_started", "rewarded_ended", "rewarded_closed",
        "rewarded_rewarded"}},
  };
  for (const RewardedCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    LaunchAds();
    // Opened before the settings change and before the history index is taken, so that neither
    // affects setting up the pop.
    OpenTopPop();
    Network().Apply(c.network);
    const size_t from = HistorySize();
    int paid = 0;
    int failed = 0;
    std::function<void()> onFail;
    // Otherwise onFail stays an empty function, which is how a caller passes no fail callback.
    if (c.withFailCallback) onFail = [&] { ++failed; };
    bool returned = Tandory::TD_Manager::ShowRV([&] { ++paid; }, c.clickTime, "test video", onFail);
    float toastSeconds = 0.0f;
    // Eight seconds cover the wait of about six and the whole one-second toast after it.
    RunFor(c.seconds, [&] {
      if (ToastShowing()) toastSeconds += kDt;
    });
    EXPECT_EQ(returned, c.returned);
    EXPECT_EQ(paid, c.paid);
    EXPECT_EQ(failed, c.failed);
    // The toast is measured in whole frames, so two frames of drift are allowed.
    EXPECT_NEAR(toastSeconds, c.toastSeconds, 2.5f * kDt);
    EXPECT_EQ(!TopPopOpen(), c.topPopClosed);
    EXPECT_FALSE(NoticeShowing());
    EXPECT_EQ(KindsSince(from), c.kinds);
  }
}

TEST_F(RewardedVideoTest, TheNoticeCountsOneDotASecondUpToSevenAndHides) {
  Network().Apply({.rewarded = Fill::None});
  Tandory::TD_Manager::ShowRV([] {}, 1, "test video", nullptr);
  // The first text is set inside ShowRV, before any frame has run; later texts are added only when
  // they change while the notice is visible.
  std::vector<std::string> texts = {NoticeText()};
  float shown = 0.0f;
  RunFor(7.0f, [&] {
    if (NoticeShowing()) shown += kDt;
    if (NoticeShowing() && NoticeText() != texts.back()) texts.push_back(NoticeText());
  });
  EXPECT_EQ(texts, (std::vector<std::string>{"Loading.", "Loading..", "Loading...", "Loading....", "Loading.....",
                                             "Loading......"}));
  // The seventh dot comes in the frame the wait gives up, and goes with the notice.
  EXPECT_EQ(NoticeText(), "Loading.......");
  // About six seconds: each one-second wait ends in the first frame at or past its second.
  EXPECT_NEAR(shown, 6.0f, 0.15f);
}

TEST_F(RewardedVideoTest, AVideoReadyDuringTheWaitIsShownAtTheNextSecondAndHidesTheNotice) {
  Network().Apply({.rewarded = Fill::After, .rewardedAfterSeconds = 2.5f, .videoSeconds = 1.0f});
  int paid = 0;
  Tandory::TD_Manager::ShowRV([&] { ++paid; }, 1, "test video", nullptr);
  // Two checks have passed, at about one and two seconds, each adding a dot to the first. The
  // video has been ready since 2.5 seconds but is not noticed until the third check.
  RunFor(2.9f);
  EXPECT_TRUE(NoticeShowing());
  EXPECT_EQ(NoticeText(), "Loading...");
  RunFor(0.3f);  // the third check finds the video
  EXPECT_FALSE(NoticeShowing());
  EXPECT_TRUE(Network().showing());
  EXPECT_EQ(paid, 0);
  // The one-second video began at about three seconds, so it has closed by 4.2.
  RunFor(1.0f);
  EXPECT_EQ(paid, 1);
}

// A reward that the network reports after its video closed pays neither that
// video (its close has passed) nor the next one, which the player may skip.
TEST_F(RewardedVideoTest, ARewardAfterTheClosePaysNoOtherVideo) {
  Network().Apply({.watch = Viewer::RewardAfterClose});
  int first = 0;
  int second = 0;
  Tandory::TD_Manager::ShowRV([&] { ++first; }, 1, "first", nullptr);
  RunFor(1.0f);
  EXPECT_EQ(first, 0);
  Network().Apply({.watch = Viewer::CloseEarly, .videoSeconds = 1.0f});
  Tandory::TD_Manager::ShowRV([&] { ++second; }, 1, "second", nullptr);
  RunFor(2.0f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
  EXPECT_FALSE(Facade().canGetReward);
  int dropped = 0;
  for (const engine::Log::Line& line : world_->log().lines())
    dropped += line.text.find("the reward came after its video closed") != std::string::npos ? 1 : 0;
  EXPECT_EQ(dropped, 1);
  // A video watched to its end still pays.
  Network().Apply({.watch = Viewer::Complete, .videoSeconds = 0.5f});
  Tandory::TD_Manager::ShowRV([&] { ++second; }, 1, "third", nullptr);
  RunFor(1.0f);
  EXPECT_EQ(second, 1);
}

TEST_F(RewardedVideoTest, ANewPressRestartsTheWaitInsteadOfRunningTwo) {
  Network().Apply({.rewarded = Fill::None});
  OpenTopPop();
  // A first press, whose wait would end quietly at about six seconds and take the notice with it.
  Tandory::TD_Manager::ShowRV([] {}, 1, "test video", nullptr);
  RunFor(3.0f);
  Tandory::TD_Manager::ShowRV([] {}, 2, "test video", nullptr);
  // The dots start again from one, which shows that the wait was restarted.
  EXPECT_EQ(NoticeText(), "Loading.");
  // Six seconds after the first press only the second wait runs, and it has three seconds to go.
  RunFor(3.5f);
  // At 6.5 seconds the first wait would already have hidden the notice. The second, begun at three
  // seconds, ends at about nine.
  EXPECT_TRUE(NoticeShowing());
  EXPECT_TRUE(TopPopOpen());
  EXPECT_FALSE(ToastShowing());
  int toastFrames = 0;
  RunFor(4.0f, [&] { toastFrames += ToastShowing() ? 1 : 0; });
  EXPECT_FALSE(TopPopOpen());
  // One second of toast at 60 frames a second: two waits running to their end would not fit this
  // count.
  EXPECT_NEAR(toastFrames, 60, 2);
}

// The wait's fallback after a second press closes the pop that asked. The
// player may leave that pop while the wait runs (give it up, say); whatever
// comes to the front then asked for nothing and stays open.
TEST_F(RewardedVideoTest, AWaitThatFindsNoVideoClosesOnlyThePopThatAsked) {
  struct Case {
    const char* what;
    bool popAsks;      // the stand-in pop is in front when the video is asked for
    bool leftAndBack;  // it is closed during the wait, and shown again before its end
    bool openedLater;  // it opens during the wait, after a request made without a pop
    bool closed;
  };
  const Case cases[] = {
      {"the pop that asked is still in front", true, false, false, true},
      {"the pop that asked was left, and shown anew", true, true, false, false},
      {"no pop asked; one opened during the wait", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    LaunchAds();
    if (c.popAsks) OpenTopPop();
    Network().Apply({.rewarded = Fill::None});
    int paid = 0;
    Tandory::TD_Manager::ShowRV([&] { ++paid; }, 2, "test video", nullptr);
    RunFor(2.0f);
    if (c.leftAndBack) {
      UI().CloseTopPopPanelAsync();
      RunFor(0.5f);
      ASSERT_FALSE(TopPopOpen());
    }
    if (c.leftAndBack || c.openedLater) OpenTopPop();
    float toastSeconds = 0.0f;
    RunFor(6.0f, [&] {
      if (ToastShowing()) toastSeconds += kDt;
    });
    EXPECT_EQ(!TopPopOpen(), c.closed);
    EXPECT_EQ(paid, 0);
    EXPECT_NEAR(toastSeconds, 1.0f, 2.5f * kDt);
    EXPECT_EQ(Logged(engine::Log::Level::Warning,
                     "Close TD_UIManager Error : the pop in front did not ask for test video, it stays open."),
              !c.closed);
  }
}

TEST_F(RewardedVideoTest, WithoutAFacadeNothingIsShownAndAnErrorIsLogged) {
  // Destroying the object also clears Ads::_instance, which the manager's calls depend on.
  world_->DestroyImmediate(Facade().gameObject());
  ASSERT_EQ(Ads::_instance, nullptr);
  bool paid = false;
  EXPECT_FALSE(Tandory::TD_Manager::ShowRV([&] { paid = true; }, 1, "test video", nullptr));
  bool moved = false;
  Tandory::TD_Manager::ShowIV([&] { moved = true; }, "test interstitial");
  EXPECT_FALSE(paid);
  // Without a facade an interstitial request still runs its callback, or the game would be stuck
  // waiting to move on; a video request must not, since its callback pays.
  EXPECT_TRUE(moved);
  EXPECT_TRUE(Logged(engine::Log::Level::Error, "ShowRV TD_Manager Error : no ad facade, no video is shown."));
}

}  // namespace
