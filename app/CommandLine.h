#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/GameWorldOptions.h"

namespace app {

// What the command line asks for.
struct Invocation {
  enum class Mode { Help, Play, ConfigCheck, Screenshot, Simulate };
  Mode mode = Mode::Help;
  std::string helpTopic;  // the mode whose --help was asked for; empty: the general help
  bool headless = false;
  bool driver = false;
  std::optional<std::string> configFile;  // config check FILE
  std::optional<std::filesystem::path> outDir;  // screenshot --out DIR
  int64_t benchFrames = 0;                      // play --bench-frames N: time N frames in the window
  host::GameWorldOptions world;
};

// Parses argv; a refusal sets `error` to one line (exit code 2).
std::optional<Invocation> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

std::string GeneralHelp();
std::string ModeHelp(const std::string& mode);

}  // namespace app
