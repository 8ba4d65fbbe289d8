#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sim {

// The variants of `tandory simulate --sweep FILE`:
//   {"variants": [{"name": "more-gold", "set": {"$.TD_Slots_Configs[0].weight": 600}}, ...]}
// each a set of changes to the base configuration at the paths `config check`
// prints. Every variant is checked as `config check` checks a file before any
// runs. A variant whose set is empty is the base; without one, a variant
// "base" of no changes comes first.
struct SweepVariant {
  std::string name;
  nlohmann::json set = nlohmann::json::object();  // path -> value, as the file gives them
  nlohmann::json config;                          // the base with the changes
  bool base = false;
};

class SweepFile {
 public:
  static constexpr const char* kBaseName = "base";

  // The variants, the base first; none with one line in `problems` for each
  // problem, each naming the variant and the path ("--sweep FILE: variant
  // "more-gold": $.TD_Slots_Configs[0].weight: ...").
  static std::optional<std::vector<SweepVariant>> Read(const std::filesystem::path& file,
                                                       const nlohmann::json& baseConfig,
                                                       std::vector<std::string>& problems);
};

}  // namespace sim
