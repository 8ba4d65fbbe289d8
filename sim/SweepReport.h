#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sim {

// sweep.json and sweep.html: each variant's headline figures with their 95%
// intervals against the base, and whether each difference from the base is
// significant (beyond three combined standard errors), as --compare weighs it.
class SweepReport {
 public:
  struct Run {
    std::string name;
    nlohmann::json set;     // the changes, path -> value
    nlohmann::json report;  // its report.json
  };

  // `runs` with the base first.
  static nlohmann::json Json(const std::vector<Run>& runs);
  static std::string Html(const nlohmann::json& sweep);
};

}  // namespace sim
