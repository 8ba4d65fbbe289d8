#pragma once

#include <cassert>
#include <memory>
#include <type_traits>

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

  // What a raycast asks of the components of every active object it passes.
  // Graphics and canvas groups answer; their object notes it when they are
  // attached, so the walk, which passes the whole scene for each pointer event,
  // asks only the objects that have one, and asks without a cast.
  virtual bool AnswersRaycasts() const { return false; }
  // Whether this one takes the pointer here (a graphic that is a raycast target).
  virtual bool TakesRaycast() const { return false; }
  // Whether it stops raycasts for its whole subtree (a group that does not block them).
  virtual bool StopsRaycasts() const { return false; }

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

// A reference to a component or a scene object that knows when its target is
// gone: it reads as null from then on. Anything kept across frames is held
// this way. Cheap to copy: a pointer and a weak token; reading it checks the
// token, so a stale Weak never touches freed memory.
template <typename T>
class Weak {
 public:
  Weak() = default;
  Weak(T* target) : target_(target) {
    if (target) life_ = target->lifetime();
  }
  // From a reference to a derived type.
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Weak(const Weak<U>& other) : Weak(static_cast<T*>(other.get())) {}

  T* get() const { return life_.expired() ? nullptr : target_; }
  // Only on a live target: check it first (`if (weak)`), or use get().
  T* operator->() const {
    T* target = get();
    assert(target && "Weak dereferenced after its target was destroyed");
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    target_ = nullptr;
    life_.reset();
  }
  // True when a target was set, even one that is gone now.
  bool assigned() const { return target_ != nullptr; }

  bool operator==(const T* other) const { return get() == other; }
  bool operator==(const Weak& other) const { return get() == other.get(); }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const void> life_;
};

}  // namespace engine
