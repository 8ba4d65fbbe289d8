#pragma once

#include <cstdint>
#include <optional>

namespace engine {
class SettingsStore;
}  // namespace engine

namespace host {

// The host game's progress between runs, under its own keys in the settings
// store the layer uses (the layer never reads them): the level being played
// with its score, target and moves left, and the coins. Each save writes its
// keys together and flushes at once, as the layer does with its own values.
class HostProgress {
 public:
  static constexpr const char* LevelKey = "host.level";
  static constexpr const char* ScoreKey = "host.score";
  static constexpr const char* TargetKey = "host.target";
  static constexpr const char* MovesKey = "host.moves";
  static constexpr const char* CoinsKey = "host.coins";

  struct Level {
    int32_t level = 1;
    int32_t score = 0;
    int32_t target = 0;
    int32_t moves = 0;
    bool operator==(const Level&) const = default;
  };

  // The level as last saved; none before the first save, or when a stored
  // value is out of its range (logged once, and the game starts afresh).
  static std::optional<Level> LoadLevel(const engine::SettingsStore& store);
  static void SaveLevel(engine::SettingsStore& store, const Level& level);

  // The coins as last saved, 0 before the first save.
  static int32_t LoadCoins(const engine::SettingsStore& store);
  static void SaveCoins(engine::SettingsStore& store, int32_t coins);
};

}  // namespace host
