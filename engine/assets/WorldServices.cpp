#include "engine/assets/Resources.h"
#include "engine/audio/HeadlessAudio.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/time/Culture.h"
#include "engine/time/SystemClock.h"
#include "engine/time/WallClock.h"
#include "engine/ui/EventSystem.h"

// The parts of World that make, replace and end the services whose types live in
// the folders above core (resources, the pointer's event system, the sound).
// Defined here, where those types are known, so that core only names them.

namespace engine {

World::World()
    : store_(std::make_unique<MemorySettingsStore>()),
      clock_(std::make_unique<SystemClock>()),
      culture_(&Culture::Invariant()),
      resources_(std::make_unique<Resources>(*this)),
      eventSystem_(std::make_unique<EventSystem>(*this)),
      audio_(std::make_unique<HeadlessAudio>()) {
  context_.world = this;
  context_.log = &log_;
  context_.random = &random_;
  context_.time = &time_;
  context_.screen = &screen_;
  context_.application = &application_;
  context_.buildSettings = &buildSettings_;
  context_.store = store_.get();
  context_.clock = clock_.get();
  context_.culture = culture_;
  context_.scheduler = &scheduler_;
  context_.resources = resources_.get();
  context_.scenes = &scenes_;
  context_.eventSystem = eventSystem_.get();
  context_.audio = audio_.get();
  // Sound time moves on first, so that a sound started by this frame's input starts at zero.
  AddFrameStartHandler([this] { audio_->Advance(time_.unscaledDeltaTime()); });
  AddFrameStartHandler([this] { eventSystem_->DeliverQueued(); });
}

World::~World() {
  ContextScope scope(context_);
  if (active_) DestroyScene(std::move(active_));
  if (persistent_) DestroyScene(std::move(persistent_));
}

void World::SetAudio(std::unique_ptr<AudioBackend> audio) {
  if (!audio) return;
  audio_ = std::move(audio);
  context_.audio = audio_.get();
}

}  // namespace engine
