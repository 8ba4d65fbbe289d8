#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace sim {

// What `tandory simulate` is asked for; the command line fills it and checks each value.
struct SimulationOptions {
  int64_t players = 0;
  int32_t days = 0;
  uint64_t seed = 0;
  std::optional<std::filesystem::path> policy;  // none: the shipped default
  std::optional<std::filesystem::path> config;  // none: the shipped configuration
  std::filesystem::path report;                 // the folder of report.json and report.html
  std::filesystem::path assets;
  int32_t jobs = 0;        // 0: one thread per core
  int32_t shardIndex = 1;  // the I of --shard I/K, from 1
  int32_t shardCount = 1;
  std::vector<std::filesystem::path> merge;     // --merge DIR...: the slices' report folders
  std::vector<std::filesystem::path> compare;   // --compare A B: two reports
  bool check = false;                           // --check: any rule broken exits 1
  std::optional<int64_t> player;                // --player I: only player I of the run, alone
  std::optional<std::filesystem::path> record;  // --record FILE (with --player): its world that broke first
  std::optional<std::filesystem::path> sweep;   // --sweep FILE: variants of the configuration, a run each
};

}  // namespace sim
