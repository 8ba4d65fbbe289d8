#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "tools/art/SpriteRecipe.h"

namespace art {

// Reads the drawing a sprite declares beside its name in an atlas description:
//   {"name": "TD_Sprite_Menu_SlotsOn", "size": [240, 200],
//    "draw": {"art": "GameTab", "icon": "SlotMachine", "on": true}}
// "art" names the kind of picture (an Art); every parameter that kind takes
// must follow and nothing else may, so no sprite is drawn from a default it
// did not state. Null with `error` set to the reason otherwise.
std::optional<Recipe> ReadRecipe(const nlohmann::json& draw, std::string& error);

}  // namespace art
