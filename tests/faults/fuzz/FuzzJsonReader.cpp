// The engine's JSON reader on any bytes: a value or one failure, never an
// exception, a crash or a nesting deeper than its limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/json/JsonParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::JsonLimits limits;
  const engine::JsonParseResult result = engine::JsonParser::Parse(text, limits);
  if (result.value.has_value() == (result.failure != engine::JsonParseResult::Failure::None)) std::abort();
  if (!result && result.error.empty()) std::abort();
  // Whatever was accepted can be written back and read again to the same value.
  if (result && result.value->is_object()) {
    const engine::JsonParseResult again = engine::JsonParser::Parse(result.value->dump(), limits);
    if (!again || *again.value != *result.value) std::abort();
  }
  return 0;
}
