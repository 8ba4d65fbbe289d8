#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;

// What the driver's "get" reports about a widget, one reader per property:
// the scene parts (path, activity, transform) and the UI parts (canvas-group
// alpha and flags in effect, text, sprite, colour, material, slider), each null
// where the object lacks what it reads. Other code may add or replace readers
// with Set. "until" compares against the same readers, so a property added here
// can be waited for too.
class WidgetProperties {
 public:
  using Reader = std::function<nlohmann::json(const GameObject&)>;

  WidgetProperties();

  // Adds a property, or replaces the reader of one that exists (keeping its place).
  void Set(std::string name, Reader reader);
  bool Has(std::string_view name) const;
  // The property's value; null for a name that is not known.
  nlohmann::json Read(const GameObject& object, std::string_view name) const;
  // Every property of the object, as one JSON object.
  nlohmann::json ReadAll(const GameObject& object) const;
  std::vector<std::string> names() const;

 private:
  void AddUiParts();

  std::vector<std::pair<std::string, Reader>> readers_;  // in the order they were added
};

}  // namespace engine
