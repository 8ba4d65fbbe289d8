#include "sdk/SdkServices.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>

#include "engine/core/World.h"
#include "engine/platform/Context.h"
#include "sdk/AdMediation.h"
#include "sdk/Attribution.h"

namespace sdk {

namespace {

// Worlds may run on several threads; each finds its own SDKs here. The world
// owns them (through its frame-start handler), so an entry expires with it.
struct Registry {
  std::mutex mutex;
  std::map<const engine::World*, std::weak_ptr<SdkServices>> byWorld;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// Moves on with every install (under the registry's lock), so that an answer a
// thread remembers below never outlives a later install: a world given new
// SDKs, or a new world where a freed one was.
std::atomic<uint64_t> installs{0};

// The last answer on this thread. Current() is asked several times a frame, and
// the registry's lock is shared by every thread: with many worlds running side by
// side they would wait on one another there.
struct Remembered {
  const engine::World* world = nullptr;
  uint64_t installs = 0;
  std::weak_ptr<SdkServices> services;
  SdkServices* raw = nullptr;  // what `services` points at, read while it has not expired
};
thread_local Remembered remembered;

}  // namespace

SdkServices::SdkServices(std::unique_ptr<AdMediation> ads, std::unique_ptr<Attribution> attribution)
    : ads_(std::move(ads)), attribution_(std::move(attribution)) {}

SdkServices::~SdkServices() = default;

SdkServices& SdkServices::Install(engine::World& world, std::unique_ptr<AdMediation> ads,
                                  std::unique_ptr<Attribution> attribution) {
  auto services = std::make_shared<SdkServices>(std::move(ads), std::move(attribution));
  {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    for (auto it = registry.byWorld.begin(); it != registry.byWorld.end();)
      it = it->second.expired() ? registry.byWorld.erase(it) : std::next(it);
    registry.byWorld[&world] = services;
    installs.fetch_add(1, std::memory_order_release);
  }
  engine::World* owner = &world;
  world.AddFrameStartHandler([services, owner] { services->DeliverEvents(owner->time().unscaledDeltaTime()); });
  return *services;
}

SdkServices* SdkServices::Current() {
  const engine::World* world = engine::Context::Current().world;
  if (!world) return nullptr;
  if (remembered.world == world && remembered.installs == installs.load(std::memory_order_acquire))
    if (!remembered.services.expired()) return remembered.raw;
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto it = registry.byWorld.find(world);
  if (it == registry.byWorld.end()) return nullptr;
  // The world holds the other reference for as long as it lives.
  SdkServices* services = it->second.lock().get();
  remembered = {world, installs.load(std::memory_order_relaxed), it->second, services};
  return services;
}

void SdkServices::DeliverEvents(float unscaledDeltaTime) {
  if (ads_) ads_->DeliverEvents(unscaledDeltaTime);
  if (attribution_) attribution_->DeliverEvents(unscaledDeltaTime);
}

}  // namespace sdk
