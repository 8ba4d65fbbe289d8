#pragma once

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/time/WallClock.h"
#include "host/GameWorldOptions.h"
#include "sdk/AdMediation.h"
#include "sdk/Attribution.h"

namespace host {

// Builds a world that runs the game: its services as the options say, the
// build settings, every component kind, and the two scenes of the build
// (0: the entry scene, 1: the game scene). Null with `error` set when an
// option cannot be honoured.
std::unique_ptr<engine::World> MakeGameWorld(const GameWorldOptions& options, std::string& error,
                                             GameWorldParts parts = {});

// The default data folder: $XDG_DATA_HOME/tandory, else ~/.local/share/tandory.
std::filesystem::path DefaultDataDir();

}  // namespace host
