#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>

namespace sim {

// How far a run is: a bar redrawn in place on a terminal (players done,
// simulated days a second, time left), else one line at every tenth.
class ProgressMeter {
 public:
  // `what` names the count: "players", or "player runs" of a sweep (each player once per variant).
  ProgressMeter(std::ostream& out, bool terminal, int64_t players, int32_t days, const char* what = "players");
  void Update(int64_t done);
  // Ends the bar's line.
  void Finish(int64_t done);

 private:
  std::ostream& out_;
  bool terminal_;
  int64_t players_;
  int32_t days_;
  const char* what_;
  int64_t lastTenth_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace sim
