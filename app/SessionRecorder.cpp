/*
 * Turns a running world into a stream of JSON lines: a header, then inputs, frame times and
 * digests of the state in the order they happen. Start writes the header and hangs handlers on the
 * world, which call back into the recorder as frames end, pauses come and pointer events are
 * queued. All of them end in Write, which goes silent after its first failure. MakeRepeatable has
 * to fill the options before the world is made from them, and Start dereferences their seed and
 * clock without a check.
 */
#include "app/SessionRecorder.h"

#include <random>

#include "Tandory/TD_FailMacros.h"
#include "app/SessionFormat.h"
#include "app/StateDigest.h"
#include "engine/core/World.h"
#include "engine/driver/Driver.h"
#include "engine/json/JsonParser.h"
#include "engine/platform/Debug.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/SystemClock.h"
#include "engine/time/WallClock.h"
#include "engine/ui/EventSystem.h"

namespace app {

using nlohmann::json;

std::shared_ptr<SessionRecorder> SessionRecorder::Open(const std::filesystem::path& file, std::string& error) {
  // A file already at this path is emptied here, before anything is recorded.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "--record: cannot write " + file.string();
    return nullptr;
  }
  // The constructor is private, which rules out make_shared. The result has to be a shared_ptr,
  // because Start and Listen take weak pointers from it.
  return std::shared_ptr<SessionRecorder>(new SessionRecorder(std::move(out)));
}

void SessionRecorder::MakeRepeatable(host::GameWorldOptions& options) {
  if (!options.seed) {
    std::random_device device;
    // Two draws fill the 64 bits: the first becomes the high half, the second is mixed into the
    // low half.
    options.seed = (static_cast<uint64_t>(device()) << 32) ^ device();
  }
  if (!options.clock) {
    // Set only for a clock chosen here. A clock the caller fixed is not moved by OnPause.
    clockFollowsRealTime_ = true;
    engine::SystemClock system;
    options.clock = system.Now().FormatIso();
  }
}

void SessionRecorder::Start(engine::World& world, Source source, const std::vector<std::string>& args,
                            const host::GameWorldOptions& options) {
  source_ = source;
  auto scope = world.Enter();
  const std::filesystem::path config = SessionFormat::ConfigFile(options);
  // A world that was made to play offline (the simulator's) is replayed offline too: its
  // routines that would wait on a server never start.
  host::GameWorldOptions played = options;
  played.offline = world.http() == nullptr;
  Write({{"tandory", "session"},
         {"format", SessionFormat::kFormat},
         {"version", SessionFormat::Version()},
         {"source", Name(source)},
         {"args", args},
         {"seed", *options.seed},
         {"clock", *options.clock},
         {"clockFollowsRealTime", clockFollowsRealTime_},
         {"options", SessionFormat::Options(played)},
         {"config", {{"file", config.string()}, {"digest", SessionFormat::FileDigest(config)}}},
         {"store", SessionFormat::Store(world.store().Entries())}});

  std::weak_ptr<SessionRecorder> self = weak_from_this();
  world.AddFrameEndHandler([self, &world] {
    if (auto recorder = self.lock()) recorder->OnFrameEnd(world);
  });
  // The frame-end handler is already added, so a driver session still gets its digests, but no
  // pause or pointer lines of its own.
  if (source == Source::Driver) return;  // the driver's commands are its input
  world.AddPauseHandler([self, &world](bool paused) {
    if (auto recorder = self.lock()) recorder->OnPause(world, paused);
  });
  world.eventSystem().SetQueueWatcher([self, &world](engine::PointerReport::Kind kind, engine::Vector2 at) {
    if (auto recorder = self.lock())
      recorder->Write({{"frame", world.time().frameCount()},
                       {"pointer", Tandory::NameIn(SessionFormat::kPointerKinds, kind)},
                       {"x", at.x},
                       {"y", at.y}});
  });
}

void SessionRecorder::Listen(engine::Driver& driver) {
  std::weak_ptr<SessionRecorder> self = weak_from_this();
  engine::World& world = driver.world();
  driver.SetLineWatcher([self, &world](std::string_view line) {
    auto recorder = self.lock();
    if (!recorder) return;
    // An object is kept as one, so the recording reads (and edits) as the commands do.
    engine::JsonParseResult parsed = engine::JsonParser::Parse(line);
    // Text that does not parse, or parses to something else such as [1], is kept as a string,
    // which the replay hands to its driver unchanged.
    json command = parsed && parsed.value->is_object() ? *parsed.value : json(std::string(line));
    recorder->Write({{"frame", world.time().frameCount()}, {"driver", std::move(command)}});
  });
}

void SessionRecorder::Command(engine::World& world, const json& command) {
  Write({{"frame", world.time().frameCount()}, {"driver", command}});
}

void SessionRecorder::Broken(engine::World& world, const json& broken) {
  Write({{"frame", world.time().frameCount()}, {"break", broken}});
}

void SessionRecorder::Write(const json& line) {
  if (failed_) return;
  // Without an indent the dump stays on one line, and the replace handler puts a substitute for
  // invalid UTF-8 where the default would throw.
  out_ << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n' << std::flush;
  failed_ = !out_;
  TD_FAIL_COND_MSG(failed_, "record: the recording could not be written; it ends here");
}

void SessionRecorder::OnFrameEnd(engine::World& world) {
  const int64_t frame = world.time().frameCount();
  if (source_ != Source::Driver) Write({{"frame", frame}, {"dt", world.time().unscaledDeltaTime()}});
  // Appended before the digest is written, so the digest of frame 120 covers frames 61 to 120, its
  // own included.
  FrameTrace::Append(fingerprints_, trace_.Take(world));
  if (frame % SessionFormat::kDigestEvery == 0) WriteDigest(world, false);
}

void SessionRecorder::Finish(engine::World& world) {
  auto scope = world.Enter();
  WriteDigest(world, true);
}

void SessionRecorder::WriteDigest(engine::World& world, bool end) {
  json parts = StateDigest::Parts(world);
  // Hashed before the parts are moved into the line below.
  std::string hash = StateDigest::Hash(parts);
  json line{{"frame", world.time().frameCount()},
            {"digest", std::move(hash)},
            {"parts", std::move(parts)},
            {"trace", std::move(fingerprints_)}};
  // A moved-from string has no guaranteed content, so it is emptied before the next frames are
  // appended.
  fingerprints_.clear();
  // A session that ends at frame 120 has two digest lines for that frame; this mark tells the
  // closing one from the periodic one.
  if (end) line["end"] = true;
  Write(line);
}

void SessionRecorder::OnPause(engine::World& world, bool paused) {
  // The steady clock is not touched by changes to the system's time, so the time away cannot come
  // out negative.
  const auto now = std::chrono::steady_clock::now();
  if (paused) {
    pausedAt_ = now;
    Write({{"frame", world.time().frameCount()}, {"pause", true}});
    return;
  }
  // No frame runs while paused, so a fake clock that stands in for the real one
  // jumps over the time away before anyone hears of the resume, as the real one would.
  json line{{"frame", world.time().frameCount()}, {"pause", false}};
  if (clockFollowsRealTime_) {
    const double away = std::chrono::duration<double>(now - pausedAt_).count();
    // After 90.5 seconds away the clock moves by 90.5 and the line says so, which lets the replay
    // make the same jump.
    world.clock().Advance(away);
    line["away"] = away;
  }
  Write(line);
}

}  // namespace app
