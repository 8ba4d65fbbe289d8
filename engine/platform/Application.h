#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The application: target frame rate, pause state and opening URLs in the
// system browser. Every URL opened is also recorded, for the automation driver.
class Application {
 public:
  int32_t targetFrameRateValue() const { return targetFrameRate_; }
  void SetTargetFrameRate(int32_t fps) { targetFrameRate_ = fps; }

  // Opens an http or https URL without a shell; anything else is refused and logged.
  bool Open(std::string_view url);
  const std::vector<std::string>& openedUrls() const { return opened_; }
  // How a URL is really opened (the desktop starts a browser); none records only.
  void SetLauncher(std::function<void(const std::string&)> launcher) { launcher_ = std::move(launcher); }

  bool paused() const { return paused_; }
  void SetPausedFlag(bool paused) { paused_ = paused; }

  // The current world's application.
  static void OpenURL(std::string_view url);
  static void targetFrameRate(int32_t fps);
  static int32_t targetFrameRate();

 private:
  int32_t targetFrameRate_ = -1;
  bool paused_ = false;
  std::vector<std::string> opened_;
  std::function<void(const std::string&)> launcher_;
};

}  // namespace engine
