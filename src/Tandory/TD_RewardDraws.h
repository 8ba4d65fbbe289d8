#pragma once
// Every prize draw of the mini-games and the reward hand-off to the pops. TD_Manager
// keeps one instance and forwards its draw operations to it; the instance reads the
// manager's configuration (by reference, so a later load is seen), the save store
// of the current world and a random source, and writes the manager's hand-off
// fields. It owns the draw caches; the atlases and sprites it points at belong to
// the UI manager and the resources.
//
// A draw over a configuration that lacks what it indexes (no configuration, a
// missing row, an empty pool, a range index beyond a list) logs one error line
// and returns its neutral value.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "Tandory/TD_Config.h"
#include "Tandory/TD_PopPanelType.h"
#include "Tandory/TD_PopRewardPanel_RewardType.h"
#include "Tandory/TD_RewardPanelType.h"
#include "Tandory/TD_RewardType.h"

namespace engine {
class Random;
class Sprite;
class SpriteAtlas;
}  // namespace engine

namespace Tandory {

class TD_RewardDraws {
 public:
  // Scratch prize kind codes.
  static constexpr int32_t ScratchGold = -1;
  static constexpr int32_t ScratchCash = -2;  // amount in cents
  static constexpr int32_t ScratchSSS = -3;   // amount 1
  static constexpr int RewardAtlasKey = 11;   // the reward pop's atlas in the UI manager
  static constexpr const char* RewardSpritePrefix = "TD_Sprite_Reward_";
  // Background i is the one-sprite atlas at GamePanelBgFolder + GamePanelBgName + i,
  // whose sprite has the same name as its file.
  static constexpr const char* GamePanelBgFolder = "TD_GamePanel_BG/";
  static constexpr const char* GamePanelBgName = "TD_GamePanel_BG";

  // The hand-off fields the reward pops read when they enter.
  struct HandOff {
    TD_RewardType& RewardType;
    TD_RewardPanelType& RewardPanelType;
    int32_t& RewardNum;
    float& RewardMutiple;
  };

  // A wheel sector's place on the weight line of the last wheel draw.
  struct TD_Wheel_RandomInfo {
    bool hasThis = false;  // the sector took part in the draw
    int32_t startIndex = 0;
    int32_t endIndex = 0;
  };

  // `random` null: the current world's random source.
  TD_RewardDraws(const std::optional<GameConfig::TD_Config>& config, HandOff handOff, engine::Random* random = nullptr);

  // ---- draws ----
  // The outcome of a slots spin at the stored play count; `num` = its amount. Never SSS.
  GameConfig::TD_Slots_RewardType Random_SlotsReward(int32_t useNum, int32_t& num);
  // The next scratch card's amount; `rewardType` = its kind code. Stores both.
  int32_t Random_ScratchCardReward(int32_t& rewardType);
  // A sector index of the wheel (or out-wheel) list; -1 when none can be drawn.
  int32_t Random_WheelReward(bool isOutWheel);
  std::vector<GameConfig::TD_Wheel_RewardType> Get_Config_WheelReward(std::vector<int32_t>& rewardNum, bool isOutWheel);
  // Draws a dice prize (Gold, Cash) or the gift (Extra) and queues its pop; other kinds do nothing.
  void Random_DiceOrExtraReward(TD_PopRewardPanel_RewardType _Dice_RewardType);
  // The dice-slots amount, 0 for no prize.
  int32_t Random_DiceSlotsReward(bool& isGold, float& mutiple);

  // ---- configuration lookups ----
  int32_t Get_Config_DiceRewardRangeIndex();
  int32_t Get_Config_NextGiftStep();
  std::map<int32_t, GameConfig::TD_Dice_BrickConfig> Get_Config_DiceBrick();

  // ---- hand-off ----
  void Show_MostRewardPanel(TD_RewardPanelType _RewardPanelType, TD_RewardType _RewardType, int32_t rewardNum,
                            float rewardMutiple);
  void Show_CashRewardPanel(TD_RewardPanelType _RewardPanelType, int32_t rewardNum, float rewardMutiple);

  // ---- pictures ----
  const engine::Sprite* Get_RewardSprite(TD_RewardType _RewardType);
  // The background of the stored background index, loaded once into `cache`.
  const engine::Sprite* Get_GamePanelBg(std::array<const engine::Sprite*, 4>& cache);

  // Drops what the caches kept of the configuration (a new one was taken);
  // the next draw builds them from the configuration in force.
  void ForgetConfigRows();

  // Caches, kept for the run unless ForgetConfigRows clears them.
  std::map<int32_t, GameConfig::TD_Slots_Config> dic_type_slotsConfigs;  // built on the first slots draw
  std::vector<TD_Wheel_RandomInfo> list_index_info;                      // refilled on every wheel draw
  // Sprites and their atlas belong to the resources, which keep them for the run.
  std::map<int32_t, const engine::Sprite*> dic_rewardType_sp;
  const engine::SpriteAtlas* rewardSA = nullptr;

 private:
  const GameConfig::TD_Config* Config(std::string_view action) const;
  const GameConfig::TD_Slots_Config* SlotsRow(GameConfig::TD_Slots_RewardType kind) const;
  int32_t SlotsAmount(const GameConfig::TD_Slots_Config& row);
  void ShowPop(UI::TD_PopPanelType type);
  int32_t Int(int32_t min, int32_t max);
  float Float(float min, float max);

  const std::optional<GameConfig::TD_Config>& config_;
  HandOff handOff_;
  engine::Random* random_;  // the world's random source, which outlives its objects
};

}  // namespace Tandory
