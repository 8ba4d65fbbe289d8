#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_ConfigReader.h"
#include "Tandory/TD_RewardDraws.h"
#include "engine/platform/Context.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/time/Culture.h"
#include "engine/time/DateTime.h"
#include "engine/time/FakeClock.h"

namespace Tandory {

// Default records: every field present, nothing drawn, nothing forced, caps 0.
inline nlohmann::json SlotsRow(std::string_view kind) {
  return {{"rewardType", kind},
          {"weight", 0},
          {"rewardThisWhereIndex", nlohmann::json::array()},
          {"rewardPercentRangeMin", 1},
          {"rewardPercentRangeMax", 2},
          {"maxCanGetValue", 0}};
}
inline nlohmann::json WheelRow(std::string_view kind, int weight, int rewardNum = 1) {
  return {{"rewardType", kind},
          {"rewardNum", rewardNum},
          {"weight", weight},
          {"rewardThisWhereIndex", 0},
          {"maxCanGetValue", 0}};
}
inline nlohmann::json ScratchRow() {
  return {{"RnageCashStart", 0}, {"minScratchTimes", 2}, {"maxScratchTimes", 3}, {"minCash", 50},  {"maxCash", 51},
          {"RnageSssStart", 0},  {"sssWeight", 0},       {"goldWeight", 1},      {"minGold", 100}, {"maxGold", 101}};
}

// The ten slots rows, each default row merged with the patch given for its kind.
inline nlohmann::json SlotsRows(const nlohmann::json& patches = nlohmann::json::object()) {
  nlohmann::json rows = nlohmann::json::array();
  for (const char* kind :
       {"Gold", "Diamond", "Cash", "Gift", "Cherry", "Orange", "Watermalen", "SSS", "Null", "SS_Other"}) {
    nlohmann::json row = SlotsRow(kind);
    if (patches.contains(kind)) row.merge_patch(patches[kind]);
    rows.push_back(row);
  }
  return rows;
}

// A configuration holding the lists given, every other list empty.
inline std::optional<GameConfig::TD_Config> ConfigOf(const nlohmann::json& lists) {
  nlohmann::json root = {{"TD_Dice_CashRange", nlohmann::json::array()},
                         {"TD_Dice_ExtraBonusConfigs", nlohmann::json::array()},
                         {"TD_Dice_SpecialPropsConfigs", nlohmann::json::array()},
                         {"TD_Dice_JackpotConfigs", nlohmann::json::array()},
                         {"TD_Dice_BricksConfigs", nlohmann::json::array()},
                         {"TD_Scratch_Configs", nlohmann::json::array()},
                         {"TD_Slots_Configs", nlohmann::json::array()},
                         {"TD_Wheel_Configs", nlohmann::json::array()},
                         {"TD_OutWheel_Configs", nlohmann::json::array()}};
  if (lists.is_object()) root.merge_patch(lists);
  GameConfig::TD_ConfigReadResult read = GameConfig::TD_ConfigReader::FromJson(root);
  EXPECT_TRUE(read.config) << "test configuration does not read: "
                           << (read.problems.empty() ? "" : read.problems.front().ToString());
  return read.config;
}

inline std::optional<GameConfig::TD_Config> ShippedConfig() {
  return GameConfig::TD_ConfigReader::FromFile(std::string(TANDORY_ASSETS) + "/TD_ConfigAssets/TD_Config.json").config;
}

// The draws in a world of their own: an in-memory store, a fake clock at
// 2026-03-01 10:00:00, the invariant culture, a quiet log and a seeded random
// source. The hand-off fields live here; no UI manager exists, so pops are not queued.
class DrawsFixture : public ::testing::Test {
 protected:
  DrawsFixture() {
    context_.store = &store;
    context_.clock = &clock;
    context_.culture = &engine::Culture::Invariant();
    context_.log = &log;
    context_.random = &random;
    scope_.emplace(context_);
  }

  // New draws (empty caches) over `config`, drawing from a source seeded with `seed`.
  TD_RewardDraws& Use(std::optional<GameConfig::TD_Config> config, uint64_t seed = 7) {
    config_ = std::move(config);
    random.Seed(seed);
    draws_ = std::make_unique<TD_RewardDraws>(
        config_, TD_RewardDraws::HandOff{RewardType, RewardPanelType, RewardNum, RewardMutiple}, &random);
    return *draws_;
  }

  // An empty store and log, for the next row of a table.
  void Reset() {
    store = engine::MemorySettingsStore();
    log.Clear();
    clock.Set(kStart);
  }

  void SetTotal(TD_Shop_ItemType kind, int32_t value) { Save::TD_SaveManager::Set_Token_Num(kind, true, value); }
  bool LoggedError(std::string_view text) const { return log.Contains(engine::Log::Level::Error, text); }
  size_t ErrorCount() const {
    size_t n = 0;
    for (const auto& line : log.lines()) n += line.level == engine::Log::Level::Error;
    return n;
  }

  static inline const engine::DateTime kStart = *engine::DateTime::ParseIso("2026-03-01T10:00:00");

  engine::MemorySettingsStore store;
  engine::FakeClock clock{kStart};
  engine::Log log{false};
  engine::Random random{7};

  TD_RewardType RewardType = TD_RewardType::Gold;
  TD_RewardPanelType RewardPanelType = TD_RewardPanelType::AdClaim;
  int32_t RewardNum = 1;
  float RewardMutiple = 1.0f;

 private:
  engine::Context context_;
  std::optional<engine::ContextScope> scope_;
  std::optional<GameConfig::TD_Config> config_;
  std::unique_ptr<TD_RewardDraws> draws_;
};

}  // namespace Tandory
