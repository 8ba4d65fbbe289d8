/*
 * Works out which slice of a split run this process takes, from the variables that Slurm sets for
 * array tasks and Kubernetes for Indexed Jobs. Find chooses the scheduler by the variable that is
 * present, and a method for each turns the task's id into a slice counted from 1. A failure is an
 * empty result with one line in problem, which passes up unchanged. The variables are read through
 * the lookup given to the constructor, so another source can stand in for the real environment.
 */
#include "app/ShardFromEnvironment.h"

#include <cstdlib>
#include <utility>

#include "app/OptionChecks.h"

namespace app {

namespace {

constexpr const char* kPrefix = "--shard auto: ";

std::string Text(uint64_t n) { return std::to_string(n); }

}  // namespace

ShardFromEnvironment::ShardFromEnvironment(Lookup lookup) : lookup_(std::move(lookup)) {}

ShardFromEnvironment ShardFromEnvironment::OfThisProcess() {
  return ShardFromEnvironment([](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    // A variable set to nothing counts as not set.
    if (!value || !*value) return std::nullopt;
    return std::string(value);
  });
}

std::optional<ShardSlice> ShardFromEnvironment::Find(std::optional<int32_t> shards, std::string& problem) const {
  // The order matters: an array task has SLURM_JOB_ID as well, so testing that one first would
  // turn array jobs away.
  if (lookup_("SLURM_ARRAY_TASK_ID")) return FromSlurmArray(shards, problem);
  if (lookup_("JOB_COMPLETION_INDEX")) return FromIndexedJob(shards, problem);
  if (std::optional<std::string> job = lookup_("SLURM_JOB_ID")) {
    problem = std::string(kPrefix) + "Slurm job " + *job +
              " is not an array job (no SLURM_ARRAY_TASK_ID): submit it with sbatch --array, or give --shard I/K";
    return std::nullopt;
  }
  problem = std::string(kPrefix) +
            "no slice in the environment: neither SLURM_ARRAY_TASK_ID (a Slurm array job) nor "
            "JOB_COMPLETION_INDEX (a Kubernetes Indexed Job) is set; give --shard I/K";
  return std::nullopt;
}

std::optional<ShardSlice> ShardFromEnvironment::FromSlurmArray(std::optional<int32_t> shards,
                                                               std::string& problem) const {
  // The reads are chained so that problem names the first variable that failed and no later one
  // overwrites it.
  std::optional<uint64_t> id = Number("SLURM_ARRAY_TASK_ID", problem);
  std::optional<uint64_t> min = id ? Number("SLURM_ARRAY_TASK_MIN", problem) : std::nullopt;
  std::optional<uint64_t> count = min ? Number("SLURM_ARRAY_TASK_COUNT", problem) : std::nullopt;
  if (!count) return std::nullopt;
  // Slurm sets the step only for an array given as a range with one (--array=0-30:10).
  std::optional<uint64_t> step = uint64_t{1};
  // A step that is present but unreadable is an error and does not fall back to 1.
  if (lookup_("SLURM_ARRAY_TASK_STEP")) step = Number("SLURM_ARRAY_TASK_STEP", problem);
  if (!step) return std::nullopt;
  // Keeps the count within what the cast to int32_t below can hold, and a step of 0 out of the
  // divisions.
  if (*count < 1 || *count > static_cast<uint64_t>(ShardSlice::kMaxCount) || *step < 1) {
    problem = std::string(kPrefix) + "SLURM_ARRAY_TASK_COUNT " + Text(*count) + " (step " + Text(*step) +
              ") is not a count of slices from 1 to " + Text(ShardSlice::kMaxCount);
    return std::nullopt;
  }
  // An array given as a list of ids (--array=1,5,9) has no slice for each task: the ids must
  // run through a range.
  const uint64_t offset = *id - *min;
  // An id below the minimum would have wrapped the unsigned offset, so it is tested first. In
  // --array=1,5,9 with a step of 1, task 5 has offset 4, which is not below the count of 3, and is
  // refused.
  if (*id < *min || offset % *step != 0 || offset / *step >= *count) {
    problem = std::string(kPrefix) + "SLURM_ARRAY_TASK_ID " + Text(*id) + " is not one of the " + Text(*count) +
              " tasks from SLURM_ARRAY_TASK_MIN " + Text(*min) + " by " + Text(*step) +
              ": submit a plain range, such as --array=1-" + Text(*count);
    return std::nullopt;
  }
  // For Slurm, --shards is only a cross-check, as the array itself tells the count.
  if (shards && static_cast<uint64_t>(*shards) != *count) {
    problem = std::string(kPrefix) + "--shards " + Text(static_cast<uint64_t>(*shards)) +
              " but the Slurm array has SLURM_ARRAY_TASK_COUNT " + Text(*count) + " tasks";
    return std::nullopt;
  }
  // For --array=0-30:10 the count is 4, and task 20 has offset 20, so it takes slice 3 of 4.
  return ShardSlice{static_cast<int32_t>(offset / *step + 1), static_cast<int32_t>(*count)};
}

std::optional<ShardSlice> ShardFromEnvironment::FromIndexedJob(std::optional<int32_t> shards,
                                                               std::string& problem) const {
  std::optional<uint64_t> index = Number("JOB_COMPLETION_INDEX", problem);
  if (!index) return std::nullopt;
  // The index alone does not say how many slices there are, so here --shards is required.
  if (!shards) {
    problem = std::string(kPrefix) +
              "JOB_COMPLETION_INDEX is set (a Kubernetes Indexed Job): add --shards K, the Job's completions";
    return std::nullopt;
  }
  if (*index >= static_cast<uint64_t>(*shards)) {
    problem = std::string(kPrefix) + "JOB_COMPLETION_INDEX " + Text(*index) + " is not below --shards " +
              Text(static_cast<uint64_t>(*shards)) + ": give the Job's completions as --shards";
    return std::nullopt;
  }
  // The index starts at 0 and slices at 1: with --shards 4, index 0 takes slice 1 and index 3
  // slice 4. Being below the shards, the index fits the cast.
  return ShardSlice{static_cast<int32_t>(*index + 1), *shards};
}

std::optional<uint64_t> ShardFromEnvironment::Number(const std::string& name, std::string& problem) const {
  std::optional<std::string> text = lookup_(name);
  if (!text) {
    problem = std::string(kPrefix) + name + " is not set";
    return std::nullopt;
  }
  std::optional<uint64_t> n = ReadWholeNumber(*text);
  if (!n) problem = std::string(kPrefix) + name + " is not a whole number: " + *text;
  return n;
}

}  // namespace app
