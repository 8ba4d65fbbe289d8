/*
 * Loads a table of named sprites from a parsed JSON description, or takes them one by one from
 * code, and hands out pointers to the stored entries. FromJson walks the document through field
 * readers that all append to one problem list, and the first failed read ends the load with that
 * list's first problem as the error. A half-filled atlas is dropped on the way out, so a caller
 * gets the whole table or null. The atlas image is read before the sprites because each sprite
 * without a file takes it over.
 */
#include "engine/gfx/SpriteAtlas.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/JsonObject.h"

namespace engine {

namespace {

// `count` finite floats, by the JSON reader's rule; `shape` names them for the message.
bool ReadNumbers(const JsonField& field, size_t count, std::string_view shape, float* out) {
  std::optional<std::vector<JsonField>> numbers = field.Elements();
  if (!numbers) return false;
  // The count must match exactly: a size of [4, 5, 6] is refused with "found 3 values" rather than
  // cut to two.
  if (numbers->size() != count) {
    field.Problem("must be " + std::string(shape) + ", found " + std::to_string(numbers->size()) + " values");
    return false;
  }
  for (size_t i = 0; i < count; ++i) {
    std::optional<float> number = (*numbers)[i].Float();
    if (!number) return false;
    // A failure at a later element leaves the earlier ones already written, so `out` has meaning
    // only after a true result.
    out[i] = *number;
  }
  return true;
}

// A sprite's other keys (the art recipe's "draw") belong to the tools and are left alone.
bool ReadSprite(const JsonField& entry, Sprite& sprite) {
  JsonObject fields = entry.Object();
  std::optional<JsonField> name = fields.Field("name");
  std::optional<std::string> text = name ? name->String() : std::nullopt;
  if (!text) return false;
  sprite.name = std::move(*text);
  std::optional<JsonField> size = fields.Field("size");
  float wh[2];
  if (!size || !ReadNumbers(*size, 2, "[width, height]", wh)) return false;
  // Zero passes, so an empty sprite is allowed.
  if (wh[0] < 0 || wh[1] < 0) {
    size->Problem("must be [width, height] with no negative side");
    return false;
  }
  sprite.size = {wh[0], wh[1]};
  if (std::optional<JsonField> rect = fields.Optional("rect")) {
    float r[4];
    if (!ReadNumbers(*rect, 4, "[x, y, width, height]", r)) return false;
    sprite.region = {r[0], r[1], r[2], r[3]};
  }
  if (std::optional<JsonField> file = fields.Optional("file")) {
    std::optional<std::string> path = file->String();
    if (!path) return false;
    sprite.textureFile = std::move(*path);
  }
  return true;
}

}  // namespace

std::unique_ptr<SpriteAtlas> SpriteAtlas::FromJson(std::string path, const nlohmann::json& description,
                                                   std::string& error) {
  JsonProblems problems;
  // Reports the first problem with its path, as in "$.sprites[2].size: must be ...". The fixed
  // word covers a failure that recorded nothing.
  auto fail = [&]() -> std::unique_ptr<SpriteAtlas> {
    error = problems.empty() ? "unreadable" : problems.front().ToString();
    return nullptr;
  };
  JsonObject top(description, "$", problems);
  std::optional<JsonField> list = top.Field("sprites");
  std::optional<std::vector<JsonField>> entries = list ? list->Elements() : std::nullopt;
  if (!entries) return fail();
  auto atlas = std::make_unique<SpriteAtlas>(std::move(path));
  if (std::optional<JsonField> image = top.Optional("image")) {
    std::optional<std::string> file = image->String();
    if (!file) return fail();
    atlas->imageFile_ = std::move(*file);
  }
  for (const JsonField& entry : *entries) {
    Sprite sprite;
    if (!ReadSprite(entry, sprite)) return fail();
    // A repeated name must be caught here, because emplace would silently keep the first sprite
    // and drop the second.
    if (atlas->sprites_.count(sprite.name)) {
      problems.push_back({JsonObject::KeyPath(entry.path(), "name"), "sprite " + sprite.name + " is listed twice"});
      return fail();
    }
    sprite.atlas = atlas->path_;
    if (sprite.textureFile.empty()) sprite.textureFile = atlas->imageFile_;
    // The key needs its own copy, since sprite.name is moved away together with the sprite in the
    // emplace.
    std::string name = sprite.name;
    atlas->sprites_.emplace(std::move(name), std::move(sprite));
  }
  return atlas;
}

const Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
  // The map's transparent comparison looks up the view directly, without building a std::string.
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

const Sprite& SpriteAtlas::Add(std::string name, Vector2 size) {
  // The key is copied into the map here, which is why `name` can still be moved from on the next
  // line. An existing sprite is overwritten in its own node, so pointers to it stay valid and see
  // the new values.
  Sprite& sprite = sprites_[name];
  sprite.name = std::move(name);
  sprite.atlas = path_;
  sprite.size = size;
  sprite.textureFile = imageFile_;
  return sprite;
}

}  // namespace engine
