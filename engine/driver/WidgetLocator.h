#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class World;

// Finds the scene objects a driver command names. A widget is named either by
// "path" (object names joined by "/" from a scene root) or by "name" with an
// optional "under" (the name of an ancestor, or a path to it when it holds a
// "/"). Searches cover the roots of every loaded scene, the active scene first,
// depth first in sibling order; a name selects the first match. Inactive
// objects are found too.
class WidgetLocator {
 public:
  explicit WidgetLocator(World& world) : world_(world) {}

  // True when the command carries "path" or "name".
  static bool NamesWidget(const nlohmann::json& command);
  // The widget the command names, or nullptr when nothing matches. Throws
  // DriverError when the command names no widget or names it badly.
  GameObject* Find(const nlohmann::json& command) const;
  // As Find, but a missing widget throws DriverError too.
  GameObject& Require(const nlohmann::json& command) const;
  // "path A/B" or "name B under A", for messages.
  static std::string Describe(const nlohmann::json& command);

  GameObject* ByPath(std::string_view path) const;
  GameObject* ByName(std::string_view name, std::string_view under = {}) const;
  std::vector<GameObject*> AllNamed(std::string_view name, std::string_view under = {}) const;
  // The roots of every loaded scene, the active scene's first.
  std::vector<GameObject*> roots() const;

 private:
  // Visits objects depth first until the visitor returns true.
  void Walk(const std::function<bool(GameObject&)>& visit) const;
  // Whether the object lies below the ancestor that `under` names.
  bool IsUnder(const GameObject& object, std::string_view under) const;

  World& world_;
};

}  // namespace engine
