/*
 * Turns atlas descriptions into PNG pictures plus a rewritten description that points at them.
 * `DrawFolder` finds the descriptions and hands each to `DrawAtlas`, which reads, renders and
 * saves sprite by sprite, editing the JSON in memory before writing it out. The problems of one
 * sprite gather in `problems_` until `SpriteProblems` folds them into a line of `errors_` and
 * empties the list for the next sprite. A failing sprite or atlas makes the result false but does
 * not stop the ones after it.
 */
#include "tools/art/AtlasArt.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/json/JsonObject.h"
#include "engine/json/JsonParser.h"
#include "tools/art/RecipeReader.h"
#include "tools/art/SpriteRecipe.h"

namespace art {

namespace fs = std::filesystem;

AtlasArt::AtlasArt(fs::path sourceRoot, fs::path outRoot)
    : sourceRoot_(std::move(sourceRoot)), outRoot_(std::move(outRoot)) {}

// Works byte by byte, so "Big Win!" becomes "Big_Win_" and a two-byte UTF-8 letter becomes two
// underscores. Slashes and dots are replaced as well, which keeps the result a single path
// component, and an empty name gives "_".
std::string AtlasArt::FileNameOf(const std::string& sprite) {
  std::string out = sprite.empty() ? "_" : sprite;
  for (char& c : out) {
    bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!safe) c = '_';
  }
  return out;
}

std::optional<AtlasArt::Sprite> AtlasArt::ReadSprite(const engine::JsonField& entry) {
  engine::JsonObject object = entry.Object();
  std::optional<engine::JsonField> nameField = object.Field("name");
  std::optional<std::string> name = nameField ? nameField->String() : std::nullopt;
  // Without a name the size and drawing are not looked at, so only the name's problem is reported.
  if (!name) return std::nullopt;
  std::optional<double> w, h;
  if (std::optional<engine::JsonField> size = object.Field("size")) {
    std::optional<std::vector<engine::JsonField>> sides = size->Elements();
    if (sides && sides->size() == 2) {
      w = (*sides)[0].Double();
      h = (*sides)[1].Double();
    } else if (sides) {
      size->Problem("must be [w, h], found " + std::to_string(sides->size()) + " values");
    }
  }
  // Read as optional so that a missing drawing gets the message below, with its hint on what to
  // write.
  std::optional<engine::JsonField> draw = object.Optional("draw");
  if (!draw) {
    entry.Problem("declares no drawing; give it \"draw\": {\"art\": KIND, ...}");
    return std::nullopt;
  }
  // The drawing is read before the size is judged, so an entry with both wrong reports both in one
  // run.
  std::optional<Recipe> recipe = ReadRecipe(*draw);
  if (!w || !h || !recipe) return std::nullopt;
  // Sides are rounded to the nearest pixel and raised to at least 1: 63.5 gives 64, while 0.4
  // rounds to 0 and becomes 1.
  return Sprite{std::move(*name), std::max(1, static_cast<int>(std::lround(*w))),
                std::max(1, static_cast<int>(std::lround(*h))), std::move(*recipe)};
}

// Looks the name up in the raw JSON because `ReadSprite` returns nothing on failure. An entry that
// is not an object, or whose name is not a string, gets no prefix.
std::string AtlasArt::SpriteProblems(const nlohmann::json& sprite) {
  const auto name = sprite.is_object() ? sprite.find("name") : sprite.end();
  std::string out = name != sprite.end() && name->is_string() ? "sprite " + name->get<std::string>() + ": " : "";
  for (size_t i = 0; i < problems_.size(); ++i) out += (i ? "; " : "") + problems_[i].ToString();
  problems_.clear();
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
  // the same from run to run.
  std::sort(descriptions.begin(), descriptions.end());
  bool ok = true;
  // `DrawAtlas` stands left of `&&` so that it still runs after an earlier atlas has failed.
  for (const auto& d : descriptions) ok = DrawAtlas(folder, d) && ok;
  return ok;
}

bool AtlasArt::DrawAtlas(const std::string& folder, const fs::path& description) {
  const std::string atlasName = description.stem().string();
  const std::string label = folder + "/" + atlasName;
  engine::JsonParseResult parsed = engine::JsonParser::ReadFile(description);
  if (!parsed) {
    errors_.push_back(label + ": $: " + parsed.error);
    return false;
  }
  nlohmann::json atlas = std::move(*parsed.value);
  {
    engine::JsonProblems problems;
    engine::JsonObject top(atlas, "$", problems);
    // Called only for its check: it reports a "sprites" that is not a list. The loop below relies
    // on this having passed.
    if (std::optional<engine::JsonField> sprites = top.Field("sprites")) sprites->Elements();
    if (!problems.empty()) {
      errors_.push_back(label + ": " + problems.front().ToString() + "; an atlas description is {\"sprites\": [...]}");
      return false;
    }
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
  nlohmann::json& sprites = atlas["sprites"];
  for (size_t i = 0; i < sprites.size(); ++i) {
    // A reference, so the edits below land in the `atlas` that is written at the end.
    nlohmann::json& sprite = sprites[i];
    std::optional<Sprite> read =
        ReadSprite(engine::JsonField(sprite, "$.sprites[" + std::to_string(i) + "]", problems_));
    if (!read) {
      errors_.push_back(label + ": " + SpriteProblems(sprite));
      ok = false;
      continue;
    }
    const auto& [name, w, h, recipe] = *read;
    const std::string file = FileNameOf(name) + ".png";
    Surface picture = Render(recipe, w, h);
    cairo_status_t status = cairo_surface_write_to_png(picture.get(), (pictures / file).string().c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
      errors_.push_back(label + ": sprite " + name + ": " + cairo_status_to_string(status));
      ok = false;
      continue;
    }
    sprite["file"] = folder + "/" + atlasName + "/" + file;
    sprite.erase("rect");
    sprite.erase("draw");  // how it was drawn is the generator's business, not the loader's
    ++sprites_;
  }

  // Written even when some sprites failed; their entries stay as they were read.
  const fs::path out = outRoot_ / folder / (atlasName + ".json");
  std::ofstream written(out, std::ios::trunc);
  written << atlas.dump(2) << "\n";
  if (!written) {
    errors_.push_back(label + ": cannot write " + out.string());
    return false;
  }
  ++atlases_;
  return ok;
}

}  // namespace art
