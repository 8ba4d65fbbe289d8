/*
 * Two independent paths lead to MarkPaidInstall: the SDK's attribution callback, set up in Awake,
 * and an HTTP check run by a coroutine that Start launches. The coroutine polls `ifa` each frame
 * until GetAdID's callback has filled it. The callbacks hold a weak handle and do nothing once the
 * logger is gone. The tracking methods use the SDK that Awake stored and drop the event when there
 * is none.
 */
#include "Ads/AdjustEventLogger.h"

#include <memory>

#include "Tandory/TD_FailMacros.h"
#include "Tandory/TD_Manager.h"
#include "engine/core/Component.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Url.h"
#include "engine/platform/Application.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/Context.h"
#include "engine/platform/Debug.h"
#include "sdk/Attribution.h"
#include "sdk/SdkServices.h"

using Tandory::TD_Manager;

std::string AdjustEventLogger::APP_TOKEN() { return engine::BuildSettings::Current().Get("attributionToken"); }

AdjustEventLogger::~AdjustEventLogger() {
  // Cleared only if it still points here, so destroying an older logger doesn't unset a newer one
  // that has taken its place in Awake.
  if (Instance == this) Instance = nullptr;
}

void AdjustEventLogger::Awake() {
  Instance = this;
  if (sdk::SdkServices* services = sdk::SdkServices::Current()) attribution_ = services->attribution();
  TD_FAIL_COND_MSG(!attribution_, "Start AdjustEventLogger Error : no attribution SDK, nothing is tracked.");
  sdk::AttributionConfig config;
  config.appToken = APP_TOKEN();
  config.environment = sdk::AttributionEnvironment::Production;
  config.launchDeferredDeeplink = true;
  config.sendInBackground = true;
  config.eventBufferingEnabled = true;
  config.logLevel = sdk::AttributionLogLevel::Info;
  // The SDK may outlive this logger (it lives as long as its scene).
  engine::Weak<AdjustEventLogger> self(this);
  config.attributionChanged = [self](const sdk::AttributionInfo& attribution) {
    if (AdjustEventLogger* logger = self.get()) logger->OnAttributionChangedCallback(attribution);
  };
  attribution_->Start(std::move(config));
}

void AdjustEventLogger::Start() {
  GetAdID();
  StartCoroutine("CheckAttributeTo", CheckAttributeTo());
  if (TD_Manager::Instance) TD_Manager::Instance->SendAdjustGameStartEvent();
}

void AdjustEventLogger::GetAdID() {
  engine::Weak<AdjustEventLogger> self(this);
  engine::Application::RequestAdvertisingIdentifier([self](const std::string& id, bool, const std::string&) {
    if (AdjustEventLogger* logger = self.get()) logger->ifa = id;
  });
}

std::string AdjustEventLogger::CheckUrl(const std::string& ifa, const std::string& appName) {
  const auto& settings = engine::BuildSettings::Current();
  return "http://" + settings.Get("attributionHost", "127.0.0.1") + ":" +
         std::to_string(settings.Int("attributionPort", 3838)) + CheckPath + "?ifa=" + engine::Url::Encode(ifa) +
         "&app_name=" + engine::Url::Encode(appName);
}

engine::Routine AdjustEventLogger::CheckAttributeTo() {
  // No time limit: without an identifier the check never runs.
  while (ifa.empty()) co_await engine::NextFrame{};
  engine::HttpClient* http = engine::Context::Current().http;
  TD_FAIL_COND_CO_MSG(!http, "Check AdjustEventLogger Error : no HTTP client, the attribution check is skipped.");
  std::shared_ptr<engine::HttpRequest> request = http->Get(CheckUrl(ifa, AppName));
  while (!request->done()) co_await engine::NextFrame{};
  // The answer must match in full: "1" followed by a newline would not count. A failed request is
  // not repeated, since the coroutine ends here.
  if (request->status() == 200 && request->error().empty() && request->body() == PaidAnswer) MarkPaidInstall();
}

void AdjustEventLogger::OnAttributionChangedCallback(const sdk::AttributionInfo& attribution) {
  // An exact, case-sensitive comparison: any other network name goes on to mark the install.
  if (attribution.network == OrganicNetwork) return;
  MarkPaidInstall();
}

void AdjustEventLogger::MarkPaidInstall() {
  TD_Manager* manager = TD_Manager::Instance;
  TD_FAIL_COND_MSG(!manager, "Mark TD_Manager Error : no manager, the paid install is not stored.");
  // Once `loadEnd` is set a late answer changes nothing and isn't counted. Before that, both paths
  // may get here in one launch, so the counter can go above 1.
  if (manager->loadEnd) return;
  ++paidInstallMarks;
  manager->Set_Save_isPackB();
}

void AdjustEventLogger::AdjustEventNoParam(const std::string& token) {
  if (!attribution_) return;
  attribution_->TrackEvent(sdk::AttributionEvent(token));
}

void AdjustEventLogger::AdjustEvent(const std::string& token,
                                    const std::vector<std::pair<std::string, std::string>>& parameters) {
  if (!attribution_) return;
  sdk::AttributionEvent event(token);
  // Parameters are added in the order given, and a key that appears twice is passed on twice.
  for (const auto& [key, value] : parameters) event.AddCallbackParameter(key, value);
  attribution_->TrackEvent(event);
}
