#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/GameWorldOptions.h"
#include "sim/SimulationOptions.h"

namespace app {

// What the command line asks for.
struct Invocation {
  enum class Mode { Help, Play, ConfigCheck, Screenshot, Simulate, Replay };
  Mode mode = Mode::Help;
  std::string helpTopic;  // the mode whose --help was asked for ("play", "config check"); empty: the general help
  bool headless = false;
  bool driver = false;
  bool watch = false;                               // play --watch: take --config FILE again whenever it changes
  std::optional<std::string> configFile;            // config check FILE
  std::optional<std::filesystem::path> outDir;      // screenshot --out DIR
  int64_t benchFrames = 0;                          // play --bench-frames N: time N frames in the window
  std::optional<std::filesystem::path> recordFile;  // --record FILE: the session as JSON lines
  std::optional<std::filesystem::path> replayFile;  // replay FILE
  std::optional<int64_t> untilFrame;                // replay --until-frame N
  std::optional<int64_t> screenshotAt;              // replay --screenshot-at N (with --out DIR)
  bool allowIncomplete = false;                     // replay --allow-incomplete
  host::GameWorldOptions world;
  sim::SimulationOptions simulation;  // simulate: its own options (the assets folder is world.assets)
};

// Parses argv; a refusal sets `error` to one line (exit code 2). Every value is
// checked here, files and folders included, so nothing starts on a bad one.
std::optional<Invocation> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

// The help texts, made from the same option table that parses.
std::string GeneralHelp();
// The help of one mode: "play", "screenshot", "simulate", "config", "config check", "replay". The
// play help ends with `driverCommands`, the driver's own table of its commands, when given.
std::string ModeHelp(const std::string& mode, const std::string& driverCommands = "");

// One entry of the option table, as the help shows it.
struct OptionDescription {
  std::string mode;     // "play", "screenshot", "simulate", "config check", "replay"
  bool common = false;  // one of the options every mode takes
  bool positional = false;
  std::string name;       // "--seed", or the positional's name ("FILE")
  std::string valueName;  // "N"; empty for a switch
  std::string meaning;
};
// Every option of every mode; the common ones once for each mode.
std::vector<OptionDescription> DescribeOptions();

}  // namespace app
