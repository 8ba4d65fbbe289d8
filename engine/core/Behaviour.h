#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/routine/Coroutine.h"
#include "engine/routine/Routine.h"

namespace engine {

// A component with a life: Awake when it first becomes active in the hierarchy,
// Start before its first Update, Update once per frame while active and
// enabled, pause notifications. Routines it starts belong to it: they stop when
// it is destroyed or its object becomes inactive.
class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Runs the routine at once, up to its first suspension.
  Coroutine StartCoroutine(Routine routine);
  Coroutine StartCoroutine(std::string_view name, Routine routine);
  // Stops every routine this behaviour started under that name.
  void StopCoroutine(std::string_view name);
  void StopCoroutine(Coroutine handle);
  void StopAllCoroutines();

 protected:
  Behaviour() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnDestroy() {}

 private:
  friend class World;
  friend class GameObject;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable did not yet
  bool registered_ = false;
  size_t slot_ = 0;  // index in the world's behaviour list
};

}  // namespace engine
