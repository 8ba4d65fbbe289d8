#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

/// @file
/// The mobile-attribution SDK as the layer talks to it: a host hands the layer its own SDK's adapter.

namespace sdk {

/// Through which campaign the install came.
struct AttributionInfo {
  std::string network;      ///< The ad network, "Organic" for none.
  std::string trackerName;  ///< The tracker the install came through.
};

/// Which attribution service receives the reports.
enum class AttributionEnvironment {
  Sandbox,    ///< The test service.
  Production  ///< The real one.
};
/// How much the SDK logs.
enum class AttributionLogLevel {
  Verbose,  ///< Everything.
  Debug,    ///< Debugging notes and above.
  Info,     ///< Information and above.
  Warn,     ///< Warnings and errors.
  Error,    ///< Errors only.
  Suppress  ///< Nothing.
};

/// How the attribution SDK is started.
struct AttributionConfig {
  std::string appToken;  ///< The app's token; a secret, never logged.
  AttributionEnvironment environment = AttributionEnvironment::Production;  ///< Where reports go.
  bool launchDeferredDeeplink = false;                       ///< Open a deferred deep link when one comes.
  bool sendInBackground = false;                             ///< Keep sending while the app is in the background.
  bool eventBufferingEnabled = false;                        ///< Send events in batches.
  AttributionLogLevel logLevel = AttributionLogLevel::Info;  ///< How much the SDK logs.
  /// Called on the main thread with the install's attribution.
  std::function<void(const AttributionInfo&)> attributionChanged;
};

/// An in-app event to report, with its callback parameters in the order added.
struct AttributionEvent {
  /// An event of this token, without parameters.
  explicit AttributionEvent(std::string eventToken) : token(std::move(eventToken)) {}
  /// Adds a parameter sent with the event.
  void AddCallbackParameter(std::string key, std::string value) {
    callbackParameters.emplace_back(std::move(key), std::move(value));
  }

  std::string token;  ///< The event's token, as the attribution service knows it.
  std::vector<std::pair<std::string, std::string>> callbackParameters;  ///< Key and value, in the order added.
};

/// A mobile-attribution SDK: it reports the install and in-app events to an
/// attribution service and tells the app through which campaign it came.
class Attribution {
 public:
  virtual ~Attribution() = default;

  /// Starts reporting; the layer calls it once.
  virtual void Start(AttributionConfig config) = 0;
  /// Reports one in-app event.
  virtual void TrackEvent(const AttributionEvent& event) = 0;
  /// Raises the callbacks that are due; called on the main thread at every frame start.
  virtual void DeliverEvents(float unscaledDeltaTime) = 0;
};

}  // namespace sdk

namespace tandory {
/// @copydoc sdk::Attribution
using Attribution = sdk::Attribution;
/// @copydoc sdk::AttributionConfig
using AttributionConfig = sdk::AttributionConfig;
/// @copydoc sdk::AttributionEvent
using AttributionEvent = sdk::AttributionEvent;
/// @copydoc sdk::AttributionInfo
using AttributionInfo = sdk::AttributionInfo;
}  // namespace tandory
