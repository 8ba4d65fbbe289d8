#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/driver/OperationTable.h"

namespace engine {
class World;
}

namespace app {

// The public operations of the layer by name, for the driver's "call" and
// "ops": those of TD_Manager (static ones included) and TD_UIManager, reached
// by name alone or with their class name as target; those of TD_AudioManager
// with its class name as target; and those of the loaded panels, with the
// panel's root object name as target ("TD_MenuPanel", "TD_PopPanel_Reward",
// "TD_GamePanel_Slots"). The parts of a panel go by the object they sit on: the
// fly-reward overlay ("TD_Pop_FlyReward"), the slot machine's spin button
// ("btn_Spin"), the scratch cover ("img_Mask"), the die ("img_Dice") and the
// shop's rows ("items_0" to "items_4"). Operations that take a callback, scene
// objects or sprites, or are routines, are not here; leftOut() names each with
// its reason. Each call finds its object anew, so nothing is held across frames.
class LayerOperations {
 public:
  static constexpr std::string_view kManagerTarget = "TD_Manager";
  static constexpr std::string_view kUIManagerTarget = "TD_UIManager";

  // The world outlives the driver that holds this table.
  explicit LayerOperations(engine::World& world);

  // Runs the operation; throws the driver's error for an unknown target or
  // name (with the closest one), wrong arguments, a panel that is not loaded, or
  // an argument the operation itself refused (an index or a count out of range:
  // the error is the line it logged).
  engine::OperationReply Call(std::string_view target, std::string_view name, const nlohmann::json& args) const;
  const engine::OperationTable& table() const { return table_; }
  // [{"target","name","reason"}...]: the public operations the table leaves out.
  const nlohmann::json& leftOut() const { return leftOut_; }

 private:
  engine::OperationTable table_;
  nlohmann::json leftOut_;
};

}  // namespace app
