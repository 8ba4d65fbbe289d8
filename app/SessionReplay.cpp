/*
 * Plays a recording's lines into a newly made world and stops at the first point where the two
 * part ways. RunReplay loads the file, CheckHeader refuses what this build cannot follow and fills
 * the options, and Run makes the world and feeds the lines to Apply. Control also comes back from
 * the world: a frame that ends calls OnFrameEnd, which checks the digest recorded for it. The
 * flags stopped_ and diverged_ join these paths: a divergence sets both, a requested stop only the
 * first, and Run picks the exit code from them.
 */
#include "app/SessionReplay.h"

#include <map>
#include <memory>
#include <ostream>
#include <sstream>

#include "app/FirstDivergence.h"
#include "app/LayerCommands.h"
#include "app/RecordingFile.h"
#include "app/Screenshot.h"
#include "app/SessionFormat.h"
#include "app/StateDigest.h"
#include "engine/backend/sdl/SoftwareRenderer.h"
#include "engine/core/World.h"
#include "engine/driver/Driver.h"
#include "engine/time/WallClock.h"
#include "engine/ui/EventSystem.h"
#include "host/GameWorld.h"
#include "sdk/AdOverlay.h"

namespace app {

using nlohmann::json;

namespace {

// One replay: the recording, the world it runs in, and what has been found.
class SessionReplay {
 public:
  // Holds the request, the recording and both streams by reference, so they have to outlive the
  // replay.
  SessionReplay(const ReplayRequest& request, const RecordingFile& recording, std::ostream& out, std::ostream& err)
      : request_(request), recording_(recording), out_(out), err_(err) {}

  // The refusal of the header, or empty; fills the world's options.
  std::string CheckHeader(host::GameWorldOptions& options);
  // Builds the world and runs every line; the exit code.
  int Run(host::GameWorldOptions options);

 private:
  void OnFrameEnd();
  void Diverge(const std::string& what);
  void DivergeAt(int64_t frame, const std::string& what);
  // Compares the state now, and the frames since the last digest, with a
  // recorded digest; false, having said so, when they differ.
  bool Check(const json& recorded);
  // The verdict once every line ran without a divergence: equal, or
  // incomplete when the recording lacks the line the session ends with.
  int Conclude(int64_t frames);
  // The first digest line whose hash is not one the recorder writes, named; or empty.
  std::string MalformedDigest() const;
  // Runs one recorded line: a frame at its time, or an input at its frame.
  void Apply(const json& line);
  // True when the replay stands at the frame the line was recorded at; otherwise reports the
  // divergence and returns false.
  bool AtRecordedFrame(const json& line);

  const ReplayRequest& request_;
  const RecordingFile& recording_;
  std::ostream& out_;
  std::ostream& err_;
  std::optional<SessionFormat::Source> source_;
  // The pointers lead into recording_.lines(), which must not change while the replay runs.
  std::map<int64_t, const json*> digests_;  // by frame
  // Declared before driver_, which is built on a reference to it: members are destroyed in reverse
  // order, so the driver goes first.
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::Driver> driver_;
  // An empty input for the driver, whose commands come from the recording through Execute instead.
  std::istringstream noInput_;
  std::ostringstream replies_;
  engine::SoftwareRenderer renderer_;
  FirstDivergence first_;
  // No further line is applied and no further frame is checked once this is set.
  bool stopped_ = false;
  bool diverged_ = false;
  bool ended_ = false;  // the recording's end line was reached
  // Counts the digests that matched, the closing one included.
  int64_t checked_ = 0;
};

// Tests the format and version first, because the later fields mean something only in a layout
// this build knows. A field of the wrong kind makes the JSON library throw, which RunReplay turns
// into a refusal.
std::string SessionReplay::CheckHeader(host::GameWorldOptions& options) {
  const json& header = recording_.header();
  if (header.value("tandory", "") != "session") return "not a session recording (its first line is no header)";
  if (header.value("format", 0) != SessionFormat::kFormat)
    return "the recording's line format is " + header.value("format", json(nullptr)).dump() + ", this build reads " +
           std::to_string(SessionFormat::kFormat);
  const std::string version = header.value("version", "");
  if (version != SessionFormat::Version())
    return "the recording is of tandory " + version + ", this is tandory " + SessionFormat::Version();
  source_ = Tandory::ValueIn(SessionFormat::kSources, header.value("source", ""));
  if (!source_) return "the recording names no source (" + Tandory::ChoicesIn(SessionFormat::kSources) + ")";
  // The seed and the clock are required here although the options type leaves them optional:
  // without them the replay would have no fixed start to repeat.
  if (!SessionFormat::ReadOptions(header.value("options", json::object()), options) || !options.seed || !options.clock)
    return "the recording's options are malformed";
  if (std::string problem = SessionFormat::OptionsProblem(options); !problem.empty())
    return "the recording's options are out of range: " + problem;
  // Looked for before the world is made, so that an edited digest is refused with exit code 2 and
  // is not taken for a divergence halfway through.
  if (std::string problem = MalformedDigest(); !problem.empty()) return problem;
  std::optional<SessionFormat::StoreEntries> store = SessionFormat::ReadStore(header.value("store", json::object()));
  if (!store) return "the recording's settings store is malformed";
  options.initialStore = std::move(*store);

  // Needs the options read above. The recorded path is not compared, since the file may lie
  // elsewhere on this machine; only its digest counts.
  const std::filesystem::path config = SessionFormat::ConfigFile(options);
  const std::string recorded = header.value("config", json::object()).value("digest", "");
  const std::string now = SessionFormat::FileDigest(config);
  if (now.empty()) return "the configuration " + config.string() + " cannot be read";
  if (now != recorded)
    return "the configuration differs: " + config.string() + " has digest " + now + ", the recording's has " + recorded;
  return "";
}

int SessionReplay::Run(host::GameWorldOptions options) {
  // The end line is left out, because Apply checks it at its own place in the file and not as a
  // frame ends.
  for (const json& line : recording_.lines())
    if (line.contains("digest") && !line.value("end", false) && line["frame"].is_number_integer())
      digests_[line["frame"].get<int64_t>()] = &line;

  std::string error;
  world_ = host::MakeGameWorld(options, error);
  if (!world_) {
    out_ << "replay: " << error << "\n";
    return 2;
  }
  world_->Launch(0);
  if (source_ == SessionFormat::Source::Window) sdk::AdOverlay::Install(*world_);
  if (request_.show) request_.show(*world_);
  driver_ = std::make_unique<engine::Driver>(*world_, noInput_, replies_);
  RegisterLayerCommands(*driver_, *world_);
  // The recorded session wrote its pictures; the replay leaves them alone.
  driver_->Register("screenshot", [](const json& cmd) { return json{{"file", cmd.value("file", "")}}; });
  // Added before the first recorded line is applied, so the frames those lines run are all seen.
  world_->AddFrameEndHandler([this] { OnFrameEnd(); });

  size_t number = 1;  // the header's
  try {
    for (const json& line : recording_.lines()) {
      ++number;
      // Stops may be set from inside Apply, by a frame that ended there, so the flag is tested
      // before the next line.
      if (stopped_) break;
      Apply(line);
    }
  } catch (const json::exception& e) {
    // A field of the wrong kind: an edited or foreign line, not a divergence.
    err_ << "tandory: replay: refused: line " << number << " of the recording is malformed (" << e.what() << ")\n";
    return 2;
  }
  const int64_t frames = world_->time().frameCount();
  if (diverged_) return 1;
  if (!stopped_) {
    // Finds digests of frames the replay never reached. With digests at 60, 120 and 180 and a
    // replay that ended after frame 130, the one at 180 is unmet. After a requested stop such
    // digests are expected, so the test is skipped.
    auto unmet = digests_.upper_bound(frames);
    if (unmet != digests_.end()) {
      Diverge("the replay ended after frame " + std::to_string(frames) + ", the recording goes on to frame " +
              std::to_string(digests_.rbegin()->first));
      return 1;
    }
  }
  return Conclude(frames);
}

// Gives 3 when the end line was not reached, nobody asked to stop and the request does not allow
// it; 0 in the other cases. Run has already dealt with divergences.
int SessionReplay::Conclude(int64_t frames) {
  // Stopped on request (--until-frame, the window closed), the replay went as far as it was asked to.
  const bool incomplete = !ended_ && !stopped_;
  if (incomplete && !request_.allowIncomplete) {
    out_ << "replay: incomplete: " << frames << " frames replayed equal, no end\n";
  } else {
    out_ << "replay: equal: " << frames << " frames, " << checked_ << " digests checked\n";
    if (incomplete) out_ << "replay: the recording has no end line: replayed as far as it goes\n";
  }
  if (recording_.truncated())
    out_ << "replay: the recording is truncated: replayed its " << recording_.wholeLines()
         << " whole lines, equal up to frame " << frames << "\n";
  return incomplete && !request_.allowIncomplete ? 3 : 0;
}

bool SessionReplay::AtRecordedFrame(const json& line) {
  // A line without a frame reads as -1 and so is reported as a divergence.
  const int64_t recorded = line.value("frame", int64_t{-1});
  const int64_t now = world_->time().frameCount();
  if (recorded == now) return true;
  Diverge("an input recorded at frame " + std::to_string(recorded) + " comes at frame " + std::to_string(now) + ": " +
          line.dump());
  return false;
}

// Tells the kind of a line by the key it holds. Digests and frame times come first, as they follow
// other rules about the frame than inputs do.
void SessionReplay::Apply(const json& line) {
  if (line.contains("digest")) {
    // The periodic ones are checked as their frame ends; the last one where the session ended.
    if (line.value("end", false) && AtRecordedFrame(line)) {
      ended_ = true;
      auto scope = world_->Enter();
      Check(line);
    }
    return;
  }
  if (auto dt = line.find("dt"); dt != line.end() && dt->is_number()) {
    const int64_t frame = line.value("frame", int64_t{-1});
    // The recorder writes a frame's time as the frame ends, with the count already moved on. The
    // line of frame 61 therefore has to find the replay at frame 60.
    if (frame != world_->time().frameCount() + 1) {
      Diverge("the recording's frame " + std::to_string(frame) + " comes after frame " +
              std::to_string(world_->time().frameCount()) + " in the replay");
      return;
    }
    // OnFrameEnd is called from in here, so a digest of this frame is checked before the next line
    // is read.
    world_->RunFrame(dt->get<float>());
    return;
  }
  if (!AtRecordedFrame(line)) return;
  // A broken rule is a remark and not an input, so it must not be named as the input a divergence
  // came after.
  if (!line.contains("break")) first_.OnInput(world_->time().frameCount(), line);
  auto scope = world_->Enter();
  if (auto broken = line.find("break"); broken != line.end()) {
    // A simulated player's recording holds the rule it found broken at this frame.
    out_ << "replay: frame " << world_->time().frameCount() << " reached, where the recording found "
         << broken->value("rule", "a rule") << " broken: " << broken->value("values", json::object()).dump() << "\n";
  } else if (auto command = line.find("driver"); command != line.end()) {
    // After a quit only the digest of the state the session ended in follows.
    driver_->Execute(command->is_string() ? command->get<std::string>() : command->dump());
  } else if (auto pointer = line.find("pointer"); pointer != line.end()) {
    const float x = line.value("x", 0.0f), y = line.value("y", 0.0f);
    engine::EventSystem& events = world_->eventSystem();
    const std::optional<engine::PointerReport::Kind> kind =
        Tandory::ValueIn(SessionFormat::kPointerKinds, pointer->is_string() ? pointer->get<std::string>() : "");
    // An unknown pointer name leaves the kind empty, which equals none of the three, and nothing
    // is queued.
    if (kind == engine::PointerReport::Kind::Down) events.QueuePointerDown(x, y);
    if (kind == engine::PointerReport::Kind::Up) events.QueuePointerUp(x, y);
    if (kind == engine::PointerReport::Kind::Drag) events.QueueDrag(x, y);
  } else if (auto pause = line.find("pause"); pause != line.end() && pause->is_boolean()) {
    // The clock jumps before the resume is announced, so that handlers of the resume read the time
    // after the absence. A line without "away" moves it by nothing: that recording ran on a clock
    // its caller had fixed.
    if (!pause->get<bool>()) world_->clock().Advance(line.value("away", 0.0));
    world_->SetApplicationPaused(pause->get<bool>());
  }
}

void SessionReplay::Diverge(const std::string& what) { DivergeAt(world_->time().frameCount(), what); }

// Reports only the first divergence, as later ones may merely follow from it. The frame is passed
// in because Check can place the split earlier than the frame the replay has reached.
void SessionReplay::DivergeAt(int64_t frame, const std::string& what) {
  if (diverged_) return;
  diverged_ = true;
  stopped_ = true;
  if (driver_) driver_->Stop();
  out_ << "replay: diverged at frame " << frame << ": " << what << "\n";
}

// Two things have to match: the parts of the state now, and the fingerprints of the frames since
// the last digest. The second catches frames that differed on the way although the state came out
// equal.
bool SessionReplay::Check(const json& recorded) {
  json parts = StateDigest::Parts(*world_);
  const json& recordedParts = recorded.value("parts", json::object());
  const std::string hash = StateDigest::Hash(parts);
  const FirstDivergence::Finding first = first_.Compare(recorded);
  const bool partsDiffer = parts != recordedParts;
  if (!partsDiffer && !first.framesDiffer) {
    // Equal parts under another hash: the hash was changed after the recording.
    if (recorded.value("digest", "") != hash) {
      Diverge("digest " + recorded.value("digest", "") + " recorded, " + hash +
              " replayed; the parts are equal, so the recorded hash is not theirs");
      return false;
    }
    ++checked_;
    return true;
  }
  // If frame 97 is the first to differ and the digest is that of frame 120, the message is headed
  // by frame 97, names the input before it, and then speaks of the digest of frame 120.
  const int64_t frame = world_->time().frameCount();
  std::string what = first.input.empty() ? "before any input" : "after " + first.input;
  if (first.framesDiffer) what += "; the digest of frame " + std::to_string(frame);
  if (partsDiffer)
    what += (first.framesDiffer ? ": " : "; digest ") + recorded.value("digest", "") + " recorded, " + hash +
            " replayed; " + StateDigest::FirstDifference(recordedParts, parts);
  else
    what += " is equal, but the frames went another way on the way to it";
  DivergeAt(first.frame, what);
  return false;
}

std::string SessionReplay::MalformedDigest() const {
  size_t number = 1;  // the header's
  for (const json& line : recording_.lines()) {
    ++number;
    auto digest = line.find("digest");
    if (digest == line.end() || SessionFormat::IsHash(*digest)) continue;
    std::string shown = digest->dump();
    // Keeps the message short: a value of 50 characters is cut to 37 and three dots, 40 in all.
    if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
    return "line " + std::to_string(number) + " of the recording holds the digest " + shown + ", not 16 hex digits";
  }
  return "";
}

void SessionReplay::OnFrameEnd() {
  if (stopped_) return;
  // Has to come before Check, whose comparison takes in the frame that just ended.
  first_.OnFrameEnd(*world_);
  const int64_t frame = world_->time().frameCount();
  // A failed check returns here, so a frame whose digest differs gets no screenshot and is not
  // shown.
  if (auto digest = digests_.find(frame); digest != digests_.end() && !Check(*digest->second)) return;
  if (request_.screenshotAt && *request_.screenshotAt == frame && request_.outDir) {
    const std::filesystem::path file = *request_.outDir / ("frame-" + std::to_string(frame) + ".png");
    std::string error;
    if (WriteScreenshot(*world_, renderer_, file, error))
      out_ << "replay: wrote " << file.string() << "\n";
    else
      out_ << "replay: screenshot at frame " << frame << ": " << error << "\n";
  }
  if (request_.showFrame && !request_.showFrame(world_->time().unscaledDeltaTime())) {
    out_ << "replay: the window was closed after frame " << frame << "\n";
    // Not a divergence: Run goes on to Conclude, which reports the frames so far as equal.
    stopped_ = true;
    driver_->Stop();
    return;
  }
  // A frame past the recording's end never matches, and the replay then ends as if no limit had
  // been given.
  if (request_.untilFrame && *request_.untilFrame == frame) {
    stopped_ = true;
    driver_->Stop();
  }
}

}  // namespace

int RunReplay(const ReplayRequest& request, std::ostream& out, std::ostream& err) {
  RecordingFile recording;
  std::string problem;
  if (!recording.Load(request.recording, problem)) {
    err << "tandory: replay: " << problem << "\n";
    return 2;
  }
  host::GameWorldOptions options;
  // The assets folder comes from the request, because the recorded options leave out the folders
  // of a machine.
  options.assets = request.assets;
  SessionReplay replay(request, recording, out, err);
  try {
    problem = replay.CheckHeader(options);
  } catch (const nlohmann::json::exception&) {
    problem = "the recording's header is malformed";
  }
  // Refused before the output folder is made, so a refused recording leaves no folder behind.
  if (!problem.empty()) {
    err << "tandory: replay: refused: " << problem << "\n";
    return 2;
  }
  if (request.outDir) {
    std::error_code ec;
    // With an error code the call does not throw, and a folder that cannot be made does not keep
    // the replay from running.
    std::filesystem::create_directories(*request.outDir, ec);
  }
  return replay.Run(std::move(options));
}

}  // namespace app
