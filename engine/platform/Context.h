#pragma once

namespace engine {

class Application;
class AudioBackend;
class BuildSettings;
class Culture;
class EventPump;
class EventSystem;
class HttpClient;
class Log;
class Random;
class Resources;
class SceneManager;
class Scheduler;
class Screen;
class SettingsStore;
class FrameTime;
class WallClock;
class World;

// The services of the world that runs on this thread. A world installs its
// context while it works (see ContextScope), so that engine facades such as
// Debug, Time and Random reach the right world without hidden globals: two
// worlds can run one after another, or side by side on two threads.
struct Context {
  World* world = nullptr;
  Log* log = nullptr;
  Random* random = nullptr;
  FrameTime* time = nullptr;
  Screen* screen = nullptr;
  Application* application = nullptr;
  SettingsStore* store = nullptr;
  WallClock* clock = nullptr;
  const Culture* culture = nullptr;
  HttpClient* http = nullptr;
  Scheduler* scheduler = nullptr;
  Resources* resources = nullptr;
  SceneManager* scenes = nullptr;
  const BuildSettings* buildSettings = nullptr;
  EventSystem* eventSystem = nullptr;
  AudioBackend* audio = nullptr;

  // The context of this thread; a context with no services when none is installed.
  static Context& Current();
  static bool HasCurrent();
};

// Installs a context on this thread for its lifetime and restores the previous one.
class ContextScope {
 public:
  explicit ContextScope(Context& context);
  ~ContextScope();
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;

 private:
  Context* previous_;
};

}  // namespace engine
