#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/backend/sdl/SoftwareRenderer.h"

// Words drawn on a framed picture (a ribbon, a button, a badge, a field) keep
// clear of the frame's edges: the checks read the prefabs and the atlases'
// drawing declarations and measure each line with the game's own font.

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return json::parse(text.str(), nullptr, false);
}

// "TD_SpriteAltas/<atlas>:<sprite>" to what the sprite's picture draws.
std::map<std::string, std::string> ArtOfSprites() {
  std::map<std::string, std::string> art;
  for (const auto& e : fs::directory_iterator(fs::path(TANDORY_SOURCE_ASSETS) / "TD_SpriteAltas")) {
    if (e.path().extension() != ".json") continue;
    const json atlas = ReadJson(e.path());
    for (const json& sprite : atlas.value("sprites", json::array()))
      if (sprite.contains("draw"))
        art["TD_SpriteAltas/" + e.path().stem().string() + ":" + sprite.value("name", "")] =
            sprite["draw"].value("art", "");
  }
  return art;
}

const json* ComponentOf(const json& node, const std::string& type) {
  const auto components = node.find("components");
  if (components == node.end()) return nullptr;
  for (const json& c : *components)
    if (c.value("type", "") == type) return &c;
  return nullptr;
}

// The room a frame of that art and size leaves for a line, or none for a
// picture that is no frame: the width between its ends less a margin, and the
// height of its face.
struct Room {
  float width = 0, height = 0;
};
Room RoomOn(const std::string& art, float w, float h) {
  if (art == "Ribbon") {
    // The band between the tails (as the art draws it), less 0.3 of the height each side.
    const float band = (w - 0.12f * h) * (1.0f - 0.224f);
    return {band - 0.6f * h, h * 0.88f * 0.78f};
  }
  // A tip's face is above its tail.
  if (art == "Tip") return {w - 0.8f * h, h * 0.9f * 0.76f};
  // Pills: the round ends and a margin are no room for words.
  if (art == "Button" || art == "Badge" || art == "Field") return {w - 0.8f * h, h * 0.88f};
  return {};
}

// A line's letters fill about 0.7 of its font size; they keep as much again clear above and below.
constexpr float kMostFontPerHeight = 0.7f;

struct Crowded {
  std::string where;
  float size, room;  // how much the words take and how much the frame leaves, across or up
};

class LabelFitTest : public ::testing::Test {
 protected:
  LabelFitTest() : art_(ArtOfSprites()) {
    renderer_.BeginFrame(16, 16, {});
    renderer_.EndFrame();
  }

  // Every text that is a child of a framed image in this prefab and runs too close to the frame's edges.
  void Check(const fs::path& prefab, const json& node, std::vector<Crowded>& crowded) {
    const json* image = ComponentOf(node, "Image");
    const auto art = image ? art_.find(image->value("sprite", "")) : art_.end();
    const json size = node.contains("rect") ? node["rect"].value("size", json::array({0, 0})) : json::array({0, 0});
    const Room room = art == art_.end() ? Room{} : RoomOn(art->second, size[0].get<float>(), size[1].get<float>());
    for (const json& child : node.value("children", json::array())) {
      const json* text = ComponentOf(child, "Text");
      const std::string words = text ? text->value("text", "") : "";
      if (room.width > 0 && !words.empty() && words.find('<') == std::string::npos) {
        const int32_t fontSize = text->value("fontSize", 40);
        if (fontSize > kMostFontPerHeight * room.height)
          crowded.push_back(
              {prefab.filename().string() + " " + child.value("name", "") + " font " + std::to_string(fontSize),
               static_cast<float>(fontSize), kMostFontPerHeight * room.height});
        const float offset =
            child.contains("rect") && child["rect"].contains("pos") ? child["rect"]["pos"][0].get<float>() : 0.0f;
        std::stringstream lines(words);
        for (std::string line; std::getline(lines, line);) {
          const float width = renderer_.MeasureText(line, fontSize, false).x;
          if (std::fabs(offset) * 2 + width > room.width)
            crowded.push_back({prefab.filename().string() + " " + child.value("name", "") + " \"" + line + "\"", width,
                               room.width - std::fabs(offset) * 2});
        }
      }
      Check(prefab, child, crowded);
    }
  }

  std::map<std::string, std::string> art_;
  engine::SoftwareRenderer renderer_;
};

TEST_F(LabelFitTest, WordsOnRibbonsButtonsAndBadgesKeepClearOfTheirEdges) {
  std::vector<Crowded> crowded;
  int prefabs = 0;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(TANDORY_SOURCE_ASSETS) / "TD_Prefabs")) {
    if (e.path().extension() != ".json") continue;
    ++prefabs;
    const json prefab = ReadJson(e.path());
    Check(e.path(), prefab.contains("root") ? prefab["root"] : prefab, crowded);
  }
  EXPECT_GE(prefabs, 10);
  for (const Crowded& c : crowded) ADD_FAILURE() << c.where << " takes " << c.size << ", room for " << c.room;
}

}  // namespace
