#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim/Policy.h"
#include "sim/Report.h"
#include "sim/SimulationOptions.h"
#include "sim/SweepReport.h"

namespace sim {

class PlayRecorder;

// `tandory simulate`: a run (or one slice of it, or one player of it alone), a
// sweep of variants of the configuration, a merge of slices, or a comparison
// of two reports. Exit codes: 0 done, 1 a
// comparison found differences, a player could not play, or (with --check) a
// rule was found broken, 2 bad input (one line on `err`, before any player
// starts), 130 interrupted (the report of the players finished so far is
// written, marked partial).
class SimulateCommand {
 public:
  // Makes the recorder of `--player I --record FILE`; null with `error` set when FILE cannot be written.
  using RecorderFactory =
      std::function<std::unique_ptr<PlayRecorder>(const std::filesystem::path& file, std::string& error)>;

  SimulateCommand(std::ostream& out, std::ostream& err, bool terminal);

  void SetRecorderFactory(RecorderFactory factory) { recorders_ = std::move(factory); }

  // Ctrl-C and SIGTERM raise `stop` while a run goes on.
  int Run(const SimulationOptions& options);
  // As Run, with the stop raised from elsewhere (tests).
  int Run(const SimulationOptions& options, std::atomic<bool>& stop);

  // The help of the mode's policy file.
  static const char* PolicyHelp();

 private:
  int Simulate(const SimulationOptions& options, std::atomic<bool>& stop);
  int Sweep(const SimulationOptions& options, std::atomic<bool>& stop);
  static std::optional<Policy> ReadPolicy(const SimulationOptions& options, std::string& error);
  int SimulateOne(const SimulationOptions& options, RunInfo run, const Policy& policy, std::atomic<bool>& stop);
  // The breaks on `out`, one line each; 1 when --check is asked for and a rule broke.
  int SayBreaks(const SimulationOptions& options, const Tally& tally);
  int Merge(const SimulationOptions& options);
  int MergeSweep(const SimulationOptions& options);
  int Compare(const SimulationOptions& options);
  int Refuse(const std::string& lines);
  bool WriteReport(const std::filesystem::path& folder, const nlohmann::json& report);
  bool WriteSweep(const std::filesystem::path& folder, const std::vector<SweepReport::Run>& runs);
  // Writes each (name, text) into the folder; a file that cannot be written is named in one line.
  bool WriteFiles(const std::filesystem::path& folder, const std::vector<std::pair<const char*, std::string>>& files);

  std::ostream& out_;
  std::ostream& err_;
  bool terminal_;
  RecorderFactory recorders_;
};

}  // namespace sim
