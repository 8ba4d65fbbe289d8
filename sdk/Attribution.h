#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

// Through which campaign the install came.
struct AttributionInfo {
  std::string network;
  std::string trackerName;
};

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Suppress };

struct AttributionConfig {
  std::string appToken;  // a secret: never logged
  AttributionEnvironment environment = AttributionEnvironment::Production;
  bool launchDeferredDeeplink = false;
  bool sendInBackground = false;
  bool eventBufferingEnabled = false;
  AttributionLogLevel logLevel = AttributionLogLevel::Info;
  // Called on the main thread with the install's attribution.
  std::function<void(const AttributionInfo&)> attributionChanged;
};

// An in-app event to report, with its callback parameters in the order added.
struct AttributionEvent {
  explicit AttributionEvent(std::string eventToken) : token(std::move(eventToken)) {}
  void AddCallbackParameter(std::string key, std::string value) {
    callbackParameters.emplace_back(std::move(key), std::move(value));
  }

  std::string token;
  std::vector<std::pair<std::string, std::string>> callbackParameters;
};

// A mobile-attribution SDK: it reports the install and in-app events to an
// attribution service and tells the app through which campaign it came.
class Attribution {
 public:
  virtual ~Attribution() = default;

  virtual void Start(AttributionConfig config) = 0;
  virtual void TrackEvent(const AttributionEvent& event) = 0;
  // Raises the callbacks that are due; called on the main thread at every frame start.
  virtual void DeliverEvents(float unscaledDeltaTime) = 0;
};

}  // namespace sdk
