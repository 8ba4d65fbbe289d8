/*
 * Shows a run's progress from the count done and the time since the meter was built. On a terminal
 * Update redraws one line at each call; elsewhere it prints only when a new tenth is reached.
 * Finish makes the last update and ends the terminal line.
 */
#include "sim/ProgressMeter.h"

#include <cstdio>
#include <string>

namespace sim {

ProgressMeter::ProgressMeter(std::ostream& out, bool terminal, int64_t players, int32_t days, const char* what)
    : out_(out), terminal_(terminal), players_(players), days_(days), what_(what) {}

void ProgressMeter::Update(int64_t done) {
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  if (terminal_) {
    constexpr int kWidth = 30;
    // 45 of 100 players fill 30 * 45 / 100 = 13 cells; a run of no players shows a full bar.
    const int filled = players_ ? static_cast<int>(kWidth * done / players_) : kWidth;
    const double daysPerSecond = seconds > 0 ? static_cast<double>(done) * days_ / seconds : 0.0;
    // Assumes the pace so far holds: 40 of 100 done in 20 s leaves 20 * 60 / 40 = 30 s.
    const double left = done > 0 ? seconds * static_cast<double>(players_ - done) / static_cast<double>(done) : 0.0;
    char line[160];
    // The carriage return redraws over the old line, and the trailing spaces cover what a slightly
    // longer one left behind.
    std::snprintf(line, sizeof line, "\r[%s%s] %lld/%lld %s, %.1f days/s, %s left   ", std::string(filled, '#').c_str(),
                  std::string(kWidth - filled, ' ').c_str(), static_cast<long long>(done),
                  static_cast<long long>(players_), what_, daysPerSecond,
                  done > 0 ? (std::to_string(static_cast<int64_t>(left)) + " s").c_str() : "?");
    out_ << line << std::flush;
    return;
  }
  // A line each time the count passes another tenth of the players.
  const int64_t tenth = players_ ? 10 * done / players_ : 10;
  // Nothing is printed below the first tenth, and a repeated count, as from Finish, adds no second
  // line.
  if (tenth <= lastTenth_) return;
  lastTenth_ = tenth;
  out_ << "simulate: " << done << " of " << players_ << " " << what_ << " (" << (players_ ? 100 * done / players_ : 100)
       << "%), " << static_cast<int64_t>(seconds) << " s" << std::endl;
}

void ProgressMeter::Finish(int64_t done) {
  Update(done);
  if (terminal_) out_ << "\n" << std::flush;
}

}  // namespace sim
