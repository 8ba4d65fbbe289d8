#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/AdMediation.h"

namespace sdk {

// What the simulated network serves and how its imagined viewer behaves.
struct SimulatedAdSettings {
  enum class Fill : int32_t { Ready, None, After };
  enum class Viewer : int32_t {
    Complete,          // watches to the end: rewarded, then closed
    CloseEarly,        // closes half way: no reward
    Fail,              // the video cannot play: show-failed
    RewardAfterClose,  // watches to the end, but the reward event comes after the close
  };

  Fill rewarded = Fill::Ready;
  // With Fill::After: a video is ready this long after the settings were applied.
  float rewardedAfterSeconds = 0.0f;
  bool interstitialFill = true;
  Viewer watch = Viewer::Complete;
  float videoSeconds = 0.0f;
  // A person watches (the desktop window): an ad stays on the screen until
  // CloseByViewer. A rewarded video raises ended once its length has passed,
  // and pays only when it is closed after that. `watch` is not used then.
  bool manualViewer = false;
};

// An ad network that serves imagined ads. Its fill, its viewer and the video
// length can be changed at any time; a video being shown keeps the viewer it
// started with. Events are raised from DeliverEvents only, so they arrive at
// frame starts on the main thread, in the order a real network raises them:
// opened and started at the first frame start after a show, the end of the
// video (ended, rewarded, closed) once its length has passed and never in that
// same frame. Interstitial loads succeed at the next frame start or, without
// fill, fail after a simulated round trip.
class SimulatedAdNetwork final : public AdMediation {
 public:
  // How long a load that finds no fill takes to fail.
  static constexpr double NoFillLoadSeconds = 1.0;

  SimulatedAdNetwork();

  void SetClientSideCallbacks(bool enabled) override { clientSideCallbacks_ = enabled; }
  void RequestAdvertiserId() override;
  void Init(const std::string& appKey) override;
  bool IsRewardedVideoAvailable() const override;
  void ShowRewardedVideo() override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() const override;
  void ShowInterstitial() override;
  void OnApplicationPause(bool paused) override { paused_ = paused; }
  void DeliverEvents(float unscaledDeltaTime) override;

  // Takes effect at once; a waiting Fill::After counts from now.
  void Apply(const SimulatedAdSettings& settings);
  const SimulatedAdSettings& settings() const { return settings_; }

  bool initialised() const { return initialised_; }
  bool paused() const { return paused_; }
  bool clientSideCallbacks() const { return clientSideCallbacks_; }
  bool showing() const { return rewardedShowing_ || interstitialShowing_; }
  // Empty until the platform answered the advertiser id request.
  const std::string& advertiserId() const { return advertiserId_; }

  // What is on the screen now, for whoever draws the ad.
  enum class Showing : int32_t { Nothing, RewardedVideo, Interstitial };
  Showing showingWhat() const;
  // Seconds since the ad on the screen opened (0 until it has), and the
  // length of its video.
  double secondsShown() const { return openedAt_ < 0 ? 0.0 : now_ - openedAt_; }
  double showLength() const { return showLength_; }
  // The rewarded video on the screen has played to its end (ended was raised).
  bool videoEnded() const { return videoEnded_; }
  // The viewer has pressed close and the close is raised at the next frame start.
  bool closeRequested() const { return closeRequested_; }
  // With a manual viewer: the person closed the ad on the screen. A rewarded
  // video closed before its end earns nothing.
  void CloseByViewer();

 private:
  struct Scheduled {
    int64_t notBeforeFrame;
    double due;
    std::function<void()> raise;
  };
  // Raises at the first frame start at least `frames` frames from now at which `delay` seconds have passed.
  void Schedule(int64_t frames, double delay, std::function<void()> raise);
  bool RewardedFill() const;
  void FinishInterstitialLoad();
  void ReportAvailability();
  // Starts a show whose end the viewer decides.
  void ShowManually(bool rewarded);

  SimulatedAdSettings settings_;
  double appliedAt_ = 0.0;
  double now_ = 0.0;
  int64_t frame_ = 0;
  bool initialised_ = false;
  bool clientSideCallbacks_ = false;
  bool paused_ = false;
  bool rewardedShowing_ = false;
  bool interstitialShowing_ = false;
  bool interstitialLoading_ = false;
  bool interstitialLoaded_ = false;
  bool reportedAvailable_ = false;
  // The show on the screen: counted so that a late event of an earlier one is dropped.
  int64_t showSerial_ = 0;
  double openedAt_ = -1.0;
  double showLength_ = 0.0;
  bool manualShow_ = false;
  bool videoEnded_ = false;
  bool closeRequested_ = false;
  std::string advertiserId_;
  std::vector<Scheduled> scheduled_;
  // Expires with the network, for answers that may come after it is gone.
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace sdk
