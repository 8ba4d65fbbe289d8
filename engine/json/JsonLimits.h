#pragma once

#include <cstddef>

namespace engine {

// Bounds on what a JSON reader accepts before it builds anything. No asset,
// command or settings file comes near them; they exist so that hostile input
// (a line nested 70,000 levels deep, a device file that never ends) is refused
// with one error instead of exhausting the stack or the memory.
struct JsonLimits {
  static constexpr size_t kDefaultMaxDepth = 128;
  static constexpr size_t kDefaultMaxBytes = size_t{16} << 20;  // 16 MiB

  size_t maxDepth = kDefaultMaxDepth;  // arrays and objects nested in one another
  size_t maxBytes = kDefaultMaxBytes;  // of the text (or the file)
};

}  // namespace engine
