/*
 * Passes enable changes and routine calls on to the world of the behaviour's object and to that
 * world's scheduler, with the behaviour as the owner of the routines it starts.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/FailMacros.h"

namespace engine {

Behaviour::~Behaviour() {
  // The flag is tested first because a behaviour that was never attached has no object to ask for
  // a world.
  if (registered_) gameObject().world().OnBehaviourRemoved(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object, or before Awake, only the flag changes; the world is not told here.
  if (!gameObject().activeInHierarchy() || !awoken_) return;
  World& world = gameObject().world();
  if (enabled)
    world.EnableBehaviour(*this);
  else
    world.DisableBehaviour(*this);
}

Coroutine Behaviour::StartCoroutine(Routine routine) { return StartCoroutine({}, std::move(routine)); }

Coroutine Behaviour::StartCoroutine(std::string_view name, Routine routine) {
  ENGINE_FAIL_COND_V_MSG(
      !gameObject().activeInHierarchy(), {},
      "Coroutine couldn't be started because the game object '" + gameObject().name() + "' is inactive!");
  return gameObject().world().scheduler().Start(this, name, std::move(routine));
}

void Behaviour::StopCoroutine(std::string_view name) { gameObject().world().scheduler().StopNamed(this, name); }
void Behaviour::StopCoroutine(Coroutine handle) { gameObject().world().scheduler().Stop(handle); }
void Behaviour::StopAllCoroutines() { gameObject().world().scheduler().StopAll(this); }

}  // namespace engine
