#pragma once
// Reads the configuration asset (one JSON object holding the nine lists of
// TD_Config; records are objects keyed by field name, enumerations by value name).
//
// Two grades of problem:
//  - shape problems (not JSON, a missing or unknown key, a value of the wrong type,
//    a number out of range, an unknown enumeration name): the asset cannot be
//    trusted field by field, so no config is returned;
//  - rule problems (TD_ConfigRules: orderings, completeness, bounds): the config is
//    returned together with them, since every draw guards its own indices.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Tandory/TD_Config.h"
#include "Tandory/TD_ConfigProblem.h"

namespace Tandory::GameConfig {

struct TD_ConfigReadResult {
  std::optional<TD_Config> config;  // none when the shape is broken
  std::vector<TD_ConfigProblem> problems;
  // What plays badly without breaking a rule (TD_ConfigRules::Warnings); a
  // configuration with warnings only passes the check.
  std::vector<TD_ConfigProblem> warnings;
};

class TD_ConfigReader {
 public:
  static TD_ConfigReadResult FromJson(const nlohmann::json& root);
  // Text and files go through the engine's JSON reader and its limits: text that
  // is not JSON, nests too deep or holds a number no double holds is one problem
  // at "$"; so is a file that is missing, not a regular file or too large, which
  // is refused before it is read.
  static TD_ConfigReadResult FromText(std::string_view text);
  static TD_ConfigReadResult FromFile(const std::filesystem::path& file);

  // The asset at a resource path through the current world's resources; every
  // problem is logged as "Load TD_Config Error : $.path: message".
  static std::optional<TD_Config> LoadResource(std::string_view resourcePath);

  // Every problem of a file as "FILE: $.path: message"; empty when there is none.
  // With `warnings`, its warnings go there as "FILE: warning: $.path: message".
  static std::vector<std::string> CheckFile(const std::filesystem::path& file,
                                            std::vector<std::string>* warnings = nullptr);
};

// Same as TD_ConfigReader::CheckFile.
std::vector<std::string> CheckConfigFile(const std::filesystem::path& file);

}  // namespace Tandory::GameConfig
