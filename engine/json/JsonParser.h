#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/json/JsonLimits.h"

namespace engine {

// The outcome of reading JSON text: the value, or why there is none.
struct JsonParseResult {
  enum class Failure {
    None,
    Unreadable,        // missing, a folder, or a read failed
    NotRegularFile,    // a device, a pipe, a socket
    TooLarge,          // over JsonLimits::maxBytes
    Malformed,         // not JSON
    TooDeep,           // nested beyond JsonLimits::maxDepth
    NumberOutOfRange,  // 1e400: no double holds it
    DuplicateKey,      // one object names a key twice: which value was meant is unknown
  };

  std::optional<nlohmann::json> value;
  Failure failure = Failure::None;
  std::string error;  // one line; empty on success
  size_t byte = 0;    // where the text went wrong (Malformed, NumberOutOfRange)

  explicit operator bool() const { return value.has_value(); }
};

// Turns text into a JSON value within the limits, without ever throwing. The
// parser builds the value through its event interface, so depth is counted
// before anything nests, and a number out of the double range is an error of
// its own instead of an exception. An object that holds a key twice is refused:
// keeping either value would hide what the writer meant.
class JsonParser {
 public:
  static JsonParseResult Parse(std::string_view text, const JsonLimits& limits = {});
  // Refuses what is not a regular file, and a file over the size limit, before reading it.
  static JsonParseResult ReadFile(const std::filesystem::path& file, const JsonLimits& limits = {});
};

}  // namespace engine
