/*
 * Turns a folder of JSON atlas descriptions into PNG files plus rewritten descriptions that point
 * to them. DrawFolder finds and sorts the descriptions and hands each to DrawAtlas, which reads a
 * recipe for each sprite, renders it, saves it and edits the JSON in memory before writing it out.
 * Problems are collected in errors_ and work goes on with the next sprite or atlas, so one run
 * reports as many as it can. The counters and errors_ keep growing across calls.
 */
#include "tools/art/AtlasArt.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tools/art/RecipeReader.h"
#include "tools/art/SpriteRecipe.h"

namespace art {

namespace fs = std::filesystem;

AtlasArt::AtlasArt(fs::path sourceRoot, fs::path outRoot)
    : sourceRoot_(std::move(sourceRoot)), outRoot_(std::move(outRoot)) {}

std::string AtlasArt::FileNameOf(const std::string& sprite) {
  std::string out = sprite.empty() ? "_" : sprite;
  for (char& c : out) {
    // Explicit ranges keep the result independent of the locale. Dots and slashes are replaced
    // too, so "a/b.c" becomes "a_b_c".
    bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!safe) c = '_';
  }
  return out;
}

bool AtlasArt::DrawFolder(const std::string& folder) {
  fs::path dir = sourceRoot_ / folder;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    errors_.push_back("no folder " + dir.string());
    return false;
  }
  std::vector<fs::path> descriptions;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") descriptions.push_back(entry.path());
  // Directory iteration has no set order; sorting keeps the order of drawing and of error lines
  // the same between runs.
  std::sort(descriptions.begin(), descriptions.end());
  bool ok = true;
  // DrawAtlas stands left of `&&` so that it still runs after an earlier atlas has failed.
  for (const auto& d : descriptions) ok = DrawAtlas(folder, d) && ok;
  return ok;
}

bool AtlasArt::DrawAtlas(const std::string& folder, const fs::path& description) {
  const std::string atlasName = description.stem().string();
  const std::string label = folder + "/" + atlasName;
  std::ifstream in(description);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
  // catches.
  nlohmann::json atlas = nlohmann::json::parse(text.str(), nullptr, false);
  if (atlas.is_discarded() || !atlas.is_object() || !atlas.contains("sprites") || !atlas["sprites"].is_array()) {
    errors_.push_back(label + ": not an atlas description {\"sprites\": [...]}");
    return false;
  }

  // Pictures of sprites that were removed since the last run go with the old folder.
  const fs::path pictures = outRoot_ / folder / atlasName;
  std::error_code ec;
  fs::remove_all(pictures, ec);
  fs::create_directories(pictures, ec);
  if (ec) {
    errors_.push_back(label + ": cannot create " + pictures.string() + ": " + ec.message());
    return false;
  }

  bool ok = true;
  for (auto& sprite : atlas["sprites"]) {
    if (!sprite.is_object() || !sprite.contains("name") || !sprite["name"].is_string()) {
      errors_.push_back(label + ": a sprite without a name");
      ok = false;
      continue;
    }
    const std::string name = sprite["name"].get<std::string>();
    const auto& size = sprite.value("size", nlohmann::json::array());
    if (!size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number()) {
      errors_.push_back(label + ": sprite " + name + " has no size [w, h]");
      ok = false;
      continue;
    }
    // Rounds to whole pixels and keeps at least one: 63.5 becomes 64, and 0.3 becomes 1.
    int w = std::max(1, static_cast<int>(std::lround(size[0].get<double>())));
    int h = std::max(1, static_cast<int>(std::lround(size[1].get<double>())));
    if (!sprite.contains("draw")) {
      errors_.push_back(label + ": sprite " + name + " declares no drawing; give it \"draw\": {\"art\": KIND, ...}");
      ok = false;
      continue;
    }
    std::string why;
    const std::optional<Recipe> recipe = ReadRecipe(sprite["draw"], why);
    if (!recipe) {
      errors_.push_back(label + ": sprite " + name + ": " + why);
      ok = false;
      continue;
    }
    const std::string file = FileNameOf(name) + ".png";
    Surface picture = Render(*recipe, w, h);
    cairo_status_t status = cairo_surface_write_to_png(picture.get(), (pictures / file).string().c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
      errors_.push_back(label + ": sprite " + name + ": " + cairo_status_to_string(status));
      ok = false;
      continue;
    }
    // Joined as text, not as an fs::path, so the separator is '/' on every platform.
    sprite["file"] = folder + "/" + atlasName + "/" + file;
    sprite.erase("rect");
    sprite.erase("draw");  // how it was drawn is the generator's business, not the loader's
    ++sprites_;
  }

  const fs::path out = outRoot_ / folder / (atlasName + ".json");
  std::ofstream written(out, std::ios::trunc);
  written << atlas.dump(2) << "\n";
  // Catches a failed open as well as a failed write, since both leave the stream in a failed
  // state.
  if (!written) {
    errors_.push_back(label + ": cannot write " + out.string());
    return false;
  }
  // An atlas counts once its description is written, even if some of its sprites failed and `ok`
  // is false.
  ++atlases_;
  return ok;
}

}  // namespace art
