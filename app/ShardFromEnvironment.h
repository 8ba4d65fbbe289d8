#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/ShardSlice.h"

namespace app {

// The slice a cluster scheduler gave this process, for --shard auto. A Slurm
// array task is SLURM_ARRAY_TASK_ID counted from SLURM_ARRAY_TASK_MIN (by
// SLURM_ARRAY_TASK_STEP) out of SLURM_ARRAY_TASK_COUNT; a pod of a Kubernetes
// Indexed Job is JOB_COMPLETION_INDEX counted from 0 out of --shards K. Slurm's
// variables win when both are set. The environment is read through a lookup,
// so a test hands it one of its own.
class ShardFromEnvironment {
 public:
  // A variable's value; none when it is not set or empty.
  using Lookup = std::function<std::optional<std::string>(const std::string& name)>;

  explicit ShardFromEnvironment(Lookup lookup);
  // Reads this process's environment.
  static ShardFromEnvironment OfThisProcess();

  // The slice; none, with `problem` set to the one line that says why, when the
  // environment names no slice or a bad one. `shards` is --shards K when given.
  std::optional<ShardSlice> Find(std::optional<int32_t> shards, std::string& problem) const;

 private:
  std::optional<ShardSlice> FromSlurmArray(std::optional<int32_t> shards, std::string& problem) const;
  std::optional<ShardSlice> FromIndexedJob(std::optional<int32_t> shards, std::string& problem) const;
  // The whole number in `name`, or none with `problem` naming the variable.
  std::optional<uint64_t> Number(const std::string& name, std::string& problem) const;

  Lookup lookup_;
};

}  // namespace app
