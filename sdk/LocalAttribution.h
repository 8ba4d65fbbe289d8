#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sdk/Attribution.h"

namespace sdk {

// An attribution SDK that talks to no service: once started it reports an
// attribution whose network name is a setting (at the next frame start), and
// it appends every tracked event as one JSON line to
// <data folder>/attribution.jsonl, or keeps it in memory without a folder.
class LocalAttribution final : public Attribution {
 public:
  static constexpr const char* FileName = "attribution.jsonl";

  explicit LocalAttribution(std::optional<std::filesystem::path> dataDir = std::nullopt,
                            std::string network = "Organic");

  void Start(AttributionConfig config) override;
  void TrackEvent(const AttributionEvent& event) override;
  void DeliverEvents(float unscaledDeltaTime) override;

  // Reports this network from now on; a started SDK reports it at once.
  void ReportNetwork(std::string network);

  bool started() const { return started_; }
  const std::string& network() const { return network_; }
  const std::vector<AttributionEvent>& trackedEvents() const { return tracked_; }
  // Where events are written; none when they stay in memory.
  std::optional<std::filesystem::path> file() const;

 private:
  void Report();
  void Append(const AttributionEvent& event);

  std::optional<std::filesystem::path> dataDir_;
  std::string network_;
  AttributionConfig config_;
  bool started_ = false;
  bool reportDue_ = false;
  bool writeFailed_ = false;
  std::vector<AttributionEvent> tracked_;
};

}  // namespace sdk
