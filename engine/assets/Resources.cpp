/*
 * Loads JSON, sprite atlases and sounds by resource path, and turns JSON descriptions into trees
 * of game objects. Each load looks in its cache first and stores only successes, so a failed asset
 * is tried again at the next call but logged once. Instantiate and BuildScene share one path:
 * Build creates objects and components recursively, then BindTree resolves references by name.
 * Both steps run under a World::AwakeHold, so components wake only after binding. Build's `error`
 * string tells whether it succeeded, as it can return an object after a failure.
 */
#include "engine/assets/Resources.h"

#include <optional>

#include "engine/assets/Bindings.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonParser.h"
#include "engine/platform/Context.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FailMacros.h"

namespace engine {

namespace {

// A path must be non-empty, must not start with '/', and must have no part that is exactly "..".
// So "a/../b" is refused and "a..b" is accepted.
bool SafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  std::filesystem::path p{std::string(path)};
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

// [x, y] of finite floats; none and one problem at the field otherwise.
std::optional<Vector2> ReadVector(const JsonField& field) {
  std::optional<std::vector<JsonField>> xy = field.Elements();
  if (!xy) return std::nullopt;
  if (xy->size() != 2) {
    field.Problem("must be [x, y], found " + std::to_string(xy->size()) + " values");
    return std::nullopt;
  }
  std::optional<float> x = (*xy)[0].Float();
  std::optional<float> y = x ? (*xy)[1].Float() : std::nullopt;
  if (!y) return std::nullopt;
  return Vector2{*x, *y};
}

}  // namespace

Resources::Resources(World& world) : world_(world) {}
// Defined here, where SpriteAtlas and AudioClip are complete types; the unique_ptrs to them could
// not be destroyed from the header's forward declarations.
Resources::~Resources() = default;

Resources* Resources::Current() { return Context::Current().resources; }

std::filesystem::path Resources::FileOf(std::string_view path, std::string_view extension) const {
  // An override names the whole file, so neither the root nor the extension is applied. Otherwise
  // "SFX/hit" with ".wav" becomes assets/SFX/hit.wav under the default root.
  if (auto it = overrides_.find(path); it != overrides_.end()) return it->second;
  return root_ / (std::string(path) + std::string(extension));
}

bool Resources::Exists(std::string_view path) const {
  if (!SafeRelative(path)) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(FileOf(path, ".json"), ec);
}

const nlohmann::json* Resources::LoadJson(std::string_view path) {
  // The cache is tested before overrides, so an Override made after the first load of a path has
  // no effect on it.
  if (auto it = json_.find(path); it != json_.end()) return it->second.get();
  // The prefix keeps the kinds apart in failed_, so one path can be logged once as JSON and once
  // as an atlas.
  const std::string key = "json:" + std::string(path);
  if (!SafeRelative(path)) {
    LogFailureOnce(key, "Resources: refused path " + std::string(path));
    return nullptr;
  }
  std::filesystem::path file = FileOf(path, ".json");
  JsonParseResult parsed = JsonParser::ReadFile(file);
  switch (parsed.failure) {
    case JsonParseResult::Failure::None:
      break;
    case JsonParseResult::Failure::Unreadable:
      LogFailureOnce(key, "Resources: no asset at " + std::string(path) + " (" + file.string() + ")");
      return nullptr;
    case JsonParseResult::Failure::NotRegularFile:
    case JsonParseResult::Failure::TooLarge:
      LogFailureOnce(key, "Resources: " + file.string() + ": " + parsed.error);
      return nullptr;
    case JsonParseResult::Failure::Malformed:
    case JsonParseResult::Failure::TooDeep:
    case JsonParseResult::Failure::NumberOutOfRange:
    case JsonParseResult::Failure::DuplicateKey:
      LogFailureOnce(key, "Resources: " + file.string() + " is not valid JSON: " + parsed.error);
      return nullptr;
  }
  ClearFailure(key);
  auto stored = std::make_unique<nlohmann::json>(std::move(*parsed.value));
  // Taken before the move into the map. Entries are not erased, so the pointer holds as long as
  // this Resources does.
  const nlohmann::json* result = stored.get();
  json_.emplace(std::string(path), std::move(stored));
  return result;
}

const SpriteAtlas* Resources::LoadAtlas(std::string_view path) {
  if (auto it = atlases_.find(path); it != atlases_.end()) return it->second.get();
  const nlohmann::json* description = LoadJson(path);  // logs when missing
  if (!description) return nullptr;
  std::string error;
  // The JSON stays cached even if this fails, so a later call works from the same document in
  // memory and does not see a changed file.
  std::unique_ptr<SpriteAtlas> atlas = SpriteAtlas::FromJson(std::string(path), *description, error);
  const std::string key = "atlas:" + std::string(path);
  if (!atlas) {
    LogFailureOnce(key, "Resources: sprite atlas " + std::string(path) + ": " + error);
    return nullptr;
  }
  ClearFailure(key);
  const SpriteAtlas* result = atlas.get();
  atlases_.emplace(std::string(path), std::move(atlas));
  return result;
}

const AudioClip* Resources::LoadClip(std::string_view path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second.get();
  const std::string key = "clip:" + std::string(path);
  if (!SafeRelative(path)) {
    LogFailureOnce(key, "Resources: refused path " + std::string(path));
    return nullptr;
  }
  std::string error;
  std::unique_ptr<AudioClip> clip = AudioClip::FromWavFile(std::string(path), FileOf(path, ".wav"), error);
  if (!clip) {
    LogFailureOnce(key, "Resources: sound " + std::string(path) + ": " + error);
    return nullptr;
  }
  ClearFailure(key);
  const AudioClip* result = clip.get();
  clips_.emplace(std::string(path), std::move(clip));
  return result;
}

void Resources::LogFailureOnce(std::string_view asset, const std::string& line) {
  if (failed_.emplace(asset).second) Debug::LogError(line);
}

void Resources::ClearFailure(std::string_view asset) {
  if (auto it = failed_.find(asset); it != failed_.end()) failed_.erase(it);
}

// Asks for every key first and reports unknown ones before touching the transform. A bad value
// found later stops there, with the settings before it already applied.
bool Resources::ApplyRect(GameObject& object, const JsonField& field) {
  JsonObject rect = field.Object();
  if (!rect.valid()) return false;
  RectTransform& t = object.transform();
  // In the order of the keys' names, so that "anchor" is set before "anchorMin" and "anchorMax".
  std::optional<JsonField> anchor = rect.Optional("anchor"), anchorMax = rect.Optional("anchorMax"),
                           anchorMin = rect.Optional("anchorMin"), pivot = rect.Optional("pivot"),
                           pos = rect.Optional("pos"), rotation = rect.Optional("rotation"),
                           scale = rect.Optional("scale"), size = rect.Optional("size"), z = rect.Optional("z");
  const size_t before = field.problems().size();
  rect.ReportUnknownKeys();
  if (field.problems().size() != before) return false;
  const auto vector = [](const std::optional<JsonField>& f, auto set) {
    if (!f) return true;
    std::optional<Vector2> v = ReadVector(*f);
    if (v) set(*v);
    return v.has_value();
  };
  // With "anchor" [0.5, 0.5] and "anchorMax" [1, 1], both corners start at 0.5 and the maximum is
  // then moved to 1.
  if (!vector(anchor, [&](Vector2 v) { t.SetAnchors(v, v); })) return false;
  if (!vector(anchorMax, [&](Vector2 v) { t.SetAnchorMax(v); })) return false;
  if (!vector(anchorMin, [&](Vector2 v) { t.SetAnchorMin(v); })) return false;
  if (!vector(pivot, [&](Vector2 v) { t.SetPivot(v); })) return false;
  if (!vector(pos, [&](Vector2 v) { t.SetAnchoredPosition(v); })) return false;
  if (rotation) {
    std::optional<float> degrees = rotation->Float();
    if (!degrees) return false;
    t.SetLocalRotation(*degrees);
  }
  if (scale && scale->value().is_number()) {  // one number scales both axes
    std::optional<float> s = scale->Float();
    if (!s) return false;
    t.SetLocalScale({*s, *s, 1.0f});
  } else if (!vector(scale, [&](Vector2 v) { t.SetLocalScale({v.x, v.y, 1.0f}); })) {
    return false;
  }
  if (!vector(size, [&](Vector2 v) { t.SetSizeDelta(v); })) return false;
  if (z) {
    std::optional<float> depth = z->Float();
    if (!depth) return false;
    // Read after the anchors, pivot, position and size are set, so that x and y keep the result of
    // those and only the depth changes.
    Vector3 p = t.localPosition();
    t.SetLocalPosition({p.x, p.y, *depth});
  }
  return true;
}

// Creates the node's object, then its components, then its children by recursion. Null means the
// node was faulty before an object was made; any later failure returns the partly built object
// with `error` set, so that the caller can destroy it. `error` is not cleared here and must be
// empty on entry.
GameObject* Resources::Build(const nlohmann::json& node, std::string_view label, std::string_view jsonPath,
                             GameObject* parent, Scene& scene, std::string& error) {
  JsonProblems problems;
  const auto fail = [&]() {
    // Only the first problem is reported. The fallback covers a factory that returns false without
    // recording one.
    error = problems.empty() ? std::string(jsonPath) + ": cannot be built" : problems.front().ToString();
  };
  JsonObject fields(node, std::string(jsonPath), problems);
  std::optional<JsonField> nameField = fields.Field("name");
  std::optional<JsonField> active = fields.Optional("active"), rect = fields.Optional("rect"),
                           components = fields.Optional("components"), children = fields.Optional("children");
  // Must follow every Optional and Field call, since a key not yet asked for counts as unknown.
  fields.ReportUnknownKeys();
  std::optional<std::string> name = nameField ? nameField->String() : std::nullopt;
  if (!problems.empty() || !name) {
    fail();
    return nullptr;
  }
  GameObject& object = parent ? parent->CreateChild(*name) : scene.CreateRoot(*name);
  if (active) {
    std::optional<bool> on = active->Bool();
    if (!on) {
      fail();
      return &object;
    }
    object.SetActive(*on);
  }
  if (rect && !ApplyRect(object, *rect)) {
    fail();
    return &object;
  }
  if (components) {
    std::optional<std::vector<JsonField>> list = components->Elements();
    if (!list) {
      fail();
      return &object;
    }
    for (const JsonField& component : *list) {
      JsonObject props = component.Object();
      std::optional<JsonField> typeField = props.Field("type");
      std::optional<std::string> type = typeField ? typeField->String() : std::nullopt;
      if (!type) {
        fail();
        return &object;
      }
      const auto* factory = components_.Find(*type);
      if (!factory) {
        typeField->Problem(JsonField::UnknownNameMessage("component type", *type, components_.Names()));
        fail();
        return &object;
      }
      // A property the factory did not ask for is as much a fault as one it could not read.
      const bool built = (*factory)(object, props);
      // After a failed factory some valid keys may not have been asked for and would be reported
      // as unknown.
      if (built) props.ReportUnknownKeys();
      if (!built || !problems.empty()) {
        fail();
        return &object;
      }
    }
  }
  if (children) {
    std::optional<std::vector<JsonField>> list = children->Elements();
    if (!list) {
      fail();
      return &object;
    }
    for (const JsonField& child : *list) {
      // The returned child is not needed: its parent holds it, and `error` carries the failure up
      // through each level.
      Build(child.value(), label, child.path(), &object, scene, error);
      if (!error.empty()) return &object;
    }
  }
  return &object;
}

bool Resources::BindTree(std::string_view label, const std::vector<GameObject*>& scope) {
  Bindings bindings{std::string(label), scope};
  // Pushing in reverse makes the stack pop in document order, parents before children: roots A and
  // B with A's child C are visited A, C, B. The first binding failure therefore names the first
  // fault in that order.
  std::vector<GameObject*> stack(scope.rbegin(), scope.rend());
  while (!stack.empty() && bindings.ok()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Bindings searches below the owner first, so the owner must follow the walk; two panels can
    // then each have a child of the same name and bind their own.
    bindings.SetOwner(o);
    for (auto& c : o->components())
      if (auto* b = dynamic_cast<Bindable*>(c.get())) b->BindFields(bindings);
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
  }
  ENGINE_FAIL_COND_V_MSG(!bindings.ok(), false, bindings.error());
  return true;
}

GameObject* Resources::InstantiateJson(const nlohmann::json& prefab, std::string_view label, GameObject* parent,
                                       Scene* scene) {
  // A parent decides the scene even when `scene` is also given; the active scene is the last
  // resort.
  Scene* target = parent ? &parent->scene() : (scene ? scene : world_.activeScene());
  ENGINE_FAIL_COND_V_MSG(!target, nullptr, "prefab " + std::string(label) + ": no scene to instantiate into");
  // Lives until the function returns, so waking waits for BindTree, and a failed tree is destroyed
  // before it could wake.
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
  // Messages use the last part only: "TD_Prefabs/TD_MenuPanel" is labelled TD_MenuPanel.
  if (size_t slash = label.rfind('/'); slash != std::string::npos) label = label.substr(slash + 1);
  return InstantiateJson(*prefab, label, parent, scene);
}

bool Resources::BuildScene(std::string_view path, Scene& scene) {
  const nlohmann::json* file = LoadJson(path);
  if (!file) return false;
  JsonProblems problems;
  JsonObject fields(*file, "$", problems);
  std::optional<JsonField> rootsField = fields.Field("roots");
  fields.ReportUnknownKeys();
  std::optional<std::vector<JsonField>> roots = rootsField ? rootsField->Elements() : std::nullopt;
  ENGINE_FAIL_COND_V_MSG(!problems.empty() || !roots, false,
                         "scene " + std::string(path) + ": " + problems.front().ToString());
  World::AwakeHold hold(world_);
  // All roots are collected first and bound in one call, so a component under one root can refer
  // to an object under another.
  std::vector<GameObject*> built;
  for (const JsonField& root : *roots) {
    std::string error;
    GameObject* object = Build(root.value(), path, root.path(), nullptr, scene, error);
    ENGINE_FAIL_COND_V_MSG(!error.empty(), false, "scene " + std::string(path) + ": " + error);
    built.push_back(object);
  }
  return BindTree(path, built);
}

}  // namespace engine
