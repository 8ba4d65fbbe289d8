// tandory: the command line. Parses the mode and options, builds the game
// world and runs it under the automation driver or its own frame loop.

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Tandory/TD_ConfigReader.h"
#include "app/CommandLine.h"
#include "app/ConfigWatch.h"
#include "app/DesktopLoop.h"
#include "app/PlayDriverCommands.h"
#include "app/Screenshot.h"
#include "app/SessionRecorder.h"
#include "app/SessionReplay.h"
#include "app/SimulationRecorder.h"
#include "engine/backend/sdl/SdlWindowRenderer.h"
#include "engine/driver/Driver.h"
#include "engine/store/DataFolderLock.h"
#include "engine/store/SettingsStore.h"
#include "host/GameWorld.h"
#include "sdk/AdOverlay.h"
#include "sim/SimulateCommand.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void OnStopSignal(int) { stopRequested = 1; }

int RunConfigCheck(const app::Invocation& inv) {
  std::filesystem::path file =
      inv.configFile ? std::filesystem::path(*inv.configFile) : inv.world.assets / "TD_ConfigAssets" / "TD_Config.json";
  std::vector<std::string> warnings;
  std::vector<std::string> problems = Tandory::GameConfig::TD_ConfigReader::CheckFile(file, &warnings);
  for (const std::string& w : warnings) std::cout << w << "\n";
  for (const std::string& p : problems) std::cout << p << "\n";
  if (problems.empty()) std::cout << file.string() << ": no problems\n";
  return problems.empty() ? 0 : 1;
}

// A configuration named on the command line must pass the check before anything
// starts (the shipped one is taken as it is: its rule breaks are logged and the
// draws guard their own bounds). False, with the problems on stderr, when it fails.
bool ConfigOptionPasses(const app::Invocation& inv) {
  if (!inv.world.config) return true;
  const std::vector<std::string> problems = Tandory::GameConfig::TD_ConfigReader::CheckFile(*inv.world.config);
  if (problems.empty()) return true;
  std::cerr << "tandory: --config " << inv.world.config->string() << " fails the configuration check ("
            << problems.size() << (problems.size() == 1 ? " problem" : " problems") << "; see tandory config check):\n";
  for (const std::string& p : problems) std::cerr << "  " << p << "\n";
  return false;
}

// A data folder that is not there yet is made, and the player told where it went:
// a mistyped --data-dir would otherwise start a fresh game without a word.
void MakeDataFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (std::filesystem::create_directories(folder, ec))
    std::cerr << "tandory: created the data folder " << folder.string() << "\n";
}

// One instance runs per data folder: two that shared its settings would each
// write over the other's changes. False, with one line on stderr, when another
// instance holds the folder. A folder that takes no lock file (read-only) is
// not refused: its store cannot be written by anyone.
bool HoldDataFolder(const std::filesystem::path& folder, std::optional<engine::DataFolderLock>& lock) {
  MakeDataFolder(folder);
  lock.emplace(folder);
  if (!lock->note().empty()) std::cerr << "tandory: " << lock->note() << "\n";
  if (lock->state() != engine::DataFolderLock::State::HeldElsewhere) return true;
  std::cerr << "tandory: the data folder " << folder.string()
            << " is in use by another running tandory; one instance runs per data folder\n";
  return false;
}

// Headless without the driver: frames at the target frame rate until a signal.
int RunHeadless(engine::World& world) {
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  while (!stopRequested) {
    int fps = world.application().targetFrameRate();
    float dt = 1.0f / static_cast<float>(fps > 0 ? fps : 60);
    world.RunFrame(dt);
    std::this_thread::sleep_for(std::chrono::duration<float>(dt));
  }
  auto scope = world.Enter();
  world.store().Flush();
  return 0;
}

// Without --headless the replay shows in a window when there is a display, and
// runs without one otherwise.
int RunReplay(const app::Invocation& inv) {
  app::ReplayRequest request{
      *inv.replayFile, inv.world.assets, inv.untilFrame, inv.screenshotAt, inv.outDir, inv.allowIncomplete, {}, {}};
  app::DesktopLoop desktop;
  std::string error;
  if (!inv.headless && engine::SdlWindowRenderer::DisplayConfigured()) {
    if (desktop.Open(error)) {
      request.show = [&desktop](engine::World& world) { desktop.Show(world); };
      request.showFrame = [&desktop](float seconds) { return desktop.ShowFrame(seconds); };
    } else {
      std::cerr << "tandory: replay: " << error << "; replaying without a window\n";
    }
  }
  return app::RunReplay(request, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  // A peer that hangs up must not end the game: writes report the error instead.
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<app::Invocation> inv = app::ParseCommandLine(args, error);
  if (!inv) {
    std::cerr << "tandory: " << error << "\n";
    return 2;
  }
  switch (inv->mode) {
    case app::Invocation::Mode::Help:
      std::cout << (inv->helpTopic.empty()
                        ? app::GeneralHelp()
                        : app::ModeHelp(inv->helpTopic, inv->helpTopic == "play" ? app::PlayDriverCommandTable() : ""));
      return 0;
    case app::Invocation::Mode::ConfigCheck:
      return RunConfigCheck(*inv);
    case app::Invocation::Mode::Screenshot: {
      if (!ConfigOptionPasses(*inv)) return 2;
      std::optional<engine::DataFolderLock> lock;
      if (inv->world.dataDir && !HoldDataFolder(*inv->world.dataDir, lock)) return 2;
      return app::RunScreenshots(inv->world, *inv->outDir, std::cout, std::cerr);
    }
    case app::Invocation::Mode::Replay:
      return RunReplay(*inv);
    case app::Invocation::Mode::Play:
      if (!ConfigOptionPasses(*inv)) return 2;
      break;
    case app::Invocation::Mode::Simulate: {
      inv->simulation.assets = inv->world.assets;
      sim::SimulateCommand command(std::cout, std::cerr, isatty(STDOUT_FILENO) == 1);
      command.SetRecorderFactory([](const std::filesystem::path& file, std::string& error) {
        return std::unique_ptr<sim::PlayRecorder>(app::SimulationRecorder::Open(file, error));
      });
      return command.Run(inv->simulation);
    }
    default:
      std::cerr << "tandory: this mode is not part of this build yet\n";
      return 2;
  }
  // The window opens before the world is made: without a display nothing else is touched.
  app::DesktopLoop desktop;
  if (!inv->headless && !desktop.Open(inv->world.screenWidth, inv->world.screenHeight, error)) {
    std::cerr << "tandory: " << error << "\n";
    return 2;
  }

  if (!inv->world.dataDir) inv->world.dataDir = host::DefaultDataDir();
  std::optional<engine::DataFolderLock> lock;  // held until main returns
  if (!HoldDataFolder(*inv->world.dataDir, lock)) return 2;
  // Made before the world, which holds it only weakly, so it outlives every frame.
  std::shared_ptr<app::SessionRecorder> recorder;
  if (inv->recordFile) {
    if (!(recorder = app::SessionRecorder::Open(*inv->recordFile, error))) {
      std::cerr << "tandory: " << error << "\n";
      return 2;
    }
    recorder->MakeRepeatable(inv->world);
  }
  std::unique_ptr<engine::World> world = host::MakeGameWorld(inv->world, error);
  if (!world) {
    std::cerr << "tandory: " << error << "\n";
    return 2;
  }
  using Source = app::SessionRecorder::Source;
  if (recorder)
    recorder->Start(*world, inv->headless ? (inv->driver ? Source::Driver : Source::Headless) : Source::Window, args,
                    inv->world);
  if (!inv->headless) desktop.AttachSound(*world);
  world->Launch(0);
  // In the window a person watches the ads: they are drawn over the game and wait for the close button.
  if (!inv->headless) sdk::AdOverlay::Install(*world);
  // Live tuning shows over everything, ads included.
  if (inv->watch) app::ConfigWatch::Install(*world, *inv->world.config);
  // The recording ends with the state the session ended in.
  auto finish = [&](int code) {
    if (recorder) recorder->Finish(*world);
    return code;
  };
  if (!inv->headless)
    return finish(inv->benchFrames > 0 ? desktop.RunBench(*world, inv->benchFrames, std::cout) : desktop.Run(*world));
  if (!inv->driver) return finish(RunHeadless(*world));

  engine::Driver driver(*world, std::cin, std::cout);
  app::RegisterPlayCommands(driver, *world);
  if (recorder) recorder->Listen(driver);
  return finish(driver.Run());
}
