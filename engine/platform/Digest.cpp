/*
 * Hashes the bytes with wrapping 64-bit arithmetic and pads the result with zeros, so every digest
 * has the same length.
 */
#include "engine/platform/Digest.h"

#include <cstdint>
#include <cstdio>

namespace engine {

std::string Digest::Of(std::string_view bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

}  // namespace engine
