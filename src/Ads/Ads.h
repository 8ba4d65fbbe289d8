#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Ads/AdHistory.h"
#include "engine/assets/Bindings.h"
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace sdk {
class AdMediation;
}
namespace Tandory::UI {
class TD_UIBase;
}

// The one facade for every rewarded video and interstitial of the app, the
// layer's and the host game's, over the world's ad-mediation SDK. It adds the
// app's rules: a reward callback that runs only once the SDK reported the
// reward and the video closed, a six-second "Loading." wait with a notice when
// no video is ready, a fallback and a toast after repeated presses, and a
// 30-second gap between interstitials. Its scene object survives scene loads;
// its two listeners (ShowRewardedAds, ShowIntersitalAds) sit on the same object.
class Ads : public engine::Behaviour, public engine::Bindable {
 public:
  static inline thread_local Ads* _instance = nullptr;

  // The toast after a wait that found no video.
  static constexpr const char* text = "No Video is ready , please try again later.";
  static constexpr const char* LoadingText = "Loading.";
  static constexpr int32_t LoadingSeconds = 6;
  static constexpr double InterstitialGapSeconds = 30.0;
  // The application key given to the SDK: the build setting "adAppKey". A secret: never logged.
  static std::string APP_KEY();

  ~Ads() override;

  // Shows a rewarded video and returns true, or starts the wait for one and
  // returns false. `callback` runs once, after the SDK's reward and the close.
  bool ShowRewardVideo(std::function<void()> callback, int32_t clickAdTime, const std::string& des,
                       std::function<void()> failCallback);
  // Shows an interstitial; `callback` runs after it closes, or at once when
  // none is ready or the last one was shown less than 30 seconds ago.
  void ShowInterstialAd(std::function<void()> callback, const std::string& des);
  engine::Routine WaitLoadAD(bool isRewardedAd, int32_t clickAdTime);
  void ShowNoAdNotice();
  void GetReward();
  void InvokeGetRewardMethod();
  // A video has opened: a reward left from an earlier video (one that came
  // after its close) belongs to that video and pays no other; it is dropped.
  void DropLeftOverReward();
  void InvokePopAd();
  static engine::Routine WaitForSeconds(float seconds);

  // For the listeners: the SDK (null when the world has none), the sound and the record.
  sdk::AdMediation* sdk() const { return sdk_; }
  static void PauseBgm(bool pause);
  void SendPlayAdEvent(bool hasAd, bool isRewardAd);
  void RecordRewarded(std::string kind, std::string result);
  void RecordInterstitial(std::string kind, std::string result);
  const AdHistory& history() const { return history_; }

  std::string adDes;
  float interstialLasttime = 0.0f;  // real time since start-up of the last interstitial shown
  // Its own child, bound by name; held as Weak, since the facade outlives every scene.
  engine::Weak<engine::GameObject> notice;
  std::function<void()> rewardCallback;
  std::function<void()> failCallback;
  bool canGetReward = false;
  std::function<void()> popCallback;

  void BindFields(engine::Bindings& bindings) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

 private:
  void SetNoticeText(const std::string& value);
  void HideNotice();
  // The fallback of a wait that found no video: it closes the pop that asked,
  // while the showing that asked is still in front, and no other.
  void CloseAskingPop();

  engine::Weak<engine::Text> noticeText_;  // the text among the notice's children
  sdk::AdMediation* sdk_ = nullptr;        // a service of the world, which outlives its objects
  // The press count and descriptions of the latest requests, for the record.
  int32_t clickAdTime_ = 0;
  std::string rewardedDes_;
  std::string interstitialDes_;
  // Set while a finished wait runs its fallback, which may ask for a video again.
  bool waitFinishing_ = false;
  // The front pop when the latest video was asked for (unassigned: none), and its showing then.
  engine::Weak<Tandory::UI::TD_UIBase> askingPop_;
  uint32_t askingShowing_ = 0;
  AdHistory history_;
};
