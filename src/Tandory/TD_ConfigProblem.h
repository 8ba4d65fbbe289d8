#pragma once
// One problem of a configuration: where (a JSON path such as
// "$.TD_Slots_Configs[3].weight") and what.

#include <string>

namespace Tandory::GameConfig {

struct TD_ConfigProblem {
  std::string path;
  std::string message;

  // "$.path: message"
  std::string ToString() const { return path + ": " + message; }
  bool operator==(const TD_ConfigProblem&) const = default;
};

}  // namespace Tandory::GameConfig
