#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FailMacros.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Culture.h"
#include "engine/time/WallClock.h"

namespace engine {

namespace {
// Lists that are walked by index while behaviours come and go forget one by
// nulling its entry, so no index moves under a walk.
void Forget(std::vector<Behaviour*>& list, Behaviour* b) {
  std::replace(list.begin(), list.end(), b, static_cast<Behaviour*>(nullptr));
}
}  // namespace

void World::SetStore(std::unique_ptr<SettingsStore> store) {
  store_ = std::move(store);
  context_.store = store_.get();
}

void World::SetClock(std::unique_ptr<WallClock> clock) {
  clock_ = std::move(clock);
  context_.clock = clock_.get();
}

void World::SetCulture(const Culture& culture) {
  culture_ = &culture;
  context_.culture = culture_;
}

void World::SetHttp(std::unique_ptr<HttpClient> http) {
  http_ = std::move(http);
  context_.http = http_.get();
}

// ---- behaviours -------------------------------------------------------------

void World::OnBehaviourAdded(Behaviour& b) {
  b.registered_ = true;
  // Remembering the index lets OnBehaviourRemoved clear the entry without a search; Compact has to
  // keep it up to date.
  b.slot_ = behaviours_.size();
  behaviours_.push_back(&b);
  // Queued even while inactive: RunStarts passes over it until it is awake, active and enabled.
  pendingStart_.push_back(&b);
  if (!b.gameObject().activeInHierarchy()) return;
  if (awakeHolds_ > 0)
    pendingAwake_.push_back(&b);
  else
    Wake(b);
}

void World::OnBehaviourRemoved(Behaviour& b) {
  // Routines are stopped first, so that none is left running for a behaviour that is going away.
  scheduler_.StopAll(&b);
  if (b.slot_ < behaviours_.size() && behaviours_[b.slot_] == &b) {
    // The entry is nulled, not erased, so that the other slots and a walk under way keep their
    // indexes; holes_ counts it for Compact.
    behaviours_[b.slot_] = nullptr;
    ++holes_;
  }
  Forget(pendingStart_, &b);
  Forget(pendingAwake_, &b);
  b.registered_ = false;
}

// Awake runs once in a behaviour's life, OnEnable each time it becomes active and enabled. Both
// flags are set before their callback, so a nested call to Wake from inside it does not repeat it.
void World::Wake(Behaviour& b) {
  if (!b.awoken_) {
    b.awoken_ = true;
    b.Awake();
  }
  // Awake may have switched the object off again.
  if (b.enabled_ && !b.enabledCalled_ && b.gameObject().activeInHierarchy()) {
    b.enabledCalled_ = true;
    b.OnEnable();
  }
}

// Wakes the entries from this hold's starting index on. Say three behaviours wait from index 0 and
// waking the first instantiates a prefab with two: the nested hold starts at 3, wakes entries 3
// and 4 and cuts the list back to 3, and the outer loop goes on with entry 1.
void World::FlushAwakes(size_t from) {
  // Waking may add behaviours (woken at once, or by a nested hold of their own).
  for (size_t i = from; i < pendingAwake_.size(); ++i) {
    Behaviour* b = pendingAwake_[i];
    // An object that is inactive by now is dropped from the queue; OnObjectActivated wakes its
    // behaviours later.
    if (b && b->gameObject().activeInHierarchy()) Wake(*b);
  }
  if (pendingAwake_.size() > from) pendingAwake_.resize(from);
}

const Behaviour* World::FindBehaviour(const void* address) const {
  for (const Behaviour* b : behaviours_)
    if (b && static_cast<const void*>(b) == address) return b;
  return nullptr;
}

void World::OnObjectActivated(GameObject& object) {
  for (auto& c : object.components()) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (!b) continue;
    // Only the first Awake has to wait for a hold; a behaviour that is already awake just gets its
    // OnEnable. A behaviour queued twice is harmless, since Wake checks its flags.
    if (awakeHolds_ > 0 && !b->awoken_)
      pendingAwake_.push_back(b);
    else
      Wake(*b);
  }
}

void World::OnObjectDeactivated(GameObject& object) {
  for (auto& c : object.components()) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (!b) continue;
    // As on the real engine, an object switched off stops its behaviours' routines.
    scheduler_.StopAll(b);
    DisableBehaviour(*b);
  }
}

void World::EnableBehaviour(Behaviour& b) { Wake(b); }

void World::DisableBehaviour(Behaviour& b) {
  // OnDisable goes out only to match an earlier OnEnable, so disabling twice has no further
  // effect.
  if (b.enabledCalled_) {
    b.enabledCalled_ = false;
    b.OnDisable();
  }
}

void World::SetApplicationPaused(bool paused) {
  ContextScope scope(context_);
  for (size_t i = 0; i < pauseHandlers_.size(); ++i) pauseHandlers_[i](paused);
  // Set between the two loops: pause handlers run before the flag changes, behaviours after it.
  application_.SetPausedFlag(paused);
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (Behaviour* b = behaviours_[i]; b && b->awoken_) b->OnApplicationPause(paused);
}

// ---- frame loop -------------------------------------------------------------

void World::RunStarts() {
  // Behaviours created by a Start start in this pass too; those not active yet keep waiting.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Behaviour* b = pendingStart_[i];
    // Entries not ready yet stay in the queue for a later frame.
    if (!b || !b->awoken_ || !b->isActiveAndEnabled()) continue;
    b->started_ = true;
    // Cleared before the call, so Start cannot run twice even if it leads back here.
    pendingStart_[i] = nullptr;
    b->Start();
  }
  // The nulls are removed after the walk, when no index depends on them.
  pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), nullptr), pendingStart_.end());
}

void World::RunUpdates() {
  ++updating_;
  size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    // isActiveAndEnabled() spelled out: this loop passes every behaviour of the world every frame.
    if (b && b->started_ && b->enabled_ && b->gameObject().activeInHierarchy()) b->Update();
  }
  --updating_;
}

void World::Frame(float unscaledDelta) {
  // Time moves first, because the frame-start handlers already read this frame's delta.
  time_.BeginFrame(unscaledDelta);
  clock_->Advance(unscaledDelta);
  if (http_) http_->Poll();
  for (size_t i = 0; i < frameStart_.size(); ++i) frameStart_[i]();
  RunStarts();
  RunUpdates();
  scheduler_.ResumeWaiting();
  if (renderer_) renderer_();
  EndOfFrame();
  for (size_t i = 0; i < frameEnd_.size(); ++i) frameEnd_[i]();
}

void World::RunFrame(float unscaledDelta) {
  ContextScope scope(context_);
  Frame(unscaledDelta);
}

void World::Launch(int entryBuildIndex) {
  ContextScope scope(context_);
  LoadSceneNow(entryBuildIndex);
  // The entry scene's first frame, at zero time: its loaders ask for the game scene here.
  RunStarts();
  // Carries out the load that a Start may have requested, so the requested scene is in place on
  // return.
  EndOfFrame();
}

void World::EndOfFrame() {
  // One at a time from the list itself: an OnDestroy may queue more, or take a
  // queued object with its own tree, and the list never keeps a freed one.
  while (!toDestroy_.empty()) {
    GameObject* o = toDestroy_.front();
    toDestroy_.erase(toDestroy_.begin());
    DestroyImmediate(*o);
  }
  if (auto next = scenes_.TakePending()) LoadSceneNow(*next);
  if (holes_ > 64 && holes_ * 2 > behaviours_.size() && updating_ == 0) Compact();
}

void World::Compact() {
  std::vector<Behaviour*> kept;
  kept.reserve(behaviours_.size() - holes_);
  for (Behaviour* b : behaviours_) {
    if (!b) continue;
    // Slots must match the new positions, or OnBehaviourRemoved would miss the entry. Creation
    // order is kept.
    b->slot_ = kept.size();
    kept.push_back(b);
  }
  behaviours_.swap(kept);
  holes_ = 0;
}

// ---- scenes and destruction -------------------------------------------------

Scene& World::LoadSceneNow(int buildIndex) {
  ContextScope scope(context_);
  // The old scene is gone before the new one is built, so the two never overlap; kept objects live
  // in persistent_ and are not touched.
  if (active_) DestroyScene(std::move(active_));
  const std::string* name = scenes_.NameOf(buildIndex);
  // Set before the builder runs, so that code called by it already finds the new active scene. An
  // unknown index, say 7, still leaves an empty scene named "Scene7".
  active_ = std::make_unique<Scene>(*this, name ? *name : "Scene" + std::to_string(buildIndex), buildIndex);
  if (const SceneManager::Builder* builder = scenes_.BuilderOf(buildIndex)) {
    // Ends with this branch, so the builder's whole tree exists before the first held Awake, and
    // the Awakes are done before the function returns.
    AwakeHold hold(*this);
    (*builder)(*active_);
  } else {
    Debug::LogError("LoadScene: no scene with build index " + std::to_string(buildIndex));
  }
  return *active_;
}

void World::DestroyScene(std::unique_ptr<Scene> scene) {
  // Whatever of this scene is destroyed while it unloads goes with it: the
  // unload reaches every object once.
  Scene* const wasUnloading = unloading_;
  unloading_ = scene.get();
  ForgetQueued([&](const GameObject& o) { return &o.scene() == scene.get(); });
  while (!scene->roots_.empty()) {
    std::unique_ptr<GameObject> root = std::move(scene->roots_.back());
    scene->roots_.pop_back();
    NotifyDestroy(*root);
    ForgetQueued([&](const GameObject& o) { return o.IsDescendantOf(*root); });
    root.reset();
  }
  unloading_ = wasUnloading;
}

void World::ForgetQueued(const std::function<bool(const GameObject&)>& goes) {
  toDestroy_.erase(std::remove_if(toDestroy_.begin(), toDestroy_.end(), [&](GameObject* o) { return goes(*o); }),
                   toDestroy_.end());
}

std::vector<Scene*> World::loadedScenes() {
  std::vector<Scene*> list;
  if (active_) list.push_back(active_.get());
  // The scene for kept objects is listed only while it has roots; the active one is listed even
  // when empty.
  if (persistent_ && !persistent_->roots().empty()) list.push_back(persistent_.get());
  return list;
}

void World::DontDestroyOnLoad(GameObject& root) {
  ENGINE_WARN_FAIL_COND_MSG(root.parent(), "DontDestroyOnLoad only works for root objects");
  if (!persistent_) persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
  if (&root.scene() == persistent_.get()) return;
  auto& roots = root.scene().roots_;
  auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == &root; });
  if (it == roots.end()) return;
  std::unique_ptr<GameObject> moved = std::move(*it);
  roots.erase(it);
  moved->SetSceneRecursive(*persistent_);
  persistent_->roots_.push_back(std::move(moved));
}

void World::Destroy(GameObject& object) {
  if (unloading_ && &object.scene() == unloading_) return;
  if (std::find(toDestroy_.begin(), toDestroy_.end(), &object) == toDestroy_.end()) toDestroy_.push_back(&object);
}

void World::NotifyDestroy(GameObject& object) {
  // Children hear of it before their parent.
  for (auto& child : object.children()) NotifyDestroy(*child);
  for (auto& c : object.components()) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (!b) continue;
    scheduler_.StopAll(b);
    DisableBehaviour(*b);
    // A behaviour that never woke gets no OnDestroy; the others get OnDisable first if they were
    // enabled.
    if (b->awoken_) b->OnDestroy();
  }
}

void World::DestroyImmediate(GameObject& object) {
  if (unloading_ && &object.scene() == unloading_) return;
  NotifyDestroy(object);
  // Anything queued for later inside this tree goes with it now, also what its
  // OnDestroy calls queued.
  ForgetQueued([&](const GameObject& o) { return o.IsDescendantOf(object); });
  std::unique_ptr<GameObject> owned = object.DetachFromParent();
  owned.reset();
}

}  // namespace engine
