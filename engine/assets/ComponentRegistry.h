#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/json/JsonObject.h"

namespace engine {

// Makes components from their prefab description {"type": NAME, ...}. Each
// kind registers a factory that adds the component to an object and reads its
// own properties from the description; a factory returns false on a bad
// property, with the problem added at the property's path. A key that no
// factory asked for is an unknown key of the prefab.
class ComponentRegistry {
 public:
  using Factory = std::function<bool(GameObject& object, JsonObject& props)>;

  void Register(std::string type, Factory factory) { factories_[std::move(type)] = std::move(factory); }
  // A component with no properties of its own.
  template <typename T>
  void RegisterPlain(std::string type) {
    Register(std::move(type), [](GameObject& object, JsonObject&) {
      object.AddComponent<T>();
      return true;
    });
  }
  const Factory* Find(std::string_view type) const;
  // Every registered type, for "did you mean" hints.
  std::vector<std::string_view> Names() const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
