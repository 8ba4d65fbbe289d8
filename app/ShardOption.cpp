/*
 * Turns the text of the shard options into checked numbers. The readers and the validators share
 * the same parsing, so a text the command line accepts is one that ReadShardRequest or ReadCount
 * can read again.
 */
#include "app/ShardOption.h"

#include <string>

#include "app/OptionChecks.h"

namespace app {

namespace {

const std::string kMax = std::to_string(ShardSlice::kMaxCount);

std::optional<int32_t> ReadCount(std::string_view text) {
  std::optional<uint64_t> n = ReadWholeNumber(text);
  // Tested on the 64-bit value, before the cast, so a number too large for int32_t is refused
  // instead of wrapping.
  if (!n || *n < 1 || *n > static_cast<uint64_t>(ShardSlice::kMaxCount)) return std::nullopt;
  return static_cast<int32_t>(*n);
}

}  // namespace

std::optional<ShardRequest> ReadShardRequest(std::string_view text) {
  if (text == "auto") return ShardRequest{.fromEnvironment = true, .slice = {}};
  const size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  std::optional<int32_t> index = ReadCount(text.substr(0, slash));
  std::optional<int32_t> count = ReadCount(text.substr(slash + 1));
  // ReadCount has bounded both numbers, so only their order is left to test: 8/8 passes, 9/8 does
  // not.
  if (!index || !count || *index > *count) return std::nullopt;
  return ShardRequest{.fromEnvironment = false, .slice = ShardSlice{*index, *count}};
}

// The validators' lines follow the option's name ("--shard needs ..."): the command line
// joins the two.
ShardValidator::ShardValidator() {
  func_ = [](std::string& text) -> std::string {
    // CLI11 takes an empty string as a pass and other text as the error.
    if (ReadShardRequest(text)) return "";
    return "needs I/K with 1 <= I <= K <= " + kMax + ", such as 2/8, or auto, not " + text;
  };
}

ShardCountValidator::ShardCountValidator() {
  func_ = [](std::string& text) -> std::string {
    if (ReadCount(text)) return "";
    return "needs a count of slices from 1 to " + kMax + ", not " + text;
  };
}

}  // namespace app
