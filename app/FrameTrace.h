#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class World;
}  // namespace engine

namespace app {

// A fingerprint of every frame, cheap enough to take at each frame's end: the
// frame's times, the clock, the random source's state, the routines started
// and running, and the settings store's contents (hashed again only after a
// frame that changed them). A recording keeps the fingerprints of the frames
// between two digests, so that a replay whose digest differs can name the
// first frame that went another way.
class FrameTrace {
 public:
  // 8 hex digits per fingerprint in a trace.
  static constexpr size_t kDigits = 8;

  // The fingerprint of the world as it is now.
  uint32_t Take(engine::World& world);

  static void Append(std::string& trace, uint32_t fingerprint);
  // The fingerprint at `index` of a trace; empty when the trace is shorter or not hex.
  static std::optional<uint32_t> At(std::string_view trace, size_t index);
  static size_t Length(std::string_view trace) { return trace.size() / kDigits; }

 private:
  uint64_t storeChanges_ = 0;
  uint64_t storeHash_ = 0;
  bool storeHashed_ = false;
};

}  // namespace app
