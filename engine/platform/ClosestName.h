#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The known name nearest to `wanted` by edit distance (letters compared without
// case), for "did you mean" hints; none when nothing is reasonably close.
std::optional<std::string_view> ClosestName(std::string_view wanted, const std::vector<std::string_view>& known);

// "unknown <what> 'wanted'" followed by "; did you mean 'x'?" when a known name is close.
std::string UnknownNameMessage(std::string_view what, std::string_view wanted,
                               const std::vector<std::string_view>& known);

}  // namespace engine
