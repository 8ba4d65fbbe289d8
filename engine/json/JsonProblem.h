#pragma once

#include <string>
#include <vector>

namespace engine {

// One problem found while reading JSON: where, as a path from the root
// ("$.TD_Slots_Configs[3].weight"), and what ("must be a whole number, found 2.5").
struct JsonProblem {
  std::string path;
  std::string message;

  // "$.path: message"
  std::string ToString() const { return path + ": " + message; }
  bool operator==(const JsonProblem&) const = default;
};

using JsonProblems = std::vector<JsonProblem>;

}  // namespace engine
