#pragma once

#include <atomic>
#include <ostream>

#include <nlohmann/json.hpp>

#include "sim/SimulationOptions.h"

namespace sim {

// `tandory simulate`: a run (or one slice of it), a merge of slices, or a
// comparison of two reports. Exit codes: 0 done, 1 a comparison found
// differences or a player could not play, 2 bad input (one line on `err`,
// before any player starts), 130 interrupted (the report of the players
// finished so far is written, marked partial).
class SimulateCommand {
 public:
  SimulateCommand(std::ostream& out, std::ostream& err, bool terminal);

  // Ctrl-C and SIGTERM raise `stop` while a run goes on.
  int Run(const SimulationOptions& options);
  // As Run, with the stop raised from elsewhere (tests).
  int Run(const SimulationOptions& options, std::atomic<bool>& stop);

  // The help of the mode's policy file.
  static const char* PolicyHelp();

 private:
  int Simulate(const SimulationOptions& options, std::atomic<bool>& stop);
  int Merge(const SimulationOptions& options);
  int Compare(const SimulationOptions& options);
  int Refuse(const std::string& line);
  bool WriteReport(const std::filesystem::path& folder, const nlohmann::json& report);

  std::ostream& out_;
  std::ostream& err_;
  bool terminal_;
};

}  // namespace sim
