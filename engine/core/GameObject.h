#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"

namespace engine {

class Scene;
class World;

// A scene object: a name, an active flag, a rect transform, components and
// children. A parent owns its children (and a scene its roots); the parent
// pointer is a weak back reference.
class GameObject {
 public:
  GameObject(World& world, Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Hierarchy. A child is made under this object; SetParent moves ownership.
  GameObject& CreateChild(std::string name);
  GameObject* parent() const { return parent_; }
  // Moves this object under `parent` (nullptr: a root of its scene), as the last sibling.
  void SetParent(GameObject* parent, bool worldPositionStays = false);
  size_t childCount() const { return children_.size(); }
  GameObject* GetChild(size_t index) const;
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // The first direct child with that name.
  GameObject* FindChild(std::string_view name) const;
  // The first descendant with that name, depth first in sibling order (not this object).
  GameObject* FindDescendant(std::string_view name) const;
  // A "/"-separated path of child names below this object.
  GameObject* FindPath(std::string_view path) const;
  // Object names from the scene root down to this one, joined by "/".
  std::string path() const;
  bool IsDescendantOf(const GameObject& ancestor) const;

  // Components.
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // This object's component or the first one in its descendants, depth first.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = true) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  // The nearest component of this type on this object or an ancestor.
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // True when a component of this object answers raycasts (see Component::AnswersRaycasts).
  bool answersRaycasts() const { return answersRaycasts_; }

  RectTransform& transform() const { return *transform_; }
  World& world() const { return *world_; }
  Scene& scene() const { return *scene_; }

  // A token that expires when this object is destroyed (see Weak).
  std::weak_ptr<const void> lifetime() const {
    if (!life_) life_ = std::make_shared<char>(0);
    return life_;
  }

 private:
  friend class Scene;
  friend class World;
  void Attach(std::unique_ptr<Component> component);
  void UpdateActiveInHierarchy(bool parentActive);
  void SetSceneRecursive(Scene& scene);
  std::vector<std::unique_ptr<GameObject>>& Siblings();
  std::unique_ptr<GameObject> DetachFromParent();

  World* world_;
  Scene* scene_;
  std::string name_;
  GameObject* parent_ = nullptr;  // weak: the parent owns this object
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  RectTransform* transform_ = nullptr;  // the first component
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool answersRaycasts_ = false;  // components are only ever added, so this is set once
  mutable std::shared_ptr<const void> life_;
};

}  // namespace engine
