#include "engine/assets/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/assets/Bindings.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/platform/Context.h"
#include "engine/platform/Debug.h"

namespace engine {

namespace {

bool SafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  std::filesystem::path p{std::string(path)};
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

bool ReadVector(const nlohmann::json& v, Vector2& out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  out = {v[0].get<float>(), v[1].get<float>()};
  return true;
}

}  // namespace

Resources::Resources(World& world) : world_(world) {}
Resources::~Resources() = default;

Resources* Resources::Current() { return Context::Current().resources; }

std::filesystem::path Resources::FileOf(std::string_view path, std::string_view extension) const {
  if (auto it = overrides_.find(path); it != overrides_.end()) return it->second;
  return root_ / (std::string(path) + std::string(extension));
}

bool Resources::Exists(std::string_view path) const {
  if (!SafeRelative(path)) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(FileOf(path, ".json"), ec);
}

const nlohmann::json* Resources::LoadJson(std::string_view path) {
  if (auto it = json_.find(path); it != json_.end()) return it->second.get();
  if (!SafeRelative(path)) {
    Debug::LogError("Resources: refused path " + std::string(path));
    return nullptr;
  }
  std::filesystem::path file = FileOf(path, ".json");
  std::ifstream in(file);
  if (!in) {
    Debug::LogError("Resources: no asset at " + std::string(path) + " (" + file.string() + ")");
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
  if (parsed.is_discarded()) {
    Debug::LogError("Resources: " + file.string() + " is not valid JSON");
    return nullptr;
  }
  auto stored = std::make_unique<nlohmann::json>(std::move(parsed));
  const nlohmann::json* result = stored.get();
  json_.emplace(std::string(path), std::move(stored));
  return result;
}

const SpriteAtlas* Resources::LoadAtlas(std::string_view path) {
  if (auto it = atlases_.find(path); it != atlases_.end()) return it->second.get();
  const nlohmann::json* description = LoadJson(path);  // logs when missing
  if (!description) return nullptr;
  std::string error;
  std::unique_ptr<SpriteAtlas> atlas = SpriteAtlas::FromJson(std::string(path), *description, error);
  if (!atlas) {
    Debug::LogError("Resources: sprite atlas " + std::string(path) + ": " + error);
    return nullptr;
  }
  const SpriteAtlas* result = atlas.get();
  atlases_.emplace(std::string(path), std::move(atlas));
  return result;
}

const AudioClip* Resources::LoadClip(std::string_view path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second.get();
  if (!SafeRelative(path)) {
    Debug::LogError("Resources: refused path " + std::string(path));
    return nullptr;
  }
  std::string error;
  std::unique_ptr<AudioClip> clip = AudioClip::FromWavFile(std::string(path), FileOf(path, ".wav"), error);
  if (!clip) {
    Debug::LogError("Resources: sound " + std::string(path) + ": " + error);
    return nullptr;
  }
  const AudioClip* result = clip.get();
  clips_.emplace(std::string(path), std::move(clip));
  return result;
}

bool Resources::ApplyRect(GameObject& object, const nlohmann::json& rect, std::string& error) {
  if (!rect.is_object()) {
    error = "rect must be an object";
    return false;
  }
  RectTransform& t = object.transform();
  for (auto& [key, value] : rect.items()) {
    Vector2 v;
    bool ok = true;
    if (key == "anchorMin")
      ok = ReadVector(value, v) && (t.SetAnchorMin(v), true);
    else if (key == "anchorMax")
      ok = ReadVector(value, v) && (t.SetAnchorMax(v), true);
    else if (key == "anchor")
      ok = ReadVector(value, v) && (t.SetAnchors(v, v), true);
    else if (key == "pivot")
      ok = ReadVector(value, v) && (t.SetPivot(v), true);
    else if (key == "pos")
      ok = ReadVector(value, v) && (t.SetAnchoredPosition(v), true);
    else if (key == "size")
      ok = ReadVector(value, v) && (t.SetSizeDelta(v), true);
    else if (key == "scale") {
      if (value.is_number()) {
        float s = value.get<float>();
        t.SetLocalScale({s, s, 1.0f});
      } else {
        ok = ReadVector(value, v) && (t.SetLocalScale({v.x, v.y, 1.0f}), true);
      }
    } else if (key == "rotation")
      ok = value.is_number() && (t.SetLocalRotation(value.get<float>()), true);
    else if (key == "z") {
      ok = value.is_number();
      if (ok) {
        Vector3 p = t.localPosition();
        t.SetLocalPosition({p.x, p.y, value.get<float>()});
      }
    } else {
      error = "unknown rect key " + key;
      return false;
    }
    if (!ok) {
      error = "bad rect value for " + key;
      return false;
    }
  }
  return true;
}

GameObject* Resources::Build(const nlohmann::json& node, std::string_view label, std::string_view jsonPath,
                             GameObject* parent, Scene& scene, std::string& error) {
  if (!node.is_object() || !node.contains("name") || !node["name"].is_string()) {
    error = std::string(jsonPath) + ": an object needs a name";
    return nullptr;
  }
  std::string name = node["name"].get<std::string>();
  GameObject& object = parent ? parent->CreateChild(name) : scene.CreateRoot(name);
  if (auto it = node.find("active"); it != node.end()) {
    if (!it->is_boolean()) {
      error = std::string(jsonPath) + ".active: expected true or false";
      return &object;
    }
    object.SetActive(it->get<bool>());
  }
  if (auto it = node.find("rect"); it != node.end()) {
    std::string rectError;
    if (!ApplyRect(object, *it, rectError)) {
      error = std::string(jsonPath) + ".rect: " + rectError;
      return &object;
    }
  }
  if (auto it = node.find("components"); it != node.end()) {
    if (!it->is_array()) {
      error = std::string(jsonPath) + ".components: expected a list";
      return &object;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      const auto& c = (*it)[i];
      std::string at = std::string(jsonPath) + ".components[" + std::to_string(i) + "]";
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        error = at + ": a component needs a type";
        return &object;
      }
      const auto* factory = components_.Find(c["type"].get<std::string>());
      if (!factory) {
        error = at + ": unknown component type " + c["type"].get<std::string>();
        return &object;
      }
      std::string componentError;
      if (!(*factory)(object, c, componentError)) {
        error = at + ": " + componentError;
        return &object;
      }
    }
  }
  if (auto it = node.find("children"); it != node.end()) {
    if (!it->is_array()) {
      error = std::string(jsonPath) + ".children: expected a list";
      return &object;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      Build((*it)[i], label, std::string(jsonPath) + ".children[" + std::to_string(i) + "]", &object, scene, error);
      if (!error.empty()) return &object;
    }
  }
  return &object;
}

bool Resources::BindTree(std::string_view label, const std::vector<GameObject*>& scope) {
  Bindings bindings{std::string(label), scope};
  std::vector<GameObject*> stack(scope.rbegin(), scope.rend());
  while (!stack.empty() && bindings.ok()) {
    GameObject* o = stack.back();
    stack.pop_back();
    bindings.SetOwner(o);
    for (auto& c : o->components())
      if (auto* b = dynamic_cast<Bindable*>(c.get())) b->BindFields(bindings);
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
  }
  if (!bindings.ok()) Debug::LogError(bindings.error());
  return bindings.ok();
}

GameObject* Resources::InstantiateJson(const nlohmann::json& prefab, std::string_view label, GameObject* parent,
                                       Scene* scene) {
  Scene* target = parent ? &parent->scene() : (scene ? scene : world_.activeScene());
  if (!target) {
    Debug::LogError("prefab " + std::string(label) + ": no scene to instantiate into");
    return nullptr;
  }
  World::AwakeHold hold(world_);
  std::string error;
  GameObject* root = Build(prefab, label, "$", parent, *target, error);
  bool ok = error.empty();
  if (!ok) Debug::LogError("prefab " + std::string(label) + ": " + error);
  if (ok) ok = BindTree(label, {root});
  if (!ok && root) {
    world_.DestroyImmediate(*root);
    return nullptr;
  }
  return root;
}

GameObject* Resources::Instantiate(std::string_view path, GameObject* parent, Scene* scene) {
  const nlohmann::json* prefab = LoadJson(path);
  if (!prefab) return nullptr;
  std::string label{path};
  if (size_t slash = label.rfind('/'); slash != std::string::npos) label = label.substr(slash + 1);
  return InstantiateJson(*prefab, label, parent, scene);
}

bool Resources::BuildScene(std::string_view path, Scene& scene) {
  const nlohmann::json* file = LoadJson(path);
  if (!file) return false;
  if (!file->is_object() || !file->contains("roots") || !(*file)["roots"].is_array()) {
    Debug::LogError("scene " + std::string(path) + ": expected {\"roots\": [...]}");
    return false;
  }
  World::AwakeHold hold(world_);
  std::vector<GameObject*> roots;
  const auto& list = (*file)["roots"];
  for (size_t i = 0; i < list.size(); ++i) {
    std::string error;
    GameObject* root = Build(list[i], path, "$.roots[" + std::to_string(i) + "]", nullptr, scene, error);
    if (!error.empty()) {
      Debug::LogError("scene " + std::string(path) + ": " + error);
      return false;
    }
    roots.push_back(root);
  }
  return BindTree(path, roots);
}

}  // namespace engine
