#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "sim/PlayRecorder.h"

namespace app {

class SessionRecorder;

// Records a simulated player for `tandory replay`: each world it makes starts
// the file again, as a session of its own whose header holds the store the
// world started on, so the file always holds the world being played (at the
// end, the one a break came in, or the last).
class SimulationRecorder final : public sim::PlayRecorder {
 public:
  // Null with one line in `error` when the file cannot be written.
  static std::unique_ptr<SimulationRecorder> Open(const std::filesystem::path& file, std::string& error);

  void WorldMade(engine::World& world, const host::GameWorldOptions& options) override;
  void Command(engine::World& world, const nlohmann::json& driverCommand) override;
  void Break(engine::World& world, const nlohmann::json& broken) override;
  void WorldEnded(engine::World& world, bool killed) override;

 private:
  explicit SimulationRecorder(std::filesystem::path file) : file_(std::move(file)) {}

  std::filesystem::path file_;
  std::shared_ptr<SessionRecorder> session_;
};

}  // namespace app
