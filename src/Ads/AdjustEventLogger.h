#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"

namespace sdk {
class Attribution;
struct AttributionInfo;
}  // namespace sdk

// Starts the attribution SDK at its creation and, once the advertising
// identifier is known, asks the makers' attribution-check server once per
// launch whether the install came from a paid campaign. Either answer marks
// the install as paid (unless the manager's loadEnd is set). It also offers
// the two event-tracking operations over the SDK.
class AdjustEventLogger : public engine::Behaviour {
 public:
  static inline thread_local AdjustEventLogger* Instance = nullptr;

  // The event tokens of the two tracking operations.
  static constexpr const char* TOKEN_open = "";
  static constexpr const char* TOKEN_ad = "";
  static constexpr const char* TOKEN_noads = "";
  static constexpr const char* TOKEN_stage_end = "";
  static constexpr const char* TOKEN_wheel = "";
  static constexpr const char* TOKEN_slots = "";
  static constexpr const char* TOKEN_ggl = "";
  static constexpr const char* TOKEN_deeplink = "";
  static constexpr const char* TOKEN_packb = "";

  // The attribution-check request: path and the one answer that marks a paid install.
  static constexpr const char* CheckPath = "/adjust/is_ember_clicked";
  static constexpr const char* PaidAnswer = "1";
  static constexpr const char* OrganicNetwork = "Organic";

  // The SDK's app token: the build setting "attributionToken". A secret: never logged.
  static std::string APP_TOKEN();

  ~AdjustEventLogger() override;

  void GetAdID();
  engine::Routine CheckAttributeTo();
  void AdjustEventNoParam(const std::string& token);
  void AdjustEvent(const std::string& token, const std::vector<std::pair<std::string, std::string>>& parameters);
  void OnAttributionChangedCallback(const sdk::AttributionInfo& attribution);

  // The attribution-check address for this identifier and app name, both percent-encoded.
  static std::string CheckUrl(const std::string& ifa, const std::string& appName);

  std::string AppName = "Pellino";
  std::string ifa;  // empty until the platform answers
  // How often this launch marked the install as paid, by either path.
  int32_t paidInstallMarks = 0;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void MarkPaidInstall();
  sdk::Attribution* attribution_ = nullptr;  // a service of the world, which outlives its objects
};
