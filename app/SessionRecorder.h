#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/FrameTrace.h"
#include "app/SessionFormat.h"
#include "host/GameWorldOptions.h"

namespace engine {
class Driver;
class World;
}  // namespace engine

namespace app {

// Writes a play session as JSON lines, each flushed as it is written so that a
// killed session leaves a file that replays up to its last whole line. The
// first line is the header (version, source, options, seed, clock start, the
// configuration's digest, the settings store's contents at start); then every
// input with the frame count it arrived at (driver commands, pointer events,
// pause and resume), the time of every frame outside the driver, and every
// SessionFormat::kDigestEvery frames a digest of the state with the
// fingerprints of the frames since the last one (FrameTrace).
class SessionRecorder : public std::enable_shared_from_this<SessionRecorder> {
 public:
  using Source = SessionFormat::Source;
  static std::string_view Name(Source source) { return Tandory::NameIn(SessionFormat::kSources, source); }

  // Null with one line in `error` when the file cannot be written.
  static std::shared_ptr<SessionRecorder> Open(const std::filesystem::path& file, std::string& error);

  // Gives the options what a recording needs to be repeatable: a seed, and a
  // fake clock starting now when none is set (it then advances with the frame
  // times and jumps over the time spent paused, so the replay can follow it).
  void MakeRepeatable(host::GameWorldOptions& options);

  // Writes the header and starts listening to the world; call after the world
  // is made and before it launches.
  void Start(engine::World& world, Source source, const std::vector<std::string>& args,
             const host::GameWorldOptions& options);
  // Records every command line the driver reads.
  void Listen(engine::Driver& driver);
  // Records a driver command that was given outside the driver (the simulator's
  // bots give their ad scripts, clock moves and host moments this way).
  void Command(engine::World& world, const nlohmann::json& command);
  // Records a rule of the simulator found broken at this frame; the replay says when it gets there.
  void Broken(engine::World& world, const nlohmann::json& broken);
  // Writes the digest of the state the session ended in, whatever its frame.
  void Finish(engine::World& world);

  // The world's handlers hold the recorder weakly and the world by reference
  // (they die with it), so neither can outlive the other's use of it.

 private:
  explicit SessionRecorder(std::ofstream out) : out_(std::move(out)) {}

  void Write(const nlohmann::json& line);
  void OnFrameEnd(engine::World& world);
  void WriteDigest(engine::World& world, bool end);
  void OnPause(engine::World& world, bool paused);

  std::ofstream out_;
  bool failed_ = false;
  bool clockFollowsRealTime_ = false;  // the fake clock stands in for the real one
  Source source_ = Source::Driver;
  std::chrono::steady_clock::time_point pausedAt_;
  FrameTrace trace_;
  std::string fingerprints_;  // of the frames since the last digest
};

}  // namespace app
