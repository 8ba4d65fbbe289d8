/*
 * Moves the world forward from JSON commands and sets the step and the scale of its time. Each
 * handler checks its arguments before it touches the driver, so a refused command runs no frame
 * and changes no setting. A wait is first turned into a whole number of frames from the current
 * frame time, then run one by one.
 */
#include "engine/driver/FrameCommands.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "engine/core/World.h"
#include "engine/driver/CommandArgs.h"
#include "engine/driver/Driver.h"
#include "engine/driver/JsonValues.h"

namespace engine {

using nlohmann::json;

namespace {

constexpr int64_t kMaxFrames = FrameCommands::kMaxFrames;

json Frames(Driver& driver, const json& command) {
  CommandArgs args(command);
  int64_t n = args.Integer("n", 1);
  // Zero passes the check and reaches RunFrames as it is; the limit is checked before any frame
  // runs.
  if (n < 0 || n > kMaxFrames) args.Fail("\"n\" must be between 0 and " + std::to_string(kMaxFrames));
  driver.RunFrames(n);
  return {{"frames", n}, {"frameCount", driver.world().time().frameCount()}};
}

json Wait(Driver& driver, const json& command) {
  CommandArgs args(command);
  double seconds = args.Number("seconds");
  bool paced = args.Bool("paced", false);
  if (seconds < 0) args.Fail("\"seconds\" must not be negative");
  int64_t frames = FrameCommands::FramesFor(seconds, driver.frameTime());
  if (frames > kMaxFrames) args.Fail("\"seconds\" asks for more than " + std::to_string(kMaxFrames) + " frames");

  // Paced, frame i ends no earlier than i frame times after the start in real
  // time, so what arrives from outside (HTTP answers) lands in between.
  auto start = std::chrono::steady_clock::now();
  // Summing the frame time after each frame makes the reply tell the time really covered, which
  // can exceed the request: 0.25 seconds at 0.1 a frame runs 3 frames and answers 0.3. Paced
  // deadlines count from the start, so after a slow frame the next ones sleep less and catch up.
  double elapsed = 0.0;
  for (int64_t i = 0; i < frames; ++i) {
    driver.RunFrames(1);
    elapsed += driver.frameTime();
    if (paced) std::this_thread::sleep_until(start + std::chrono::duration<double>(elapsed));
  }
  return {{"frames", frames}, {"seconds", JsonValues::Seconds(elapsed)}};
}

json SetDt(Driver& driver, const json& command) {
  CommandArgs args(command);
  double seconds = args.Number("seconds");
  // Written as a negated comparison so that a NaN is refused too.
  if (!(seconds >= FrameCommands::kMinFrameTime) || seconds > FrameCommands::kMaxFrameTime)
    args.Fail("\"seconds\" must be from 0.0001 to 3600");
  driver.SetFrameTime(static_cast<float>(seconds));
  // Read back from the driver, so the reply shows the value after its narrowing to float.
  return {{"seconds", JsonValues::Number(driver.frameTime())}};
}

json TimeScale(Driver& driver, const json& command) {
  CommandArgs args(command);
  double value = args.Number("value");
  if (value < 0.0 || value > 1e6) args.Fail("\"value\" must be between 0 and 1000000");
  driver.world().time().SetTimeScale(static_cast<float>(value));
  return {{"value", JsonValues::Number(driver.world().time().timeScale())}};
}

}  // namespace

// Both negated tests also send NaN to 0 frames.
int64_t FrameCommands::FramesFor(double seconds, float frameTime) {
  if (!(seconds > 0.0) || !(frameTime > 0.0f)) return 0;
  double frames = seconds / static_cast<double>(frameTime);
  // Converting a double too large for int64_t is undefined, so huge quotients stop here; the value
  // returned exceeds kMaxFrames and Wait refuses it.
  if (frames > 1e15) return std::numeric_limits<int64_t>::max();
  // As a float 0.01 lies slightly below 0.01, so one second divides to about 100.000002 frames;
  // without the subtraction ceil would give 101 instead of 100.
  return static_cast<int64_t>(std::ceil(frames - 1e-4));
}

void FrameCommands::Register(Driver& driver) {
  driver.Register("frames", {{R"({"cmd":"frames"[,"n":N]})"}, "run N frames (default 1)"},
                  [&driver](const json& c) { return Frames(driver, c); });
  driver.Register("wait",
                  {{R"({"cmd":"wait","seconds":S[,"paced":true]})"},
                   "run frames for S seconds of unscaled time (paced: spread over S seconds of real time)"},
                  [&driver](const json& c) { return Wait(driver, c); });
  driver.Register("set_dt", {{R"({"cmd":"set_dt","seconds":S})"}, "frame time of later frames (default 1/60)"},
                  [&driver](const json& c) { return SetDt(driver, c); });
  driver.Register("time_scale", {{R"({"cmd":"time_scale","value":V})"}, "the game's time scale"},
                  [&driver](const json& c) { return TimeScale(driver, c); });
}

}  // namespace engine
