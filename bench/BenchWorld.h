#pragma once
// The game world every benchmark runs: a fixed clock and seed, and the switch
// and attribution servers on a closed port, so runs are alike and never wait on
// the network.

#include "host/GameWorldOptions.h"

namespace benchworld {

inline host::GameWorldOptions Options(const char* assets) {
  host::GameWorldOptions options;
  options.assets = assets;
  options.clock = "2026-03-01T10:00:00";
  options.seed = 1;
  options.switchPort = 9;
  options.attributionPort = 9;
  return options;
}

}  // namespace benchworld
