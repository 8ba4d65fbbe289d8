#pragma once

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

 protected:
  Component() = default;

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;  // the owner; set before the component is used
};

}  // namespace engine
