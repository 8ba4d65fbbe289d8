/*
 * Builds an atlas of named sprites from parsed JSON, all or nothing: the first fault puts a
 * message in error and returns null, and the part built so far is dropped. The outer form is
 * checked first, then each entry is read into a sprite of its own and joins the map only once it
 * is complete. Sprites added by hand get the same atlas path and image as loaded ones.
 */
#include "engine/gfx/SpriteAtlas.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/json/JsonConvert.h"

namespace engine {

namespace {

// `count` finite floats, by the JSON reader's rule.
bool ReadNumbers(const nlohmann::json& v, size_t count, float* out) {
  if (!v.is_array() || v.size() != count) return false;
  // The detailed reason is dropped; ReadSprite writes a message that names the sprite and the
  // expected form.
  std::string why;
  for (size_t i = 0; i < count; ++i) {
    std::optional<float> number = JsonConvert::Float(v[i], why);
    if (!number) return false;
    out[i] = *number;
  }
  return true;
}

bool ReadSprite(const nlohmann::json& entry, Sprite& sprite, std::string& error) {
  // The order of the tests matters: on a const JSON object, operator[] with a missing key is
  // undefined, so contains must come first.
  if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
    error = "a sprite needs a name";
    return false;
  }
  sprite.name = entry["name"].get<std::string>();
  float size[2];
  // size is filled by ReadNumbers before its values are tested, thanks to the left-to-right ||.
  // Zero is allowed, negative is not.
  if (!entry.contains("size") || !ReadNumbers(entry["size"], 2, size) || size[0] < 0 || size[1] < 0) {
    error = "sprite " + sprite.name + ": size must be [width, height]";
    return false;
  }
  sprite.size = {size[0], size[1]};
  if (auto it = entry.find("rect"); it != entry.end()) {
    float r[4];
    if (!ReadNumbers(*it, 4, r)) {
      error = "sprite " + sprite.name + ": rect must be [x, y, width, height]";
      return false;
    }
    sprite.region = {r[0], r[1], r[2], r[3]};
  }
  if (auto it = entry.find("file"); it != entry.end()) {
    if (!it->is_string()) {
      error = "sprite " + sprite.name + ": file must be a string";
      return false;
    }
    sprite.textureFile = it->get<std::string>();
  }
  return true;
}

}  // namespace

std::unique_ptr<SpriteAtlas> SpriteAtlas::FromJson(std::string path, const nlohmann::json& description,
                                                   std::string& error) {
  if (!description.is_object() || !description.contains("sprites") || !description["sprites"].is_array()) {
    error = "expected {\"sprites\": [...]}";
    return nullptr;
  }
  auto atlas = std::make_unique<SpriteAtlas>(std::move(path));
  // Must be read before the sprites, which fall back on imageFile_ in the loop below.
  if (auto it = description.find("image"); it != description.end()) {
    if (!it->is_string()) {
      error = "image must be a string";
      return nullptr;
    }
    atlas->imageFile_ = it->get<std::string>();
  }
  for (const auto& entry : description["sprites"]) {
    Sprite sprite;
    if (!ReadSprite(entry, sprite, error)) return nullptr;
    // Checked by hand because emplace would quietly keep the first sprite and drop the second.
    if (atlas->sprites_.count(sprite.name)) {
      error = "sprite " + sprite.name + " is listed twice";
      return nullptr;
    }
    sprite.atlas = atlas->path_;
    // An empty "file" string counts as no file, just like a missing one.
    if (sprite.textureFile.empty()) sprite.textureFile = atlas->imageFile_;
    // The key is a separate copy, since the sprite that holds the name is moved in the same call.
    std::string name = sprite.name;
    atlas->sprites_.emplace(std::move(name), std::move(sprite));
  }
  return atlas;
}

const Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

const Sprite& SpriteAtlas::Add(std::string name, Vector2 size) {
  // An existing entry is changed in place, so pointers to it stay valid and see the new values.
  // The name serves as the key here before the next line moves it.
  Sprite& sprite = sprites_[name];
  sprite.name = std::move(name);
  sprite.atlas = path_;
  sprite.size = size;
  sprite.textureFile = imageFile_;
  return sprite;
}

}  // namespace engine
