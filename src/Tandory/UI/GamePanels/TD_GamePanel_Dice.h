#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Tandory/TD_Config.h"
#include "Tandory/TD_Dice_BrickType.h"
#include "Tandory/UI/TD_UIBase.h"
#include "engine/assets/Bindings.h"
#include "engine/core/Vector.h"

namespace engine {
class Animator;
class Button;
class DateTime;
class Image;
class RectTransform;
struct Sprite;
class SpriteAtlas;
class Text;
}  // namespace engine

namespace Tandory::UI {

// The dice board: a token walks a loop of 26 bricks, one roll per unit of dice
// energy. The die is not fair: the brick kind to land on is drawn by weight
// among the bricks one to six steps ahead, then the die shows the face that
// gets there. Landing pays by the brick; a full lap deals a new board. Energy
// comes back one unit a minute, counted by a clock that runs for the life of
// the panel, shown or hidden. Every routine runs on this panel.
class TD_GamePanel_Dice : public TD_UIBase, public engine::Bindable {
 public:
  using BrickType = GameConfig::TD_Dice_BrickType;

  // ---- Lifecycle ----
  // Visible, the token on its brick, the texts up to date.
  engine::Routine OnEnter() override;
  void OnPause() override {}
  void OnResume() override {}
  engine::Routine OnExit() override;

  // ---- Player actions and the die ----
  // Takes one unit of energy and starts the die, or asks to buy energy when there is none.
  void OnRollButtonClick();
  // The die's roll animation ended: the face of the drawn step, then the hops.
  void RollEnd();

  // ---- The board ----
  // Deals a new board by the configured counts of each kind and stores it.
  void RandomBrickReward();
  // Passed bricks look old, the others show their kind; brick 0 keeps its look.
  void SetBrickSprite();
  // Draws the step of this roll (1..6) by the weights of the kinds ahead; 0 when none has weight.
  int32_t RandomStep();

  // ---- Texts ----
  // The energy count and the gift countdown; arms the gift when its counter is out.
  void UpdateDiceLifeAndGiftStepText();
  // The time left to midnight, "HH:MM:SS".
  static std::string GetStringTime(const engine::DateTime& now);
  std::string GetStringTime() const;

  // ---- Routines ----
  // The token's hops from brick to brick, then the landing.
  engine::Routine WaitMoveStep();
  // One energy unit back after nextEnergyTime seconds, then every 60 s.
  engine::Routine TimeClock(int32_t nextEnergyTime);
  // Turns the die's faces over while its roll animation plays.
  engine::Routine TumbleDie();

  // The local position of a brick under the board, where the token stands on it.
  engine::Vector3 BrickPosition(int32_t index) const;
  // The background of the game panels for the stored index.
  void ShowBackground();

  void BindFields(engine::Bindings& bindings) override;

  // ---- Constants ----
  static constexpr int32_t BrickCount = 26;
  static constexpr int32_t LastBrick = BrickCount - 1;
  static constexpr int32_t MaxStep = 6;
  static constexpr float upMaxY = 100.0f;
  static constexpr float HopRate = 4.0f;  // hops per second
  static constexpr int32_t EnergySeconds = 60;
  static constexpr int32_t TumbleFrames = 4;  // frames each face shows while the die rolls
  static constexpr const char* AtlasPath = "TD_SpriteAltas/TD_GamePanel_Dice";
  static constexpr const char* RollParameter = "RollStart";
  static constexpr const char* RollEndEvent = "RollEnd";
  static constexpr const char* GiftTextPrefix = "Next in <color=#7CFFBB>";
  static constexpr const char* GiftTextSuffix = "</color> rolls";
  static constexpr const char* NoGiftTextPrefix = "After ";

  // ---- Scene widgets ----
  // All of them belong to this panel's own prefab and live exactly as long as
  // the panel, so plain pointers bound at creation cannot outlive what they name.
  std::vector<engine::Image*> img_Bricks;  // 26, brick 0 the start
  engine::RectTransform* trans_CurrentStep = nullptr;
  engine::Button* btn_Roll = nullptr;
  engine::Text* text_RollNum = nullptr;
  engine::Text* text_GiftNum = nullptr;
  engine::Image* img_Dice = nullptr;
  engine::Image* img_BG = nullptr;
  engine::Animator* ac_Dice = nullptr;  // on img_Dice, fetched at creation

  // ---- Sprites of the panel's atlas, owned by the resources' cache ----
  const engine::SpriteAtlas* DiceAltas = nullptr;
  std::array<const engine::Sprite*, 6> sp_DiceResults{};  // entry i shows i + 1 pips
  std::array<const engine::Sprite*, 6> sp_BrickTypes{};   // by TD_Dice_BrickType
  const engine::Sprite* sp_oldbrick = nullptr;

  // ---- State ----
  std::map<int32_t, GameConfig::TD_Dice_BrickConfig> dic_DiceConfig;
  std::vector<BrickType> brick_reward;
  int32_t nextStep = 0;
  BrickType _moveOverReward = BrickType::Empty;
  bool noGift = false;

 protected:
  void Awake() override;

 private:
  // The effect of the brick reached after the last hop.
  void Land(int32_t start);
  void CompleteLap();
  void LandOn(BrickType kind);
  // The stored board when it is whole, else a new one.
  void LoadBoard();
  const GameConfig::TD_Dice_BrickConfig* ConfigOf(BrickType kind) const;
  // Takes the brick rows again when the manager took another configuration.
  void FollowConfig();
  // Whether bricks of the kind can still be landed on (cash and star coins stop at their caps).
  bool Counts(BrickType kind) const;
  void ShowEnergy(int32_t energy);

  int32_t brickRowsVersion_ = 0;                    // the manager's ConfigVersion that dic_DiceConfig came from
  bool dieRolling_ = false;                         // from the press to the end of the roll animation
  const engine::Sprite* faceBeforeRoll_ = nullptr;  // shown again when a roll has no step
};

}  // namespace Tandory::UI
