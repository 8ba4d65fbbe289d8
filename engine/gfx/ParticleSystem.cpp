/*
 * Keeps a flag and a start time for each system and works out whether it still plays when asked,
 * so no per-frame update is needed. Play and Stop apply the same small step to the systems of an
 * object and, if wanted, of the tree below it.
 */
#include "engine/gfx/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Frame times summed in floats fall a hair short of the whole.
constexpr double kTimeSlack = 1e-6;

template <typename F>
void ForEachSystem(GameObject& object, bool withChildren, F&& f) {
  // An object may carry several systems; each is visited.
  for (auto& c : object.components())
    if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) f(*ps);
  if (!withChildren) return;
  for (size_t i = 0; i < object.childCount(); ++i) ForEachSystem(*object.GetChild(i), true, f);
}

}  // namespace

void ParticleSystem::Play(bool withChildren) {
  ForEachSystem(gameObject(), withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren) {
  ForEachSystem(gameObject(), withChildren, [](ParticleSystem& ps) { ps.playing_ = false; });
}

void ParticleSystem::PlaySelf() {
  // Asks isPlaying() and not the flag: playing_ stays true after a one-shot system runs out, and
  // testing it would keep the system from being played again.
  if (!gameObject().activeInHierarchy() || isPlaying()) return;
  playing_ = true;
  startedAt_ = gameObject().world().time().unscaledTime();
}

bool ParticleSystem::isPlaying() const {
  if (!playing_) return false;
  if (loop) return true;
  double elapsed = gameObject().world().time().unscaledTime() - startedAt_;
  // With a duration of 1, a system 0.5 seconds in still plays, while one at 0.9999995 counts as
  // ended.
  return elapsed + kTimeSlack < duration;
}

void ParticleSystem::Awake() {
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() { playing_ = false; }

}  // namespace engine
