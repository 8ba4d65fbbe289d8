#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The application: target frame rate, pause state, opening URLs in the system
// browser and the advertising identifier. Every URL opened is also recorded,
// for the automation driver.
class Application {
 public:
  int32_t targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int32_t fps) { targetFrameRate_ = fps; }

  // Opens an http or https URL without a shell; anything else is refused and logged.
  bool Open(std::string_view url);
  const std::vector<std::string>& openedUrls() const { return opened_; }
  // How a URL is really opened (the desktop starts a browser); none records only.
  void SetLauncher(std::function<void(const std::string&)> launcher) { launcher_ = std::move(launcher); }

  bool paused() const { return paused_; }
  void SetPausedFlag(bool paused) { paused_ = paused; }

  // The advertising identifier is asked for asynchronously, as on a device:
  // each request is answered once, at a frame start after it was made. Without
  // an identifier (a device with no advertising service) requests wait forever.
  using AdvertisingIdCallback =
      std::function<void(const std::string& advertisingId, bool trackingEnabled, const std::string& error)>;
  void RequestAdvertisingId(AdvertisingIdCallback callback);
  void SetAdvertisingId(std::optional<std::string> advertisingId) { advertisingId_ = std::move(advertisingId); }
  const std::optional<std::string>& advertisingId() const { return advertisingId_; }
  // Answers the requests made before this call; run at every frame start.
  void AnswerAdvertisingIdRequests();
  size_t pendingAdvertisingIdRequests() const { return idRequests_.size(); }

  // The current world's application.
  static void OpenURL(std::string_view url);
  static void SetCurrentTargetFrameRate(int32_t fps);
  static int32_t CurrentTargetFrameRate();
  static void RequestAdvertisingIdentifier(AdvertisingIdCallback callback);

 private:
  int32_t targetFrameRate_ = -1;
  bool paused_ = false;
  std::vector<std::string> opened_;
  std::function<void(const std::string&)> launcher_;
  std::optional<std::string> advertisingId_;
  std::vector<AdvertisingIdCallback> idRequests_;
};

}  // namespace engine
