/*
 * Checks how a slice of a larger run is worked out from a job scheduler's environment variables,
 * for Slurm array jobs and for Kubernetes Indexed Jobs. The variables come from a map handed in
 * through a lookup function, so the real environment of the process is neither read nor changed.
 * One table holds environments with the slice they must give, the other holds environments that
 * must be refused with a single line. Slices count from 1, whatever number the scheduler starts
 * from.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/ShardFromEnvironment.h"

namespace {

using Environment = std::map<std::string, std::string>;

// The lookup keeps its own copy of the map, so the returned object does not depend on how long the
// argument lives. A name not in the map gives nullopt, which keeps "not set" apart from "set to an
// empty string".
app::ShardFromEnvironment In(const Environment& env) {
  return app::ShardFromEnvironment([env](const std::string& name) -> std::optional<std::string> {
    auto it = env.find(name);
    if (it == env.end()) return std::nullopt;
    return it->second;
  });
}

// The variables of one array task with a step of 1. SLURM_ARRAY_TASK_MAX stays "0" whatever the
// range, so the expected slices have to follow from the id, the first id, the count and the step.
Environment SlurmArray(const std::string& id, const std::string& min, const std::string& count) {
  return {{"SLURM_JOB_ID", "41"},        {"SLURM_ARRAY_JOB_ID", "40"},  {"SLURM_ARRAY_TASK_ID", id},
          {"SLURM_ARRAY_TASK_MIN", min}, {"SLURM_ARRAY_TASK_MAX", "0"}, {"SLURM_ARRAY_TASK_COUNT", count},
          {"SLURM_ARRAY_TASK_STEP", "1"}};
}

// Works on a copy and returns it, so calls can be nested. A value sets or replaces the variable;
// nullopt removes it.
Environment With(Environment env, const std::string& name, std::optional<std::string> value) {
  if (value) {
    env[name] = *value;
  } else {
    env.erase(name);
  }
  return env;
}

// For an array the index is (id - first id) / step + 1: task 12 of an array from 10 is slice 3,
// and task 20 of 0-30:10 is also slice 3. A completion index counts from 0, so 3 becomes slice 4,
// and its count has to come from --shards.
TEST(ShardFromEnvironmentTest, TheSliceOfEachScheduler) {
  struct Case {
    const char* what;
    Environment env;
    std::optional<int32_t> shards;
    app::ShardSlice slice;
  };
  const std::vector<Case> cases = {
      {"the first task of --array=1-4", SlurmArray("1", "1", "4"), std::nullopt, {1, 4}},
      {"the last task of --array=1-4", SlurmArray("4", "1", "4"), std::nullopt, {4, 4}},
      {"an array counted from 0", SlurmArray("0", "0", "8"), std::nullopt, {1, 8}},
      {"an array from 10", SlurmArray("12", "10", "3"), std::nullopt, {3, 3}},
      {"--shards that agrees with the array", SlurmArray("2", "1", "3"), 3, {2, 3}},
      {"a range with a step (--array=0-30:10)",
       With(SlurmArray("20", "0", "4"), "SLURM_ARRAY_TASK_STEP", "10"),
       std::nullopt,
       {3, 4}},
      {"an array of one task", SlurmArray("5", "5", "1"), std::nullopt, {1, 1}},
      {"an Indexed Job's first pod", {{"JOB_COMPLETION_INDEX", "0"}}, 4, {1, 4}},
      {"an Indexed Job's last pod", {{"JOB_COMPLETION_INDEX", "3"}}, 4, {4, 4}},
      {"Slurm wins over a stray completion index",
       With(SlurmArray("2", "1", "2"), "JOB_COMPLETION_INDEX", "0"),
       std::nullopt,
       {2, 2}},
  };
  for (const Case& c : cases) {
    std::string problem;
    std::optional<app::ShardSlice> slice = In(c.env).Find(c.shards, problem);
    // problem is printed here because it holds the reason for a refusal.
    ASSERT_TRUE(slice) << c.what << ": " << problem;
    EXPECT_EQ(slice->index, c.slice.index) << c.what;
    EXPECT_EQ(slice->count, c.slice.count) << c.what;
  }
}

// A list such as 1,5,9 shows in the numbers: with 3 tasks from 1 in steps of 1 the last id would
// be 3, so 9 cannot belong. Likewise 15 is no multiple of 10 away from 0. --shards may repeat an
// array's count but not contradict it.
TEST(ShardFromEnvironmentTest, AnEnvironmentWithoutAGoodSliceIsRefusedWithOneLine) {
  struct Case {
    const char* what;
    Environment env;
    std::optional<int32_t> shards;
    std::string named;
  };
  const std::vector<Case> cases = {
      {"nothing set", {}, std::nullopt, "neither SLURM_ARRAY_TASK_ID (a Slurm array job) nor JOB_COMPLETION_INDEX"},
      {"nothing set, --shards given", {}, 4, "neither SLURM_ARRAY_TASK_ID"},
      {"a Slurm job that is no array", {{"SLURM_JOB_ID", "41"}}, std::nullopt, "Slurm job 41 is not an array job"},
      {"no task count", With(SlurmArray("1", "1", "4"), "SLURM_ARRAY_TASK_COUNT", std::nullopt), std::nullopt,
       "SLURM_ARRAY_TASK_COUNT is not set"},
      {"no first id", With(SlurmArray("1", "1", "4"), "SLURM_ARRAY_TASK_MIN", std::nullopt), std::nullopt,
       "SLURM_ARRAY_TASK_MIN is not set"},
      {"a task id that is no number", SlurmArray("one", "1", "4"), std::nullopt,
       "SLURM_ARRAY_TASK_ID is not a whole number: one"},
      {"a negative first id", SlurmArray("1", "-1", "4"), std::nullopt, "SLURM_ARRAY_TASK_MIN is not a whole number"},
      {"a task below the first id", SlurmArray("0", "1", "4"), std::nullopt,
       "SLURM_ARRAY_TASK_ID 0 is not one of the 4 tasks from SLURM_ARRAY_TASK_MIN 1"},
      {"a list of ids (--array=1,5,9)", SlurmArray("9", "1", "3"), std::nullopt, "submit a plain range"},
      {"a task off the step", With(SlurmArray("15", "0", "4"), "SLURM_ARRAY_TASK_STEP", "10"), std::nullopt,
       "SLURM_ARRAY_TASK_ID 15 is not one of the 4 tasks"},
      {"a step of 0", With(SlurmArray("1", "1", "4"), "SLURM_ARRAY_TASK_STEP", "0"), std::nullopt, "step 0"},
      {"a count of 0", SlurmArray("1", "1", "0"), std::nullopt, "SLURM_ARRAY_TASK_COUNT 0"},
      {"a count beyond the most slices", SlurmArray("1", "1", "100001"), std::nullopt, "from 1 to 100000"},
      {"--shards that disagrees with the array", SlurmArray("1", "1", "4"), 5,
       "--shards 5 but the Slurm array has SLURM_ARRAY_TASK_COUNT 4"},
      {"an Indexed Job without --shards", {{"JOB_COMPLETION_INDEX", "0"}}, std::nullopt, "add --shards K"},
      {"an index past --shards", {{"JOB_COMPLETION_INDEX", "4"}}, 4, "JOB_COMPLETION_INDEX 4 is not below --shards 4"},
      {"an index that is no number", {{"JOB_COMPLETION_INDEX", "x1"}}, 4, "JOB_COMPLETION_INDEX is not a whole number"},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_FALSE(In(c.env).Find(c.shards, problem)) << c.what;
    // The prefix names the option that asked for the lookup, so the line makes sense on its own.
    EXPECT_TRUE(problem.starts_with("--shard auto: ")) << c.what << " -> " << problem;
    EXPECT_NE(problem.find(c.named), std::string::npos) << c.what << " -> " << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
  }
}

}  // namespace
