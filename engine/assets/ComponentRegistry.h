#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.h"

namespace engine {

// Makes components from their prefab description {"type": NAME, ...}. Each
// kind registers a factory that adds the component to an object and reads its
// own properties; a factory returns false with a message on a bad property.
class ComponentRegistry {
 public:
  using Factory = std::function<bool(GameObject& object, const nlohmann::json& props, std::string& error)>;

  void Register(std::string type, Factory factory) { factories_[std::move(type)] = std::move(factory); }
  // A component with no properties of its own.
  template <typename T>
  void RegisterPlain(std::string type) {
    Register(std::move(type), [](GameObject& object, const nlohmann::json&, std::string&) {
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
