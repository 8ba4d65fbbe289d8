#pragma once

#include <optional>
#include <string_view>

#include <CLI/CLI.hpp>

#include "app/ShardSlice.h"

namespace app {

// What --shard asks for: one slice I/K, or the slice the scheduler's environment gives (auto).
struct ShardRequest {
  bool fromEnvironment = false;
  ShardSlice slice;  // I/K when not fromEnvironment
};
// "I/K" with 1 <= I <= K <= ShardSlice::kMaxCount, or "auto"; none for any other text.
std::optional<ShardRequest> ReadShardRequest(std::string_view text);

// The check of --shard's value: refuses any text ReadShardRequest does not read, with the line that
// says what it takes.
class ShardValidator : public CLI::Validator {
 public:
  ShardValidator();
};

// The check of --shards K: a count of slices from 1 to ShardSlice::kMaxCount.
class ShardCountValidator : public CLI::Validator {
 public:
  ShardCountValidator();
};

}  // namespace app
