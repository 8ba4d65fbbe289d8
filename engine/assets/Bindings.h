#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// Binds a component's scene references to the objects of a prefab or scene by
// their names: every widget object is named as the field that refers to it,
// and the elements of a list field are named field + "_" + index. The first
// missing name makes the binding fail with a message naming the prefab and the
// field; later calls do nothing.
class Bindings {
 public:
  Bindings(std::string prefab, std::vector<GameObject*> scope) : prefab_(std::move(prefab)), scope_(std::move(scope)) {}

  template <typename T>
  void Bind(std::string_view name, T*& field) {
    field = Resolve<T>(name, true);
  }
  // Leaves the field null when no object has the name.
  template <typename T>
  void BindOptional(std::string_view name, T*& field) {
    field = Resolve<T>(name, false);
  }
  // The same for a reference the component keeps as a Weak.
  template <typename T>
  void Bind(std::string_view name, Weak<T>& field) {
    field = Resolve<T>(name, true);
  }
  template <typename T>
  void BindOptional(std::string_view name, Weak<T>& field) {
    field = Resolve<T>(name, false);
  }
  // Binds exactly `count` elements named base_0 .. base_{count-1}.
  template <typename T>
  void BindList(std::string_view base, std::vector<T*>& list, size_t count) {
    list.assign(count, nullptr);
    for (size_t i = 0; i < count; ++i) list[i] = Resolve<T>(std::string(base) + "_" + std::to_string(i), true);
  }
  // Binds base_0, base_1, ... up to the first index with no object.
  template <typename T>
  void BindAll(std::string_view base, std::vector<T*>& list) {
    list.clear();
    for (size_t i = 0;; ++i) {
      T* t = Resolve<T>(std::string(base) + "_" + std::to_string(i), false);
      if (!t) break;
      list.push_back(t);
    }
  }

  // Names are looked up below this object first, then in the whole scope.
  void SetOwner(GameObject* owner) { owner_ = owner; }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& prefab() const { return prefab_; }
  GameObject* Find(std::string_view name) const;

 private:
  template <typename T>
  T* Resolve(std::string_view name, bool required) {
    if (!ok()) return nullptr;
    GameObject* object = Find(name);
    if (!object) {
      if (required) Fail("no object named " + std::string(name));
      return nullptr;
    }
    if constexpr (std::is_same_v<T, GameObject>) {
      return object;
    } else if constexpr (std::is_same_v<T, RectTransform>) {
      return &object->transform();
    } else {
      T* component = object->GetComponent<T>();
      if (!component && required) Fail("object " + std::string(name) + " lacks the component the field needs");
      return component;
    }
  }
  void Fail(std::string message);

  std::string prefab_;
  std::vector<GameObject*> scope_;
  GameObject* owner_ = nullptr;
  std::string error_;
};

// A component whose scene references are bound by name after its prefab or
// scene has been built, before anything in it wakes.
class Bindable {
 public:
  virtual ~Bindable() = default;
  virtual void BindFields(Bindings& bindings) = 0;
};

}  // namespace engine
