#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/store/SettingsStore.h"

namespace engine {
class WallClock;
}
namespace sdk {
class AdMediation;
class Attribution;
}  // namespace sdk

namespace host {

// Everything the command line can set about a world.
struct GameWorldOptions {
  std::filesystem::path assets;                  // the assets folder
  std::optional<std::filesystem::path> dataDir;  // none: the settings store lives in memory
  std::optional<uint64_t> seed;
  std::optional<std::string> clock;  // local ISO date and time: a fake clock starting there
  int32_t screenWidth = 1080;
  int32_t screenHeight = 1920;
  std::string culture = "invariant";
  std::optional<std::string> switchHost;
  std::optional<int> switchPort;
  std::optional<std::string> attributionHost;
  std::optional<int> attributionPort;
  bool noIfa = false;
  bool offline = false;                         // no HTTP client: no request leaves, nothing waits on a network
  std::string userAgent = "tandory";            // the User-Agent header of every HTTP request
  std::optional<std::filesystem::path> config;  // another configuration file
  // Without a data folder: the in-memory store starts with these values (a replay
  // starts from the store its recording started from).
  std::optional<std::map<std::string, engine::SettingsStore::Value, std::less<>>> initialStore;
  // Our match-3 under the layer; off when another game embeds the layer.
  bool hostGame = true;
};

// What an embedding game hands a world in place of ours; each part left null
// is made as the options say. Whoever destroys one includes the parts' headers.
struct GameWorldParts {
  std::unique_ptr<engine::SettingsStore> store;  // taken when the options name no data folder nor first store
  std::unique_ptr<engine::WallClock> clock;      // taken when the options set no clock
  std::unique_ptr<sdk::AdMediation> ads;
  std::unique_ptr<sdk::Attribution> attribution;
};

}  // namespace host
