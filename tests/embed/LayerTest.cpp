#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>
#include <utility>

#include "embed/ClockBridge.h"
#include "embed/LayerFixture.h"
#include "engine/store/DataFolderLock.h"
#include "support/PerTestDir.h"

namespace {

// Launch, the out-wheel pop the menu opens at start-up closed, the slot machine opened from the menu.
const std::vector<LayerFixture::Step> kIntoTheSlots = {
    {2.0f, "", "", true}, {0.0f, "btn_Close", "TD_PopPanel_OutWheel", false},
    {1.5f, "", "", true}, {0.0f, "btn_SlotsOut", "TD_MenuPanel", false},
    {2.0f, "", "", true},
};

std::unique_ptr<tandory::Layer> Make(tandory::LayerOptions options) {
  std::string error;
  std::unique_ptr<tandory::Layer> layer = tandory::Layer::Create(std::move(options), error);
  EXPECT_TRUE(layer) << error;
  return layer;
}

}  // namespace

// The host's renderer sees what our own window shows, and the host's pointer
// lands where the world's does: every picture of the script matches, and the
// taps changed what is shown (a tap that missed would leave the picture as it was).
TEST_F(LayerFixture, DrawsAndTakesThePointerAsTheWorldItIsMadeOf) {
  const Run world = RunWorld(kIntoTheSlots);
  ASSERT_EQ(world.pictures.size(), 3u);
  std::unique_ptr<tandory::Layer> layer = Make(Options());
  ASSERT_TRUE(layer);
  const Run hosted = RunLayer(*layer, kIntoTheSlots, world.taps);
  ASSERT_EQ(hosted.pictures.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_LT(Mismatch(world.pictures[i], hosted.pictures[i]), 0.02) << "checkpoint " << i;
    if (i > 0) {
      EXPECT_GT(Mismatch(hosted.pictures[i - 1], hosted.pictures[i]), 0.1) << "the tap before checkpoint " << i;
    }
  }
}

// Covers answers for the host's pixels what the event system finds on the
// canvas, once the start-up pop's shade no longer covers everything.
TEST_F(LayerFixture, CoversWhatThePointerWouldHit) {
  const std::vector<Step> script = {{2.0f, "btn_Close", "TD_PopPanel_OutWheel"}, {1.5f, "", ""}};
  std::vector<tandory::Point> points;
  std::vector<bool> hits;
  const Run world = RunWorld(script, [&](engine::World& w) {
    for (float y = 20; y < kScreenHeight; y += 47)
      for (float x = 10; x < kScreenWidth; x += 37) {
        points.push_back({x, y});
        hits.push_back(w.eventSystem().Raycast({x * kCanvasPerPixel, (kScreenHeight - y) * kCanvasPerPixel}) !=
                       nullptr);
      }
  });
  std::unique_ptr<tandory::Layer> layer = Make(Options());
  ASSERT_TRUE(layer);
  RunLayer(*layer, script, world.taps);
  size_t covered = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(layer->Covers(points[i]), hits[i]) << "at " << points[i].x << "," << points[i].y;
    covered += hits[i];
  }
  // The check means something only where both answers occur.
  EXPECT_GT(covered, 0u);
  EXPECT_LT(covered, points.size() / 2);
}

// The host's side: its sound switches flip with the layer's settings, its
// store keeps the layer's progress, its ad SDK shows the videos its moments ask for.
class HostSoundProbe final : public tandory::HostSound {
 public:
  void ToggleSound() override { ++sound; }
  void ToggleMusic() override { ++music; }
  int sound = 0;
  int music = 0;
};

TEST_F(LayerFixture, TheSettingsSwitchesFlipTheHostsOwnToo) {
  const std::vector<Step> script = {
      {2.0f, "btn_Close", "TD_PopPanel_OutWheel"}, {1.5f, "btn_Back", "TD_MenuPanel"},
      {1.5f, "btn_Sound", "TD_PopPanel_Setting"},  {0.5f, "btn_Music", "TD_PopPanel_Setting"},
      {0.5f, "btn_Music", "TD_PopPanel_Setting"},  {0.5f, "", ""},
  };
  const Run world = RunWorld(script);
  ASSERT_EQ(world.taps.size(), 5u);
  HostSoundProbe probe;
  {
    tandory::LayerOptions options = Options();
    options.hostSound = &probe;
    std::unique_ptr<tandory::Layer> layer = Make(std::move(options));
    ASSERT_TRUE(layer);
    RunLayer(*layer, script, world.taps);
  }
  EXPECT_EQ(probe.sound, 1);
  EXPECT_EQ(probe.music, 2);
}

// The host's ad SDK: the video the host's moment asks for is its SDK's, and
// the host's callback runs only when that video paid.
class HostAds final : public tandory::AdMediation {
 public:
  explicit HostAds(bool pays) : pays_(pays) {}
  void SetClientSideCallbacks(bool) override {}
  void RequestAdvertiserId() override {}
  void Init(const std::string&) override {}
  bool IsRewardedVideoAvailable() const override { return true; }
  void ShowRewardedVideo() override {
    ++*shown;
    due_ = true;
  }
  void LoadInterstitial() override {}
  bool IsInterstitialReady() const override { return false; }
  void ShowInterstitial() override {}
  void OnApplicationPause(bool) override {}
  void DeliverEvents(float) override {
    if (!std::exchange(due_, false)) return;
    if (!pays_) return events_.rewardedShowFailed.Raise({1, "no fill"});
    events_.rewardedOpened.Raise();
    events_.rewardedStarted.Raise();
    events_.rewardedEnded.Raise();
    events_.rewardedRewarded.Raise({"DefaultRewardedVideo", "coins", 1});
    events_.rewardedClosed.Raise();
  }
  std::shared_ptr<int> shown = std::make_shared<int>(0);

 private:
  bool pays_;
  bool due_ = false;
};

TEST_F(LayerFixture, TheHostsMomentShowsTheHostsVideoAndIsPaidOnlyWhenItPaid) {
  struct Case {
    bool pays;
    int paid;
  };
  for (const Case c : {Case{true, 1}, Case{false, 0}}) {
    SCOPED_TRACE(c.pays ? "the video pays" : "the video fails");
    auto ads = std::make_unique<HostAds>(c.pays);
    std::shared_ptr<int> shown = ads->shown;
    tandory::LayerOptions options = Options();
    options.ads = std::move(ads);
    std::unique_ptr<tandory::Layer> layer = Make(std::move(options));
    ASSERT_TRUE(layer);
    RunFor(*layer, 1.0f);
    int paid = 0;
    layer->ShowRewardedVideo("BuyGold", 1, [&paid] { ++paid; });
    RunFor(*layer, 3.0f);
    EXPECT_EQ(*shown, 1);
    EXPECT_EQ(paid, c.paid);
  }
}

TEST_F(LayerFixture, TheHostsStoreKeepsTheProgressAndHearsOfAFailedFlush) {
  auto contents = std::make_shared<HostStore::Contents>();
  std::string ifa;
  {
    tandory::LayerOptions options = Options();
    options.store = std::make_unique<HostStore>(contents);
    std::unique_ptr<tandory::Layer> layer = Make(std::move(options));
    ASSERT_TRUE(layer);
    RunFor(*layer, 1.0f);
    EXPECT_TRUE(layer->Flush());
    ASSERT_TRUE(contents->flushed.count("engine.ifa"));
    ifa = std::get<std::string>(contents->flushed.at("engine.ifa"));
    // Something the player did since, and a flush that fails: the layer hears of it.
    contents->current["TD_Test_Mark"] = 1;
    contents->failFlush = true;
    EXPECT_FALSE(layer->Flush());
    contents->failFlush = false;
  }
  // A later layer over the same store is the same install: it reads what the first kept.
  tandory::LayerOptions options = Options();
  options.store = std::make_unique<HostStore>(contents);
  std::unique_ptr<tandory::Layer> layer = Make(std::move(options));
  ASSERT_TRUE(layer);
  RunFor(*layer, 0.5f);
  EXPECT_TRUE(layer->Flush());
  EXPECT_EQ(std::get<std::string>(contents->flushed.at("engine.ifa")), ifa);
}

// A date the host's clock gives that does not exist is named once per stretch
// of such dates, however often it is read, and the last good one stands in.
TEST(ClockBridgeTest, ADateThatDoesNotExistIsLoggedOnceAndTheLastGoodOneKept) {
  class Scripted final : public tandory::Clock {
   public:
    tandory::LocalTime Now() override { return now; }
    tandory::LocalTime now;
  };
  engine::World world;
  auto scope = world.Enter();
  world.log().SetEcho(false);
  auto owned = std::make_unique<Scripted>();
  Scripted& host = *owned;
  embed::ClockBridge clock(std::move(owned));
  const std::string line = "Clock Error : the host's clock gave a date that does not exist (2026-2-30 10:0:0)";
  auto count = [&] {
    int n = 0;
    for (const auto& l : world.log().LinesAfter(0)) n += l.text.rfind(line, 0) == 0;
    return n;
  };
  host.now = {2026, 2, 28, 9, 30, 0, 0};
  EXPECT_EQ(clock.Now().FormatIso(), "2026-02-28T09:30:00");
  host.now = {2026, 2, 30, 10, 0, 0, 0};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(clock.Now().FormatIso(), "2026-02-28T09:30:00");
  EXPECT_EQ(count(), 1);
  host.now = {2026, 3, 1, 0, 0, 0, 0};
  EXPECT_EQ(clock.Now().FormatIso(), "2026-03-01T00:00:00");
  host.now = {2026, 2, 30, 10, 0, 0, 0};
  clock.Now();
  EXPECT_EQ(count(), 2);
}

TEST_F(LayerFixture, CreateRefusesWhatItCannotHonourWithOneLine) {
  const std::filesystem::path held = PerTestDir("held");
  engine::DataFolderLock lock(held);
  ASSERT_EQ(lock.state(), engine::DataFolderLock::State::Held);
  struct Case {
    const char* what;
    std::function<void(tandory::LayerOptions&)> change;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"no assets", [](auto& o) { o.assets = "/nonexistent/assets"; },
       "the assets folder /nonexistent/assets is not a folder"},
      {"no screen", [](auto& o) { o.screenHeight = 0; },
       "the screen size needs a positive width and height, not 540x0"},
      {"a held data folder", [&](auto& o) { o.dataFolder = held; },
       "the data folder " + held.string() + " is in use by another layer"},
  };
  for (const Case& c : cases) {
    tandory::LayerOptions options = Options();
    c.change(options);
    std::string error;
    EXPECT_EQ(tandory::Layer::Create(std::move(options), error), nullptr) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

// The layer's singletons are the thread's: a second layer waits for the first
// to go, while a layer on another thread runs on its own.
TEST_F(LayerFixture, OneLayerRunsPerThreadAtATime) {
  std::unique_ptr<tandory::Layer> first = Make(Options());
  ASSERT_TRUE(first);
  std::string error;
  EXPECT_EQ(tandory::Layer::Create(Options(), error), nullptr);
  EXPECT_EQ(error, "another layer runs on this thread; one layer runs per thread at a time");
  bool otherMade = false;
  std::thread([&] {
    std::string otherError;
    std::unique_ptr<tandory::Layer> other = tandory::Layer::Create(Options(), otherError);
    otherMade = other != nullptr;
    if (other) RunFor(*other, 0.5f);
  }).join();
  EXPECT_TRUE(otherMade);
  first.reset();
  EXPECT_TRUE(Make(Options()));
}

// The host's moments reach the layer: its reward moment opens the wheel over
// the board, its menu switch takes the layer's menu away and brings it back,
// and a level won goes on at once when no interstitial is ready.
TEST_F(LayerFixture, TheHostsMomentsReachTheLayer) {
  const std::vector<Step> closePop = {{2.0f, "btn_Close", "TD_PopPanel_OutWheel"}, {1.5f, "", ""}};
  const Run world = RunWorld(closePop);
  ASSERT_EQ(world.taps.size(), 1u);
  tandory::LayerOptions options = Options();
  options.ads = std::make_unique<HostAds>(true);
  std::unique_ptr<tandory::Layer> layer = Make(std::move(options));
  ASSERT_TRUE(layer);
  RunLayer(*layer, closePop, world.taps);
  const tandory::Point board{kScreenWidth / 2.0f, kScreenHeight * 0.6f};
  const tandory::Point menuBar{kScreenWidth / 2.0f, 20.0f};
  ASSERT_FALSE(layer->Covers(board));
  ASSERT_TRUE(layer->Covers(menuBar));

  layer->ShowMenu(false);
  RunFor(*layer, 1.0f);
  EXPECT_FALSE(layer->Covers(menuBar)) << "the menu is still there";
  layer->ShowMenu(true);
  RunFor(*layer, 1.0f);
  EXPECT_TRUE(layer->Covers(menuBar)) << "the menu did not come back";

  int done = 0;
  layer->ShowInterstitial("BackToChangeGame", [&done] { ++done; });
  RunFor(*layer, 0.5f);
  EXPECT_EQ(done, 1);

  layer->ShowRewardWheel();
  RunFor(*layer, 1.0f);
  EXPECT_TRUE(layer->Covers(board)) << "no wheel over the board";
}

// A host's renderer that only notes the screen each frame is drawn over and how far the layer's quads reach.
class ExtentRenderer final : public tandory::Renderer {
 public:
  TextureId LoadTexture(const std::filesystem::path&) override { return 1; }
  tandory::Size TextureSize(TextureId) const override { return {64, 64}; }
  tandory::Size MeasureText(std::string_view text, int32_t pixelSize, bool) override {
    return {static_cast<float>(text.size()) * pixelSize / 2.0f, static_cast<float>(pixelSize)};
  }
  void BeginLayer(int32_t w, int32_t h) override { screen = {0, 0, static_cast<float>(w), static_cast<float>(h)}; }
  void DrawQuad(const Quad& quad) override {
    for (const tandory::Point& p : quad.corners) maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
  }
  void DrawText(const TextRun&) override {}
  void SetClip(const tandory::Box&) override {}

  tandory::Box screen;
  float maxX = 0, maxY = 0;
};

// After Resize the layer draws over the new screen, filling it as it filled
// the old one, and takes the pointer in the new screen's pixels.
TEST_F(LayerFixture, AResizedScreenIsDrawnAndTouchedAtItsNewSize) {
  std::unique_ptr<tandory::Layer> layer = Make(Options());
  ASSERT_TRUE(layer);
  RunFor(*layer, 1.0f);
  ExtentRenderer renderer;
  layer->Draw(renderer);
  EXPECT_EQ(renderer.screen.width, kScreenWidth);
  EXPECT_NEAR(renderer.maxY, kScreenHeight, 1.0f);
  const float oldMaxX = renderer.maxX, oldMaxY = renderer.maxY;
  ASSERT_TRUE(layer->Covers({kScreenWidth - 1.0f, kScreenHeight - 1.0f}));  // the start-up pop's shade

  layer->Resize(kScreenWidth * 2, kScreenHeight * 2);
  RunFor(*layer, kDt);
  renderer.maxX = renderer.maxY = 0;
  layer->Draw(renderer);
  EXPECT_EQ(renderer.screen.width, kScreenWidth * 2);
  EXPECT_EQ(renderer.screen.height, kScreenHeight * 2);
  // Within a hundredth: what pulses moved on by a frame.
  EXPECT_NEAR(renderer.maxX, oldMaxX * 2, oldMaxX * 0.02f);
  EXPECT_NEAR(renderer.maxY, oldMaxY * 2, oldMaxY * 0.02f);
  EXPECT_TRUE(layer->Covers({kScreenWidth * 2 - 1.0f, kScreenHeight * 2 - 1.0f}));
  EXPECT_FALSE(layer->Covers({kScreenWidth * 2 + 10.0f, kScreenHeight * 2 + 10.0f}));
}
