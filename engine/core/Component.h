#pragma once

#include <memory>

namespace engine {

class GameObject;
class RectTransform;

// Something attached to a scene object. The object owns its components.
class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *gameObject_; }
  RectTransform& transform() const;

  // A token that expires when this component is destroyed (see Weak).
  std::weak_ptr<const void> lifetime() const {
    if (!life_) life_ = std::make_shared<char>(0);
    return life_;
  }

 protected:
  Component() = default;

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;  // the owner; set before the component is used
  mutable std::shared_ptr<const void> life_;
};

// A reference to a component that knows when the component is gone.
template <typename T>
class Weak {
 public:
  Weak() = default;
  Weak(T* target) : target_(target), life_(target ? target->lifetime() : std::weak_ptr<const void>{}) {}
  T* get() const { return life_.expired() ? nullptr : target_; }
  // True when a component was set, even one that is gone now.
  bool assigned() const { return target_ != nullptr; }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const void> life_;
};

}  // namespace engine
