#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace sim {

// report.html: one page that opens offline, its charts drawn as inline SVG
// from the figures of report.json (no script, no file or address beside it).
class ReportPage {
 public:
  static std::string Html(const nlohmann::json& report);
};

}  // namespace sim
