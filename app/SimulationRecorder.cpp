/*
 * Feeds one simulated world at a time into a session recording. Each new world opens the same path
 * again as a new session, which takes the commands and breaks until that world ends.
 */
#include "app/SimulationRecorder.h"

#include <fstream>

#include "app/SessionRecorder.h"

namespace app {

std::unique_ptr<SimulationRecorder> SimulationRecorder::Open(const std::filesystem::path& file, std::string& error) {
  // Tried here because WorldMade drops its own open error; truncating empties an earlier file.
  std::ofstream probe(file, std::ios::binary | std::ios::trunc);
  if (!probe) {
    error = "--record: cannot write " + file.string();
    return nullptr;
  }
  return std::unique_ptr<SimulationRecorder>(new SimulationRecorder(file));
}

void SimulationRecorder::WorldMade(engine::World& world, const host::GameWorldOptions& options) {
  std::string error;
  session_ = SessionRecorder::Open(file_, error);
  // Without a session the later calls do nothing, and the simulation runs on unrecorded.
  if (!session_) return;
  const std::vector<std::string> args{"simulate"};
  session_->Start(world, SessionRecorder::Source::Headless, args, options);
}

void SimulationRecorder::Command(engine::World& world, const nlohmann::json& driverCommand) {
  if (session_) session_->Command(world, driverCommand);
}

void SimulationRecorder::Break(engine::World& world, const nlohmann::json& broken) {
  if (session_) session_->Broken(world, broken);
}

void SimulationRecorder::WorldEnded(engine::World& world, bool killed) {
  // A killed world's session is let go without Finish.
  if (session_ && !killed) session_->Finish(world);
  session_.reset();
}

}  // namespace app
