#pragma once

#include <cstdint>

namespace app {

// One slice of a run split into `count` equal slices of its players; `index` counts from 1.
struct ShardSlice {
  static constexpr int32_t kMaxCount = 100000;
  int32_t index = 1;
  int32_t count = 1;
  bool operator==(const ShardSlice&) const = default;
};

}  // namespace app
