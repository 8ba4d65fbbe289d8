#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"

namespace engine {

class AudioClip;
class GameObject;
class JsonField;
class Scene;
class SpriteAtlas;
class World;

// Loads assets by resource path without extension ("TD_Prefabs/TD_MenuPanel")
// from the assets folder, once, and keeps them for the run. Prefabs are JSON
// trees of objects; instantiating one builds the tree under a parent, binds
// the scene references of its components by name and only then wakes it.
//
// Prefab form: {"name", "active", "rect": {"anchorMin", "anchorMax", "pivot",
// "pos", "size", "scale", "rotation", "z"}, "components": [{"type", ...}],
// "children": [...]}; a scene file is {"roots": [...]}.
class Resources {
 public:
  explicit Resources(World& world);
  ~Resources();

  void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
  const std::filesystem::path& root() const { return root_; }
  ComponentRegistry& components() { return components_; }

  // Serves the resource at `path` from another file (tests and checks load other configurations).
  void Override(std::string path, std::filesystem::path file) { overrides_[std::move(path)] = std::move(file); }

  // The JSON asset at the path (path + ".json"), or null with one logged line.
  const nlohmann::json* LoadJson(std::string_view path);
  // True when an asset file exists at the path, without loading it.
  bool Exists(std::string_view path) const;
  // The file the path names (for assets that are not JSON: sounds, pictures).
  std::filesystem::path FileOf(std::string_view path, std::string_view extension) const;

  // The sprite atlas described at the path (path + ".json"), loaded once; null
  // with one logged line when it is missing or broken.
  const SpriteAtlas* LoadAtlas(std::string_view path);
  // The sound at the path (path + ".wav"), loaded once; null with one logged
  // line when it is missing or unreadable.
  const AudioClip* LoadClip(std::string_view path);

  // Instantiates the prefab under `parent` (a scene root when null). Null and
  // one logged line when the prefab is missing or broken or a reference does not bind.
  GameObject* Instantiate(std::string_view path, GameObject* parent, Scene* scene = nullptr);
  // Builds objects from a JSON prefab description already in memory.
  GameObject* InstantiateJson(const nlohmann::json& prefab, std::string_view label, GameObject* parent,
                              Scene* scene = nullptr);
  // Builds every root of a scene file into the scene and binds references across the whole scene.
  bool BuildScene(std::string_view path, Scene& scene);

  // The current world's resources.
  static Resources* Current();

 private:
  GameObject* Build(const nlohmann::json& node, std::string_view label, std::string_view jsonPath, GameObject* parent,
                    Scene& scene, std::string& error);
  // False with the problem added to the field's list.
  bool ApplyRect(GameObject& object, const JsonField& rect);
  bool BindTree(std::string_view label, const std::vector<GameObject*>& scope);
  // Logs the line unless the asset was already named as failing: an asset
  // asked for every frame is named once. A load that works again clears it.
  void LogFailureOnce(std::string_view asset, const std::string& line);
  void ClearFailure(std::string_view asset);

  World& world_;
  std::filesystem::path root_ = "assets";
  ComponentRegistry components_;
  std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>> json_;
  std::map<std::string, std::filesystem::path, std::less<>> overrides_;
  std::map<std::string, std::unique_ptr<SpriteAtlas>, std::less<>> atlases_;
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
  std::set<std::string, std::less<>> failed_;
};

}  // namespace engine
