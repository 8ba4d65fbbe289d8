#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Tandory/TD_Wheel_RewardType.h"

namespace engine {
class Image;
struct Sprite;
class Text;
}  // namespace engine

namespace Tandory::UI {

// The faces of a prize wheel's sectors, shared by the wheel game and both
// out-wheel pops: one icon per prize kind from the wheel game's atlas, and the
// amounts as "x" + the amount with a thousands comma, cash as money ("$1.00").
class TD_WheelSectors {
 public:
  using Kind = GameConfig::TD_Wheel_RewardType;
  using SpriteMap = std::map<Kind, const engine::Sprite*>;

  // The sprite "TD_Sprite_Wheel_" + kind name of each of the eight prize kinds;
  // a kind the atlas lacks is left out, with one line logged.
  static SpriteMap LoadSprites(const std::string& panelName);

  // Dresses icon i and text i for sector i. When the three counts differ, logs
  // the wheel configuration error, leaves the faces as the prefab has them and
  // answers false; spins go on regardless.
  static bool Dress(const std::vector<engine::Image*>& icons, const std::vector<engine::Text*>& texts,
                    const std::vector<Kind>& kinds, const std::vector<int32_t>& nums, const SpriteMap& sprites);

  // Hands a sector's prize to the pop that pays it. Diamond and RedDiamond
  // sectors pay only on the out-wheels (`paysDiamonds`); the wheel game hands
  // nothing over for them.
  static void HandOver(Kind kind, int32_t amount, bool paysDiamonds);

  // "x" + the amount for counts, "$" + the cash text for a cash sector's cents.
  static std::string SectorText(Kind kind, int32_t amount);

  // The decimal form; 1000 to 999999 get a "," before the last three digits.
  static std::string GetShowNumString(int32_t num);

  static constexpr const char* SpritePrefix = "TD_Sprite_Wheel_";
  static constexpr const char* MismatchError = "Config TD_Wheel Reward Error : config file is not matched in wheel.";
};

}  // namespace Tandory::UI
