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

#include "Tandory/UI/GamePanels/TD_GamePanel_Scratch.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_CashReward.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Reward.h"
#include "engine/backend/sdl/SoftwareRenderer.h"

// Words drawn on a framed picture (a ribbon, a button, a badge, a field) keep
// clear of the frame's edges, labels keep clear of the icons beside them, and
// buttons on a card stay on its field: the checks read the prefabs (the
// layer's and the host's) and the atlases' drawing declarations and measure
// each line with the game's own font.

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
  // The host's screen and its pops are drawn the same way.
  const fs::path host = fs::path(TANDORY_SOURCE_ASSETS) / "Host" / "Match3.json";
  Check(host, ReadJson(host), crowded);
  EXPECT_GE(prefabs, 10);
  for (const Crowded& c : crowded) ADD_FAILURE() << c.where << " takes " << c.size << ", room for " << c.room;
}

// ---- icons beside labels, buttons on cards ------------------------------------

// A rect in its parent's space, origin at the parent's centre, y up.
struct Area {
  float left = 0, right = 0, bottom = 0, top = 0;
  float width() const { return right - left; }
  float height() const { return top - bottom; }
  float cx() const { return (left + right) / 2; }
  float cy() const { return (bottom + top) / 2; }
};

float At(const json& pair, int i, float fallback) {
  return pair.is_array() && pair.size() > static_cast<size_t>(i) ? pair[i].get<float>() : fallback;
}

// Where a child's rect lies in a parent of that size, from its anchors, pivot,
// position and size, as the layout places it.
Area AreaIn(const json& node, float parentW, float parentH) {
  const json rect = node.value("rect", json::object());
  const json anchor = rect.value("anchor", json::array({0.5, 0.5}));
  const json aMin = rect.value("anchorMin", anchor), aMax = rect.value("anchorMax", anchor);
  const json pivot = rect.value("pivot", json::array({0.5, 0.5}));
  const json pos = rect.value("pos", json::array({0, 0})), size = rect.value("size", json::array({0, 0}));
  Area a;
  const float parent[2] = {parentW, parentH};
  float lo[2], hi[2];
  for (int i = 0; i < 2; ++i) {
    const float mn = At(aMin, i, 0.5f), mx = At(aMax, i, 0.5f), pv = At(pivot, i, 0.5f);
    const float extent = (mx - mn) * parent[i] + At(size, i, 0);
    const float pivotAt = -parent[i] / 2 + (mn + (mx - mn) * pv) * parent[i] + At(pos, i, 0);
    lo[i] = pivotAt - pv * extent;
    hi[i] = lo[i] + extent;
  }
  a.left = lo[0], a.right = hi[0], a.bottom = lo[1], a.top = hi[1];
  return a;
}

// Texts the layer's code writes into a label over what the prefab holds, by
// prefab file and label name: a label must fit beside its icon with any of them.
std::map<std::string, std::vector<std::string>> RunTimeTexts() {
  namespace UI = Tandory::UI;
  return {
      {"TD_PopPanel_Reward.json text_buttonText",
       {UI::TD_PopPanel_Reward::str_RandomBig, UI::TD_PopPanel_Reward::str_RandomSmall,
        UI::TD_PopPanel_Reward::str_AdClaim, UI::TD_PopPanel_Reward::str_AdDouble}},
      {"TD_PopPanel_CashReward.json text_get",
       {UI::TD_PopPanel_CashReward::RandomLabel, UI::TD_PopPanel_CashReward::AdSaveLabel}},
      {"TD_GamePanel_Scratch.json text_btn",
       {UI::TD_GamePanel_Scratch::str_SpeedUp, UI::TD_GamePanel_Scratch::str_Free}},
  };
}

// A label or icon turned about its centre (a wheel's sectors) is laid along its
// turn, which these upright boxes do not follow.
bool Turned(const json& node) { return node.contains("rect") && node["rect"].value("rotation", 0.0f) != 0.0f; }

// Space kept clear between an icon and the letters beside it.
constexpr float kIconGap = 8.0f;

class IconFitTest : public LabelFitTest {
 protected:
  // Every label drawn across an icon of its own group, or nearer to it than the gap.
  void CheckIcons(const fs::path& prefab, const json& node, float w, float h, std::vector<std::string>& crowded) {
    std::vector<std::pair<std::string, Area>> icons;
    const json children = node.value("children", json::array());
    for (const json& child : children) {
      const json* image = ComponentOf(child, "Image");
      if (!image || child.value("active", true) == false || image->value("sprite", "").empty() || Turned(child))
        continue;
      const auto art = art_.find(image->value("sprite", ""));
      if (art == art_.end() || art->second != "Icon") continue;
      Area a = AreaIn(child, w, h);
      // An icon is drawn in the square centred in its rect.
      const float side = std::min(a.width(), a.height());
      icons.push_back(
          {child.value("name", ""), {a.cx() - side / 2, a.cx() + side / 2, a.cy() - side / 2, a.cy() + side / 2}});
    }
    for (const json& child : children) {
      const json* text = ComponentOf(child, "Text");
      if (!icons.empty() && text && !Turned(child)) {
        const std::string name = child.value("name", "");
        std::vector<std::string> lines{text->value("text", "")};
        const auto more = runTime_.find(prefab.filename().string() + " " + name);
        if (more != runTime_.end()) lines.insert(lines.end(), more->second.begin(), more->second.end());
        const Area box = AreaIn(child, w, h);
        const int32_t fontSize = text->value("fontSize", 40);
        const std::string alignment = text->value("alignment", "center");
        for (const std::string& line : lines) {
          if (line.empty() || line.find('<') != std::string::npos || line.find('\n') != std::string::npos) continue;
          const size_t first = line.find_first_not_of(' '), last = line.find_last_not_of(' ');
          if (first == std::string::npos) continue;
          const float all = renderer_.MeasureText(line, fontSize, false).x;
          const float lead = first ? renderer_.MeasureText(line.substr(0, first), fontSize, false).x : 0.0f;
          const float ink = renderer_.MeasureText(line.substr(first, last - first + 1), fontSize, false).x;
          const float start = alignment == "left"    ? box.left
                              : alignment == "right" ? box.right - all
                                                     : box.cx() - all / 2;
          const Area letters{start + lead, start + lead + ink, box.cy() - 0.35f * fontSize,
                             box.cy() + 0.35f * fontSize};
          for (const auto& [iconName, icon] : icons) {
            const bool across = letters.left < icon.right + kIconGap && icon.left < letters.right + kIconGap;
            const bool level = letters.bottom < icon.top && icon.bottom < letters.top;
            if (across && level)
              crowded.push_back(prefab.filename().string() + " " + iconName + " against " + name + " \"" + line +
                                "\": icon " + std::to_string(icon.left) + ".." + std::to_string(icon.right) +
                                ", letters " + std::to_string(letters.left) + ".." + std::to_string(letters.right));
          }
        }
      }
    }
    for (const json& child : children) {
      const Area a = AreaIn(child, w, h);
      CheckIcons(prefab, child, a.width(), a.height(), crowded);
    }
  }

  // Every button on a card that leaves the card's lighter field, where the
  // card's art puts what the player presses.
  void CheckCards(const fs::path& prefab, const json& node, float w, float h, std::vector<std::string>& outside) {
    const json* image = ComponentOf(node, "Image");
    const auto art = image ? art_.find(image->value("sprite", "")) : art_.end();
    const json children = node.value("children", json::array());
    if (art != art_.end() && art->second == "Card") {
      const Area field = CardField(image->value("sprite", ""), w, h);
      for (const json& child : children) {
        if (!ComponentOf(child, "Button")) continue;
        const Area b = AreaIn(child, w, h);
        if (b.left < field.left || b.right > field.right || b.bottom < field.bottom || b.top > field.top)
          outside.push_back(prefab.filename().string() + " " + child.value("name", "") + " leaves the field of " +
                            node.value("name", "") + ": " + std::to_string(b.bottom) + ".." + std::to_string(b.top) +
                            " against " + std::to_string(field.bottom) + ".." + std::to_string(field.top));
      }
    }
    for (const json& child : children) {
      const Area a = AreaIn(child, w, h);
      CheckCards(prefab, child, a.width(), a.height(), outside);
    }
  }

  // The lighter field of a card picture drawn at its atlas size and stretched
  // over a rect of w x h: inside the rim, below the title band (as the art draws it).
  Area CardField(const std::string& sprite, float w, float h) {
    const auto size = spriteSizes_.find(sprite);
    const float sw = size == spriteSizes_.end() ? w : size->second.first;
    const float sh = size == spriteSizes_.end() ? h : size->second.second;
    const float m = std::min(sw, sh) * 0.04f;
    const float outerW = sw - 2 * m, outerH = sh - 2 * m;
    const float rim = std::max(4.0f, std::min(outerW, outerH) * 0.032f);
    const float innerX = m + rim, innerY = m + rim, innerW = outerW - 2 * rim, innerH = outerH - 2 * rim;
    // In the picture's pixels from its top left, then onto the rect, centred, y up.
    const float left = innerX + rim * 1.4f, right = innerX + innerW - rim * 1.4f;
    const float top = innerY + innerH * 0.16f, bottom = innerY + innerH * 0.96f;
    const float kx = w / sw, ky = h / sh;
    return {-w / 2 + left * kx, -w / 2 + right * kx, h / 2 - bottom * ky, h / 2 - top * ky};
  }

  void SetUp() override {
    for (const auto& e : fs::directory_iterator(fs::path(TANDORY_SOURCE_ASSETS) / "TD_SpriteAltas")) {
      if (e.path().extension() != ".json") continue;
      for (const json& sprite : ReadJson(e.path()).value("sprites", json::array())) {
        const json size = sprite.value("size", json::array({0, 0}));
        spriteSizes_["TD_SpriteAltas/" + e.path().stem().string() + ":" + sprite.value("name", "")] = {At(size, 0, 0),
                                                                                                       At(size, 1, 0)};
      }
    }
  }

  // The prefabs of the layer and the host's screen, each with the size its root takes on a 1080 x 1920 canvas.
  std::vector<fs::path> Prefabs() const {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(TANDORY_SOURCE_ASSETS) / "TD_Prefabs"))
      if (e.path().extension() == ".json") files.push_back(e.path());
    files.push_back(fs::path(TANDORY_SOURCE_ASSETS) / "Host" / "Match3.json");
    std::sort(files.begin(), files.end());
    return files;
  }

  std::map<std::string, std::vector<std::string>> runTime_ = RunTimeTexts();
  std::map<std::string, std::pair<float, float>> spriteSizes_;
};

TEST_F(IconFitTest, LabelsKeepClearOfTheIconsBesideThem) {
  std::vector<std::string> crowded;
  for (const fs::path& file : Prefabs()) {
    const json prefab = ReadJson(file);
    const json& root = prefab.contains("root") ? prefab["root"] : prefab;
    const Area screen = AreaIn(root, 1080, 1920);
    CheckIcons(file, root, screen.width(), screen.height(), crowded);
  }
  for (const std::string& c : crowded) ADD_FAILURE() << c;
}

// The host's pops are cards over its board: what they offer sits on the card's
// field, not across its rim.
TEST_F(IconFitTest, ButtonsOnTheHostsPopsStayOnTheCardsField) {
  const fs::path file = fs::path(TANDORY_SOURCE_ASSETS) / "Host" / "Match3.json";
  const json root = ReadJson(file);
  const Area screen = AreaIn(root, 1080, 1920);
  std::vector<std::string> outside;
  int pops = 0;
  for (const json& child : root.value("children", json::array())) {
    const std::string name = child.value("name", "");
    if (name.size() < 3 || name.compare(name.size() - 3, 3, "Pop") != 0) continue;
    ++pops;
    const Area pop = AreaIn(child, screen.width(), screen.height());
    CheckCards(file, child, pop.width(), pop.height(), outside);
  }
  EXPECT_EQ(pops, 2) << "the out-of-moves and level-complete pops";
  for (const std::string& o : outside) ADD_FAILURE() << o;
}

}  // namespace
