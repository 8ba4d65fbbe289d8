#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/gfx/SpriteAtlas.h"
#include "tandory/manager/GameWorldFixture.h"

// The build draws every sprite into its own assets folder (TANDORY_ASSETS);
// these checks read what it wrote against the sources (TANDORY_SOURCE_ASSETS).

namespace fs = std::filesystem;

namespace {

// Folders under the assets root that hold atlas files; only their top level is searched.
const char* const kAtlasFolders[] = {"TD_SpriteAltas", "TD_GamePanel_BG"};

// With exceptions switched off, a missing or malformed file yields a discarded json value instead
// of throwing here.
nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str(), nullptr, false);
}

// Resource paths ("TD_SpriteAltas/TD_MenuPanel") of every atlas in the sources.
std::vector<std::string> SourceAtlases() {
  std::vector<std::string> paths;
  for (const char* folder : kAtlasFolders)
    for (const auto& e : fs::directory_iterator(fs::path(TANDORY_SOURCE_ASSETS) / folder))
      if (e.path().extension() == ".json") paths.push_back(std::string(folder) + "/" + e.path().stem().string());
  // Directory order is unspecified; sorting keeps the failure list in the same order from run to
  // run.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Each line starts with a break and an indent, so the list begins below the test's own message.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "\n  " + l;
  return out;
}

}  // namespace

TEST(BuiltAssets, EverySpriteHasAPictureOfItsSize) {
  std::vector<std::string> problems;
  int pictures = 0;
  for (const std::string& path : SourceAtlases()) {
    nlohmann::json source = ReadJson(fs::path(TANDORY_SOURCE_ASSETS) / (path + ".json"));
    nlohmann::json built = ReadJson(fs::path(TANDORY_ASSETS) / (path + ".json"));
    std::string error;
    auto atlas = engine::SpriteAtlas::FromJson(path, built, error);
    if (!atlas) {
      problems.push_back(path + ": the built atlas does not load: " + error);
      continue;
    }
    // The loop follows the source entries, not the built ones, because a sprite lost in the build
    // would otherwise go unnoticed.
    for (const auto& entry : source.value("sprites", nlohmann::json::array())) {
      const std::string name = entry.value("name", "");
      const engine::Sprite* sprite = atlas->GetSprite(name);
      if (!sprite) {
        problems.push_back(path + ": " + name + " is missing from the built atlas");
        continue;
      }
      if (sprite->textureFile.empty()) {
        problems.push_back(path + ": " + name + " names no picture");
        continue;
      }
      const fs::path file = fs::path(TANDORY_ASSETS) / sprite->textureFile;
      // Cairo returns a surface object even when reading fails, with the failure in its status.
      // That is why the status is tested first and the surface is destroyed on both paths.
      cairo_surface_t* png = cairo_image_surface_create_from_png(file.string().c_str());
      if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        problems.push_back(path + ": " + name + ": " + file.string() + " is not a readable PNG");
      } else {
        // Sizes may be fractional: 30.4 by 20.6 must give a picture of 30 by 21, and a side that
        // rounds to 0 still gets one pixel.
        int w = std::max(1, static_cast<int>(std::lround(sprite->size.x)));
        int h = std::max(1, static_cast<int>(std::lround(sprite->size.y)));
        if (cairo_image_surface_get_width(png) != w || cairo_image_surface_get_height(png) != h)
          problems.push_back(path + ": " + name + " is " + std::to_string(cairo_image_surface_get_width(png)) + "x" +
                             std::to_string(cairo_image_surface_get_height(png)) + ", not " + std::to_string(w) + "x" +
                             std::to_string(h));
        else
          ++pictures;
      }
      cairo_surface_destroy(png);
    }
  }
  EXPECT_TRUE(problems.empty()) << Joined(problems);
  // Without this, finding no atlases at all would leave the problem list empty and pass.
  EXPECT_GT(pictures, 0);
}

// Every prefab of the game, built in a running game world from the built
// assets: each image's sprite must exist in its atlas (the loader refuses a
// prefab otherwise) and have a picture to draw.
class PrefabSpritesTest : public GameWorldFixture {
 protected:
  // Paths come back relative to the assets root, with forward slashes and no extension, the form
  // LoadJson and Instantiate are given: TD_Prefabs/A/B.json becomes TD_Prefabs/A/B.
  static std::vector<std::string> Prefabs() {
    std::vector<std::string> paths;
    const fs::path root = fs::path(TANDORY_ASSETS);
    for (const auto& e : fs::recursive_directory_iterator(root / "TD_Prefabs"))
      if (e.path().extension() == ".json")
        paths.push_back(fs::relative(e.path(), root).replace_extension().generic_string());
    std::sort(paths.begin(), paths.end());
    return paths;
  }

  // Every "ATLAS:NAME" sprite reference in a prefab or scene tree.
  static void SpriteRefs(const nlohmann::json& node, std::vector<std::string>& out) {
    if (node.is_object()) {
      for (auto& [key, value] : node.items()) {
        // An empty sprite string is no reference: it falls to the recursive call, which ignores
        // plain values. A sprite key that holds an object or array is searched like any other.
        if (key == "sprite" && value.is_string() && !value.get<std::string>().empty())
          out.push_back(value.get<std::string>());
        else
          SpriteRefs(value, out);
      }
    } else if (node.is_array()) {
      for (const auto& v : node) SpriteRefs(v, out);
    }
  }

  // Needs a launched world, since atlases are loaded through world_. Problems are added to the
  // caller's list under the given label.
  void CheckRefs(const std::string& label, const nlohmann::json& tree, std::vector<std::string>& problems) {
    std::vector<std::string> refs;
    SpriteRefs(tree, refs);
    for (const auto& ref : refs) {
      // Splits at the last colon, so everything before it is the atlas path and the rest the
      // sprite's name.
      size_t colon = ref.rfind(':');
      if (colon == std::string::npos) {
        problems.push_back(label + ": sprite " + ref + " is not ATLAS:NAME");
        continue;
      }
      const engine::SpriteAtlas* atlas = world_->resources().LoadAtlas(ref.substr(0, colon));
      // A missing atlas and a missing sprite end in the same report. A sprite with an empty
      // textureFile is reported too, because the path is then the assets folder and no regular
      // file.
      const engine::Sprite* sprite = atlas ? atlas->GetSprite(ref.substr(colon + 1)) : nullptr;
      if (!sprite)
        problems.push_back(label + ": no sprite " + ref);
      else if (!fs::is_regular_file(fs::path(TANDORY_ASSETS) / sprite->textureFile))
        problems.push_back(label + ": sprite " + ref + " has no picture");
    }
  }
};

TEST_F(PrefabSpritesTest, EveryPrefabBuildsWithAllItsSprites) {
  Launch();
  std::vector<std::string> problems;
  const std::vector<std::string> prefabs = Prefabs();
  ASSERT_FALSE(prefabs.empty());
  for (const std::string& path : prefabs) {
    const nlohmann::json* tree = world_->resources().LoadJson(path);
    ASSERT_NE(tree, nullptr) << path;
    CheckRefs(path, *tree, problems);
    // Marks the place in the log, so that only errors raised while building this prefab are quoted
    // as the reason.
    const int64_t before = world_->log().lastNumber();
    if (!world_->resources().Instantiate(path, nullptr)) {
      std::string why;
      for (const auto& line : world_->log().LinesAfter(before))
        if (line.level == engine::Log::Level::Error) why += " " + line.text;
      problems.push_back(path + ": does not build:" + why);
    }
  }
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(PrefabSpritesTest, TheScenesNameOnlySpritesThatExist) {
  // The scenes are only read from disk, not built; the world is launched for the atlas lookups in
  // CheckRefs.
  Launch();
  std::vector<std::string> problems;
  for (const auto& e : fs::directory_iterator(fs::path(TANDORY_ASSETS) / "scenes"))
    if (e.path().extension() == ".json") CheckRefs(e.path().filename().string(), ReadJson(e.path()), problems);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

namespace {

// The drawing declared for one sprite of a source atlas, or null.
nlohmann::json DrawingOf(const std::string& atlas, const std::string& sprite) {
  nlohmann::json source = ReadJson(fs::path(TANDORY_SOURCE_ASSETS) / "TD_SpriteAltas" / (atlas + ".json"));
  for (const auto& entry : source.value("sprites", nlohmann::json::array()))
    if (entry.value("name", "") == sprite) return entry.value("draw", nlohmann::json());
  return nullptr;
}

}  // namespace

// A counter's icon names what its number counts: the menu's special-token
// counter shows star coins on the dice board and wheel, diamonds at the slots
// and lucky sevens at the scratch cards, so its three icons must be the
// pictures the redeem shop draws for those currencies, not the games' own.
TEST(BuiltAssets, EachMenuCounterIconIsTheIconOfWhatItCounts) {
  const struct {
    const char* menuSprite;
    const char* shopSprite;
  } pairs[] = {
      {"TD_Sprite_Menu_DiceToken", "TD_Sprite_Shop_StarCoin"},
      {"TD_Sprite_Menu_SlotsToken", "TD_Sprite_Shop_Diamond"},
      {"TD_Sprite_Menu_ScratchToken", "TD_Sprite_Shop_Lucky777"},
      {"TD_Sprite_Menu_Gold", "TD_Sprite_Shop_OneGold"},
      {"TD_Sprite_Menu_CashB", "TD_Sprite_Shop_Dollar"},
      {"TD_Sprite_Menu_RedDiamond", "TD_Sprite_Shop_RedDiamond"},
  };
  for (const auto& p : pairs) {
    const nlohmann::json menu = DrawingOf("TD_MenuPanel", p.menuSprite);
    const nlohmann::json shop = DrawingOf("TD_PopPanel_Shop", p.shopSprite);
    ASSERT_TRUE(menu.is_object()) << p.menuSprite;
    ASSERT_TRUE(shop.is_object()) << p.shopSprite;
    EXPECT_EQ(menu.value("icon", ""), shop.value("icon", "")) << p.menuSprite << " beside " << p.shopSprite;
  }
}

// The two slots-out entries and the settings drawer's slots shortcut open the
// dice board, the way into the mini-games, so none of them may wear the
// picture of one game: a slot machine there read as "every slot-machine
// button opens the dice board". The entries' two faces alternate, so they differ.
TEST(BuiltAssets, TheSlotsOutEntriesAreDrawnAsTheDoorToTheGamesNotAsOneGame) {
  const nlohmann::json faceA = DrawingOf("TD_MenuPanel", "TD_Sprite_Menu_SlotsA");
  const nlohmann::json faceB = DrawingOf("TD_MenuPanel", "TD_Sprite_Menu_SlotsB");
  const nlohmann::json shortcut = DrawingOf("TD_PopPanel_Setting", "TD_Sprite_Setting_Slots");
  ASSERT_TRUE(faceA.is_object() && faceB.is_object() && shortcut.is_object());
  EXPECT_NE(faceA, faceB) << "the entry's two faces alternate";
  for (const char* tab :
       {"TD_Sprite_Menu_ScratchOn", "TD_Sprite_Menu_DiceOn", "TD_Sprite_Menu_SlotsOn", "TD_Sprite_Menu_WheelOn"}) {
    const std::string gameIcon = DrawingOf("TD_MenuPanel", tab).value("icon", "");
    ASSERT_FALSE(gameIcon.empty()) << tab;
    for (const nlohmann::json* face : {&faceA, &faceB, &shortcut}) {
      const std::string drawn = face->value("icon", "");
      EXPECT_NE(drawn.rfind(gameIcon, 0), 0u) << drawn << " is the picture of the game of " << tab;
    }
  }
}
