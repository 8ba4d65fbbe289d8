// The configuration reader and its rule check on any text: problems with their
// paths, or a configuration, never a crash; a configuration the check passes is
// one every draw can use.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Tandory/TD_ConfigReader.h"
#include "Tandory/TD_ConfigRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Tandory::GameConfig;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TD_ConfigReadResult result = TD_ConfigReader::FromText(text);
  if (!result.config && result.problems.empty()) std::abort();
  for (const TD_ConfigProblem& problem : result.problems) {
    if (problem.ToString().empty()) std::abort();
  }
  // The check is a function of the configuration alone.
  if (result.config && TD_ConfigRules::Check(*result.config).size() != result.problems.size()) std::abort();
  return 0;
}
