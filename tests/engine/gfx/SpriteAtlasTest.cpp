/*
 * Checks how sprite atlases are loaded from JSON files and how prefab images refer to their
 * sprites. The fixture points a world's resources at an asset folder, registers the component
 * types, loads a scene and writes one valid atlas; the tests add further files or prefabs and load
 * them through the world's resources. A load that fails gives null and an error in the world's
 * log, so the tests look at both the result and the log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AssetFolder.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/gfx/ScratchLayer.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/ui/Image.h"

namespace {

using engine::Log;

class SpriteAtlasTest : public ::testing::Test {
 protected:
  SpriteAtlasTest() : scope_(world_.Enter()) {
    world_.log().SetEcho(false);
    world_.resources().SetRoot(assets_.root());
    engine::RegisterEngineComponents(world_.resources().components());
    // The scene's function adds nothing, so the objects the tests look at come from their own
    // prefabs.
    world_.scenes().Register(0, "Test", [](engine::Scene&) {});
    world_.LoadSceneNow(0);
    // The two sprites cover both sources of a picture: Spin is a rect of the atlas's image, while
    // LightA names a file of its own and has no rect.
    assets_.Write("TD_SpriteAltas/TD_GamePanel_Slots.json", R"({
      "image": "TD_SpriteAltas/TD_GamePanel_Slots.png",
      "sprites": [
        {"name": "TD_Sprite_Slots_Spin", "size": [320, 120], "rect": [0, 0, 320, 120]},
        {"name": "TD_Sprite_Slots_LightA", "size": [900, 700], "file": "TD_GamePanel_BG/light.png"}
      ]})");
  }
  size_t Errors() {
    size_t n = 0;
    // The comparison adds 1 for an error line and 0 for one of another level.
    for (const auto& line : world_.log().lines()) n += line.level == Log::Level::Error;
    return n;
  }

  // The order of these members matters: scope_ is made by a call on world_, so world_ must be
  // declared before it. Destruction runs the other way, so the scope ends while the world still
  // exists, and the folder object outlives both.
  AssetFolder assets_;
  engine::World world_;
  engine::ContextScope scope_;
};

TEST_F(SpriteAtlasTest, SpritesByNameAndNullForAMissingOne) {
  // An atlas is named by its path under the root without the ".json" that its file carries.
  const engine::SpriteAtlas* atlas = world_.resources().LoadAtlas("TD_SpriteAltas/TD_GamePanel_Slots");
  ASSERT_NE(atlas, nullptr);
  const engine::Sprite* spin = atlas->GetSprite("TD_Sprite_Slots_Spin");
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->size, (engine::Vector2{320, 120}));
  EXPECT_EQ(spin->atlas, "TD_SpriteAltas/TD_GamePanel_Slots");
  EXPECT_EQ(spin->textureFile, "TD_SpriteAltas/TD_GamePanel_Slots.png");
  // A sprite's own file takes the place of the atlas's image.
  EXPECT_EQ(atlas->GetSprite("TD_Sprite_Slots_LightA")->textureFile, "TD_GamePanel_BG/light.png");
  // Asking for an unknown sprite is only a null, not an error: the count at the end of the test is
  // still 0.
  EXPECT_EQ(atlas->GetSprite("TD_Sprite_Slots_Nope"), nullptr);
  EXPECT_EQ(world_.resources().LoadAtlas("TD_SpriteAltas/TD_GamePanel_Slots"), atlas) << "loaded once";
  EXPECT_EQ(Errors(), 0u);
}

TEST_F(SpriteAtlasTest, MissingOrBrokenAtlasIsNullWithOneLoggedLine) {
  // Messages give the place as a path from the root `$`, with list positions counted from 0:
  // `rect[2]` is the "w" in [0, 0, "w", 1], and a name listed twice is reported at its second use,
  // `sprites[1]`. For the first two cases only the null and the single error are checked.
  struct Case {
    const char* name;
    const char* json;     // null: no file at all
    const char* message;  // the line after the atlas's path; null: not checked
  } cases[] = {
      {"missing", nullptr, nullptr},
      {"not JSON", "{sprites", nullptr},
      {"no sprite list", R"({"image": "x.png"})", "$.sprites: missing key"},
      {"sprites not a list", R"({"sprites": {}})", "$.sprites: must be an array, found an object"},
      {"image not a string", R"({"image": 3, "sprites": []})", "$.image: must be a string, found 3"},
      {"sprite not an object", R"({"sprites": [7]})", "$.sprites[0]: must be an object, found 7"},
      {"sprite without a size", R"({"sprites": [{"name": "a"}]})", "$.sprites[0].size: missing key"},
      {"sprite without a name", R"({"sprites": [{"size": [1, 1]}]})", "$.sprites[0].name: missing key"},
      {"size of three", R"({"sprites": [{"name": "a", "size": [1, 1, 1]}]})",
       "$.sprites[0].size: must be [width, height], found 3 values"},
      {"negative size", R"({"sprites": [{"name": "a", "size": [1, -1]}]})",
       "$.sprites[0].size: must be [width, height] with no negative side"},
      {"rect of text", R"({"sprites": [{"name": "a", "size": [1, 1], "rect": [0, 0, "w", 1]}]})",
       "$.sprites[0].rect[2]: must be a number, found a string"},
      {"file not a string", R"({"sprites": [{"name": "a", "size": [1, 1], "file": null}]})",
       "$.sprites[0].file: must be a string, found null"},
      {"a name twice", R"({"sprites": [{"name": "a", "size": [1, 1]}, {"name": "a", "size": [2, 2]}]})",
       "$.sprites[1].name: sprite a is listed twice"},
  };
  for (const Case& c : cases) {
    // The case's name is also its file name, so no case loads a path that an earlier one has
    // already asked for.
    std::string path = std::string("TD_SpriteAltas/") + c.name;
    if (c.json) assets_.Write(path + ".json", c.json);
    // Emptied before the load, so that the count below covers this case alone.
    world_.log().Clear();
    EXPECT_EQ(world_.resources().LoadAtlas(path), nullptr) << c.name;
    EXPECT_EQ(Errors(), 1u) << c.name;
    if (c.message) {
      EXPECT_TRUE(world_.log().Contains(Log::Level::Error, "Resources: sprite atlas " + path + ": " + c.message))
          << c.name << ": " << world_.log().lines().back().text;
    }
  }
}

TEST_F(SpriteAtlasTest, KeysOfTheArtToolsAreLeftAlone) {
  // "draw" is a key the loader does not report, strict as it is about the keys it reads. This
  // atlas has no image and its sprite no file, and that is no error either.
  assets_.Write("TD_SpriteAltas/Drawn.json",
                R"({"sprites": [{"name": "a", "size": [2, 3], "draw": {"shape": "disc"}}]})");
  const engine::SpriteAtlas* atlas = world_.resources().LoadAtlas("TD_SpriteAltas/Drawn");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->GetSprite("a")->size, (engine::Vector2{2, 3}));
  EXPECT_EQ(Errors(), 0u);
}

TEST_F(SpriteAtlasTest, PrefabImagesTakeSpritesColoursAndMaterials) {
  // A sprite is referred to as atlas path, colon, sprite name. The second child has a ScratchLayer
  // next to its Image, listed after it, and nothing in the JSON that ties the two together.
  auto prefab = nlohmann::json::parse(R"({
    "name": "TD_GamePanel_Slots",
    "children": [
      {"name": "img_L", "components": [{"type": "Image", "sprite": "TD_SpriteAltas/TD_GamePanel_Slots:TD_Sprite_Slots_Spin",
        "color": [1, 0.5, 0, 0.25], "raycastTarget": false,
        "material": {"offsets": {"_MainTex": [0, 0.94]}, "floats": {"_Alpha": 1}}}]},
      {"name": "img_Mask", "components": [{"type": "Image"}, {"type": "ScratchLayer", "cells": [9, 3]}]}
    ]})");
  engine::GameObject* root = world_.resources().InstantiateJson(prefab, "TD_GamePanel_Slots", nullptr);
  ASSERT_NE(root, nullptr);
  auto* reel = root->FindChild("img_L")->GetComponent<engine::Image>();
  // Fatal if null, as the next line reads through the pointer.
  ASSERT_NE(reel->sprite, nullptr);
  EXPECT_EQ(reel->sprite->name, "TD_Sprite_Slots_Spin");
  EXPECT_EQ(reel->color, (engine::Color{1, 0.5f, 0, 0.25f}));
  EXPECT_FALSE(reel->raycastTarget);
  EXPECT_EQ(reel->material().GetTextureOffset("_MainTex"), (engine::Vector2{0, 0.94f}));
  EXPECT_EQ(reel->material().GetFloat("_Alpha"), 1.0f);

  engine::GameObject* mask = root->FindChild("img_Mask");
  const engine::ScratchLayer* layer = mask->GetComponent<engine::ScratchLayer>();
  EXPECT_EQ(layer->columns(), 9);
  // Sitting on the same object is enough for the image's material to get the layer.
  EXPECT_EQ(mask->GetComponent<engine::Image>()->material().maskLayer(), layer) << "the cover reads its layer";
}

TEST_F(SpriteAtlasTest, APrefabNamingAMissingSpriteFailsWithTheName) {
  // The atlas is the valid one from the fixture, so the sprite's name is the only thing wrong.
  auto prefab = nlohmann::json::parse(R"({"name": "P", "components": [
    {"type": "Image", "sprite": "TD_SpriteAltas/TD_GamePanel_Slots:TD_Sprite_Slots_Gone"}]})");
  // One bad reference refuses the whole prefab, instead of giving an object whose image has no
  // sprite. The error names the JSON path and both halves of the reference.
  EXPECT_EQ(world_.resources().InstantiateJson(prefab, "P", nullptr), nullptr);
  EXPECT_TRUE(world_.log().Contains(
      Log::Level::Error,
      "prefab P: $.components[0].sprite: atlas TD_SpriteAltas/TD_GamePanel_Slots has no sprite TD_Sprite_Slots_Gone"));
}

}  // namespace
