#pragma once
// One problem of a configuration: where (a JSON path such as
// "$.TD_Slots_Configs[3].weight") and what. The engine's JSON reader reports
// the same record, so shape problems and rule problems read alike.

#include "engine/json/JsonProblem.h"

namespace Tandory::GameConfig {

// path, message; ToString() gives "$.path: message".
using TD_ConfigProblem = engine::JsonProblem;

}  // namespace Tandory::GameConfig
