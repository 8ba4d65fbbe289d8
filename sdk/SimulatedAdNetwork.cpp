/*
 * Plays out ads on a clock of its own: now_ and frame_ move only in DeliverEvents, and shows,
 * loads and closes queue callbacks that it raises once their frame and time have both come. Flags
 * such as rewardedShowing_ are set at the call, so a show counts as running before its opened
 * event. With a manual viewer CloseByViewer ends the show instead of the settings, and showSerial_
 * lets its callbacks recognise that their show is over. Nothing is served before Init.
 */
#include "sdk/SimulatedAdNetwork.h"

#include <utility>

#include "Tandory/TD_FailMacros.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"

namespace sdk {

namespace {
// Frame times add up in float; a wait that has reached its end within this much counts as over.
constexpr double kTolerance = 1e-4;

const AdPlacement kPlacement{"DefaultRewardedVideo", "Virtual Item", 1};
const AdError kNoAds{509, "No ads to show"};
const AdError kNoFill{509, "No fill"};
const AdError kNotInitialised{508, "The SDK has not been initialised"};
const AdError kPlaybackFailed{520, "The video could not be played"};
}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork() = default;

void SimulatedAdNetwork::RequestAdvertiserId() {
  // The callback holds only a weak reference; a shared one would keep alive_ from expiring, and
  // the check would pass after the network is gone.
  std::weak_ptr<char> alive = alive_;
  engine::Application::RequestAdvertisingIdentifier([this, alive](const std::string& id, bool, const std::string&) {
    if (!alive.expired()) advertiserId_ = id;
  });
}

void SimulatedAdNetwork::Init(const std::string& appKey) {
  TD_FAIL_COND_MSG(appKey.empty(), "Init SimulatedAdNetwork Error : no app key, no ads are served.");
  initialised_ = true;
}

void SimulatedAdNetwork::Apply(const SimulatedAdSettings& settings) {
  settings_ = settings;
  appliedAt_ = now_;
}

bool SimulatedAdNetwork::RewardedFill() const {
  switch (settings_.rewarded) {
    case SimulatedAdSettings::Fill::Ready:
      return true;
    case SimulatedAdSettings::Fill::None:
      return false;
    case SimulatedAdSettings::Fill::After:
      // Applied at 10.0 with a wait of 5.0, this turns true at 15.0, or already at 14.99995 when
      // the summed frame times fall slightly short.
      return now_ + kTolerance >= appliedAt_ + settings_.rewardedAfterSeconds;
  }
  return false;
}

bool SimulatedAdNetwork::IsRewardedVideoAvailable() const {
  return initialised_ && !rewardedShowing_ && !interstitialShowing_ && RewardedFill();
}

void SimulatedAdNetwork::ShowRewardedVideo() {
  if (!IsRewardedVideoAvailable()) {
    // The refusal is queued, so the caller never gets the event inside its own call. The flags
    // stay untouched, and an ad already showing goes on.
    Schedule(1, 0.0, [this] { events_.rewardedShowFailed.Raise(kNoAds); });
    return;
  }
  rewardedShowing_ = true;
  ++showSerial_;
  if (settings_.manualViewer) {
    ShowManually(true);
    return;
  }
  const double length = settings_.videoSeconds;
  const SimulatedAdSettings::Viewer viewer = settings_.watch;
  // The client-side switch is read when the reward falls due, not when the show starts.
  auto rewarded = [this] {
    if (clientSideCallbacks_) events_.rewardedRewarded.Raise(kPlacement);
  };
  // The flag drops before the event, so a listener to the close can already show the next video.
  auto closed = [this] {
    rewardedShowing_ = false;
    events_.rewardedClosed.Raise();
  };
  if (viewer == SimulatedAdSettings::Viewer::Fail) {
    Schedule(1, 0.0, [this] {
      rewardedShowing_ = false;
      events_.rewardedShowFailed.Raise(kPlaybackFailed);
    });
    return;
  }
  Schedule(1, 0.0, [this] {
    events_.rewardedOpened.Raise();
    events_.rewardedStarted.Raise();
  });
  // An end waits two frames, one more than the opening, so even a zero-length video shown in frame
  // 10 opens at 11 and ends at 12. The length counts from the show call.
  switch (viewer) {
    case SimulatedAdSettings::Viewer::Complete:
      Schedule(2, length, [this, rewarded, closed] {
        events_.rewardedEnded.Raise();
        rewarded();
        closed();
      });
      break;
    case SimulatedAdSettings::Viewer::CloseEarly:
      Schedule(2, length / 2.0, closed);
      break;
    case SimulatedAdSettings::Viewer::RewardAfterClose:
      Schedule(2, length, [this, closed, rewarded] {
        events_.rewardedEnded.Raise();
        closed();
        // Queued while the close is being delivered, so the reward comes at a later frame start,
        // when another ad may already be showing.
        Schedule(1, 0.0, rewarded);
      });
      break;
    case SimulatedAdSettings::Viewer::Fail:
      break;
  }
}

void SimulatedAdNetwork::LoadInterstitial() {
  if (!initialised_) {
    Schedule(1, 0.0, [this] { events_.interstitialLoadFailed.Raise(kNotInitialised); });
    return;
  }
  // One load at a time, and none while one is waiting to be shown.
  if (interstitialLoading_ || interstitialLoaded_) return;
  interstitialLoading_ = true;
  // Fill only picks the wait here. FinishInterstitialLoad reads it again, so settings applied in
  // between decide the result.
  Schedule(1, settings_.interstitialFill ? 0.0 : NoFillLoadSeconds, [this] { FinishInterstitialLoad(); });
}

void SimulatedAdNetwork::FinishInterstitialLoad() {
  interstitialLoading_ = false;
  if (!settings_.interstitialFill) {
    events_.interstitialLoadFailed.Raise(kNoFill);
    return;
  }
  interstitialLoaded_ = true;
  events_.interstitialReady.Raise();
}

bool SimulatedAdNetwork::IsInterstitialReady() const {
  return initialised_ && interstitialLoaded_ && settings_.interstitialFill && !interstitialShowing_ &&
         !rewardedShowing_;
}

void SimulatedAdNetwork::ShowInterstitial() {
  if (!IsInterstitialReady()) {
    Schedule(1, 0.0, [this] { events_.interstitialShowFailed.Raise(kNoAds); });
    return;
  }
  // The loaded ad is spent here, even if playback then fails; another show needs a new load.
  interstitialLoaded_ = false;
  interstitialShowing_ = true;
  ++showSerial_;
  if (settings_.manualViewer) {
    ShowManually(false);
    return;
  }
  const SimulatedAdSettings::Viewer viewer = settings_.watch;
  if (viewer == SimulatedAdSettings::Viewer::Fail) {
    Schedule(1, 0.0, [this] {
      interstitialShowing_ = false;
      events_.interstitialShowFailed.Raise(kPlaybackFailed);
    });
    return;
  }
  Schedule(1, 0.0, [this] {
    events_.interstitialOpened.Raise();
    events_.interstitialShowSucceeded.Raise();
  });
  // Only CloseEarly shortens the ad: 30 seconds become 15. RewardAfterClose acts like Complete, as
  // an interstitial has no reward.
  const double length =
      viewer == SimulatedAdSettings::Viewer::CloseEarly ? settings_.videoSeconds / 2.0 : settings_.videoSeconds;
  Schedule(2, length, [this] {
    interstitialShowing_ = false;
    events_.interstitialClosed.Raise();
  });
}

SimulatedAdNetwork::Showing SimulatedAdNetwork::showingWhat() const {
  if (rewardedShowing_) return Showing::RewardedVideo;
  if (interstitialShowing_) return Showing::Interstitial;
  return Showing::Nothing;
}

void SimulatedAdNetwork::ShowManually(bool rewarded) {
  const int64_t serial = showSerial_;
  manualShow_ = true;
  videoEnded_ = false;
  closeRequested_ = false;
  openedAt_ = -1.0;
  showLength_ = settings_.videoSeconds;
  Schedule(1, 0.0, [this, rewarded, serial] {
    if (serial != showSerial_) return;
    openedAt_ = now_;
    if (rewarded) {
      events_.rewardedOpened.Raise();
      events_.rewardedStarted.Raise();
      // The video's end counts from the moment it opened.
      Schedule(1, showLength_, [this, serial] {
        // A close pressed before the end is delivered wins, even when both fall due at the same
        // frame start: videoEnded_ stays false and nothing is paid.
        if (serial != showSerial_ || closeRequested_) return;
        videoEnded_ = true;
        events_.rewardedEnded.Raise();
      });
    } else {
      events_.interstitialOpened.Raise();
      events_.interstitialShowSucceeded.Raise();
    }
  });
}

void SimulatedAdNetwork::CloseByViewer() {
  TD_WARN_FAIL_COND_MSG(!manualShow_ || closeRequested_ || showingWhat() == Showing::Nothing,
                        "SimulatedAdNetwork: no ad on the screen waits for its viewer to close it");
  closeRequested_ = true;
  const int64_t serial = showSerial_;
  const bool rewarded = rewardedShowing_;
  Schedule(1, 0.0, [this, serial, rewarded] {
    if (serial != showSerial_) return;
    // What this show still had scheduled (its end) is dropped with it.
    ++showSerial_;
    // Reset before any event is raised: a listener to the close may start the next manual show,
    // whose fresh values would otherwise be overwritten.
    manualShow_ = false;
    closeRequested_ = false;
    openedAt_ = -1.0;
    if (!rewarded) {
      interstitialShowing_ = false;
      events_.interstitialClosed.Raise();
      return;
    }
    // Watched to the end: the reward comes before the close, as a real network sends them.
    if (videoEnded_ && clientSideCallbacks_) events_.rewardedRewarded.Raise(kPlacement);
    rewardedShowing_ = false;
    events_.rewardedClosed.Raise();
  });
}

void SimulatedAdNetwork::Schedule(int64_t frames, double delay, std::function<void()> raise) {
  scheduled_.push_back(Scheduled{frame_ + frames, now_ + delay, std::move(raise)});
}

void SimulatedAdNetwork::DeliverEvents(float unscaledDeltaTime) {
  ++frame_;
  now_ += unscaledDeltaTime;
  std::vector<Scheduled> due;
  std::vector<Scheduled> waiting;
  // Both conditions must hold: queued in frame 10 for 2 frames and 0.1 seconds, a callback waits
  // for frame 12 even if frame 11 took a whole second. The split keeps the queued order, which
  // puts an opening before a close due at the same frame start.
  for (Scheduled& s : scheduled_) {
    if (frame_ >= s.notBeforeFrame && now_ + kTolerance >= s.due)
      due.push_back(std::move(s));
    else
      waiting.push_back(std::move(s));
  }
  // Listeners may schedule more; that waits for a later frame start.
  scheduled_ = std::move(waiting);
  for (Scheduled& s : due) s.raise();
  ReportAvailability();
}

// Runs after the due callbacks and compares with the last reported value, so changes that cancel
// out between two checks raise nothing. The value starts as false, so a network without fill stays
// silent until a video becomes available.
void SimulatedAdNetwork::ReportAvailability() {
  const bool available = IsRewardedVideoAvailable();
  if (available == reportedAvailable_) return;
  reportedAvailable_ = available;
  events_.rewardedAvailabilityChanged.Raise(available);
}

}  // namespace sdk
