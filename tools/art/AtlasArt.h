#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/JsonField.h"
#include "engine/json/JsonProblem.h"
#include "tools/art/SpriteRecipe.h"

namespace art {

// Draws the pictures of every atlas description in one assets folder.
//
// For each `<folder>/<Atlas>.json` under `sourceRoot`, every sprite it lists
// is drawn as its "draw" declares (RecipeReader.h) at its size to
// `<outRoot>/<folder>/<Atlas>/<sprite>.png`, and the description is written to
// `<outRoot>/<folder>/<Atlas>.json` with each sprite's "file" naming its
// picture relative to the assets folder (the form sprites load their texture
// by), and its "draw" and any "rect" into a shared sheet dropped. A sprite
// that declares no drawing, or one that cannot be read, gets no picture and is
// an error naming the atlas and the sprite.
class AtlasArt {
 public:
  AtlasArt(std::filesystem::path sourceRoot, std::filesystem::path outRoot);

  // False when any atlas of the folder could not be read or written; the
  // others are still drawn. Each problem is one line in errors().
  bool DrawFolder(const std::string& folder);

  int atlasCount() const { return atlases_; }
  int spriteCount() const { return sprites_; }
  const std::vector<std::string>& errors() const { return errors_; }

  // The picture's file name for a sprite name: characters a file name should
  // not carry become '_'.
  static std::string FileNameOf(const std::string& sprite);

 private:
  // What one sprite entry of a description asks for: its name, its size in
  // whole pixels (at least 1) and its drawing.
  struct Sprite {
    std::string name;
    int width, height;
    Recipe recipe;
  };
  // None when the entry cannot be drawn; its problems are then in problems_.
  std::optional<Sprite> ReadSprite(const engine::JsonField& entry);
  // The sprite's problems as one error line (naming it when it has a name); clears them.
  std::string SpriteProblems(const nlohmann::json& sprite);
  bool DrawAtlas(const std::string& folder, const std::filesystem::path& description);

  std::filesystem::path sourceRoot_, outRoot_;
  int atlases_ = 0, sprites_ = 0;
  std::vector<std::string> errors_;
  engine::JsonProblems problems_;  // of the sprite being read
};

}  // namespace art
