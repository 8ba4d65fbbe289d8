#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "sim/Tally.h"

namespace sim {

// What a run was: the report's head, and what a merge checks its slices by.
struct RunInfo {
  uint64_t seed = 0;
  int64_t players = 0;  // of the whole run, every slice together
  int32_t days = 0;
  std::string policyDigest;
  std::string configDigest;
  nlohmann::json policy;
  // A slice of --shard I/K: players [first, end) of the run.
  struct Slice {
    int32_t index = 1, count = 1;
    int64_t first = 0, end = 0;
  };
  std::optional<Slice> slice;
  bool partial = false;  // interrupted: only the players finished are in
};

// report.json: the run, the figures per game, per day and per redeem row, and
// the tally they were made from (which a merge adds up). Only whole numbers
// are added; every figure is made from the sums at the end, so the same
// tally gives the same bytes.
class Report {
 public:
  static constexpr int32_t Version = 3;

  static nlohmann::json Build(const RunInfo& run, const Tally& tally);
  // The text of report.json.
  static std::string Text(const nlohmann::json& report) { return report.dump(2) + "\n"; }
  // The run and tally of a report.json; nothing, with `error` set to one line, when it is not one.
  static bool Read(const std::string& text, RunInfo& run, Tally& tally, std::string& error);
};

}  // namespace sim
