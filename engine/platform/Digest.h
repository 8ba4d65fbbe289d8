#pragma once

#include <string>
#include <string_view>

namespace engine {

// A digest to tell two inputs apart (a recording's configuration, a report's policy), not a secure hash.
class Digest {
 public:
  // 64-bit FNV-1a over the bytes, as 16 hex digits.
  static std::string Of(std::string_view bytes);
};

}  // namespace engine
