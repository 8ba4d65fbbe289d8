/*
 * Answers attribution calls locally, without any network traffic. Start stores the configuration
 * and marks a report as due; the next DeliverEvents passes the configured network name to the
 * callback, while ReportNetwork on a started SDK does so at once. TrackEvent needs a successful
 * Start before it; it keeps the event in memory first and then tries to append it to the file, so
 * a failed write loses nothing from trackedEvents().
 */
#include "sdk/LocalAttribution.h"

#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "Tandory/TD_FailMacros.h"
#include "engine/platform/Context.h"
#include "engine/platform/Debug.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"

namespace sdk {

LocalAttribution::LocalAttribution(std::optional<std::filesystem::path> dataDir, std::string network)
    : dataDir_(std::move(dataDir)), network_(std::move(network)) {}

std::optional<std::filesystem::path> LocalAttribution::file() const {
  if (!dataDir_) return std::nullopt;
  return *dataDir_ / FileName;
}

void LocalAttribution::Start(AttributionConfig config) {
  // An empty token changes nothing: a first start stays unstarted, and an earlier successful one
  // keeps its callback.
  TD_FAIL_COND_MSG(config.appToken.empty(), "Start LocalAttribution Error : no app token, nothing is tracked.");
  // A second start (a new scene's logger) takes the new callback and hears the attribution again.
  config_ = std::move(config);
  started_ = true;
  reportDue_ = true;
}

void LocalAttribution::ReportNetwork(std::string network) {
  network_ = std::move(network);
  if (started_) Report();
}

void LocalAttribution::DeliverEvents(float) {
  if (started_ && reportDue_) Report();
}

void LocalAttribution::Report() {
  // Cleared before the callback runs, so that a Start made inside it sets the flag again and is
  // answered at the next DeliverEvents.
  reportDue_ = false;
  if (!config_.attributionChanged) return;
  // A copy: the callback may start the SDK again and replace the configuration.
  auto callback = config_.attributionChanged;
  callback(AttributionInfo{network_, network_});
}

void LocalAttribution::TrackEvent(const AttributionEvent& event) {
  TD_WARN_FAIL_COND_MSG(!started_, "Track LocalAttribution Error : the SDK has not started, the event is dropped.");
  tracked_.push_back(event);
  Append(event);
}

void LocalAttribution::Append(const AttributionEvent& event) {
  std::optional<std::filesystem::path> path = file();
  if (!path || writeFailed_) return;
  nlohmann::json params = nlohmann::json::array();
  for (const auto& [key, value] : event.callbackParameters) params.push_back({{"key", key}, {"value", value}});
  nlohmann::json line = {{"token", event.token}, {"callbackParameters", params}};
  if (engine::WallClock* clock = engine::Context::Current().clock) line["time"] = clock->Now().FormatIso();
  std::ofstream out(*path, std::ios::app);
  // Indent -1 keeps each event on one line. Invalid UTF-8 is replaced, since the default handler
  // would throw.
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  out.flush();
  if (!out) {
    // Once: later events stay in memory without a line each.
    writeFailed_ = true;
    engine::Debug::LogError(
        "Track LocalAttribution Error : attribution.jsonl cannot be written, events stay in memory.");
  }
}

}  // namespace sdk
