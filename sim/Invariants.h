#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/SettingsStore.h"
#include "engine/time/DateTime.h"
#include "sim/StoreSnapshot.h"

namespace engine {
class Culture;
}

namespace sim {

// What one frame of a simulated player did, as the rules see it: the store
// before and after, the clock, the bot's last press and what the ad network
// raised since, the front pop and how long nothing visible could leave it.
struct FrameFacts {
  const StoreSnapshot* before = nullptr;
  const StoreSnapshot* after = nullptr;
  engine::DateTime now;
  const engine::Culture* culture = nullptr;
  // The bot's last press asked for a rewarded video, and the network has (or
  // has not) raised a reward for a video watched to its end since that press.
  bool afterVideoPress = false;
  bool rewardSincePress = false;
  std::string lastPress;  // what that press was, for the break's values
  int32_t hostCoinsBefore = 0, hostCoinsAfter = 0;
  int32_t hostContinuesBefore = 0, hostContinuesAfter = 0;
  // Prize pops opened since the last scratch card was finished (no other play since).
  int32_t scratchPrizePops = 0;
  // Each lock as stored before the frame has been over in this world: its hour
  // passed on the clock at some frame since it was written (an unlock writes it
  // over). The clock may have been set back since; the lock stays over.
  std::array<bool, StoreSnapshot::LockCount> lockOver{};
  // The front pop, and the game time it has been in front with no visible button to press.
  std::string top;
  double secondsWithoutWayOut = 0.0;
  // At a relaunch only: the store as the last session ended, and as the new one found it.
  const std::map<std::string, engine::SettingsStore::Value, std::less<>>* lastSessionEnd = nullptr;
  const std::map<std::string, engine::SettingsStore::Value, std::less<>>* relaunchedWith = nullptr;
};

// One named rule of the economy and its screens, checked after every frame.
struct Rule {
  const char* name;
  const char* explanation;
  // The values that break it, or nothing when it holds.
  std::optional<nlohmann::json> (*broken)(const FrameFacts& facts);
};

// Every rule, in the order they are checked and reported.
const std::vector<Rule>& Rules();

// Game time a pop may stay in front with no visible button that can leave it.
inline constexpr double StuckScreenSeconds = 60.0;
// The bets of the slot machine: its multipliers times 1000 gold.
inline constexpr std::array<int32_t, 6> SlotsBets{1000, 5000, 10000, 20000, 50000, 100000};

}  // namespace sim
