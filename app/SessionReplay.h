#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>

namespace engine {
class World;
}  // namespace engine

namespace app {

// What "tandory replay" is asked to do.
struct ReplayRequest {
  std::filesystem::path recording;
  std::filesystem::path assets;                 // this build's assets folder
  std::optional<int64_t> untilFrame;            // stop after this frame
  std::optional<int64_t> screenshotAt;          // draw the screen after this frame...
  std::optional<std::filesystem::path> outDir;  // ...into this folder
  // A recording without its end line (a killed session) replays as far as it
  // goes and counts as equal, instead of incomplete.
  bool allowIncomplete = false;
  // A window that shows the replay: told of the world once it is made, then
  // of every frame's time as the frame ends; false when it was closed.
  std::function<void(engine::World&)> show;
  std::function<bool(float seconds)> showFrame;
};

// Plays a recorded session again, without a window or in one that only shows it, on a fake clock that moves by the
// recorded frame times, from the settings store the recording started with,
// and checks every recorded digest of the state as its frame ends. Prints the
// verdict on `out`, a refusal on `err`. Exit codes: 0 equal (so far, for
// --until-frame or allowIncomplete), 1 at the first divergence, 2 when the
// recording is refused (unreadable, another version or another configuration,
// a line with a field of the wrong kind), 3 when it lacks its end line.
int RunReplay(const ReplayRequest& request, std::ostream& out, std::ostream& err);

}  // namespace app
