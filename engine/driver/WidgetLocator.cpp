/*
 * Turns the naming fields of a JSON command into scene objects by searching the loaded scenes.
 * Find validates the fields and hands over to a descent by path or a search by name, and Require
 * turns a miss into an error. Name searches share one depth-first walk that its visitor can stop.
 * Nothing is cached, and the raw pointers returned keep no object alive.
 */
#include "engine/driver/WidgetLocator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/driver/DriverError.h"

namespace engine {

using nlohmann::json;

namespace {

// Empty segments are dropped, so "/Canvas//Panel/" gives Canvas and Panel. The views point into
// the caller's text, which must outlive them.
std::vector<std::string_view> Segments(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    if (!part.empty()) parts.push_back(part);
    // Has to come before remove_prefix: npos + 1 wraps to 0, so nothing would be removed and the
    // loop would not end.
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

// Names may repeat among siblings, so every same-named child is tried in order
// until one holds the rest of the path.
GameObject* Descend(GameObject& from, const std::vector<std::string_view>& parts, size_t next) {
  // `next` is the index of the first segment not matched yet; once it reaches the size, `from` is
  // the object sought.
  if (next == parts.size()) return &from;
  for (auto& child : from.children()) {
    if (child->name() != parts[next]) continue;
    if (GameObject* found = Descend(*child, parts, next + 1)) return found;
  }
  return nullptr;
}

// Visits a parent before its children. A true result passes up through the recursion and ends the
// walk. The visitor must leave the child lists alone, as these loops are iterating over them.
bool WalkFrom(GameObject& object, const std::function<bool(GameObject&)>& visit) {
  if (visit(object)) return true;
  for (auto& child : object.children())
    if (WalkFrom(*child, visit)) return true;
  return false;
}

// An absent field gives nullptr, but a present one must be a non-empty string, so {"path": null}
// throws. The pointer leads into the command and is valid only as long as it is.
const json* StringField(const json& command, const char* key, const char* what) {
  auto it = command.find(key);
  if (it == command.end()) return nullptr;
  if (!it->is_string() || it->get_ref<const std::string&>().empty())
    throw DriverError(std::string("\"") + key + "\" must be " + what);
  return &*it;
}

}  // namespace

bool WidgetLocator::NamesWidget(const json& command) {
  return command.is_object() && (command.contains("path") || command.contains("name"));
}

GameObject* WidgetLocator::Find(const json& command) const {
  const json* path = StringField(command, "path", "an object path such as \"Canvas/Panel/btn_Spin\"");
  const json* name = StringField(command, "name", "an object name");
  const json* under = StringField(command, "under", "the name of an ancestor");
  if (path && name) throw DriverError("give a widget by \"path\" or by \"name\", not both");
  if (path) {
    if (under) throw DriverError("\"under\" goes with \"name\", not with \"path\"");
    return ByPath(path->get_ref<const std::string&>());
  }
  if (!name) throw DriverError("the command names no widget: give \"path\" or \"name\"");
  // The conditional yields a temporary string that lives until ByName returns, so the view taken
  // of it stays valid.
  return ByName(name->get_ref<const std::string&>(), under ? under->get_ref<const std::string&>() : "");
}

GameObject& WidgetLocator::Require(const json& command) const {
  GameObject* found = Find(command);
  if (!found) throw DriverError("no widget with " + Describe(command));
  return *found;
}

std::string WidgetLocator::Describe(const json& command) {
  // A field of the wrong type becomes empty text instead of throwing, since this runs while error
  // messages are being built.
  auto text = [&](const char* key) {
    auto it = command.find(key);
    return it != command.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  if (command.contains("path")) return "path " + text("path");
  std::string d = "name " + text("name");
  if (command.contains("under")) d += " under " + text("under");
  return d;
}

std::vector<GameObject*> WidgetLocator::roots() const {
  std::vector<GameObject*> list;
  for (Scene* scene : world_.loadedScenes())
    for (auto& root : scene->roots()) list.push_back(root.get());
  return list;
}

void WidgetLocator::Walk(const std::function<bool(GameObject&)>& visit) const {
  for (GameObject* root : roots())
    if (WalkFrom(*root, visit)) return;
}

GameObject* WidgetLocator::ByPath(std::string_view path) const {
  std::vector<std::string_view> parts = Segments(path);
  // A path made only of slashes has no segments, and parts[0] below needs one.
  if (parts.empty()) return nullptr;
  // Roots may share a name, so a failed descent moves on to the next root.
  for (GameObject* root : roots()) {
    if (root->name() != parts[0]) continue;
    if (GameObject* found = Descend(*root, parts, 1)) return found;
  }
  return nullptr;
}

bool WidgetLocator::IsUnder(const GameObject& object, std::string_view under) const {
  if (under.empty()) return true;
  if (under.find('/') != std::string_view::npos) {
    GameObject* ancestor = ByPath(under);
    // An object does not count as under itself, whatever IsDescendantOf answers for it. A path
    // stands for its first match only, while a plain name below may match any ancestor.
    return ancestor && ancestor != &object && object.IsDescendantOf(*ancestor);
  }
  for (const GameObject* p = object.parent(); p; p = p->parent())
    if (p->name() == under) return true;
  return false;
}

GameObject* WidgetLocator::ByName(std::string_view name, std::string_view under) const {
  GameObject* found = nullptr;
  Walk([&](GameObject& o) {
    // The name is compared first because IsUnder may search the scenes again for a path.
    if (o.name() == name && IsUnder(o, under)) found = &o;
    return found != nullptr;
  });
  return found;
}

std::vector<GameObject*> WidgetLocator::AllNamed(std::string_view name, std::string_view under) const {
  std::vector<GameObject*> found;
  Walk([&](GameObject& o) {
    if (o.name() == name && IsUnder(o, under)) found.push_back(&o);
    // Returning false keeps the walk going, so matches are collected in walk order and the first
    // is the one ByName would return.
    return false;
  });
  return found;
}

}  // namespace engine
