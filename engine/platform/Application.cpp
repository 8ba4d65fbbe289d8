/*
 * Screens URLs before recording and launching them, and holds advertising-identifier callbacks
 * until a frame start can answer them. The static functions look up the application in the current
 * Context and forward to its members; without one, opening a URL or setting the frame rate does
 * nothing, and reading the rate gives -1.
 */
#include "engine/platform/Application.h"

#include <cctype>

#include "engine/platform/Context.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FailMacros.h"

namespace engine {

namespace {
bool HasWebScheme(std::string_view url) {
  auto starts = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  return (starts("http://") && url.size() > 7) || (starts("https://") && url.size() > 8);
}

bool HasControlCharacters(std::string_view url) {
  // Read as unsigned, since UTF-8 bytes from 0x80 up would be negative in a signed char and count
  // as control characters.
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f || c == ' ') return true;
  return false;
}
}  // namespace

bool Application::Open(std::string_view url) {
  ENGINE_FAIL_COND_V_MSG(!HasWebScheme(url) || HasControlCharacters(url), false,
                         "OpenURL refused: only http and https addresses are opened");
  opened_.emplace_back(url);
  if (launcher_) launcher_(opened_.back());
  return true;
}

void Application::OpenURL(std::string_view url) {
  if (Application* app = Context::Current().application) app->Open(url);
}

void Application::SetCurrentTargetFrameRate(int32_t fps) {
  if (Application* app = Context::Current().application) app->SetTargetFrameRate(fps);
}

void Application::RequestAdvertisingId(AdvertisingIdCallback callback) {
  if (callback) idRequests_.push_back(std::move(callback));
}

void Application::AnswerAdvertisingIdRequests() {
  if (!advertisingId_ || idRequests_.empty()) return;
  // Answers may ask again; those wait for the next frame start.
  std::vector<AdvertisingIdCallback> answering;
  // Empties the member list before any callback runs, so a new request never grows the vector
  // being looped over.
  answering.swap(idRequests_);
  // A copy, so every callback gets the same text even if one of them calls SetAdvertisingId.
  const std::string id = *advertisingId_;
  for (auto& callback : answering) callback(id, true, std::string());
}

void Application::RequestAdvertisingIdentifier(AdvertisingIdCallback callback) {
  if (Application* app = Context::Current().application)
    app->RequestAdvertisingId(std::move(callback));
  else
    Debug::LogError("Request Application Error : no application, the advertising identifier is never answered.");
}

int32_t Application::CurrentTargetFrameRate() {
  Application* app = Context::Current().application;
  return app ? app->targetFrameRate() : -1;
}

}  // namespace engine
