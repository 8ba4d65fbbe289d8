/*
 * Moves the level and coins between the game and the settings store, checking ranges on load while
 * saves write values as given.
 */
#include "host/HostProgress.h"

#include "Tandory/TD_FailMacros.h"
#include "engine/store/SettingsStore.h"

namespace host {

std::optional<HostProgress::Level> HostProgress::LoadLevel(const engine::SettingsStore& store) {
  // The level key alone stands for all four, which SaveLevel writes together.
  if (!store.HasKey(LevelKey)) return std::nullopt;
  Level saved{store.GetInt(LevelKey), store.GetInt(ScoreKey), store.GetInt(TargetKey), store.GetInt(MovesKey)};
  // One bad value rejects the whole record: a target of 0 also discards a valid score of 500. Zero
  // moves is accepted, since a level can be out of moves.
  TD_WARN_FAIL_COND_V_MSG(saved.level < 1 || saved.score < 0 || saved.target < 1 || saved.moves < 0, std::nullopt,
                          "Load HostProgress Error : the saved level is out of range; level 1 starts afresh.");
  return saved;
}

void HostProgress::SaveLevel(engine::SettingsStore& store, const Level& level) {
  store.SetInt(LevelKey, level.level);
  store.SetInt(ScoreKey, level.score);
  store.SetInt(TargetKey, level.target);
  store.SetInt(MovesKey, level.moves);
  // A failed flush is reported by the store, which keeps the writes pending.
  store.Flush();
}

int32_t HostProgress::LoadCoins(const engine::SettingsStore& store) {
  const int32_t coins = store.GetInt(CoinsKey);
  // A stored -5 loads as 0 but stays in the store until the next SaveCoins.
  TD_WARN_FAIL_COND_V_MSG(coins < 0, 0, "Load HostProgress Error : the saved coins are below zero; 0 coins.");
  return coins;
}

void HostProgress::SaveCoins(engine::SettingsStore& store, int32_t coins) {
  store.SetInt(CoinsKey, coins);
  store.Flush();
}

}  // namespace host
