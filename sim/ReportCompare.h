#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sim {

// The differences of two reports' figures, one line each ("games.slots.plays: 120 -> 131 (+9.17%)"),
// the run's head first (digests, seed, players, days). The tallies are not compared: the figures say it.
class ReportCompare {
 public:
  static std::vector<std::string> Differences(const nlohmann::json& a, const nlohmann::json& b);
};

}  // namespace sim
