#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/FrameTrace.h"

namespace engine {
class World;
}  // namespace engine

namespace app {

// Follows a replay from one recorded digest to the next: the fingerprint of
// every frame and the inputs fed. When a digest differs, it compares the
// frames' fingerprints with the ones the recording kept for that stretch and
// names the first frame that went another way and the last input before it.
class FirstDivergence {
 public:
  // An input fed after frame `frame` ended (the recorded line, which outlives this).
  void OnInput(int64_t frame, const nlohmann::json& line);
  void OnFrameEnd(engine::World& world);

  struct Finding {
    bool framesDiffer = false;  // a frame's fingerprint differs from the recorded one
    int64_t frame = 0;          // that frame, or the digest's when every fingerprint agrees
    std::string input;          // "the input at frame F: {...}" (or "the inputs"), empty before any
  };
  // Compares the stretch that ends at this digest line with its recorded
  // trace, then starts the next stretch.
  Finding Compare(const nlohmann::json& digestLine);

 private:
  std::string LastInputBefore(int64_t frame) const;

  FrameTrace trace_;
  int64_t firstFrame_ = 1;  // of the stretch
  std::string fingerprints_;
  struct Input {
    int64_t frame;
    const nlohmann::json* line;
  };
  std::vector<Input> inputs_;  // the stretch's, after the last one before it
};

}  // namespace app
