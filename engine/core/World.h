#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/Context.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/routine/Scheduler.h"
#include "engine/time/FrameTime.h"

namespace engine {

class AudioBackend;
class Behaviour;
class Culture;
class EventSystem;
class GameObject;
class HttpClient;
class Resources;
class Scene;
class SettingsStore;
class WallClock;

// One running game: its services, its scenes and its frame loop.
//
// A frame: 1. frame-start handlers deliver input, SDK events and HTTP
// completions; 2. Start() of behaviours that have not started yet; 3. Update()
// of every active behaviour in creation order; 4. the routine pass; 5. render;
// then deferred destruction and a requested scene load.
//
// The world installs its context on the thread while it works; code that calls
// into the world from outside a frame (tests, the driver) holds Enter().
class World {
 public:
  // Made and ended in engine/assets/WorldServices.cpp, with the services whose
  // types live above this folder: core itself only names them.
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  [[nodiscard]] ContextScope Enter() { return ContextScope(context_); }
  Context& context() { return context_; }

  // Services. The store, clock and HTTP client are replaceable; the world owns them.
  Log& log() { return log_; }
  Random& random() { return random_; }
  FrameTime& time() { return time_; }
  Screen& screen() { return screen_; }
  Application& application() { return application_; }
  BuildSettings& buildSettings() { return buildSettings_; }
  Scheduler& scheduler() { return scheduler_; }
  SceneManager& scenes() { return scenes_; }
  Resources& resources() { return *resources_; }
  SettingsStore& store() { return *store_; }
  WallClock& clock() { return *clock_; }
  HttpClient* http() { return http_.get(); }
  // The pointer: input queued here is delivered at the next frame start.
  EventSystem& eventSystem() { return *eventSystem_; }
  // Sound; headless unless replaced.
  AudioBackend& audio() { return *audio_; }
  const Culture& culture() const { return *culture_; }
  void SetStore(std::unique_ptr<SettingsStore> store);
  void SetClock(std::unique_ptr<WallClock> clock);
  void SetCulture(const Culture& culture);
  void SetHttp(std::unique_ptr<HttpClient> http);
  void SetAudio(std::unique_ptr<AudioBackend> audio);

  // Loads the entry scene and runs its first frame at zero time, so that a load
  // it asks for before that frame has happened when Launch returns.
  void Launch(int entryBuildIndex = 0);
  void RunFrame(float unscaledDelta);
  // Loads a scene at once, replacing the loaded one.
  Scene& LoadSceneNow(int buildIndex);
  Scene* activeScene() { return active_.get(); }
  // Scenes that hold objects, the active one first.
  std::vector<Scene*> loadedScenes();
  // Keeps a root object alive across scene loads.
  void DontDestroyOnLoad(GameObject& root);
  // Destroys the object at the end of the frame. An object of a scene that is
  // unloading goes with its scene, so both do nothing more for it then.
  void Destroy(GameObject& object);
  // Destroys the object now; only where no traversal of it is under way.
  void DestroyImmediate(GameObject& object);

  void AddFrameStartHandler(std::function<void()> handler) { frameStart_.push_back(std::move(handler)); }
  // Runs after every frame has wholly ended (render, destruction, a scene load):
  // whoever watches the frames sees the state the next frame starts from.
  void AddFrameEndHandler(std::function<void()> handler) { frameEnd_.push_back(std::move(handler)); }
  // Runs before the behaviours hear of a pause or resume (true: paused).
  void AddPauseHandler(std::function<void(bool paused)> handler) { pauseHandlers_.push_back(std::move(handler)); }
  void SetRenderer(std::function<void()> renderer) { renderer_ = std::move(renderer); }
  // Forwards the application's pause or resume to every behaviour.
  void SetApplicationPaused(bool paused);

  // While held, behaviours added to active objects wait with Awake until the
  // hold ends; scene builders and prefab instantiation hold it so that a
  // behaviour wakes with its whole tree in place. A hold wakes the behaviours
  // it held back, and only those: a prefab instantiated inside an Awake wakes
  // when its instantiation ends, before the rest of the scene goes on waking.
  class AwakeHold {
   public:
    explicit AwakeHold(World& world) : world_(world), from_(world.pendingAwake_.size()) { ++world_.awakeHolds_; }
    ~AwakeHold() {
      --world_.awakeHolds_;
      world_.FlushAwakes(from_);
    }
    AwakeHold(const AwakeHold&) = delete;
    AwakeHold& operator=(const AwakeHold&) = delete;

   private:
    World& world_;
    size_t from_;
  };

  size_t behaviourCount() const { return behaviours_.size() - holes_; }
  // The behaviour of this world at `address` (as a routine keeps its owner), or null.
  const Behaviour* FindBehaviour(const void* address) const;

  // Called by GameObject and Behaviour.
  void OnBehaviourAdded(Behaviour& b);
  void OnBehaviourRemoved(Behaviour& b);
  void OnObjectActivated(GameObject& object);
  void OnObjectDeactivated(GameObject& object);
  void EnableBehaviour(Behaviour& b);
  void DisableBehaviour(Behaviour& b);

 private:
  void Wake(Behaviour& b);
  void FlushAwakes(size_t from);
  void RunStarts();
  void RunUpdates();
  void EndOfFrame();
  void DestroyScene(std::unique_ptr<Scene> scene);
  void NotifyDestroy(GameObject& object);
  // Drops the queued objects that `goes` picks (they are destroyed some other way).
  void ForgetQueued(const std::function<bool(const GameObject&)>& goes);
  void Compact();
  void Frame(float unscaledDelta);

  Context context_;
  Log log_;
  Random random_;
  FrameTime time_;
  Screen screen_;
  Application application_;
  BuildSettings buildSettings_;
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<WallClock> clock_;
  const Culture* culture_;
  std::unique_ptr<HttpClient> http_;
  SceneManager scenes_;
  Scheduler scheduler_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<EventSystem> eventSystem_;
  std::unique_ptr<AudioBackend> audio_;

  std::vector<Behaviour*> behaviours_;  // creation order; null where one was removed
  size_t holes_ = 0;
  std::vector<Behaviour*> pendingStart_;
  std::vector<Behaviour*> pendingAwake_;
  int awakeHolds_ = 0;
  int updating_ = 0;  // > 0 while the behaviour list is being walked
  std::vector<std::function<void()>> frameStart_;
  std::vector<std::function<void()>> frameEnd_;
  std::vector<std::function<void(bool)>> pauseHandlers_;
  std::function<void()> renderer_;
  std::vector<GameObject*> toDestroy_;
  Scene* unloading_ = nullptr;  // the scene DestroyScene is taking down

  // Declared last: scenes go first when the world is destroyed, while every
  // service their objects may use on the way out still exists.
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
};

}  // namespace engine
