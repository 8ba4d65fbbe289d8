/*
 * Takes requests for rewarded videos and interstitials, stores the caller's callbacks, and either
 * shows an ad through the SDK or falls back. A rewarded request shows a ready video or starts the
 * WaitLoadAD coroutine, which polls for one; the listeners then report through GetReward and
 * InvokeGetRewardMethod, so a payout needs the reward first and the close second. An interstitial
 * request ends in InvokePopAd, straight away when no ad is shown, otherwise from the listener. The
 * callbacks are single slots, which a newer request of the same kind overwrites.
 */
#include "Ads/Ads.h"

#include <utility>

#include "Tandory/Audio/TD_AudioManager.h"
#include "Tandory/TD_Bind.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/UI/TD_UIBase.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/Debug.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "sdk/AdMediation.h"
#include "sdk/SdkServices.h"

using Tandory::TD_Manager;

namespace {
// Runs a stored callback once: it is taken out first, so that it may store a new one.
void RunOnce(std::function<void()>& stored) {
  // Moving from a std::function leaves it in an unspecified state, so the slot is set to null
  // explicitly before the call.
  std::function<void()> callback = std::move(stored);
  stored = nullptr;
  if (callback) callback();
}
}  // namespace

std::string Ads::APP_KEY() { return engine::BuildSettings::Current().Get("adAppKey"); }

Ads::~Ads() {
  if (_instance == this) _instance = nullptr;
}

void Ads::BindFields(engine::Bindings& bindings) { TD_BIND(bindings, notice); }

void Ads::Awake() {
  // A second facade (the scene loaded again) leaves the surviving one in charge.
  if (_instance && _instance != this) {
    gameObject().world().Destroy(gameObject());
    return;
  }
  _instance = this;
  gameObject().world().DontDestroyOnLoad(gameObject());
  if (notice) noticeText_ = notice->GetComponentInChildren<engine::Text>();
  if (notice && !noticeText_) engine::Debug::LogError("Bind Ads Error : the notice has no text.");
  if (sdk::SdkServices* services = sdk::SdkServices::Current()) sdk_ = services->ads();
  if (!sdk_) engine::Debug::LogError("Init Ads Error : no ad SDK, no ad is ever shown.");
}

void Ads::Start() {
  if (_instance != this || !sdk_) return;
  sdk_->SetClientSideCallbacks(true);
  sdk_->RequestAdvertiserId();
  const std::string key = APP_KEY();
  if (key.empty()) engine::Debug::LogError("Init Ads Error : the build setting adAppKey is empty.");
  sdk_->Init(key);
  sdk_->LoadInterstitial();
}

// In a duplicate facade sdk_ stays null, because Awake returns before fetching it, so the
// surviving facade alone passes the pause on.
void Ads::OnApplicationPause(bool paused) {
  if (sdk_) sdk_->OnApplicationPause(paused);
}

// ---- rewarded videos ----------------------------------------------------------

bool Ads::ShowRewardVideo(std::function<void()> callback, int32_t clickAdTime, const std::string& des,
                          std::function<void()> failCallback) {
  adDes = des;
  rewardCallback = std::move(callback);
  this->failCallback = std::move(failCallback);
  clickAdTime_ = clickAdTime;
  // Kept apart from adDes, which interstitial requests also overwrite, so later records of this
  // video keep their own description.
  rewardedDes_ = des;
  // Remembers the pop in front and its current showing, which CloseAskingPop compares when the
  // wait ends. With no pop in front the reference stays unassigned.
  askingPop_ = {};
  askingShowing_ = 0;
  if (Tandory::UI::TD_UIManager* ui = Tandory::UI::TD_UIManager::Instance) {
    if (!ui->Panel_Stack.empty() && ui->Panel_Stack.back()) {
      askingPop_ = ui->Panel_Stack.back();
      askingShowing_ = askingPop_->Showing();
    }
  }
  // A new request replaces a running wait, which would otherwise count on
  // beside the new one and end with the new request's callbacks.
  if (!waitFinishing_) {
    // Skipped when the request comes from the fallback of a finishing wait: the routine of that
    // name is then the one running, and its notice is already hidden.
    StopCoroutine("WaitLoadAD");
    HideNotice();
  }
  if (sdk_ && sdk_->IsRewardedVideoAvailable()) {
    RecordRewarded("rewarded_request", "shown");
    sdk_->ShowRewardedVideo();
    return true;
  }
  RecordRewarded("rewarded_request", "waiting");
  StartCoroutine("WaitLoadAD", WaitLoadAD(true, clickAdTime));
  return false;
}

engine::Routine Ads::WaitLoadAD(bool isRewardedAd, int32_t clickAdTime) {
  if (notice) notice->SetActive(true);
  std::string shown = LoadingText;
  SetNoticeText(shown);
  int32_t countdown = LoadingSeconds;
  co_await WaitForSeconds(1.0f);
  for (;;) {
    // With LoadingSeconds at 6 the checks come about 1, 2, 3, 4, 5 and 6 seconds in. The sixth
    // brings countdown to 0 but still looks for a video before the wait gives up.
    --countdown;
    shown += ".";
    SetNoticeText(shown);
    if (notice) notice->SetActive(true);
    if (isRewardedAd && sdk_ && sdk_->IsRewardedVideoAvailable()) {
      sdk_->ShowRewardedVideo();
      break;
    }
    if (countdown > 0) {
      co_await WaitForSeconds(1.0f);
      continue;
    }
    SendPlayAdEvent(false, true);
    // The notice goes first: the fallback may start a new wait, and this
    // routine touches nothing after it.
    HideNotice();
    // At a press count of 1 the notice just disappears and failCallback is not run; from 2 on the
    // fallback and the toast follow. A failCallback takes the place of closing the pop.
    if (clickAdTime >= 2) {
      waitFinishing_ = true;
      if (failCallback)
        RunOnce(failCallback);
      else
        CloseAskingPop();
      ShowNoAdNotice();
      waitFinishing_ = false;
    }
    co_return;
  }
  HideNotice();
}

void Ads::CloseAskingPop() {
  Tandory::UI::TD_UIManager* ui = Tandory::UI::TD_UIManager::Instance;
  if (!ui) {
    engine::Debug::LogError("Close TD_UIManager Error : no UI manager, the top pop stays open.");
    return;
  }
  // The player may have left the pop while the wait ran (given up, say) and
  // another showing come to the front since: that one asked for nothing.
  const Tandory::UI::TD_UIBase* front =
      !ui->Panel_Stack.empty() && ui->Panel_Stack.back() ? ui->Panel_Stack.back().get() : nullptr;
  // A remembered pop must still be in front with the same showing number. One that was remembered
  // but no longer exists matches nothing, and if no pop was in front at the request, there must be
  // none now.
  const bool asked = askingPop_ ? front == askingPop_.get() && askingPop_->Showing() == askingShowing_
                                : !askingPop_.assigned() && !front;
  if (!asked) {
    engine::Debug::LogWarning("Close TD_UIManager Error : the pop in front did not ask for " + rewardedDes_ +
                              ", it stays open.");
    return;
  }
  ui->CloseTopPopPanelAsync();
}

void Ads::ShowNoAdNotice() {
  if (TD_Manager* manager = TD_Manager::Instance)
    manager->Show_PopTipsPanel(text, 1.0f);
  else
    engine::Debug::LogError("Show TD_PopPanel_Tips Error : no manager, the toast is not shown.");
}

void Ads::GetReward() { canGetReward = true; }

void Ads::DropLeftOverReward() {
  if (!canGetReward) return;
  canGetReward = false;
  engine::Debug::LogWarning("Get TD_Reward Error : the reward came after its video closed; it pays no other video.");
}

void Ads::InvokeGetRewardMethod() {
  if (!canGetReward) return;
  // Cleared before the callback runs, so a video requested from inside it starts with no reward
  // armed.
  canGetReward = false;
  // Once per request: a later close without a new request pays nothing.
  RunOnce(rewardCallback);
}

// ---- interstitials ------------------------------------------------------------

void Ads::ShowInterstialAd(std::function<void()> callback, const std::string& des) {
  popCallback = std::move(callback);
  adDes = des;
  interstitialDes_ = des;
  const double now = engine::Time::realtimeSinceStartup();
  // With the last one shown at 100 s, a request at 129 s is too soon and one at 130 s passes. The
  // stored time starts at 0, so the first 30 seconds after start-up count as too soon as well.
  if (now - static_cast<double>(interstialLasttime) < InterstitialGapSeconds) {
    RecordInterstitial("interstitial_request", "too_soon");
    InvokePopAd();
    return;
  }
  if (sdk_ && sdk_->IsInterstitialReady()) {
    interstialLasttime = static_cast<float>(now);
    RecordInterstitial("interstitial_request", "shown");
    sdk_->ShowInterstitial();
    return;
  }
  RecordInterstitial("interstitial_request", "not_ready");
  SendPlayAdEvent(false, false);
  InvokePopAd();
}

// Reached from refused requests and from the listener's close and failed-show events; a second
// call for the same request finds the slot empty.
void Ads::InvokePopAd() { RunOnce(popCallback); }

// ---- helpers ------------------------------------------------------------------

engine::Routine Ads::WaitForSeconds(float seconds) { return TD_Manager::WaitForSeconds(seconds); }

void Ads::PauseBgm(bool pause) {
  if (auto* audio = Tandory::Audio::TD_AudioManager::Instance)
    audio->PauseBgm(pause);
  else
    engine::Debug::LogError("Pause TD_AudioManager Error : no sound player.");
}

void Ads::SendPlayAdEvent(bool hasAd, bool isRewardAd) {
  if (TD_Manager* manager = TD_Manager::Instance) manager->SendAdjustPlayAdEvent(hasAd, isRewardAd, adDes);
}

void Ads::RecordRewarded(std::string kind, std::string result) {
  history_.Add({std::move(kind), rewardedDes_, clickAdTime_, std::move(result)});
}

void Ads::RecordInterstitial(std::string kind, std::string result) {
  history_.Add({std::move(kind), interstitialDes_, 0, std::move(result)});
}

void Ads::SetNoticeText(const std::string& value) {
  if (noticeText_) noticeText_->text = value;
}

void Ads::HideNotice() {
  if (notice) notice->SetActive(false);
}
