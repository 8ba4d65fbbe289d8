#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/gfx/Sprite.h"

namespace engine {

// Sprites by name, loaded from a JSON description:
//   {"image": "TD_SpriteAltas/TD_MenuPanel.png",           (optional)
//    "sprites": [{"name": "TD_Sprite_Menu_Gold", "size": [w, h],
//                 "rect": [x, y, w, h], "file": "..."}]}   (rect and file optional)
// A sprite without its own file is a region of the atlas image.
class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string path) : path_(std::move(path)) {}

  // Null with `error` set when the description is not of that form.
  static std::unique_ptr<SpriteAtlas> FromJson(std::string path, const nlohmann::json& description, std::string& error);

  // The sprite with that name, or null.
  const Sprite* GetSprite(std::string_view name) const;
  const std::string& path() const { return path_; }
  const std::string& imageFile() const { return imageFile_; }
  size_t spriteCount() const { return sprites_.size(); }
  const std::map<std::string, Sprite, std::less<>>& sprites() const { return sprites_; }

  // Adds or replaces a sprite (tests and generated atlases).
  const Sprite& Add(std::string name, Vector2 size);

 private:
  std::string path_;
  std::string imageFile_;
  std::map<std::string, Sprite, std::less<>> sprites_;  // nodes stay put: images keep pointers
};

}  // namespace engine
