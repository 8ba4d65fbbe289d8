#pragma once

#include <optional>
#include <string>

#include "engine/json/JsonField.h"

#include "tools/art/SpriteRecipe.h"

namespace art {

// Reads the drawing a sprite declares beside its name in an atlas description:
//   {"name": "TD_Sprite_Menu_SlotsOn", "size": [240, 200],
//    "draw": {"art": "GameTab", "icon": "SlotMachine", "on": true}}
// "art" names the kind of picture (an Art); every parameter that kind takes
// must follow and nothing else may, so no sprite is drawn from a default it
// did not state. Otherwise none, with every fault found added to the field's
// problems at its path ("$.sprites[3].draw.tone: unknown tone name ...").
std::optional<Recipe> ReadRecipe(const engine::JsonField& draw);

}  // namespace art
