#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim/AxisTicks.h"

namespace sim {

// One figure that differs between two reports, with the standard errors both
// reports give it (when they do).
struct ReportDifference {
  enum class Verdict {
    Significant,  // beyond three combined standard errors
    WithinNoise,
    Unmeasured,  // no error: the run's head, counts of the tally, percentiles
  };

  std::string path;  // "games.slots.goldPerPlay", "perDay[2].cashSources"
  nlohmann::json a, b;
  std::optional<double> errorA, errorB;

  // |b - a| over sqrt(errorA^2 + errorB^2); none without both errors.
  std::optional<double> Distance() const;
  Verdict verdict() const;
  // "games.slots.plays: 120 -> 131 (+9.17%), significant (4.1 combined standard errors)"
  std::string Line() const;
  // How the figure at `path` is written: money, a share or a plain number.
  static Unit UnitOf(const std::string& path);
};

// The differences of two reports' figures, the significant first, then those
// within noise, then those without an error (the run's head among them), each
// group in the reports' order. The tallies are not compared: the figures say it,
// and the errors are compared with their figures, not as figures of their own.
class ReportCompare {
 public:
  // Beyond this many combined standard errors a difference is taken for signal.
  static constexpr double kSignificant = 3.0;

  static std::vector<ReportDifference> Compare(const nlohmann::json& a, const nlohmann::json& b);
  // The lines of Compare.
  static std::vector<std::string> Differences(const nlohmann::json& a, const nlohmann::json& b);
  // compare.html: the two runs side by side, the significant differences first.
  static std::string Html(const nlohmann::json& a, const nlohmann::json& b, const std::string& nameA,
                          const std::string& nameB);
};

}  // namespace sim
